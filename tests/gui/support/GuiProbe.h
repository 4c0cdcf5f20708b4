#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/Control.h"
#include "gui/framework/SafeControl.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A control that writes every call it gets into a journal, e.g. "move 10,20", "key 13",
// "down", "update 1.00", "draw", "destroyed"; with an attribute "name", each entry starts with it
// ("A draw"). Registered with the factory as "Probe" by the test fixtures.
class ProbeControl : public Control {
public:
    ProbeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ProbeControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // What every probe does, shared by the test: the journal and optional actions.
    static std::vector<std::string> journal;
    static bool capturePresses;  // capture every press, confirm every move while captured
    static std::function<void()> onUpdate;
    static ProbeControl* last;  // the probe built last
    static void Reset();

private:
    void Note(const std::string& what);

    std::string _name;
};

// A SafeControl over a rectangle (its child "size" with "width" and "height", from its screen
// position up and to the right) that notes every hook it gets in the probes' journal with its
// name (attribute "name"): "A press", "A release inside", "A release", "A wheel +1",
// "A right", "A hover lost", "A key 13". Registered as "ProbeSafe" by the GUI fixture.
class ProbeSafeControl : public SafeControl {
public:
    ProbeSafeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~ProbeSafeControl() override;

    bool HitTest() override;
    bool OnPress() override;
    void OnRightButtonDown() override;
    void OnRelease() override;
    void OnWheel(int direction) override;
    bool WantsActiveCursor() override { return wantsCursor; }
    void OnHoverLost() override;
    bool OnKeyDown(int keyCode) override;

    // Per control: what it asks for and takes.
    bool wantsCursor = true;
    bool takesKeys = false;
    // Runs inside OnPress and OnRelease (e.g. to load another screen at once).
    std::function<void()> onPress;
    std::function<void()> onRelease;

    // The probes built, by name; a probe leaves the map when it goes.
    static ProbeSafeControl* Find(const std::string& name);

private:
    void Note(const std::string& what);

    std::string _name;
    int _width = 0;
    int _height = 0;
};

// A message receiver that keeps what it was sent and what it was asked; it answers a question
// with its entry in replies ("" for one it has none for).
class ProbeReceiver : public MessageReceiver {
public:
    explicit ProbeReceiver(const std::string& name) : MessageReceiver(name) {}
    void AcceptMessage(std::string message) override;
    std::string AcceptMessageReply(std::string question) override;
    std::vector<std::string> received;
    std::function<void(const std::string&)> onMessage;
    std::vector<std::string> asked;
    std::map<std::string, std::string> replies;
};

// Elements made in code: Element("ControlContainer", {Element("Probe")}).
ObjectSmartPointer<XmlElement> Element(
    const std::string& name, std::initializer_list<ObjectSmartPointer<XmlElement>> children = {});
ObjectSmartPointer<XmlElement> PositionedElement(
    const std::string& name, int x, int y, std::initializer_list<ObjectSmartPointer<XmlElement>> children = {});

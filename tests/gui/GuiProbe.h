#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/xml/XmlElement.h"
#include "gui/Control.h"

#include <functional>
#include <string>
#include <vector>

// A control that writes every call it gets into a journal, e.g. "move 10,20", "key 13",
// "down", "update 1.00". Registered with the factory as "Probe" by the test fixture.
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
};

// A message receiver that keeps what it was sent.
class ProbeReceiver : public MessageReceiver {
public:
    explicit ProbeReceiver(const std::string& name) : MessageReceiver(name) {}
    void AcceptMessage(std::string message) override;
    std::vector<std::string> received;
    std::function<void(const std::string&)> onMessage;
};

// Elements made in code: Element("ControlContainer", {Element("Probe")}).
ObjectSmartPointer<XmlElement> Element(const std::string& name,
                                       std::initializer_list<ObjectSmartPointer<XmlElement>> children = {});
ObjectSmartPointer<XmlElement> PositionedElement(const std::string& name, int x, int y,
                                                 std::initializer_list<ObjectSmartPointer<XmlElement>> children = {});

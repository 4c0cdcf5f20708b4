#pragma once
// A tank client for the scene's tests, registered as "StubClientControl": its depth key ("key",
// settable through `key`), kind name ("kind", "StubControlTemplate" by default), place ("x",
// "y"), and as its saved element a copy of the element it was built from (none when "saved" is
// false). Every call is noted in the shared journal with its "name": "A update", "A draw",
// "A down", "A up", "A move", "A partner B" ("A partner none"), and each of the tank's client
// calls as a message in short words: "A message dragIn", "A message show wish wish_eat", "A
// message run away 10,20", "A message swim 20" (a command); it draws a 2 x 2 square at (x, y).
// It answers true to every call but those whose words are listed in "refuses" (joined by "|"),
// and says the mouse is over it while "under" (settable through `underMouse`) is true.
//
//   StubClientControl::Find("A")->key = 0.9f;
#include "aquarium/clients/ZOrderClientControl.h"

#include <functional>
#include <string>
#include <vector>

class StubClientControl : public ZOrderClientControl {
public:
    StubClientControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~StubClientControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    ObjectSmartPointer<XmlElement> Save() override;
    std::string GetKindName() override { return _kind; }
    float GetZOrder() override { return key; }
    float GetX() override { return _x; }
    float GetY() override { return _y; }
    float GetWidth() override { return 2; }
    float GetHeight() override { return 2; }
    bool IsUnderMouse() override { return underMouse; }
    void SetPartner(const ObjectSmartPointer<ZOrderClientControl>& partner) override;

    void StartDragging() override { Told("dragIn"); }
    void Drop() override { Told("drop"); }
    void PutBack() override { Told("backtrace"); }
    bool IsValidPlace() const override { return Told("valid place"); }
    void Mirror() override { Told("mirror"); }
    bool HasEffect() override { return Told("is effect?"); }
    bool StartEffect() override { return Told("startEffect"); }
    bool StartFearEffect() override { return Told("start fear effect"); }
    bool IsReadyForGroup() override { return Told("group ready"); }
    bool TryCreateGroup() override { return Told("try create group"); }
    void LeaveGroup() override { Told("ungroup"); }
    bool ShowWish() override { return Told("show wish"); }
    bool ShowWishPicture(const std::string& textureId) override { return Told("show wish " + textureId); }
    bool TakeCommand(const std::string& command) override { return Told(command); }
    void ShowHearts() override { Told("show harts"); }
    void StartSell() override { Told("start sell"); }
    void RunAwayFrom(int x, int y) override { Told("run away " + std::to_string(x) + "," + std::to_string(y)); }
    void StopActivity() override { Told("stop if study"); }
    void BlowBubbles() override { Told("start_test_bubbles_puf"); }

    const std::string& GetName() const { return _name; }

    float key = 0.0f;
    bool underMouse = false;

    // Shared by the test: the journal, an action run in every client's update (after its note),
    // the stubs alive by name.
    static std::vector<std::string> journal;
    static std::function<void(StubClientControl&)> onUpdate;
    static StubClientControl* Find(const std::string& name);
    static void Reset();
    static void Register();

private:
    void Note(const std::string& what) const;
    // Notes the call; true unless it is refused.
    bool Told(const std::string& words) const;

    std::string _name;
    std::string _kind;
    float _x = 0;
    float _y = 0;
    ObjectSmartPointer<XmlElement> _saved;
    std::vector<std::string> _refuses;
};

// A click reaches the control under it even when no move went to that spot first (a touch, a
// warped pointer): from the window device's queue through the window procedure, the screen
// driver, the window input and the root container to a small screen of two pads.
#include "core/xml/ElementReader.h"
#include "engine/window/ScreenDriver.h"
#include "engine/window/WindowProc.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/support/GuiProbe.h"
#include "gui/framework/GuiScreenDriver.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/framework/input/WindowInput.h"
#include "platform/window/recording/RecordingWindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using windowing::EventKind;
using windowing::RecordingWindowSystem;
using Lines = std::vector<std::string>;

Lines journal;

// A square of 100 x 100 logical units from its position up and to the right. It notes what
// reaches it while the mouse is over it, as a button would.
class Pad : public Control {
public:
    Pad(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : Control(parent, xe), _name(ElementReader(xe).GetString("name")) {}

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override {
        const Point mouse = event->GetMousePos();
        const Point at = GetScreenPos();
        _isUnderMouse = !event->IsMouseHandled() && mouse.x >= at.x && mouse.x < at.x + 100 && mouse.y >= at.y &&
                        mouse.y < at.y + 100;
        if (!_isUnderMouse) return;
        event->SetMouseHandled();
        if (event.IsCastable<RightButtonDownEvent>()) Note("right down");
        if (event.IsCastable<MouseWheelEvent>()) Note("wheel");
    }
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override {
        if (_isUnderMouse) Note(event.IsCastable<MouseDoubleClickEvent>() ? "double" : "down");
    }
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {
        if (_isUnderMouse) Note("up");
    }
    void Draw() override {}
    void Update(float) override {}

private:
    void Note(const std::string& what) { journal.push_back(_name + " " + what); }

    std::string _name;
    bool _isUnderMouse = false;
};

// The screen's root control: the pads of its child elements "Pad", each given every event.
class PadScreen : public Control {
public:
    PadScreen(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe) : Control(parent, xe) {
        for (ObjectWeakPointer<XmlElement> child = xe->GetFirstChildElement("Pad"); child != NULL;
             child = child->GetNextElement("Pad"))
            _pads.push_back(ControlFactory::CreateControl(child, ObjectWeakPointer<Control>(this)));
    }
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override {
        for (auto& pad : _pads) pad->MouseMove(event);
    }
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override {
        for (auto& pad : _pads) pad->MouseDown(event);
    }
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override {
        for (auto& pad : _pads) pad->MouseUp(event);
    }
    void Draw() override {}
    void Update(float) override {}

private:
    std::vector<ObjectSmartPointer<Control>> _pads;
};

ObjectSmartPointer<XmlElement> NamedPad(const char* name, int x, int y) {
    ObjectSmartPointer<XmlElement> pad = PositionedElement("Pad", x, y);
    pad->SetAttribute("name", name);
    return pad;
}

struct ClickCase {
    const char* name;
    std::vector<windowing::Event> messages;
    Lines journal;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

windowing::Event At(EventKind kind, int x, int y) { return RecordingWindowSystem::MouseEvent(kind, x, y); }

windowing::Event WheelAt(int delta, int x, int y) {
    windowing::Event wheel = At(EventKind::Wheel, x, y);
    wheel.wheelDelta = delta;
    return wheel;
}

// Pad B spans the logical square (500, 300) to (599, 399): window pixels x 500..599, y 200..299.
constexpr int kBx = 550, kBy = 250;

class ClickPositionTest : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override {
        journal.clear();
        ControlFactory::RegisterControl("Pad", ControlFactory::Create<Pad>);
        ControlFactory::RegisterControl("PadScreen", ControlFactory::Create<PadScreen>);
        // The window input starts with the mouse last seen at (0, 0): over pad A.
        windowInput = WindowInput();
        ObjectSmartPointer<XmlElement> screen =
            Element("ControlContainer", {Element("PadScreen", {NamedPad("A", 0, 0), NamedPad("B", 500, 300)})});
        rootControlContainer =
            ObjectSmartPointer<ControlContainer>(new ControlContainer(ObjectWeakPointer<XmlElement>(screen)));
        windowing::SetWindowSystem(&window);
        SetScreenDriver(&driver);
    }
    void TearDown() override {
        SetScreenDriver(nullptr);
        windowing::SetWindowSystem(nullptr);
        rootControlContainer = nullptr;
        windowInput = WindowInput();
        ControlFactory::UnregisterControl("PadScreen");
        ControlFactory::UnregisterControl("Pad");
    }
    // The frame loop's share: every queued message to the window procedure.
    void Pump() {
        WindowMessage message;
        while (PeekWindowMessage(&message)) WindowProc(message);
    }

    RecordingWindowSystem window;
    GuiScreenDriver driver;
};

}  // namespace

TEST_P(ClickPositionTest, AClickWithNoMoveBeforeItReachesThePadUnderIt) {
    for (const windowing::Event& message : GetParam().messages) window.Queue(message);
    Pump();
    EXPECT_EQ(journal, GetParam().journal);
    EXPECT_EQ(window.QueuedEvents(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Messages, ClickPositionTest,
    ::testing::Values(
        ClickCase{"Click", {At(EventKind::LeftDown, kBx, kBy), At(EventKind::LeftUp, kBx, kBy)}, {"B down", "B up"}},
        ClickCase{"DoubleClick",
            {At(EventKind::LeftDown, kBx, kBy), At(EventKind::LeftUp, kBx, kBy), At(EventKind::LeftDouble, kBx, kBy),
                At(EventKind::LeftUp, kBx, kBy)},
            {"B down", "B up", "B double", "B up"}},
        // The right button and the wheel use the last position the screen saw.
        ClickCase{"RightButton", {At(EventKind::RightDown, kBx, kBy)}, {"B right down"}},
        ClickCase{"Wheel", {WheelAt(120, kBx, kBy)}, {"B wheel"}},
        // Pressed on B, let go over A: each message where it happened.
        ClickCase{"PressHereReleaseThere", {At(EventKind::LeftDown, kBx, kBy), At(EventKind::LeftUp, 50, 550)},
            {"B down", "A up"}},
        // Where the mouse was last seen, nothing changes: pad A.
        ClickCase{"ClickWhereTheMouseIs", {At(EventKind::LeftDown, 0, 599), At(EventKind::LeftUp, 0, 599)},
            {"A down", "A up"}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

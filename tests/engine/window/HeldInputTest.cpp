// A pump step in the middle of a script's work handles the window's own events and holds the
// player's input back until the frame loop takes it, in order.
#include "engine/window/HeldInput.h"

#include "engine/window/WindowTestSupport.h"

using windowing::EventKind;

TEST_F(WindowFixture, APumpStepHoldsInputAndHandlesWindowEvents) {
    HeldInput held;
    system.Queue(MakeEvent(EventKind::LeftDown, 0, 10, 20));
    system.Queue(MakeEvent(EventKind::Deactivate));
    system.Queue(MakeEvent(EventKind::KeyDown, 65));
    system.Queue(MakeEvent(EventKind::Activate));
    system.Queue(MakeEvent(EventKind::Quit));
    std::vector<HeldInput::Step> steps;
    for (int i = 0; i < 6; ++i) steps.push_back(held.PumpWindowEvents());
    using Step = HeldInput::Step;
    EXPECT_EQ(steps, (std::vector<Step>{Step::Held, Step::Handled, Step::Held, Step::Handled, Step::Quit, Step::None}));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_TRUE(screen.calls.empty());
    // Later the frame loop hands the input on, oldest first.
    WindowMessage message;
    while (held.TakeNext(&message)) WindowProc(message);
    EXPECT_TRUE(held.IsEmpty());
    std::string seen;
    for (const std::string& call : screen.calls) seen += call + "\n";
    const size_t press = seen.find("left down");
    ASSERT_NE(press, std::string::npos) << seen;
    EXPECT_LT(press, seen.find("key ")) << seen;
}

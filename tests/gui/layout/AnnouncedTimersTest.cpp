// Controls that wait on a timer of their own announce it, so a still screen's loop, which sleeps
// between frames for as long as nothing is known to change, wakes when the timer runs out and the
// change comes on time, not up to a whole wait later. Played on a stepped clock: each frame is
// not presented (the screen stands still), and the loop sleeps for as long as it may.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "engine/window/ComingChanges.h"
#include "engine/window/StillScreen.h"
#include "platform/clock/TimeSource.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AnnouncedTimersTest : public GuiTest {
protected:
    // Plays the still screen's loop until the receiver hears something or `limit` seconds have
    // passed; gives the seconds at which it heard it (or the limit).
    double SecondsUntilHeard(ProbeReceiver& receiver, double limit) {
        platform::ManualTimeSource clock(1000000000);
        StillScreen still(&clock);
        ComingChanges::TakeSoonest();  // what the loading announced is not this test's
        double now = 0;
        still.FrameDone(true, false);
        while (receiver.received.empty() && now < limit) {
            const double step = std::max(still.WaitSeconds(), kFrame);
            clock.AdvanceSeconds(step);
            now += step;
            Update(static_cast<float>(step));
            still.FrameDone(false, false, ComingChanges::TakeSoonest());
        }
        return now;
    }
};

TEST_F(AnnouncedTimersTest, AChangeOnATimerComesOnTimeWhileTheScreenStandsStill) {
    struct Case {
        const char* name;
        const char* screen;
        std::vector<std::pair<const char*, const char*>> messages;  // receiver, message
        double due;
    };
    const Case cases[] = {
        {"a delayed message",
            "<ControlContainer><TimedMessageControl><messageReceiver name='timer'/></TimedMessageControl>"
            "</ControlContainer>",
            {{"timer", "door, open, 2.5"}}, 2.5},
        {"a reminder",
            "<ControlContainer><ReminderControl><messageReceiver name='reminder'/></ReminderControl>"
            "</ControlContainer>",
            {{"reminder", "set delay 2"}, {"reminder", "set message open"}, {"reminder", "report to door"}}, 2.0},
        {"the mouse left alone",
            "<ControlContainer><MouseMovingListenControl time='3.4'>"
            "<messages receiver='door' onAction='moved' onIdle='open'/></MouseMovingListenControl></ControlContainer>",
            {}, 3.4},
    };
    ProbeReceiver& door = Receiver("door");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        door.received.clear();
        LoadScreen(c.screen);
        for (const auto& [receiver, message] : c.messages) SendMessage(receiver, message);
        const double heard = SecondsUntilHeard(door, c.due + 2 * StillScreen::kLongestWait);
        ASSERT_EQ(door.received, std::vector<std::string>{"open"});
        EXPECT_GE(heard, c.due - 1e-3) << "not before its time";
        EXPECT_LE(heard, c.due + kFrame + 1e-3) << "late: the loop slept through the timer";
    }
}

}  // namespace

// The level's clock when a find comes while a character's dialog stops it: the auto-find key (or
// any find the dialog does not cover) ends the diver's cycle under the dialog, and the dialog's
// end must not start a clock the next cycle starts again.
#include "hiddenobject/field/ISpyFieldControl.h"

#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/support/FieldFixture.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

class AutoFindTimerTest : public FieldFixture {
protected:
    // Frames until the diver's next targets are up (the found item has surfaced).
    void UntilTargets() {
        for (int i = 0; i < 12 && field->GetState() == ISpyFieldControl::STATE_DIVER_SURFACING; ++i) Frame(0.5f);
        ASSERT_EQ(field->GetState(), ISpyFieldControl::STATE_DIVER_TARGETS);
    }
    bool TimerRuns() const { return !field->GetStat()->_isGameTimerStopped; }
    bool HasTimerAssertion() const {
        const Lines lines = ReportLines();
        return std::any_of(lines.begin(), lines.end(),
            [](const std::string& line) { return line.find("_isGameTimerStopped") != std::string::npos; });
    }
};

TEST_F(AutoFindTimerTest, AFindUnderTheDiversDialogLeavesTheClockToTheNextCycle) {
    std::vector<std::string> shown = AllMessages();
    shown.erase(std::find(shown.begin(), shown.end(), "ispy_diver"));
    MarkShown(shown);
    Field("diver", Singles(6));
    Send("it's time to show panel");  // the welcome panel, which the player closes: the clock runs
    StartTimer();
    ASSERT_EQ(field->GetState(), ISpyFieldControl::STATE_PLAYING);
    Send("plus pressed");
    UntilTargets();
    // The next cycle's targets are up: its first message stops the clock and shows the dialog.
    Send("Targets are shown");
    ASSERT_EQ(dialog->received.back(), "show ispy_diver");
    ASSERT_FALSE(TimerRuns());
    // The developer's key finds an item under the dialog: the cycle ends and the dialog goes.
    Send("plus pressed");
    EXPECT_EQ(field->GetState(), ISpyFieldControl::STATE_DIVER_SURFACING);
    EXPECT_EQ(dialog->received.back(), "hide");
    Send("persdialog is hidden");
    EXPECT_FALSE(TimerRuns()) << "the cycle is over: its clock stays stopped";
    UntilTargets();
    Send("Targets are shown");
    EXPECT_FALSE(HasTimerAssertion()) << ::testing::PrintToString(ReportLines());
    // The new cycle's clock runs from its start.
    Update(0.5f);
    EXPECT_TRUE(TimerRuns());
    EXPECT_FLOAT_EQ(field->GetStat()->clockTime, 0.5f);
}

}  // namespace

// What the tree drops during a dispatch lives until the dispatch is over: a screen loaded at once
// by a script that a click calls must not free the control whose click is still running. The
// sanitizer build turns any use after free here into a failure.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "engine/lua/ScriptMap.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/DeferredRelease.h"

namespace {

using Lines = std::vector<std::string>;

class DeferredReleaseTest : public GuiTest {
protected:
    // A button whose hook calls the script function "Open", which loads the next screen at once.
    void LoadButtonScreen() {
        LoadScreen("<ControlContainer><ProbeSafe name=\"button\"><size width=\"100\" height=\"40\"/></ProbeSafe>"
                   "</ControlContainer>");
        next = dir.Write("next.xml", "<ControlContainer><Probe name=\"next\"/></ControlContainer>");
        lua.On("Open", [this](const std::string& file) {
            first = Screen();
            LoadControlTree(file);
            ProbeControl::journal.push_back(Screen() != first ? "next screen current" : "still the old screen");
        });
    }

    std::string next;
    ControlContainer* first = nullptr;
};

}  // namespace

TEST_F(DeferredReleaseTest, AClickWhoseReleaseLoadsAScreenAtOnce) {
    LoadButtonScreen();
    ProbeSafeControl::Find("button")->onRelease = [this] { SendMessage("lua:Open", next); };
    Press(20, 20);
    ProbeControl::journal.clear();
    Release(20, 20);
    // The old screen finished its release (the button cleared its state after the hook) and went
    // when the release's dispatch ended.
    EXPECT_EQ(ProbeControl::journal, (Lines{"button release inside", "next screen current"}));
    EXPECT_EQ(DeferredRelease::HeldCount(), 0u);
    EXPECT_EQ(ProbeSafeControl::Find("button"), nullptr);
    ProbeControl::journal.clear();
    Update(0.1f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"next update 0.10"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(DeferredReleaseTest, AClickWhosePressLoadsAScreenAtOnce) {
    LoadButtonScreen();
    ProbeSafeControl::Find("button")->onPress = [this] { SendMessage("lua:Open", next); };
    ProbeControl::journal.clear();
    Click(20, 20);
    // The release reaches the new screen, which never saw the press and drops it.
    EXPECT_EQ(
        ProbeControl::journal, (Lines{"button press", "next screen current", "next move 20,20", "next move 20,20"}));
    EXPECT_EQ(lua.calls.size(), 1u);
    EXPECT_EQ(ProbeSafeControl::Find("button"), nullptr);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Outside a dispatch (a script run by the start file) the old screen goes at once.
TEST_F(DeferredReleaseTest, OutsideADispatchTheOldScreenGoesAtOnce) {
    LoadScreen("<ControlContainer><Probe name=\"old\"/></ControlContainer>");
    ProbeControl::journal.clear();
    LoadScreen("<ControlContainer><Probe name=\"new\"/></ControlContainer>");
    EXPECT_EQ(ProbeControl::journal, (Lines{"old destroyed"}));
    EXPECT_EQ(DeferredRelease::HeldCount(), 0u);
}

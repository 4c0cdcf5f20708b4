// The play screen of the run folder answers the hint lesson as the play field gives it (for a
// seahorse at 598, 390, the one of the reef whose window the field would choose): its holder
// "ispy_hints" builds the window from the template "ISpyHint" at the seahorse's place, the window
// takes "show", and its OK lets the level's clock run again and takes the window away, all without
// a report. (A German session logged "ispy_hints" and "ISpyHint" as receivers not found.)
#include "hiddenobject/support/PlayScreenFixture.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "gui/support/DrawnTexts.h"
#include "gui/support/FrameFit.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyStat.h"

#include <cmath>

namespace PS = PermanentStorage;

namespace {

class HintLessonScreenTest : public PlayScreenFixture {};

TEST_F(HintLessonScreenTest, TheLessonsWindowShowsAndItsOkLetsTheClockRunAgain) {
    PS::SetLocalBool("Shown message [ispy_submersion]", true);  // the character would stop the clock
    RunLuaString("PlayCurrentLevel('screens/hiddenobject/Pieces.xml')");
    PlayUntil([] { return IsReceiver("GameField"); }, 5.0f);
    auto* field = Get<ISpyFieldControl>("GameField");
    ASSERT_NE(field, nullptr);
    PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 5.0f);
    Click(400, 500);
    PlayUntil([] { return !IsReceiver("info panel clock"); }, 3.0f);
    Frame(2.0f);  // the level's start delay
    ClearReports();

    // What the field sends for the lesson, and the clock it stops.
    const int x = 598, y = 390;
    for (const std::string& message : {std::string("template ISpyHint"), "defineText [arrowX] " + std::to_string(x - 2),
             "defineText [arrowY] " + std::to_string(y - 2), "defineText [windowX] " + std::to_string(x - 70),
             "defineText [windowY] " + std::to_string(y - 70), std::string("create top instance")})
        SendMessage("ispy_hints", message);
    SendMessage("ISpyHint", "show");
    field->GetStat()->_isGameTimerStopped = true;
    Frame(0.5f);
    Frame(0.5f);  // its button swings in
    EXPECT_TRUE(IsReceiver("ISpyHint")) << "the lesson's window";
    for (const std::string& text : ReportLines()) ADD_FAILURE() << text;
    // Its words fit, and its arrow ends at the seahorse.
    DrawnTexts frame(*drawing.gpu, FontNamesOf({"Resources.xml", "HiddenObjectResources.xml"}));
    for (const std::string& fault : FindFitFaults(frame)) ADD_FAILURE() << fault;
    bool arrow = false;
    for (const DrawnItem& item : frame.Items())
        arrow = arrow ||
                (!item.isText && std::abs(item.box.Width() - 68.0f) <= 1.0f &&
                    std::abs(item.box.right - float(x + 1)) <= 2.0f && std::abs(item.box.top - float(y + 1)) <= 2.0f);
    EXPECT_TRUE(arrow) << "an arrow whose tip is at the seahorse";

    // OK (at the middle of its small button) closes the window and starts the clock.
    Click(x - 70 - 185 + 45, y - 70 - 98 + 15);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FALSE(field->GetStat()->_isGameTimerStopped) << "the clock runs again";
    EXPECT_FALSE(IsReceiver("ISpyHint")) << "the window is gone";
    for (const std::string& text : ReportLines()) ADD_FAILURE() << text;
}

}  // namespace

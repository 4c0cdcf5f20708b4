// The play field's level: when clicks count, how a level ends (won, timed out, the diver's ten
// cycles, the gold shine), what a pause stops, and when the character's tutorial messages come.
#include "hiddenobject/field/ISpyFieldControl.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/penalty/PenaltyFish.h"
#include "hiddenobject/support/FieldFixture.h"

#include <algorithm>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class PlayFieldTest : public FieldFixture {
protected:
    // Clicks the first wanted item that is no hint; its id, or "" when none is wanted.
    std::string ClickAWantedItem() {
        for (const ISpyItems::Item& item : field->GetItems()->GetItems()) {
            if (!item->wanted || item->IsHint()) continue;
            Click(static_cast<int>(item->position.GetX()), static_cast<int>(item->position.GetY()));
            return item->GetId();
        }
        return "";
    }
    // Frames of at most 1 s (the screen takes no longer frame) until the time has passed.
    void Play(float seconds) {
        for (; seconds > 1.0f; seconds -= 1.0f) Update(1.0f);
        Update(seconds);
    }
};

// Each mode's level starts with its own sound, and only that one.
TEST_F(PlayFieldTest, EachModeStartsWithItsOwnSample) {
    const struct {
        const char* mode;
        const char* sample;
    } modes[] = {{"submersion", "level_start_p"}, {"diver", "level_start_n"}, {"collector", "level_start_k"},
        {"goldrush", "level_start_z"}};
    MarkShown(AllMessages());
    for (const auto& c : modes) {
        SCOPED_TRACE(c.mode);
        const size_t before = PlayedSamples().size();
        Field(c.mode, Singles(12));
        const std::vector<std::string> played = PlayedSamples();
        std::vector<std::string> starts;
        for (size_t i = before; i < played.size(); ++i)
            if (played[i].rfind("level_start_", 0) == 0) starts.push_back(played[i]);
        EXPECT_EQ(starts, Lines{c.sample});
    }
}

TEST_F(PlayFieldTest, ClicksCountOnlyWhileTheClockRuns) {
    MarkShown(AllMessages());
    Field("goldrush", Singles(2));
    Click(60, 300);
    EXPECT_FALSE(field->GetItems()->GetItems().back()->found);
    Send("start timer");
    Update(1.0f);  // still within the start delay
    Click(60, 300);
    EXPECT_EQ(field->GetStat()->hits, 0);
    EXPECT_EQ(field->GetStat()->misses, 0);
    Update(1.0f);
    Click(60, 300);
    EXPECT_EQ(field->GetStat()->hits, 1);
    Click(700, 500);
    EXPECT_EQ(field->GetStat()->misses, 1);
    EXPECT_EQ(PlayedSamples().back(), "wrong_click");
}

TEST_F(PlayFieldTest, ATutorialHintWindowLetsClicksThroughWhileTheClockStands) {
    MarkShown({"ispy_submersion", "ispy_timer", "ispy_hints"});
    PS::SetLocalInt("CurrentStage", 0);
    Field("submersion", Singles(3));
    StartTimer();
    Play(5.5f);  // the first item not found after 5 s: its target flashes
    ASSERT_EQ(dialog->received, Lines{"show ispy_submersion_hint"});
    EXPECT_TRUE(field->GetStat()->_isGameTimerStopped);
    Click(60, 300);
    EXPECT_EQ(field->GetStat()->hits, 1);
}

TEST_F(PlayFieldTest, AWinAndATimeOutInOneFrameIsAWin) {
    MarkShown(AllMessages());
    Field("goldrush", Singles(1));
    StartTimer();
    Play(9.5f);
    Click(60, 300);
    Update(1.0f);  // beyond the 10 s of the level
    EXPECT_EQ(PS::GetLocalString("temp:Exit type"), "win");
    EXPECT_EQ(field->GetState(), ISpyFieldControl::STATE_COMPLETE);
    // Won at the last second: the clock's end is the finish time, and the clock is not stopped twice.
    EXPECT_GE(field->GetStat()->finishTime, 10.0f);
    EXPECT_EQ(field->GetStat()->finishTime, field->GetStat()->clockTime);
    for (const std::string& line : ReportLines()) EXPECT_EQ(line.find("Assertion"), std::string::npos) << line;
}

TEST_F(PlayFieldTest, AGoldRushTimeOutShinesHalfASecondLaterAndTheStatisticsWaitForTheShine) {
    MarkShown(AllMessages());
    Field("goldrush", Singles(2));
    StartTimer();
    Play(10.5f);
    EXPECT_EQ(PS::GetLocalString("temp:Exit type"), "time");
    EXPECT_FALSE(field->GetItems()->IsGoldShining());
    Update(0.25f);
    EXPECT_FALSE(field->GetItems()->IsGoldShining());
    Update(0.25f);
    EXPECT_TRUE(field->GetItems()->IsGoldShining());
    // The level-complete effect is long over; the shine runs four seconds.
    for (int i = 0; i < 7; ++i) Update(0.5f);
    EXPECT_EQ(statistics->received, Lines{});
    for (int i = 0; i < 3; ++i) Update(0.5f);
    EXPECT_EQ(statistics->received, Lines{"Init"});
    EXPECT_EQ(field->GetState(), ISpyFieldControl::STATE_FINISHED);
    EXPECT_EQ(PS::GetLocalFloat("temp:level finish time"), 0.0f);
}

TEST_F(PlayFieldTest, APausedFrameMovesOnlyTimedMessagesAndTheWrongClickBubbles) {
    MarkShown(AllMessages());
    Field("goldrush", Singles(2));
    StartTimer();
    Click(60, 300);   // a find: its effect, and the bubble sound 0.3 s later
    Click(700, 500);  // a miss: the wrong-click bubbles
    ASSERT_EQ(field->GetFindEffectCount(), 1u);
    ASSERT_EQ(field->GetTopEffectCount(), 1u);
    const float clock = field->GetStat()->clockTime;
    Send("Pause");
    Update(0.5f);
    EXPECT_EQ(field->GetStat()->clockTime, clock);
    EXPECT_EQ(field->GetFindEffectCount(), 1u);
    EXPECT_EQ(field->GetTopEffectCount(), 0u);  // the unknown effect ran its one frame
    EXPECT_EQ(PlayedSamples().back(), "item_up_bubble");
    Send("Continue");
    Update(0.5f);
    EXPECT_EQ(field->GetStat()->clockTime, clock + 0.5f);
}

TEST_F(PlayFieldTest, ADiverLevelEndsAfterTenCyclesWithoutAFinishTime) {
    MarkShown(AllMessages());
    PS::SetLocalFloat("temp:level finish time", -1.0f);
    Field("diver", Singles(14));
    StartTimer();
    for (int cycle = 1; cycle <= 10; ++cycle) {
        ASSERT_EQ(field->GetState(), ISpyFieldControl::STATE_PLAYING) << cycle;
        ASSERT_NE(ClickAWantedItem(), "") << cycle;
        EXPECT_EQ(field->GetState(), ISpyFieldControl::STATE_DIVER_SURFACING);
        // One find ends the cycle: nothing else is wanted.
        EXPECT_EQ(ClickAWantedItem(), "");
        // The found item leaves the scene in its draw.
        for (int i = 0; i < 6 && field->GetState() == ISpyFieldControl::STATE_DIVER_SURFACING; ++i) Frame(0.5f);
        if (cycle < 10) {
            ASSERT_EQ(field->GetState(), ISpyFieldControl::STATE_DIVER_TARGETS) << cycle;
            Send("Targets are shown");
        }
    }
    EXPECT_EQ(field->GetState(), ISpyFieldControl::STATE_COMPLETE);
    EXPECT_EQ(PS::GetLocalString("temp:Exit type"), "win");
    for (int i = 0; i < 8; ++i) Frame(0.5f);
    EXPECT_EQ(statistics->received, Lines{"Init"});
    EXPECT_EQ(PS::GetLocalFloat("temp:level finish time"), -1.0f);
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(panel->received.back(), "Set diver done");
}

TEST_F(PlayFieldTest, AMessageWithAGapWaitsItsPlayTimeAndEveryMessageShowsOncePerPlayer) {
    MarkShown(AllMessages());
    Field("goldrush", Singles(2));
    ISpyStat& stat = *field->GetStat().operator->();
    stat.playTime = 0.0f;
    EXPECT_FALSE(field->ShowMessageOnce("first", 30.0f));  // -30 + 30 is not below 0
    stat.playTime = 0.25f;
    EXPECT_TRUE(field->ShowMessageOnce("first", 30.0f));
    Send("persdialog is hidden");
    stat.playTime = 30.0f;
    EXPECT_FALSE(field->ShowMessageOnce("second", 30.0f));
    stat.playTime = 30.5f;
    EXPECT_TRUE(field->ShowMessageOnce("second", 30.0f));
    Send("persdialog is hidden");
    // The next level of the same player: shown once is shown for good.
    Field("goldrush", Singles(2));
    field->GetStat()->playTime = 100.0f;
    EXPECT_FALSE(field->ShowMessageOnce("first", 0.0f));
    EXPECT_EQ(dialog->received, (Lines{"show first", "show second"}));
}

// Misses through real clicks: more than MaxClicks (5) of them in the control period bring the
// three penalty fish, a find empties the queue, and a gold rush has no penalty at all. Fish made
// while the character talks about them wait until its dialog is hidden.
TEST_F(PlayFieldTest, MissesBringPenaltyFishUnlessAFindComesBetween) {
    const struct {
        const char* mode;
        int missesBefore;  // then a find (when there are misses after it)
        int missesAfter;
        bool talks;  // "ispy_badfishes" not shown yet
        size_t fish;
    } cases[] = {
        {"submersion", 6, 0, false, 3},
        {"submersion", 5, 1, false, 0},  // the find emptied the queue
        {"submersion", 5, 6, false, 3},
        {"goldrush", 6, 0, false, 0},
        {"goldrush", 3, 6, true, 0},
        {"submersion", 6, 0, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.missesBefore) + "+" + std::to_string(c.missesAfter));
        MarkShown(AllMessages());
        PS::SetLocalBool("Shown message [ispy_badfishes]", !c.talks);
        dialog->received.clear();
        Field(c.mode, Singles(14));
        StartTimer();
        for (int i = 0; i < c.missesBefore; ++i) Click(700, 500);
        if (c.missesAfter > 0) {
            ASSERT_NE(ClickAWantedItem(), "");
        }
        for (int i = 0; i < c.missesAfter; ++i) Click(700, 500);
        const auto& fishes = field->GetPenaltyLayer().GetFishes();
        ASSERT_EQ(fishes.size(), c.fish);
        if (c.fish == 0) continue;
        EXPECT_EQ(dialog->received, c.talks ? Lines{"show ispy_badfishes"} : Lines{});
        for (const auto& fish : fishes) EXPECT_EQ(fish->IsWaiting(), c.talks);
        // The character's dialog closes: the waiting fish start their lives.
        Send("persdialog is hidden");
        for (const auto& fish : fishes) EXPECT_FALSE(fish->IsWaiting());
    }
}

// A find in a submersion or diver level is remembered by the location, whose next levels of
// those modes avoid the group; collector and gold-rush finds are not.
TEST_F(PlayFieldTest, AFoundGroupReachesTheLocationsRecentGroupsInSubmersionAndDiverLevels) {
    const struct {
        const char* mode;
        bool remembered;
    } cases[] = {{"submersion", true}, {"diver", true}, {"collector", false}, {"goldrush", false}};
    // The collector's level is one group of ten.
    std::string shells;
    for (int i = 1; i <= 10; ++i)
        shells += Pic("s" + std::to_string(i), "shells", "x=\"" + std::to_string(20 + 40 * i) + "\"");
    for (const auto& c : cases) {
        MarkShown(AllMessages());
        Field(c.mode, std::string(c.mode) == "collector" ? shells : Singles(14));
        ::Location* location = Locations::GetInstance()->GetCurrentLocationRecord();
        ASSERT_NE(location, nullptr);
        location->ClearRecentGroups();
        StartTimer();
        const std::string found = ClickAWantedItem();
        ASSERT_NE(found, "") << c.mode;
        const std::string group = field->GetItems()->FindById(found)->group;
        EXPECT_EQ(location->GetRecentGroups(), c.remembered ? std::list<std::string>{group} : std::list<std::string>{})
            << c.mode;
    }
}

struct TutorialCase {
    const char* mode;
    int stage;
    int hints;  // "nHints": below the three of MaxHints, hidden hint items are out
    bool relaxed;
    const char* message;  // the one message not shown before
    bool comes;           // whether it comes within 12 s of play
};

// Names the case in the test's listing (otherwise the bytes of the struct, pointers and all).
void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << c.message << " in " << c.mode << (c.relaxed ? " relaxed" : "") << " stage " << c.stage << " hints "
        << c.hints;
}

class TutorialChecksTest : public PlayFieldTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialChecksTest, EachMessageComesInItsModeAndTime) {
    const TutorialCase& c = GetParam();
    std::vector<std::string> others;
    for (const std::string& id : AllMessages())
        if (id != c.message) others.push_back(id);
    MarkShown(others);
    PS::SetLocalInt("CurrentStage", c.stage);
    PS::SetLocalInt("nHints", c.hints);
    PS::SetLocalBool("IsRelaxedMode", c.relaxed);
    // The hint item lies where the hint tutorial's window fits.
    Field(c.mode, Singles(3) + "<picture objectId=\"9\" textureId=\"t\" x=\"600\" y=\"400\" angle=\"0\" xZoom=\"1\" "
                               "yZoom=\"1\" color=\"#FFFFFF\" alpha=\"255\"><attributes hint=\"yes\"/></picture>");
    ProbeReceiver& hintWindow = Receiver("ispy_hints");
    StartTimer();
    for (int i = 0; i < 24; ++i) Update(0.5f);
    if (std::string(c.message) == "hint about hint") {
        ASSERT_FALSE(hintWindow.received.empty());
        EXPECT_EQ(hintWindow.received.front(), "template ISpyHint");
        EXPECT_EQ(hintWindow.received[3], "defineText [windowX] 530");
        EXPECT_TRUE(PS::GetLocalBool("Shown hint about hint"));
        EXPECT_EQ(dialog->received, Lines{});
    } else if (c.comes) {
        EXPECT_EQ(dialog->received, Lines{std::string("show ") + c.message});
    } else {
        EXPECT_EQ(dialog->received, Lines{});
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, TutorialChecksTest,
    ::testing::Values(TutorialCase{"submersion", 1, 3, false, "ispy_submersion", true},
        TutorialCase{"collector", 1, 3, false, "ispy_submersion", false},
        TutorialCase{"submersion", 0, 3, false, "ispy_submersion_hint", true},
        TutorialCase{"submersion", 1, 3, false, "ispy_submersion_hint", false},  // the first stage only
        TutorialCase{"collector", 4, 2, false, "hint about hint", true},
        TutorialCase{"goldrush", 1, 3, false, "ispy_timer", true},
        TutorialCase{"goldrush", 1, 3, true, "ispy_timer", false},
        TutorialCase{"goldrush", 1, 3, false, "ispy_hints", true},
        TutorialCase{"goldrush", 1, 0, false, "ispy_hints", false},  // no hints to spend
        TutorialCase{"goldrush", 1, 2, false, "ispy_hints2", true},
        TutorialCase{"goldrush", 0, 2, false, "ispy_hints2", false},
        TutorialCase{"goldrush", 1, 3, false, "ispy_hints2", false},  // no hint item out
        TutorialCase{"collector", 1, 3, false, "ispy_collector", true},
        TutorialCase{"diver", 1, 3, false, "ispy_diver_intro", true},
        TutorialCase{"goldrush", 1, 3, false, "ispy_goldrush", true}));

}  // namespace

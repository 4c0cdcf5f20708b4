// The level timer of the statistics record, the miss moderator and the clock's text: exact
// frames, the script's click functions written by the test, the clock display and the play field
// as probes.
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/timer/ClickModerator.h"
#include "hiddenobject/timer/FormatMinutesSeconds.h"

#include "core/convert/Float.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class LevelTimerTest : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        Constants("<Variable name=\"TimeToLevelSubmersion\" type=\"float\" value=\"300\"/>"
                  "<Variable name=\"TimeToLevelDiver0\" type=\"float\" value=\"40\"/>"
                  "<Variable name=\"TimeToLevelDiver2\" type=\"float\" value=\"20\"/>"
                  "<Variable name=\"TimeToLevelCollector\" type=\"float\" value=\"120\"/>"
                  "<Variable name=\"TimeToLevelGoldRush\" type=\"float\" value=\"90\"/>"
                  "<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>");
        // Each call is noted with its argument's type and value; the flash comes every half second.
        Script("clickCalls = ''\n"
               "local function note(name, x)\n"
               "  if clickCalls ~= '' then clickCalls = clickCalls .. ';' end\n"
               "  clickCalls = clickCalls .. name .. ' ' .. type(x) .. ' ' .. tostring(x)\n"
               "end\n"
               "function Clicks_Init() end\n"
               "function Clicks_AddHit(t) note('hit', t) end\n"
               "function Clicks_AddMiss(t) note('miss', t) end\n"
               "function Clicks_GetTimeToHintFlash(t) note('flash', t) return 0.5 end\n"
               "function ClickCalls() return clickCalls end");
        PS::SetLocalString("CurrentMode", "submersion");
    }

    std::string ClickCalls() { return CallLuaFunction<std::string>("ClickCalls"); }
    static std::string TimeLeft(float seconds) { return "Set time to " + Float::ToStringExact(seconds); }
};

TEST_F(LevelTimerTest, TheHintFlashFiresBelowZeroNotAtZero) {
    ProbeReceiver& field = Receiver("GameField");
    Receiver("ISpyClockControl");
    ISpyStat stat;
    stat.levelTime = 300.0f;
    stat.StartGameTimer();
    stat.Update(0.25f);
    stat.Update(0.25f);  // the countdown is exactly 0
    EXPECT_EQ(field.received, Lines{});
    stat.Update(0.25f);
    EXPECT_EQ(field.received, Lines{"flash hint"});
    EXPECT_EQ(stat.hintFlashCountdown, 0.5f);
    EXPECT_EQ(stat.clockTime, 0.75f);
    EXPECT_EQ(stat.playTime, 0.75f);
    EXPECT_EQ(ClickCalls(), "flash number 0;flash number 0");
    EXPECT_EQ(ReportLines(), Lines{});
}

// The clock display hears the whole time every frame of the start delay; then the clock runs.
TEST_F(LevelTimerTest, TheStartDelayTellsTheClockTheFullTimeEveryFrame) {
    ProbeReceiver& clock = Receiver("ISpyClockControl");
    Receiver("GameField");
    ISpyStat stat;
    stat.levelTime = 300.0f;
    stat.Update(0.5f);  // stopped: nothing
    EXPECT_EQ(clock.received, Lines{});
    stat.startDelay = 1.0f;
    stat.StartGameTimer();
    for (int i = 0; i < 3; ++i) stat.Update(0.5f);
    EXPECT_EQ(clock.received, (Lines{TimeLeft(300), TimeLeft(300), TimeLeft(299.5f)}));
    EXPECT_EQ(stat.clockTime, 0.5f);  // the third frame ran the clock
    EXPECT_EQ(stat.playTime, 0.5f);
    // Written exactly, bit for bit.
    stat.Update(0.1f);
    EXPECT_EQ(clock.received.back(), TimeLeft(300.0f - (0.5f + 0.1f)));
}

// A time-out stops the clock at the level time and leaves the finish time as it was; a win
// keeps its clock time.
TEST_F(LevelTimerTest, ATimeOutLeavesTheFinishTimeAtZeroAndAWinKeepsItsTime) {
    Receiver("ISpyClockControl");
    Receiver("GameField");
    ISpyStat stat;
    stat.levelTime = 1.0f;
    stat.StartGameTimer();
    stat.Update(0.75f);
    stat.Update(0.5f);
    EXPECT_TRUE(stat._isFinishedGameTimer);
    EXPECT_EQ(stat.clockTime, 1.0f);
    EXPECT_EQ(stat.playTime, 0.75f);
    EXPECT_EQ(stat.GetFinishTime(), 0.0f);
    stat.Update(0.5f);  // finished: nothing runs
    EXPECT_EQ(stat.clockTime, 1.0f);
    EXPECT_EQ(ReportLines(), Lines{});

    ISpyStat won;
    won.levelTime = 300.0f;
    won.StartGameTimer();
    won.Update(0.75f);
    won.FinishGameTimer();
    EXPECT_EQ(won.GetFinishTime(), 0.75f);
    won.FinishGameTimer();
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: !_isFinishedGameTimer"});
}

TEST_F(LevelTimerTest, RelaxedLevelsNeverTimeOutButGoldRushAlwaysCan) {
    Receiver("ISpyClockControl");
    Receiver("GameField");
    const struct {
        const char* mode;
        bool relaxed;
        bool timesOut;
    } cases[] = {{"submersion", false, true}, {"submersion", true, false}, {"collector", true, false},
        {"goldrush", true, true}, {"goldrush", false, true}};
    for (const auto& c : cases) {
        PS::SetLocalString("CurrentMode", c.mode);
        PS::SetLocalBool("IsRelaxedMode", c.relaxed);
        ISpyStat stat;
        stat.levelTime = 1.0f;
        stat.StartGameTimer();
        for (int i = 0; i < 4; ++i) stat.Update(0.5f);
        EXPECT_EQ(stat._isFinishedGameTimer, c.timesOut) << c.mode << " " << c.relaxed;
        EXPECT_EQ(stat.playTime, c.timesOut ? 1.0f : 2.0f) << c.mode << " " << c.relaxed;
    }
}

TEST_F(LevelTimerTest, ADiverCycleRunsTheClockAgainForItsTime) {
    ISpyStat stat;
    stat.Init(40.0f);
    stat.hits = 2;
    stat.clockTime = 12.0f;
    stat.hintFlashCountdown = 3.0f;
    stat.StartDiverCycle(20.0f);
    EXPECT_EQ(stat.levelTime, 20.0f);
    EXPECT_EQ(stat.clockTime, 0.0f);
    EXPECT_FALSE(stat._isGameTimerStopped);
    EXPECT_EQ(stat.hintFlashCountdown, 3.0f);
    EXPECT_EQ(ReportLines(), Lines{});
}

// The script hears every hit and miss with the clock time, and answers the next hint flash
// from the countdown left.
TEST_F(LevelTimerTest, HitsAndMissesReachTheScriptWithTheClockTime) {
    ISpyStat stat;
    stat.clockTime = 2.5f;
    stat.hintFlashCountdown = 1.25f;
    stat.AddHit();
    stat.AddMiss();
    stat.AddMiss();
    EXPECT_EQ(stat.hits, 1);
    EXPECT_EQ(stat.misses, 2);
    EXPECT_EQ(stat.lastHitTime, 2.5f);
    EXPECT_EQ(stat.hintFlashCountdown, 0.5f);
    EXPECT_EQ(ClickCalls(), "hit number 2.5;flash number 1.25;miss number 2.5;miss number 2.5");
}

class ClickModeratorTest : public LevelTimerTest {
protected:
    std::unique_ptr<ClickModerator> Make(const std::string& settings) {
        stat = ObjectSmartPointer<ISpyStat>(new ISpyStat);
        _document = ObjectSmartPointer<XmlDocumentRead>(
            new XmlDocumentRead(settings.data(), settings.data() + settings.size()));
        return std::make_unique<ClickModerator>(ElementReader(_document->GetRoot()), stat);
    }
    ObjectSmartPointer<ISpyStat> stat;

private:
    ObjectSmartPointer<XmlDocumentRead> _document;
};

// The play field's rule: a miss that makes more than MaxClicks brings the penalty and empties
// the queue; a find empties it as well.
TEST_F(ClickModeratorTest, TheFourthMissWithinThePeriodBringsThePenalty) {
    auto moderator = Make("<ISpySettings><ClickModerator><ControlPeriod value='3'/><MaxClicks value='3'/>"
                          "<Penalty value='10'/></ClickModerator></ISpySettings>");
    ASSERT_EQ(moderator->MaxClicks, 3);
    const auto miss = [&] {
        moderator->AddMiss();
        const bool penalty = moderator->IsOverLimit();
        if (penalty) moderator->Clear();
        return penalty;
    };
    EXPECT_FALSE(miss());
    EXPECT_FALSE(miss());
    moderator->Clear();  // a find
    EXPECT_FALSE(miss());
    EXPECT_FALSE(miss());
    EXPECT_FALSE(miss());
    EXPECT_TRUE(miss());
    EXPECT_EQ(moderator->GetCount(), 0u);
    EXPECT_EQ(ReportLines(), Lines{});
}

// Misses older than the period leave one per frame, oldest first.
TEST_F(ClickModeratorTest, OneOldMissLeavesPerFrame) {
    auto moderator = Make("<ISpySettings><ClickModerator><ControlPeriod value='1'/><MaxClicks value='3'/>"
                          "</ClickModerator></ISpySettings>");
    for (int i = 0; i < 3; ++i) moderator->AddMiss();  // at play time 0
    stat->playTime = 1.0f;
    moderator->Update();  // not older than the period yet
    EXPECT_EQ(moderator->GetCount(), 3u);
    stat->playTime = 1.5f;
    moderator->AddMiss();
    moderator->Update();
    EXPECT_EQ(moderator->GetCount(), 3u);
    moderator->Update();
    moderator->Update();
    EXPECT_EQ(moderator->GetCount(), 1u);
    moderator->Update();  // the newest is young
    EXPECT_EQ(moderator->GetCount(), 1u);
}

TEST_F(ClickModeratorTest, AMissingSettingIsReportedWhereItShouldBe) {
    auto moderator = Make("<ISpySettings><ClickModerator><ControlPeriod value='1'/></ClickModerator></ISpySettings>");
    ASSERT_FALSE(ReportLines().empty());
    ASSERT_FALSE(lines.Texts().empty());
    EXPECT_NE(lines.Texts().front().find("MaxClicks"), std::string::npos) << lines.Texts().front();
    EXPECT_EQ(moderator->MaxClicks, 0);
}

TEST(FormatMinutesSecondsTest, WritesMinutesAndTwoDigitSecondsTruncatingTowardZero) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{125, "2:05"}, {60, "1:00"}, {0, "0:00"}, {59, "0:59"}, {-65, "-1:-5"}, {-5, "0:-5"}};
    for (const auto& c : cases) EXPECT_EQ(FormatMinutesSeconds(c.seconds), c.text) << c.seconds;
}

}  // namespace

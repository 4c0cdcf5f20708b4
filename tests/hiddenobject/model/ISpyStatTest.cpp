// The statistics record of a level starts over for the current mode: its level time, the
// script's click counter, the player's hints and the play log's file.
#include "hiddenobject/model/ISpyStat.h"

#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

namespace PS = PermanentStorage;

namespace {

class ISpyStatTest : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        Constants("<Variable name=\"TimeToLevelSubmersion\" type=\"float\" value=\"300\"/>"
                  "<Variable name=\"TimeToLevelDiver0\" type=\"float\" value=\"40\"/>"
                  "<Variable name=\"TimeToLevelCollector\" type=\"float\" value=\"120\"/>"
                  "<Variable name=\"TimeToLevelGoldRush\" type=\"float\" value=\"90\"/>"
                  "<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>");
        Script("clicksInit = 0\n"
               "function Clicks_Init() clicksInit = clicksInit + 1 end\n"
               "function ClicksInitCount() return clicksInit end");
    }
};

TEST_F(ISpyStatTest, StartsOverForTheCurrentMode) {
    const struct {
        const char* mode;
        float levelTime;
    } cases[] = {{"submersion", 300}, {"diver", 40}, {"collector", 120}, {"goldrush", 90}};
    for (const auto& c : cases) {
        PS::SetLocalString("CurrentMode", c.mode);
        ISpyStat stat;
        EXPECT_EQ(stat.levelTime, c.levelTime) << c.mode;
        stat.misses = 4;
        stat.hits = 2;
        stat._isGameTimerStopped = false;
        stat.hintedItems.push_back("7");
        stat.Init();
        EXPECT_EQ(stat.misses, 0);
        EXPECT_EQ(stat.hits, 0);
        EXPECT_TRUE(stat._isGameTimerStopped);
        EXPECT_TRUE(stat.hintedItems.empty());
    }
    // Built and initialised once more for each mode.
    EXPECT_EQ(CallLuaFunction<int>("ClicksInitCount"), 8);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ISpyStatTest, AModeThatIsNoneLeavesTheLevelTimeAndIsReported) {
    PS::SetLocalString("CurrentMode", "gold rush");
    ISpyStat stat;
    EXPECT_EQ(stat.levelTime, 0.0f);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Assertion failed: false"}));
}

TEST_F(ISpyStatTest, HintsStartFromTheConstant) {
    PS::SetLocalString("CurrentMode", "submersion");
    {
        ISpyStat stat;
        EXPECT_EQ(stat.nHints, 3);
        EXPECT_EQ(PS::GetLocalInt("nHints"), 3);  // written for the hint vessel
    }
    PS::SetLocalInt("nHints", 1);
    ISpyStat stat;
    EXPECT_EQ(stat.nHints, 1);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

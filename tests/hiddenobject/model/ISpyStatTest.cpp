// The statistics record of a level starts over for a level of its time: the counters, the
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
        Constants("<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>");
        Script("clicksInit = 0\n"
               "function Clicks_Init() clicksInit = clicksInit + 1 end\n"
               "function ClicksInitCount() return clicksInit end");
    }
};

TEST_F(ISpyStatTest, StartsOverForALevelOfItsTime) {
    ISpyStat stat;
    EXPECT_EQ(stat.levelTime, 0.0f);
    stat.misses = 4;
    stat.hits = 2;
    stat.clockTime = 7.0f;
    stat._isGameTimerStopped = false;
    stat.hintedItems.push_back("7");
    stat.Init(120.0f);
    EXPECT_EQ(stat.levelTime, 120.0f);
    EXPECT_EQ(stat.misses, 0);
    EXPECT_EQ(stat.hits, 0);
    EXPECT_EQ(stat.clockTime, 0.0f);
    EXPECT_TRUE(stat._isGameTimerStopped);
    EXPECT_TRUE(stat.hintedItems.empty());
    // Built and initialised once more.
    EXPECT_EQ(CallLuaFunction<int>("ClicksInitCount"), 2);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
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

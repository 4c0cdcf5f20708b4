// The play screen of the run folder with the game's own level, constants and scripts: the first
// level loads behind the loading screen and opens at the reef with its welcome panel, without a
// report; a press or a key closes the panel and sends the clock to its place; a click on the red
// starfish, where it is drawn, finds it and pays; the hint button sends a seahorse out; the
// statistics panel counts a level's money and its OK button leaves the level.
#include "hiddenobject/support/PlayScreenFixture.h"

#include "animation/frames/CreateAnimation.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"
#include "hiddenobject/clock/ISpyClockControl.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/hints/FishContainerControl.h"
#include "hiddenobject/loading/LevelLoadingControl.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/statistics/StatisticsControl.h"
#include "hiddenobject/support/HiddenObjectFixture.h"
#include "progression/characters/PersDialogControl.h"
#include "progression/ProgressionRegistration.h"
#include "support/GameDir.h"

#include <functional>

namespace PS = PermanentStorage;

namespace {

class PlayScreenTest : public PlayScreenFixture {
protected:
    // The level's item of that id, wanted; a click at its visible centre, and whether it was found.
    bool ClickOnWanted(ISpyFieldControl& field, const std::string& id) {
        ISpyItems::Item item;
        for (const ISpyItems::Item& each : field.GetItems()->GetItems())
            if (each->GetId() == id) item = each;
        if (item == nullptr || !item->wanted) {
            ADD_FAILURE() << id << " is no target of the level";
            return false;
        }
        const FPoint center = item->GetCenter();
        Click(static_cast<int>(center.GetX() + 0.5f), static_cast<int>(center.GetY() + 0.5f));
        return item->found;
    }
};

TEST_F(PlayScreenTest, TheFirstLevelLoadsWelcomesAndPlays) {
    // The character's first words would stop the clock.
    PS::SetLocalBool("Shown message [ispy_submersion]", true);
    RunLuaString("PlayCurrentLevel('screens/hiddenobject/Pieces.xml')");
    ASSERT_NE(Get<LevelLoadingControl>("LevelLoading"), nullptr) << "the loading screen first";
    PlayUntil([] { return IsReceiver("GameField"); }, 5.0f);
    auto* field = Get<ISpyFieldControl>("GameField");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->GetState(), ISpyFieldControl::STATE_PLAYING);
    EXPECT_EQ(PS::GetLocalFloat("Load level progress"), 1.0f) << "every picture of the level uploaded";

    // The welcome panel comes by itself, with the big clock; the clock of the play screen waits.
    auto* clock = Get<ISpyClockControl>("ISpyClockControl");
    ASSERT_NE(clock, nullptr);
    PlayUntil([] { return IsReceiver("info panel clock"); }, 3.0f);
    ASSERT_TRUE(IsReceiver("info panel clock"));
    EXPECT_FALSE(clock->IsVisible());
    PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 2.0f);
    Click(400, 500);
    Frame(0.1f);
    EXPECT_TRUE(clock->IsVisible()) << "flying in from the big clock";
    PlayUntil([] { return !IsReceiver("info panel clock"); }, 3.0f);
    EXPECT_EQ(SendMessageReply("Welcome ispy modal dialog", "get state"), "invisible");
    // The play screen and its welcome panel are built and shown without a report.
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_NE(clock->GetTimeText(), "");

    EXPECT_TRUE(ClickOnWanted(*field, "starfish_red"));
    EXPECT_EQ(field->GetStat()->hits, 1);
    EXPECT_GT(PS::GetLocalInt("temp:Level money"), 0);

    // A hint: one of the three seahorses leaves the vessel and is gone when it has shown the item.
    auto* seahorses = Get<FishContainerControl>("FishContainerControl");
    ASSERT_NE(seahorses, nullptr);
    ASSERT_EQ(seahorses->GetSeahorses().size(), 3u);
    SendMessage("GameField", "Game field hint pressed");
    EXPECT_EQ(PS::GetLocalInt("nHints"), 2);
    PlayUntil([&] { return seahorses->GetSeahorses().size() == 2; }, 20.0f);
    EXPECT_EQ(seahorses->GetSeahorses().size(), 2u);
}

TEST_F(PlayScreenTest, TheStatisticsPanelCountsTheLevelAndItsOkButtonLeavesIt) {
    PS::SetLocalBool("Shown message [ispy_submersion]", true);
    LoadTemplate("templates/hiddenobject/Statistics.xml");
    RunLuaString("LoadText('texts/HiddenObject.xml')");
    RunLuaString("PlayCurrentLevel('screens/hiddenobject/Pieces.xml')");
    PlayUntil([] { return IsReceiver("GameField"); }, 5.0f);
    ASSERT_TRUE(IsReceiver("GameField"));
    // The welcome panel is closed first, so that no dialog stands over the statistics: by a key,
    // as its line says ("Click or press a key to begin.").
    PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 3.0f);
    Key(27);
    PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "invisible"; }, 3.0f);
    // What the level leaves for its statistics: the money found and two hints (10 each).
    PS::SetLocalInt("temp:Level money", 120);
    PS::SetLocalInt("nHints", 2);
    const int money = PS::GetLocalIntOrDef("Money", 0);
    SendMessage("StatisticsControl", "Init");
    EXPECT_EQ(PS::GetLocalInt("temp:Level money total"), 140);
    auto* statistics = dynamic_cast<StatisticsControl*>(MessageServer::GetReceiver("StatisticsControl").operator->());
    ASSERT_NE(statistics, nullptr);
    Frame(0.5f);
    EXPECT_FALSE(IsReceiver("StatOkButton"));
    SendMessage("StatisticsControl", "Nervous click");
    ASSERT_TRUE(IsReceiver("StatOkButton"));
    for (int frame = 0; frame < 4; ++frame) Frame(0.25f);
    // The OK button stands under the panel, which moved down by half of what it grew.
    const int panelY = 135 - (statistics->GetExtraHeight() + 1) / 2;
    Click(250 + 60 + 20, panelY - 30 + 10);
    EXPECT_EQ(PS::GetLocalInt("Money"), money + 140);
    EXPECT_FALSE(IsReceiver("GameField"));
}

// On the first level a player who finds nothing for a while hears where a seahorse helps and
// sees the first target flash; the clock stands, but the field takes clicks. The characters' panel
// lets them through: a press on the seahorse button gives a hint, a click on the flashing target
// finds it and sends the panel away.
TEST_F(PlayScreenTest, WhileTheHintLessonSpeaksTheButtonAndTheTargetTakeTheirClicks) {
    for (const char* id : {"ispy_submersion", "ispy_timer", "ispy_hints", "ispy_hints2"})
        PS::SetLocalBool(std::string("Shown message [") + id + "]", true);
    RunLuaString("PlayCurrentLevel('screens/hiddenobject/Pieces.xml')");
    PlayUntil([] { return IsReceiver("GameField"); }, 5.0f);
    PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 3.0f);
    Key(27);
    auto* field = Get<ISpyFieldControl>("GameField");
    auto* characters = Get<PersDialogControl>("ISpyPersDialog");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(characters, nullptr);
    PlayUntil([&] { return characters->GetCurrentId() == "ispy_submersion_hint"; }, 40.0f);
    ASSERT_EQ(characters->GetCurrentId(), "ispy_submersion_hint");
    for (int frame = 0; frame < 15; ++frame) Frame(0.1f);  // the panel comes and its pause passes
    ASSERT_FALSE(characters->IsHidden());

    const int hints = PS::GetLocalInt("nHints");
    Click(676 + 30, 26 + 30);
    EXPECT_EQ(PS::GetLocalInt("nHints"), hints - 1) << "the seahorse button";
    EXPECT_FALSE(characters->IsHidden());
    EXPECT_TRUE(ClickOnWanted(*field, "starfish_red")) << "the flashing target";
    PlayUntil([&] { return characters->IsHidden(); }, 1.0f);
    EXPECT_TRUE(characters->IsHidden());
}

}  // namespace

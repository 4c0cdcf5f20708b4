// The sample tank of the run folder with the progression layer: its indicator bars, percentages
// and cup display stand under the tank, and its developer panel raises the indicators until the
// cup display awards the Silver cup, the bars take the Gold scale and the script is asked for the
// tank choice.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"
#include "progression/ProgressionRegistration.h"
#include "progression/bars/ProgressBarControl.h"
#include "progression/cups/FlyByPathEffect.h"

#include <memory>

namespace {

const std::string kGame = CD_GAME_DIR;

class TankScreenTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Once per program, which the front screens' tests share.
        if (ControlFactory::IsPlaceholder("ProgressBarControl")) RegisterProgressionControls();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();
        static const bool cupsLoaded = [] {
            LoadTemplate("templates/tank/Cups.xml");
            return true;
        }();
        (void)cupsLoaded;
        LoadGameResources(kGameSounds);
        for (const char* file : {"TankResources.xml", "ComfortResources.xml", "CupResources.xml"})
            resourceManager.LoadResourceFile(file);
        resourceManager.LoadTexts("texts/Texts.xml");
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        ASSERT_NO_FATAL_FAILURE(RunStartFile());
    }
    void TearDown() override {
        effectLibrary.Clear();
        TankTest::TearDown();
        _folder.reset();
    }
    void Press(int x, int y) {
        Click(x, y);
        MessageServer::DeliverPostedMessages();
    }
    ProgressBarControl* Bar(const std::string& name) {
        return dynamic_cast<ProgressBarControl*>(MessageServer::GetReceiver(name).operator->());
    }
    void ExpectClean() {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(TankScreenTest, TheDeveloperPanelRaisesTheIndicatorsUntilTheSilverCup) {
    PermanentStorage::SetLocalString("Current Tank", "1");
    LoadScreenFile("screens/tank/Tank.xml");
    TankPlay(1.2f, 0.1f);  // the buttons have appeared
    ASSERT_NE(Bar("FishIndicator"), nullptr);
    ASSERT_NE(Bar("ComfortIndicator"), nullptr);
    for (int i = 0; i < 4; ++i) Press(510, 82);  // "Indicators up" by a quarter
    EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("1 BeautyIndicator"), 1.0f);
    TankPlay(2.0f, 0.1f);
    EXPECT_EQ(Bar("BeautyIndicator")->Length(1.0f), 194);
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), "None");

    Press(510, 38);  // "Check for a cup"
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), "Silver");
    TankPlay(3.0f, 0.1f);
    EXPECT_EQ(Bar("FishIndicator")->GetCupText(), "Silver");
    EXPECT_EQ(Bar("BeautyIndicator")->Length(1.0f), 0);  // on the Gold scale
    TankPlay(1.5f, 0.1f);
    EXPECT_NE(LogText().find("Shop: Choose tank button pressed"), std::string::npos);
    ExpectClean();
}

// The fly-by the cups of the tank choice screen fly: every piece and group of the game's
// template reads without a report, and its items end after the exit.
TEST_F(TankScreenTest, TheCupsFlyByTemplateRunsToItsEnd) {
    FlyByPathEffect effect(TemplateLib::GetTemplate("CupFlyBy"));
    ASSERT_EQ(effect.GetGroupCount(), 2u);
    for (int i = 0; i < 200; ++i) effect.Update(0.05f);
    for (size_t group = 0; group < 2; ++group)
        for (const FlyByPathEffect::Item& item : effect.GetItems(group)) EXPECT_TRUE(item.finished);
    ExpectClean();
}

}  // namespace

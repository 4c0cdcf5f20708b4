// The sample tank in the run folder, with the start file's own script functions: the start
// screen's button opens it through the frame between the game's screens, for a player of its own,
// it loads and plays without a report, its tank buttons store the tank shown and build the chosen
// one, and "Other player" shows the visit's second player's tank and back. The fixed layout page
// of the aquarium's pages loads the same way.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"
#include "support/GameDir.h"

#include <memory>

namespace {

class SampleTankTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();
        LoadGameResources(kGameSounds);
        resourceManager.LoadResourceFile("TankResources.xml");
        resourceManager.LoadResourceFile("ComfortResources.xml");
        resourceManager.LoadResourceFile("FishResources.xml");
        resourceManager.LoadTexts("texts/Texts.xml");  // the start screen's captions
        resourceManager.LoadTexts("texts/Front.xml");  // the tank's way back to the menu
        resourceManager.LoadTexts("texts/Tank.xml");   // its switches
        resourceManager.LoadTexts("texts/Shop.xml");   // the names of the shop panel's buttons
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        effectLibrary.LoadEffects("particles/effects_fish.xml");
        ASSERT_NO_FATAL_FAILURE(RunStartFile());
    }
    void TearDown() override {
        TankTest::TearDown();
        _folder.reset();
    }
    // The tank scene among the screen's children.
    ZOrderControl* Scene() const {
        ZOrderControl* found = nullptr;
        if (!IsReceiver("Aquarium bottom")) return nullptr;
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Aquarium bottom");
        if (receiver != NULL) found = dynamic_cast<ZOrderControl*>(receiver.GetIfAlive());
        return found;
    }
    // Clicks the button and gives the posted message its turn, as the frame loop does.
    void Press(int x, int y) {
        TankPlay(1.2f, 0.1f);  // the buttons have appeared
        Click(x, y);
        MessageServer::DeliverPostedMessages();
    }
    void ExpectClean() {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(SampleTankTest, TheStartScreensButtonOpensTheTankWhichLoadsAndPlaysWithoutAReport) {
    LoadScreenFile("Start.xml");
    Press(700, 352);
    ASSERT_NE(LogText().find("Screen asked for: screens/game/Passing.xml"), std::string::npos);
    LoadScreenFile("screens/game/Passing.xml");
    TankPlay(0.2f, 0.1f);  // the frame between passes on
    EXPECT_NE(LogText().find("Screen asked for: screens/tank/Tank.xml"), std::string::npos);
    LoadScreenFile("screens/tank/Tank.xml");
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Sample tank");
    EXPECT_NE(LogText().find("Tank: the tank is open"), std::string::npos);
    TankPlay(2.0f, 0.1f);
    EXPECT_FALSE(DrawnQuads().empty());
    EXPECT_EQ(Scene()->GetStateVariableName(), "1 Aquarium bottom");
    ExpectClean();
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos) << LogText();
}

// "Tank 2" has the scene store the tank it shows and build tank 2 in its place (its colour, its
// variable); "Other player" shows the visit's second player's first tank, and pressed again the
// first player's tank 2.
TEST_F(SampleTankTest, TheTankButtonsStoreTheTankShownAndBuildTheChosenOne) {
    CallLuaFunction("OpenSampleTank", "start");
    LoadScreenFile("screens/tank/Tank.xml");
    ASSERT_NE(Scene(), nullptr);
    const Color tank1 = Render::device.GetFogColor();
    Press(290, 562);  // "Tank 2"
    EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "2");
    EXPECT_TRUE(PermanentStorage::IsLocalNameDefined("1 Aquarium bottom"));
    EXPECT_EQ(Scene()->GetStateVariableName(), "2 Aquarium bottom");
    EXPECT_NE(Render::device.GetFogColor(), tank1) << "tank 2's colour";
    Press(690, 562);  // "Other player"
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Second");
    EXPECT_EQ(Scene()->GetStateVariableName(), "1 Aquarium bottom") << "Second's first tank";
    EXPECT_EQ(Render::device.GetFogColor(), tank1);
    Press(690, 562);  // "Other player" again: the first comes back to tank 2
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Sample tank");
    EXPECT_EQ(Scene()->GetStateVariableName(), "2 Aquarium bottom");
    ExpectClean();
}

TEST_F(SampleTankTest, TheFixedLayoutPageLoadsItsLayoutAndStoresNothing) {
    LoadScreenFile("screens/aquarium/Layout.xml");
    ASSERT_NE(Scene(), nullptr);
    EXPECT_FALSE(Scene()->IsUsingStorage());
    TankPlay(1.0f, 0.1f);
    LoadScreenFile("screens/aquarium/Index.xml");
    for (const char* tank : {"1", "2", "3"})
        EXPECT_FALSE(PermanentStorage::IsLocalNameDefined(std::string(tank) + " Aquarium bottom")) << tank;
    ExpectClean();
}

}  // namespace

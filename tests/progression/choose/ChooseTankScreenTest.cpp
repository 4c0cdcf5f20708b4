// The run folder's tank choice screen with the start files' script functions, as the shop opens
// it after tank 1 won its Silver cup: the cup is presented, book 2 breaks its lock, and a click on
// it flies it out into tank 2.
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
#include "support/GameDir.h"

#include <memory>

namespace {

class ChooseTankScreenTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Once per program, which the front screens' tests share.
        if (ControlFactory::IsPlaceholder("ChooseControl")) RegisterProgressionControls();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();
        // The tank screen's tests of this program may have loaded it.
        if (!TemplateLib::HasTemplate("CupFlyBy")) LoadTemplate("templates/tank/Cups.xml");
        LoadGameResources(kGameSounds);
        for (const char* file :
            {"TankResources.xml", "ComfortResources.xml", "CupResources.xml", "ChooseResources.xml"})
            resourceManager.LoadResourceFile(file);
        resourceManager.LoadTexts("texts/Texts.xml");
        resourceManager.LoadTexts("texts/Choose.xml");
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        effectLibrary.LoadEffects("particles/effects_choose.xml");
        ASSERT_NO_FATAL_FAILURE(RunStartFile());
    }
    void TearDown() override {
        effectLibrary.Clear();
        TankTest::TearDown();
        _folder.reset();
    }
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(ChooseTankScreenTest, ACupIsPresentedTheNextBookUnlocksAndItsClickOpensItsTank) {
    PermanentStorage::SetLocalString("Current Tank", "1");
    PermanentStorage::SetLocalString("1 Cup", "Silver");
    CallLuaFunction("ShopFunc", "Choose tank button pressed");
    MessageServer::DeliverPostedMessages();
    // The game's screens change through a frame between them, which then passes on.
    EXPECT_TRUE(Logged("Screen asked for: screens/game/Passing.xml"));
    CallLuaFunction("GamePassOn", "on");
    EXPECT_TRUE(Logged("Screen asked for: screens/choose/ChooseTank.xml"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("is show ChooseCassetteLabel"));
    LoadScreenFile("screens/choose/ChooseTank.xml");
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup Last Show"), "Silver");
    TankPlay(5.5f, 0.1f);  // the cup's flight and shine; then the books try their locks
    EXPECT_TRUE(Logged("Choose: cup finished"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("2 tank unlocked"));
    TankPlay(4.5f, 0.1f);
    EXPECT_TRUE(Logged("Choose: book unlocked 2"));
    EXPECT_FALSE(DrawnQuads().empty());
    MoveTo(400, 300);
    Click(400, 300);  // book 2's picture
    TankPlay(2.0f, 0.1f);
    MessageServer::DeliverPostedMessages();
    EXPECT_TRUE(Logged("Choose: tank 2"));
    EXPECT_TRUE(Logged("Choose: let exit"));
    CallLuaFunction("GamePassOn", "on");
    EXPECT_TRUE(Logged("Screen asked for: screens/tank/Tank.xml"));
    EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "2");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace

// The sample tank of the run folder with the progression layer: its indicator bars, percentages
// and cup display stand under the tank, and its developer panel raises the indicators until the
// cup display awards the Silver cup, the bars take the Gold scale and the script is asked for the
// tank choice. The characters lie on top: the tutorial leads only a player in it, a decoration
// placed in the tank moves it on, and a tip shows when one is due.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/effects/ParticleEffectCollection.h"
#include "aquarium/scene/ZOrderControl.h"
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
#include "progression/characters/TutorialControl.h"
#include "progression/cups/FlyByPathEffect.h"

#include <memory>

namespace {

namespace PS = PermanentStorage;

const std::string kGame = CD_GAME_DIR;

// Where the tank's dialogs draw their speakers' faces (left edge).
const float kCusto = 80.0f;
const float kJenni = 580.0f;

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
        // The tip window; the front screens' tests of this program load it too.
        if (!TemplateLib::HasTemplate("ShopTipsTemplate")) LoadTemplate("templates/characters/Tips.xml");
        LoadGameResources(kGameSounds);
        for (const char* file :
            {"TankResources.xml", "ComfortResources.xml", "CupResources.xml", "CharacterResources.xml"})
            resourceManager.LoadResourceFile(file);
        resourceManager.LoadTexts("texts/Texts.xml");
        resourceManager.LoadTexts("texts/Front.xml");  // the tutorial's Skip question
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
    template <class T>
    static T* Find(const std::string& name) {
        if (!IsReceiver(name)) return nullptr;
        return dynamic_cast<T*>(MessageServer::GetReceiver(name).operator->());
    }
    // Whether the last frame drew a speaker's face (120 x 140) at the characters' place: the
    // dialogs' avatar origin (230, 300) plus the speaker's x, -150 for Custo and 350 for Jenni.
    bool DrewFaceAt(float left) const {
        const auto near = [](float a, float b) { return a > b - 0.5f && a < b + 0.5f; };
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.texture != 0 && near(quad.left, left) && near(quad.right - quad.left, 120.0f) &&
                near(quad.top - quad.bottom, 140.0f))
                return true;
        return false;
    }
    // The first tank of a player at the given step of the tutorial, or out of it ("" leaves the
    // player's "inTutorial" as it is: unset in a fresh store).
    void OpenTank(const std::string& inTutorial, int step) {
        PS::SetLocalString("Current Tank", "1");
        if (!inTutorial.empty()) PS::SetLocalBool("inTutorial", inTutorial == "true");
        PS::SetLocalInt("Current tutorial messages", step);
        LoadScreenFile("screens/tank/Tank.xml");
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

// A player in the tutorial sees its first message, and a click on the water outside the steps'
// rectangles stays with it; out of it, or never in it, nothing of it shows and the click reaches
// the tank, which bubbles there.
TEST_F(TankScreenTest, TheTutorialLeadsOnlyAPlayerInItAndTakesNoClickOtherwise) {
    const struct {
        const char* inTutorial;
        bool leads;
    } cases[] = {{"", false}, {"true", true}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("inTutorial '") + c.inTutorial + "'");
        OpenTank(c.inTutorial, 0);
        TankPlay(1.2f, 0.1f);  // the first message waits 0.15 s and its pause, then appears
        TutorialControl* tutorial = Find<TutorialControl>("Tutorial");
        ZOrderControl* scene = Find<ZOrderControl>("Aquarium bottom");
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(PS::GetLocalBool("inTutorial"), c.leads);
        EXPECT_EQ(DrewFaceAt(kCusto), c.leads);  // Custo says the first message
        const size_t bubbles = scene->GetEffects().GetCount();
        Click(640, 480);
        EXPECT_EQ(scene->GetEffects().GetCount(), bubbles + (c.leads ? 0 : 1));
        EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 0);
    }
    ExpectClean();
}

// At the ninth step the player takes a decoration from the shop (the shop tells the tutorial,
// which waits) and puts it down in the tank: on the sand the tutorial goes on to the next
// message; up in the water the decoration goes and the ninth step comes again.
TEST_F(TankScreenTest, ADecorationPutDownInTheTankMovesTheTutorialOn) {
    const struct {
        const char* where;
        int x, y;
        int step;
        float speaker;
    } cases[] = {{"on the sand", 400, 150, 10, kJenni}, {"up in the water", 400, 470, 9, kCusto}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        OpenTank("true", 9);
        TankPlay(1.0f, 0.1f);
        TutorialControl* tutorial = Find<TutorialControl>("Tutorial");
        ASSERT_NE(tutorial, nullptr);
        // What the shop does as a decoration is taken: the tutorial waits, the tank takes it.
        SendMessage("Tutorial", "next delayed");
        EXPECT_FALSE(tutorial->HasShowTimer());
        PS::SetLocalBool("inItemBuy", true);
        MoveTo(c.x, c.y);
        SendMessage("Aquarium bottom", "add Fern");
        MoveTo(c.x, c.y);
        TankPlay(0.3f, 0.1f);
        Click(c.x, c.y);
        EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), c.step);
        EXPECT_TRUE(tutorial->HasShowTimer());
        TankPlay(1.0f, 0.1f);
        EXPECT_TRUE(DrewFaceAt(c.speaker));
    }
    ExpectClean();
}

// Back from a level from the third on, a player out of the tutorial gets a tip in its window.
TEST_F(TankScreenTest, ATipIsShownWhenOneIsDue) {
    PS::SetLocalInt("LevelNumber", 3);
    PS::SetLocalBool("Show next tip", true);
    OpenTank("false", 0);
    TankPlay(1.5f, 0.1f);
    EXPECT_EQ(Find<MessageReceiver>("ShopTips"), nullptr);
    TankPlay(1.0f, 0.1f);
    EXPECT_NE(Find<MessageReceiver>("ShopTips"), nullptr);
    EXPECT_EQ(PS::GetLocalString("Current Tip"), "plants");
    EXPECT_FALSE(PS::GetLocalBool("Show next tip"));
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

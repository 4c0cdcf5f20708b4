// The tank's tip window as the game builds it (the tips control of the tank, its template and the
// game's pictures and font), drawn for real and read back: Jenni's face and the tip's words stand
// on the card, not under it: drawn over them, the card would leave a blue box where the face and
// the words should be.
#include "gui/support/GuiGlFixture.h"
#include "gui/support/WorkingFolder.h"

#include "core/storage/PermanentStorage.h"
#include "gui/templates/TemplateLib.h"
#include "progression/ProgressionRegistration.h"

#include <algorithm>
#include <memory>

namespace {

namespace PS = PermanentStorage;

const std::string kGame = CD_GAME_DIR;

// Where the tank puts the window, and the face's place in it.
const int kX = 280, kY = 360;
const int kFaceX = 0, kFaceY = 6;

class TipWindowReadBackGlTest : public GuiGlFixture {
protected:
    void SetUp() override {
        GuiGlFixture::SetUp();
        if (ControlFactory::IsPlaceholder("ShowTipsControl")) RegisterProgressionControls();
        _game = std::make_unique<WorkingFolder>(kGame);
        // The window's pictures and its font, as the game's resource files declare them.
        resourceManager.LoadResourceFile(dir.Write("tip.xml",
            "<Resources><Fonts path='fonts'><font name='white_text_14' track='0' spaceSize='4'/></Fonts>"
            "<Textures upload='always' storage='disk-preload' filter='point'>"
            "<texture id='jenni_usual' path='textures/characters/jenni_usual.png'/>"
            "<texture id='tip_card' path='textures/characters/tip_card.png'/>"
            "<texture id='dialog_ok_normal' path='textures/characters/button_ok_normal.png'/>"
            "<texture id='dialog_ok_active' path='textures/characters/button_ok_active.png'/>"
            "<texture id='dialog_ok_pressed' path='textures/characters/button_ok_pressed.png'/>"
            "</Textures></Resources>"));
        if (!TemplateLib::HasTemplate("ShopTipsTemplate")) LoadTemplate("templates/characters/Tips.xml");
    }
    void TearDown() override {
        _game.reset();
        GuiGlFixture::TearDown();
    }

    std::unique_ptr<WorkingFolder> _game;
};

TEST_F(TipWindowReadBackGlTest, TheFaceAndTheWordsStandOnTheCard) {
    // The face alone where the window puts it: what its pixels look like when nothing covers them.
    const ObjectSmartPointer<Control> face =
        Build("<StaticTextureControl><position x='" + std::to_string(kX + kFaceX) + "' y='" +
              std::to_string(kY + kFaceY) + "'/><texture textureId='jenni_usual'/></StaticTextureControl>");
    ClearScreen();
    face->Draw();
    const Rect picture = resourceManager.GetTexture("jenni_usual")->GetRectangle();
    const int eyeX = kX + kFaceX + picture.width / 2, eyeY = kY + kFaceY + picture.height / 2;
    const uint32_t alone = At(eyeX, eyeY);
    ASSERT_NE(alone & 0xFFFFFFu, 0u) << "the face's middle is drawn";

    // The tank's tips control with a tip due after a won level: the window in its list.
    PS::SetLocalInt("LevelNumber", 3);
    PS::SetLocalBool("Show next tip", true);
    PS::SetLocalString("1 Cup", "None");
    PS::SetLocalString("2 Cup", "None");
    for (const char* indicator : {"Fish", "Beauty", "Comfort"})
        PS::SetLocalFloat(std::string("1 ") + indicator + " indicator value", 0.5f);
    const ObjectSmartPointer<Control> tank =
        Build("<FixedChildrenListControl><children>"
              "<MutableChildrenListControl><messageReceiver name='ShopTipsScreen'/></MutableChildrenListControl>"
              "<ShowTipsControl><messageReceiver name='Tips'/>"
              "<messagesFile name='local/English/dialogs/Tips.xml'/>"
              "<options varShowTips='Show tips' varShowNext='Show next tip' pauseBeforeShow='1' visibleTime='6' x='" +
              std::to_string(kX) + "' y='" + std::to_string(kY) +
              "' textWidth='220'/></ShowTipsControl>"
              "</children></FixedChildrenListControl>");
    for (int i = 0; i < 30; ++i) tank->Update(0.1f);
    // The window's chime has no sound system to play on here.
    for (const std::string& text : reports.Texts())
        if (text.find("_samples.end()") == std::string::npos) ADD_FAILURE() << text;
    reports.Clear();
    ClearScreen();
    tank->Draw();
    EXPECT_TRUE(Near(At(eyeX, eyeY), alone, 8))
        << "the face's middle reads " << Hex(At(eyeX, eyeY)) << ", alone " << Hex(alone);
    // The words are white: somewhere beside the face a pixel is nearly so.
    int brightest = 0;
    for (int x = kX + 120; x < kX + 340; ++x)
        for (int y = kY + 50; y < kY + 120; ++y) brightest = std::max(brightest, int((At(x, y) >> 8) & 0xFF));
    EXPECT_GT(brightest, 220) << "the tip's words show in white";
}

}  // namespace

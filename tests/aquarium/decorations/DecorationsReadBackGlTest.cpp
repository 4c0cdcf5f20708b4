// The decorations' blending drawn for real and read back: the bell's shadow multiplies what lies
// below (inside its strip only), the sun hole adds its light, and the shadows of the tanks'
// backgrounds, in the game's own pictures, darken the sand they lie on.
#include "gui/support/GuiGlFixture.h"
#include "gui/support/WorkingFolder.h"

#include "animation/AnimationRegistration.h"
#include "animation/mesh/Shadow.h"
#include "aquarium/AquariumRegistration.h"
#include "core/math/CyclicFloat.h"
#include "engine/render/RenderScopes.h"

#include <utility>

namespace {

class DecorationsReadBackGlTest : public GuiGlFixture {
protected:
    void SetUp() override {
        GuiGlFixture::SetUp();
        // Once per program, by whichever of the layer's read-back fixtures comes first.
        if (ControlFactory::IsPlaceholder("ZOrderControl")) {
            RegisterAnimationControls();
            RegisterAquariumControls();
        }
    }
    // Grey 100 over the whole screen.
    void GreyScreen() {
        Render::device.PushColor(Color(100, 100, 100, 255));
        Render::device.DrawRect(0, 0, 800, 600);
        Render::device.PopColor();
    }
    static int Red(uint32_t pixel) { return int(pixel >> 16 & 0xFF); }
};

TEST_F(DecorationsReadBackGlTest, TheBellsShadowMultipliesInsideItsStripAndTheSunHoleAdds) {
    Picture("shadowGrey", 64, 200, [](int, int) { return 0xFF808080u; });
    Picture("white", 64, 200, [](int, int) { return 0xFFFFFFFFu; });
    Picture("clear", 64, 200, [](int, int) { return 0x00000000u; });
    const std::string frame = dir.Write("glow0.png", "");
    testpictures::WritePng(frame, 32, 32, [](int, int) { return 0xFF404040u; });
    resourceManager.LoadResourceFile(dir.Write("glow.xml",
        "<Resources><Animations><TextureSetAnimation id='glow' start='0' step='1' count='1'><texture path='" +
            dir.Path() +
            "/glow[frameId].png' upload='always' storage='disk-preload' filter='point'/>"
            "</TextureSetAnimation></Animations></Resources>"));

    ObjectSmartPointer<Control> bell =
        Build("<PiratesBellControl><position x='100' y='50'/><bell textureId='clear'/>"
              "<bellShadow textureId='shadowGrey'/><bell1 textureId='clear'/><bell1Shadow textureId='white'/>"
              "<ring textureId='clear'/></PiratesBellControl>");
    ObjectSmartPointer<Control> hole = Build(
        "<SunHole><position x='400' y='300'/><animation animationId='glow'/>"
        "<rect wScale='1' hScale='1' x1='0' y1='100' x2='0' y2='0' x3='100' y3='0' x4='100' y4='100'/></SunHole>");
    GreyScreen();
    bell->Draw();
    hole->Draw();
    EXPECT_NEAR(Red(At(147, 110)), 100 * 128 / 255, 3) << "multiplied inside the strip";
    EXPECT_EQ(Red(At(110, 110)), 100) << "outside the strip";
    EXPECT_NEAR(Red(At(450, 350)), 100 + 64, 3) << "added";
    EXPECT_EQ(Red(At(520, 350)), 100) << "beside the sun hole";
}

// The backgrounds draw their shadows as they draw every picture: a shadow's picture must itself be
// dark where it darkens and clear where it leaves the sand alone. (A picture made to be multiplied,
// white around a grey patch, showed as a pale box on the sand.)
TEST_F(DecorationsReadBackGlTest, TheBackgroundsShadowsDarkenTheSandAndLeaveItsRimAlone) {
    const WorkingFolder game(CD_GAME_DIR);
    const CyclicFloat paceA(7.0f), paceB(11.0f);
    for (const char* tank : {"tank1", "tank2", "tank3", "tankshowcase"}) {
        const std::string id = std::string(tank) + "_shadow";
        resourceManager.LoadResourceFile(dir.Write(
            id + ".xml", "<Resources><Textures upload='always' storage='disk-preload' filter='point'><texture id='" +
                             id + "' path='textures/tank/decorations/" + id + ".png'/></Textures></Resources>"));
        const UsingPointer<Texture> picture(resourceManager.GetTexture(id));
        ASSERT_NE(picture, nullptr) << id;
        const Rect size = picture->GetRectangle();
        Shadow shadow(picture, &paceA, &paceB, 12.0f);
        shadow.x = 200;
        shadow.y = 100;
        GreyScreen();
        shadow.Draw();
        EXPECT_LT(Red(At(200 + size.width / 2, 100 + size.height / 2)), 100 - 20) << id << ": darker in its middle";
        EXPECT_NEAR(Red(At(201, 101)), 100, 3) << id << ": the sand as it is at its corner";
    }
}

// A picture drawn multiplied darkens by its colour alone, whatever its alpha: where it is to leave
// what lies below alone it must be white. (The cup's shadow on the tank choice, clear around its
// patch, stood in a black square.)
TEST_F(DecorationsReadBackGlTest, TheGamesMultipliedShadowsAreWhiteAtTheirRim) {
    const WorkingFolder game(CD_GAME_DIR);
    const std::pair<const char*, const char*> shadows[] = {{"choose_cup_shadow", "textures/choose/cup_shadow.png"},
        {"bellShadow", "textures/tank/decorations/bellShadow.png"},
        {"bell1Shadow", "textures/tank/decorations/bell1Shadow.png"}};
    for (const auto& shadow : shadows) {
        resourceManager.LoadResourceFile(dir.Write(std::string(shadow.first) + ".xml",
            std::string("<Resources><Textures upload='always' storage='disk-preload' filter='point'><texture id='") +
                shadow.first + "' path='" + shadow.second + "'/></Textures></Resources>"));
        const UsingPointer<Texture> picture(resourceManager.GetTexture(shadow.first));
        ASSERT_NE(picture, nullptr) << shadow.first;
        GreyScreen();
        {
            BlendScope multiply(Render::device, BlendMode::Multiply);
            picture->Draw(Point(200, 100));
        }
        EXPECT_NEAR(Red(At(200, 100)), 100, 3) << shadow.first << ": the grey as it is at its corner";
    }
}

}  // namespace

// The decorations' blending drawn for real and read back: the bell's shadow multiplies what lies
// below (inside its strip only), the sun hole adds its light.
#include "gui/support/GuiGlFixture.h"

#include "animation/AnimationRegistration.h"
#include "aquarium/AquariumRegistration.h"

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

}  // namespace

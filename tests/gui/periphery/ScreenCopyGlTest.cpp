// The screen copy drawn for real and read back: a known frame is drawn and shown, a copy is
// built between frames (as a screen built in an update is), and the next frame shows the copy.
#include "gui/support/GuiGlFixture.h"

#include "engine/render/OldTexture.h"
#include "gui/periphery/ScreenCopyControl.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlack = 0xFF000000u;

class ScreenCopyGlTest : public GuiGlFixture {
protected:
    static void Fill(int x, int y, int width, int height, uint32_t argb) {
        Render::device.PushColor(Color(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), 255));
        Render::device.DrawRect(x, y, width, height);
        Render::device.PopColor();
    }
    // Ends the frame drawn so far (shows it) and begins the next, which starts black.
    static void NextFrame() {
        RenderDevice& device = Render::device;
        device.End2D();
        device.EndScene();
    }
    static void BeginFrame() {
        RenderDevice& device = Render::device;
        device.BeginScene();
        device.Begin2D();
        device.SetAlphaBlend(true);
        device.SetBlendMode(BlendMode::Alpha);
        device.UnbindTexture();
    }
    // The pixel whose bottom-left corner is the window pixel (x, y from the bottom).
    uint32_t Pixel(int x, int y) const {
        return gl->ReadPixel(x, Render::device.GetPresentParameters().height - 1 - y);
    }
};

// Left half red, right half blue, a green square in the top right. The copy drawn over the whole
// screen shows the frame as it was; drawn at half size it shows the whole frame in a quarter.
TEST_F(ScreenCopyGlTest, TheCopyShowsTheLastFrame) {
    Render::device.UnbindTexture();
    Fill(0, 0, 400, 600, kRed);
    Fill(400, 0, 400, 600, kBlue);
    Fill(600, 400, 100, 100, kGreen);
    NextFrame();
    const size_t copies = Render::device.GetDefaultPoolTextureCount();
    ObjectSmartPointer<Control> whole =
        Build("<ScreenCopyControl width='800' height='600'><position x='0' y='0'/></ScreenCopyControl>");
    ObjectSmartPointer<Control> quarter =
        Build("<ScreenCopyControl width='400' height='300'><position x='400' y='0'/></ScreenCopyControl>");
    EXPECT_EQ(Render::device.GetDefaultPoolTextureCount(), copies + 2);
    BeginFrame();
    EXPECT_EQ(At(100, 100), kBlack) << "a new frame";
    whole->Draw();
    quarter->Draw();
    EXPECT_EQ(At(100, 100), kRed);
    EXPECT_EQ(At(399, 599), kRed);
    EXPECT_EQ(At(401, 301), kBlue);
    EXPECT_EQ(At(650, 450), kGreen);
    EXPECT_EQ(At(450, 150), kRed) << "the quarter: its left half";
    EXPECT_EQ(At(750, 150), kBlue);
    EXPECT_EQ(At(725, 225), kGreen) << "the green square, halved";
    EXPECT_EQ(At(690, 225), kBlue);

    // Gone, the copy leaves the device's list of screen copies.
    const OldTexture* copy = &dynamic_cast<ScreenCopyControl*>(whole.operator->())->GetCopy();
    EXPECT_TRUE(Render::device.IsDefaultPoolTexture(copy));
    whole = ObjectSmartPointer<Control>();
    EXPECT_FALSE(Render::device.IsDefaultPoolTexture(copy));
    EXPECT_EQ(Render::device.GetDefaultPoolTextureCount(), copies + 1);
}

// On a wide full screen (1920 x 1080) the copy holds the whole screen, bars and all, and the
// control shows only the centred 4:3 game area (window pixels 240 to 1680), pixel for pixel when
// it covers the game area. The frame is red left of window pixel 480, blue from there on.
TEST_F(ScreenCopyGlTest, OnAWideScreenOnlyTheGameAreaIsShown) {
    NextFrame();
    Render::device.SetWindowed(false);
    ASSERT_TRUE(Render::device.IsWideScreen());
    ASSERT_EQ(Render::device.GetScreenRect().x, 240);
    BeginFrame();
    Fill(-200, 0, 334, 600, kRed);  // logical x 134 is window pixel 480
    Fill(134, 0, 900, 600, kBlue);
    ASSERT_EQ(Pixel(470, 540), kRed);
    ASSERT_EQ(Pixel(490, 540), kBlue);
    NextFrame();
    ObjectSmartPointer<Control> copy =
        Build("<ScreenCopyControl width='800' height='600'><position x='0' y='0'/></ScreenCopyControl>");
    BeginFrame();
    copy->Draw();
    EXPECT_EQ(Pixel(470, 540), kRed);
    // Logical x 150: window pixel 509, blue in the frame; the whole copy squeezed in would show
    // window pixel 359 of the frame there, which was red.
    EXPECT_EQ(Pixel(509, 540), kBlue);
    EXPECT_EQ(Pixel(1600, 540), kBlue);
}

}  // namespace

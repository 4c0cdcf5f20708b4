// Panels drawn for real and read back: a picture half outside a rectangle frame, cut at the
// frame's edge by the clip planes, and a picture zoomed about its zoom control's position.
#include "gui/support/GuiGlFixture.h"

namespace {

using PanelsGlTest = GuiGlFixture;

constexpr uint32_t kPanelRed = 0xFFFF0000u, kPanelBlack = 0xFF000000u;

TEST_F(PanelsGlTest, APictureHalfOutsideAFrameIsDrawnOnlyInsideIt) {
    Picture("red", 100, 30, [](int, int) { return kPanelRed; });
    ObjectSmartPointer<Control> frame =
        Build("<RectangleFrameControl width='100' height='50'><position x='100' y='100'/><children>"
              "<StaticTextureControl><position x='50' y='10'/><texture textureId='red'/></StaticTextureControl>"
              "</children></RectangleFrameControl>");
    ClearScreen();
    frame->Draw();
    EXPECT_EQ(At(150, 110), kPanelRed) << "the picture's corner";
    EXPECT_EQ(At(199, 139), kPanelRed) << "the frame's last column";
    EXPECT_EQ(At(200, 120), kPanelBlack) << "cut at the frame's right edge";
    EXPECT_EQ(At(240, 120), kPanelBlack);
    EXPECT_EQ(Render::device.GetClipPlaneCount(), 0) << "the planes are given back";
}

TEST_F(PanelsGlTest, AZoomedPictureGrowsAwayFromTheZoomsPosition) {
    Picture("red", 10, 10, [](int, int) { return kPanelRed; });
    ObjectSmartPointer<Control> zoom =
        Build("<ZoomControl zoom='2'><position x='100' y='100'/><children>"
              "<StaticTextureControl><position x='20' y='0'/><texture textureId='red'/></StaticTextureControl>"
              "</children></ZoomControl>");
    ClearScreen();
    zoom->Draw();
    EXPECT_EQ(At(139, 100), kPanelBlack);
    EXPECT_EQ(At(140, 100), kPanelRed);
    EXPECT_EQ(At(159, 119), kPanelRed);
    EXPECT_EQ(At(160, 100), kPanelBlack);
    EXPECT_EQ(At(140, 120), kPanelBlack);
}

}  // namespace

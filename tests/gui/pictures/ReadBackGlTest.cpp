// Pictures and buttons drawn for real and read back: a button halfway through its cross-fade
// under its frame, and a picture stretched by repeating one of its rows.
#include "gui/support/GuiGlFixture.h"

#include "gui/buttons/ButtonControl.h"

namespace {

using ReadBackGlTest = GuiGlFixture;

uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Red fading to blue, half way: the red drawn whole underneath, the blue at half over it. The
// frame, drawn last, is opaque on its border; the transparent corners show the black below.
TEST_F(ReadBackGlTest, AButtonHalfWayThroughItsCrossFade) {
    auto corners = [](uint32_t color) {
        return [color](int x, int y) { return (x < 4 || x >= 60) && (y < 4 || y >= 28) ? 0u : color; };
    };
    Picture("red", 64, 32, corners(0xFFFF0000u));
    Picture("blue", 64, 32, corners(0xFF0000FFu));
    Picture("border", 64, 32, [](int x, int y) { return x < 2 || x >= 62 || y < 2 || y >= 30 ? 0xFFFFFFFFu : 0u; });
    ObjectSmartPointer<Control> control =
        Build("<ButtonControl><position x='100' y='200'/><textures normalId='red' activeId='blue' "
              "pressedId='red' frameId='border' frameX='0' frameY='0'/><sounds activeId='null' pressedId='null'/>"
              "</ButtonControl>");
    auto* button = dynamic_cast<ButtonControl*>(control.operator->());
    ASSERT_TRUE(button != nullptr);
    button->SetActive();
    button->Update(ButtonControl::CHANGE_TIME / 2);
    ClearScreen();
    button->Draw();
    EXPECT_TRUE(Near(At(130, 215), Rgb(127, 0, 128), 3)) << Hex(At(130, 215));
    EXPECT_EQ(At(100, 215), 0xFFFFFFFFu) << "the frame";
    EXPECT_EQ(At(102, 202), 0xFF000000u) << "a transparent corner";
    button->Update(ButtonControl::CHANGE_TIME);
    ClearScreen();
    button->Draw();
    EXPECT_EQ(At(130, 215), 0xFF0000FFu);
}

// Eight rows, each its own grey from the bottom (row r: 30 (r + 1)); row 3 repeated over 20 units. The
// lower strip squeezes rows 0..3 into 3 units, the middle shows row 3 alone, the upper strip rows
// 4..7, one unit each; the picture is 27 units high.
TEST_F(ReadBackGlTest, AStretchedPictureRepeatsItsRow) {
    Picture("rows", 4, 8, [](int, int top) {
        const int grey = 30 * (8 - top);
        return Rgb(grey, grey, grey);
    });
    ObjectSmartPointer<Control> stretched =
        Build("<VerticalStretchTextureControl><position x='50' y='100'/><texture textureId='rows'/>"
              "<stretch y='3' value='20'/></VerticalStretchTextureControl>");
    ClearScreen();
    stretched->Draw();
    EXPECT_EQ(At(51, 100), Rgb(30, 30, 30)) << "the bottom row";
    for (int y = 103; y < 123; ++y) EXPECT_EQ(At(51, y), Rgb(120, 120, 120)) << y;
    for (int row = 4; row < 8; ++row) {
        const int grey = 30 * (row + 1);
        EXPECT_EQ(At(51, 123 + row - 4), Rgb(grey, grey, grey)) << row;
    }
    EXPECT_EQ(At(51, 127), 0xFF000000u) << "nothing above";
    EXPECT_EQ(At(54, 110), 0xFF000000u) << "four wide";
}

}  // namespace

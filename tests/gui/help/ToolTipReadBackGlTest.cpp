// The tooltip's nine-slice frame drawn for real: the corners keep their pictures' size, the edges
// stretch along themselves and the middle both ways.
#include "gui/help/TestBox.h"
#include "gui/support/GuiGlFixture.h"

namespace {

using ToolTipReadBackGlTest = GuiGlFixture;

uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

const uint32_t kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255), kYellow = Rgb(255, 255, 0);
const uint32_t kGrey = Rgb(128, 128, 128), kWhite = Rgb(255, 255, 255), kBlack = Rgb(0, 0, 0);

// A 12 x 12 frame picture: 4 x 4 corners of their own colours, grey edges, a white middle
// (rows from the top: blue and yellow are the top corners).
uint32_t FramePixel(int x, int y) {
    const bool left = x < 4, right = x >= 8, top = y < 4, bottom = y >= 8;
    if (left && bottom) return kRed;
    if (right && bottom) return kGreen;
    if (left && top) return kBlue;
    if (right && top) return kYellow;
    return left || right || top || bottom ? kGrey : kWhite;
}

TEST_F(ToolTipReadBackGlTest, TheCornersKeepTheirSizeAndTheRestStretches) {
    RegisterTestBox();
    Picture("frame", 12, 12, FramePixel);
    // Content 80 x 40 with indents of 10: a frame of 100 x 60 centred on (400, 300).
    ObjectSmartPointer<Control> tip =
        Build("<ToolTipControl mode='parent-center-middle'><position x='400' y='300'/><children>"
              "<TestBox x1='0' y1='0' x2='80' y2='40'/></children><texture textureId='frame'/>"
              "<indent left='10' right='10' top='10' bottom='10'/><fixed left='4' right='4' top='4' bottom='4'/>"
              "</ToolTipControl>");
    ClearScreen();
    tip->Draw();
    struct Case {
        int x, y;
        uint32_t color;
    } cases[] = {
        {350, 270, kRed},
        {353, 273, kRed},
        {446, 270, kGreen},
        {449, 273, kGreen},
        {350, 329, kBlue},
        {449, 329, kYellow},
        {354, 273, kGrey},
        {400, 270, kGrey},
        {350, 300, kGrey},
        {449, 300, kGrey},
        {400, 329, kGrey},
        {354, 274, kWhite},
        {400, 300, kWhite},
        {445, 325, kWhite},
        {349, 300, kBlack},
        {450, 300, kBlack},
        {400, 269, kBlack},
        {400, 330, kBlack},
    };
    for (const Case& test : cases)
        EXPECT_EQ(At(test.x, test.y), test.color) << test.x << "," << test.y << ": " << Hex(At(test.x, test.y));
}

}  // namespace

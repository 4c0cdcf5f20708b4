// Rich text drawn for real with the sample game's font and read back: a red span is red, a
// centred line is centred on its position.
#include "gui/support/GuiGlFixture.h"
#include "platform/files/GameFolderPath.h"

namespace {

class TextReadBackGlTest : public GuiGlFixture {
protected:
    void SetUp() override {
        GuiGlFixture::SetUp();
        // Fonts stay with the render device from one test to the next.
        if (Render::device.DoesFontExist("arial")) return;
        platform::AddGameFolder(CD_GAME_DIR);  // named by absolute path from the test's folder
        resourceManager.LoadResourceFile(dir.Write("fonts.xml", "<Resources><Fonts path=\"" + std::string(CD_GAME_DIR) +
                                                                    "/fonts\"><font name=\"arial\" track=\"0\"/>"
                                                                    "</Fonts></Resources>"));
    }

    // The lit pixels (any channel above 60) of the band of rows [bottom, top).
    struct Lit {
        int left = 10000, right = -1, count = 0;
        bool allRed = true;
    };
    Lit Scan(int bottom, int top) {
        Lit lit;
        for (int y = bottom; y < top; ++y)
            for (int x = 0; x < 800; ++x) {
                const uint32_t p = At(x, y);
                const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                if (r <= 60 && g <= 60 && b <= 60) continue;
                ++lit.count;
                lit.left = std::min(lit.left, x);
                lit.right = std::max(lit.right, x);
                if (g > r / 4 || b > r / 4) lit.allRed = false;
            }
        return lit;
    }
};

}  // namespace

TEST_F(TextReadBackGlTest, ARedSpanIsRedAndACentredLineIsCentred) {
    ObjectSmartPointer<Control> text =
        Build("<StaticTextControl><position x='400' y='300'/><div fontName='arial'>"
              "<line>{span color='#FF0000'}HHHH{/span}</line><line>MWMWMW</line></div></StaticTextControl>");
    ClearScreen();
    text->Draw();
    const int h = Render::device.GetFontHeight("arial");
    const Lit red = Scan(300 - h, 300);
    ASSERT_GT(red.count, 40);
    EXPECT_TRUE(red.allRed);
    const Lit white = Scan(300 - 2 * h, 300 - h);
    ASSERT_GT(white.count, 40);
    EXPECT_FALSE(white.allRed);
    EXPECT_NEAR((white.left + white.right) / 2.0, 400.0, 2.0) << white.left << ".." << white.right;
    EXPECT_NEAR((red.left + red.right) / 2.0, 400.0, 2.0) << red.left << ".." << red.right;
}

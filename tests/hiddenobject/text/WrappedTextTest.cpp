// A text wrapped into a rectangle: lines by words or, for languages without blanks, by
// characters (never inside a letter), their widths, and where the lines are drawn.
#include "hiddenobject/text/WrappedText.h"

#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Blocks 8 wide with a track of 1 (9 a letter), 16 high; the blank is 5 wide.
const char* const kFont = "wrap_blocks";

class WrappedTextTest : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        // Fonts stay with the render device from one test to the next.
        if (!Render::device.DoesFontExist(kFont)) {
            std::vector<int> codes;
            for (int c = 33; c <= 126; ++c) codes.push_back(c);
            codes.push_back(0xDF);  // ß
            codes.push_back(0xFC);  // ü
            dir.Write(std::string("fonts/") + kFont + ".txt", "");
            testpictures::WriteBlockFontOf(dir.File("fonts"), kFont, 8, codes);
            resourceManager.LoadResourceFile(
                dir.Write("fonts.xml", "<Resources><Fonts path=\"" + dir.File("fonts") + "\"><font name=\"" + kFont +
                                           "\" track=\"1\"/></Fonts></Resources>"));
        }
        PermanentStorage::SetGlobalBool("temp:ignoreSpaces", false);
    }
    void TearDown() override {
        PermanentStorage::SetGlobalBool("temp:ignoreSpaces", false);
        HiddenObjectFixture::TearDown();
    }
    static int W(const std::string& text) { return Render::device.GetFontStringWidth(text, kFont); }
};

struct WrapCase {
    const char* what;
    bool byCharacters;
    int width;
    std::string text;
    Lines expected;
};

}  // namespace

TEST_F(WrappedTextTest, TextsAreWrappedByWordsOrByCharacters) {
    ASSERT_EQ(W(" aa bb"), 46);
    const WrapCase cases[] = {
        {"words that fit: one line with a blank in front", false, 1000, "aa bb", {" aa bb"}},
        {"a line is closed before the word that does not fit", false, 46, "aa bb cc", {" aa bb", " cc"}},
        {"a word wider than the block stands alone, without the blank", false, 30, "aaaaaaaaaa bb",
            {"aaaaaaaaaa", " bb"}},
        {"a wide word after a line", false, 30, "bb aaaaaaaaaa", {" bb", "aaaaaaaaaa"}},
        {"two blanks add a blank", false, 1000, "aa  bb", {" aa  bb"}},
        {"the empty text gives no line", false, 100, "", {}},
        {"without blanks and by words: one line however wide", false, 10, "Grüße", {"Grüße"}},
        {"by characters: a letter of two bytes is never split", true, 27, "Grüße", {"Grü", "ße"}},
        {"by characters: a letter wider than the block alone", true, 5, "abc", {"a", "b", "c"}},
        {"by characters: the empty text gives no line", true, 100, "", {}},
    };
    for (const WrapCase& c : cases) {
        PermanentStorage::SetGlobalBool("temp:ignoreSpaces", c.byCharacters);
        const WrappedText block(c.text, 0, 0, c.width, 100, kFont);
        EXPECT_EQ(block.GetLines(), c.expected) << c.what;
        std::vector<int> widths;
        for (const std::string& line : c.expected) widths.push_back(W(line));
        EXPECT_EQ(block.GetLineWidths(), widths) << c.what;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(WrappedTextTest, LinesSitInTheMiddleOfTheRectangleFirstLineHighest) {
    struct Case {
        const char* what;
        std::string text;
        int alignment;
        std::vector<float> centresY;  // of each drawn line, the first first
        std::vector<float> centresX;
    };
    // The rectangle (100, 200) 120 x 100: its middle is (160, 250); a line is 16 high.
    const float wide = 100 + W(" aaaaaaaaaaa") / 2.0f;  // the left-aligned line's middle
    const Case cases[] = {
        {"one line at the middle", "aaaaaaaaaaa", WrappedText::ALIGN_CENTRE, {250}, {160}},
        {"two lines half a line above and below", "aaaaaaaaaaa bbbbbbbbbbb", WrappedText::ALIGN_CENTRE, {258, 242},
            {160, 160}},
        {"left aligned", "aaaaaaaaaaa", 0, {250}, {wide}},
    };
    for (const Case& c : cases) {
        WrappedText block(c.text, 100, 200, 120, 100, kFont);
        block.SetAlignment(c.alignment);
        drawing.gpu->ClearRecord();
        block.Draw(1.0f, 0, 0);
        const std::vector<DrawnQuad> quads = DrawnQuads();
        ASSERT_EQ(quads.size(), c.centresY.size()) << c.what;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_FLOAT_EQ((quads[i].bottom + quads[i].top) / 2, c.centresY[i]) << c.what << " line " << i;
            EXPECT_FLOAT_EQ(quads[i].top - quads[i].bottom, 16) << c.what;
            // The blank in front is not drawn: the glyphs' middle lies half a blank to the right.
            EXPECT_NEAR((quads[i].left + quads[i].right) / 2, c.centresX[i] + 2.5f, 1.0f) << c.what << " line " << i;
        }
    }
    // Moved and scaled: the middle moves with (dx, dy), the line doubles.
    WrappedText block("aaaaaaaaaaa", 100, 200, 120, 100, kFont);
    block.SetAlignment(WrappedText::ALIGN_CENTRE);
    drawing.gpu->ClearRecord();
    block.Draw(2.0f, 10, -20);
    ASSERT_EQ(DrawnQuads().size(), 1u);
    EXPECT_FLOAT_EQ(DrawnQuads()[0].top - DrawnQuads()[0].bottom, 32);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(WrappedTextTest, AMissingFontIsReportedAndDrawsNothing) {
    WrappedText block("aa bb", 0, 0, 100, 100, "no such font");
    EXPECT_EQ(block.GetLines(), Lines{" aa bb"});
    drawing.gpu->ClearRecord();
    block.Draw(1.0f, 0, 0);
    EXPECT_TRUE(DrawnQuads().empty());
    ASSERT_FALSE(reports.Texts().empty());
    EXPECT_NE(reports.Texts().front().find("no such font"), std::string::npos);
}

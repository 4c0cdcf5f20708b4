// Movie texts: the two forms of a text element, line heights and widths, the picture a text is
// rendered into (its size, where each alignment puts the lines, the glyphs' own pixels), and
// fonts that are not loaded. The font is of blocks 9 wide and 16 high, 10 apart.
#include "animation/movies/MovieFixture.h"

#include "core/storage/PermanentStorage.h"

#include <string>
#include <vector>

namespace {

class MovieTextResourceTest : public MovieFixture {
protected:
    void SetUp() override {
        MovieFixture::SetUp();
        if (!Render::device.DoesFontExist("movie_blocks")) AddFont("movie_blocks", 9, 1);
    }

    // The text resource of a file holding this one "text" element.
    ObjectSmartPointer<MovieEditorTextResource> Text(const std::string& element) {
        const std::string path =
            dir.Write("texts" + std::to_string(++_files) + ".xml", "<texts>" + element + "</texts>");
        LoadMovieResources("<TextFile path='" + path + "'/>");
        return movieEditorResMgr.GetText("t");
    }

    static std::vector<std::string> Texts(const MovieEditorTextResource& text) {
        std::vector<std::string> texts;
        for (const TextLine& line : text.GetLines()) texts.push_back(line.text);
        return texts;
    }

    // The first and the last column of a row of the picture where a glyph shows (-1 for none).
    std::pair<int, int> Inked(const RectangleTexture& picture, int row) const {
        int first = -1, last = -1;
        for (int x = 0; x < picture.GetRectangle().width; ++x) {
            if ((DevicePixel(picture, x, row) >> 24) == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }

private:
    int _files = 0;
};

// Blank lines vanish; a line is round(font height x its height x the text's height) high before
// its scale, and the text as high as its scaled lines together.
TEST_F(MovieTextResourceTest, LinesSplitAtLineFeedsTakeTheirHeightsFromThreeFactors) {
    const auto text =
        Text("<text id='t' height='1.25'>"
             "<text font='movie_blocks' text='A&#10;&#10;BC&#13;&#10;' scale='0.5' height='1.5'/></text>");
    text->Layout(800);
    EXPECT_EQ(Texts(*text.operator->()), (std::vector<std::string>{"A", "BC"}));
    for (const TextLine& line : text->GetLines()) {
        EXPECT_EQ(line.height, 30);  // 16 x 1.5 x 1.25
        EXPECT_EQ(line.fontName, "movie_blocks");
        EXPECT_FLOAT_EQ(line.scale, 0.5f);
    }
    EXPECT_EQ(text->GetTotalHeight(), 30);
    EXPECT_EQ(text->GetTextWidth(), 10);  // 20 x 0.5
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The other form: a cut text, a line as it stands, and an unknown group that is reported and
// left out (its font is looked up all the same).
TEST_F(MovieTextResourceTest, LineGroupsAreCutOrTakenAsTheyStand) {
    const auto text = Text("<text id='t'><formatedText font='movie_blocks' text='AAAA BBBB CCCC'/>"
                           "<picture font='nofont'/><string font='movie_blocks' scale='2'>Last line</string>"
                           "<string font='movie_blocks'/></text>");
    text->Layout(95);
    EXPECT_EQ(Texts(*text.operator->()), (std::vector<std::string>{"AAAA BBBB", "CCCC", "Last line", ""}));
    EXPECT_EQ(text->GetTextWidth(), 170);  // "Last line" is 85 wide, scaled by 2
    EXPECT_EQ(text->GetTotalHeight(), 16 + 16 + 32 + 16);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Error: Шрифт не загружен: nofont", "Assertion failed: false"}));
}

TEST_F(MovieTextResourceTest, EachAlignmentPlacesTheLinesInAPictureTenWiderThanTheText) {
    const auto text = Text("<text id='t'><text font='movie_blocks' text='ABCDEFGHIJ&#10;ABCDE'/></text>");
    struct Case {
        int align;
        int secondLineFrom;
    } cases[] = {{0, 5}, {1, 55}, {2, 30}};  // centred: both lines' middles at x 55
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const OwnedRectangleTexture picture = text->Render(100, c.align);
        EXPECT_EQ(picture->GetRectangle().width, 110);
        EXPECT_EQ(picture->GetRectangle().height, 32);
        EXPECT_EQ(Inked(*picture, 24), std::make_pair(5, 103));  // the first line, 100 wide
        EXPECT_EQ(Inked(*picture, 8), std::make_pair(c.secondLineFrom, c.secondLineFrom + 48));
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The glyphs' pixels are copied as they are, each line filling its rows from the picture's top
// row down to its bottom row (starting on the top row itself lost the last line's bottom row).
TEST_F(MovieTextResourceTest, TheGlyphsFillTheirRowsFromTopToBottom) {
    const auto text = Text("<text id='t'><text font='movie_blocks' text='AB'/></text>");
    const OwnedRectangleTexture picture = text->Render(100, 0);
    ASSERT_EQ(picture->GetRectangle().width, 30);
    ASSERT_EQ(picture->GetRectangle().height, 16);
    for (int row : {0, 7, 15}) {
        SCOPED_TRACE(row);
        for (int x = 0; x < 30; ++x) {
            const bool inGlyph = (x >= 5 && x < 14) || (x >= 15 && x < 24);
            EXPECT_EQ(DevicePixel(*picture, x, row), inGlyph ? 0xFFFFFFFFu : 0x00000000u) << x;
        }
    }
}

// A font that is not loaded is said once, where the file names it; its lines take no room, and
// the text renders into an empty picture.
TEST_F(MovieTextResourceTest, AnUnloadedFontIsReportedAndTheLayoutGoesOn) {
    const auto text = Text("<text id='t'><text font='nofont' text='Hello'/></text>");
    const OwnedRectangleTexture picture = text->Render(100, 2);
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"Error: Шрифт не загружен: nofont"});
    EXPECT_NE(LocationLines().find("element texts/text/text, attribute \"font\" = \"nofont\""), std::string::npos)
        << LocationLines();
    EXPECT_EQ(Texts(*text.operator->()), std::vector<std::string>{"Hello"});
    EXPECT_EQ(text->GetTotalHeight(), 0);
    EXPECT_EQ(picture->_tex, 0u);

    // A text to cut is cut all the same, by the cutter's rules in the font's (absent) measures.
    reports.Clear();
    movieEditorResMgr.Clear();
    const auto cut = Text("<text id='t'><formatedText font='nofont' text='Hello|cruel world'/></text>");
    cut->Layout(100);
    EXPECT_EQ(Texts(*cut.operator->()), (std::vector<std::string>{"Hello", "cruel world"}));
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"Error: Шрифт не загружен: nofont"});
}

// A blank is drawn as the font's space (4) and its track (1) even where the measure counts no
// blanks (a language written without them): B stands 20 from A's start, in a picture as wide as
// the measure says.
TEST_F(MovieTextResourceTest, ABlankAdvancesByTheFontsSpace) {
    const auto text = Text("<text id='t'><text font='movie_blocks' text='A B'/></text>");
    for (bool ignoreSpaces : {false, true}) {
        SCOPED_TRACE(ignoreSpaces);
        PermanentStorage::SetGlobalBool("temp:ignoreSpaces", ignoreSpaces);
        const OwnedRectangleTexture picture = text->Render(100, 0);
        EXPECT_EQ(picture->GetRectangle().width, ignoreSpaces ? 30 : 35);
        EXPECT_EQ(Inked(*picture, 8), std::make_pair(5, 28));
        EXPECT_EQ(DevicePixel(*picture, 17, 8), 0x00000000u);
    }
    PermanentStorage::UndefGlobalName("temp:ignoreSpaces");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

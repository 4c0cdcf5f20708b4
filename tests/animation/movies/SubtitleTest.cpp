// Subtitles: a block's fade in and out, blocks in turn, speeches, where the block is drawn; and
// the cutting of a block's text into lines that keep their spans valid, on a font of blocks 10
// wide.
#include "gui/support/GuiTest.h"

#include "animation/movies/MovieTextControl.h"
#include "animation/movies/MovieTextDiv.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/text/StaticTextLine.h"

#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every test gets the font sub10, whose glyphs are 10 units wide, and the samples hello and bye
// that the speeches below name.
class SubtitleTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The device keeps its fonts between tests, so sub10 is added only once.
        if (!Render::device.DoesFontExist("sub10")) AddFont("sub10", 10, 0);
        AddSample("hello");
        AddSample("bye");
        reports.Clear();
    }
    void TearDown() override {
        // Tests that set ignoreSpaces leave it set; undefining it here keeps the cutting rules of
        // later tests unchanged.
        PermanentStorage::UndefGlobalName("temp:ignoreSpaces");
        // The speeches' channels stop with the test.
        Sound::soundSystem.StopAllSamples();
        GuiTest::TearDown();
    }

    // A subtitle control built from the element text, read from a file of the test's folder.
    ObjectSmartPointer<MovieTextControl> Subtitles(const std::string& xml) {
        // Each call writes a new numbered file, so subtitles built in one test never read another
        // call's XML.
        ObjectSmartPointer<XmlDocumentRead> document(
            new XmlDocumentRead(dir.Write("subtitles" + std::to_string(++_files) + ".xml", xml)));
        // The document is kept for the fixture's lifetime, so the root element handed to the
        // control stays alive as long as the test uses the control.
        _documents.push_back(document);
        return ObjectSmartPointer<MovieTextControl>(
            new MovieTextControl(ObjectWeakPointer<Control>(), document->GetRoot()));
    }

    // std::to_string writes six decimals, so Block(1.0f, 3.0f) gives startTime='1.000000' and
    // hideTime='3.000000', and the div's one line is "Words".
    static std::string Block(float start, float hide, const std::string& extra = "") {
        return "<div startTime='" + std::to_string(start) + "' hideTime='" + std::to_string(hide) +
               "' fontName='sub10' " + extra + "><line>Words</line></div>";
    }

    // This cuts at the cutter's default width; the cases below show that 67 characters 10 wide fit
    // on one line.
    static Lines Cut(const std::string& text) { return MovieTextDiv::CutText(text, "sub10", 1.0f); }

private:
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
    int _files = 0;
};

TEST_F(SubtitleTest, ABlockFadesInBeforeItsStartAndOutBeforeItsHideTime) {
    ObjectSmartPointer<MovieTextControl> subtitles =
        Subtitles("<MovieTextControl>" + Block(1.0f, 3.0f) + "</MovieTextControl>");
    struct Step {
        float time;
        float alpha;
    };
    // Each fade lasts 0.4 s: the alpha rises from 0 at 0.6 to 0.5 at 0.8 and 1 at 1.0, then falls
    // from 1 at 2.6 to 0.5 at 2.8 and 0 at 3.0.
    const Step steps[] = {{0.2f, 0}, {0.4f, 0}, {0.6f, 0}, {0.8f, 0.5f}, {1.0f, 1}, {1.6f, 1}, {2.6f, 1}, {2.8f, 0.5f},
        {3.0f, 0}, {3.2f, 0}, {5.0f, 0}};
    for (const Step& step : steps) {
        // Update takes a time step, not a time, so each step passes the target minus the control's
        // time; for example 0.4 − 0.2 = 0.2.
        subtitles->Update(step.time - subtitles->GetTime());
        EXPECT_NEAR(subtitles->GetAlpha(), step.alpha, 1e-4) << "at " << step.time;
    }
    EXPECT_TRUE(reports.Texts().empty());
}

// Blocks come in file order, one an update, the next only once the current one has passed its
// hide time, whatever their own times say.
TEST_F(SubtitleTest, OverlappingBlocksComeInTurnOneAnUpdate) {
    ObjectSmartPointer<MovieTextControl> subtitles = Subtitles(
        "<MovieTextControl>" + Block(1.0f, 3.0f) + Block(2.0f, 4.0f) + Block(0.5f, 1.0f) + "</MovieTextControl>");
    // At 2.5 the first block is still inside its window of 1 to 3.
    subtitles->Update(2.5f);
    EXPECT_EQ(subtitles->GetCurrentBlock(), 0u) << "the second block waits while the first is shown";
    // One large step passes the first block's hide time, yet only one block moves on; the second
    // block is already past its own hide time at 12.5, so its alpha is 0.
    subtitles->Update(10.0f);
    EXPECT_EQ(subtitles->GetCurrentBlock(), 1u);
    EXPECT_EQ(subtitles->GetAlpha(), 0.0f);
    subtitles->Update(0.1f);
    EXPECT_EQ(subtitles->GetCurrentBlock(), 2u) << "only one block is passed an update";
    subtitles->Update(0.1f);
    EXPECT_EQ(subtitles->GetCurrentBlock(), 2u) << "the last block stays current";
    EXPECT_EQ(subtitles->GetAlpha(), 0.0f);
}

TEST_F(SubtitleTest, EachSpeechPlaysOnceWhenItsBlockStarts) {
    struct Case {
        const char* name;
        std::string blocks;
        std::vector<float> steps;
        Lines played;
    };
    // In the exact case two steps of 0.25 reach the start of 0.5 without passing it, and the
    // speech still plays only once.
    const Case cases[] = {
        {"a start that an update passes", Block(1.0f, 3.0f, "speech='hello'"), {0.5f, 0.4f, 0.2f, 0.2f}, {"hello"}},
        {"a start the update reaches exactly", Block(0.5f, 3.0f, "speech='hello'"), {0.25f, 0.25f, 0.25f}, {"hello"}},
        {"a first block that starts at 0 speaks in the first update", Block(0.0f, 3.0f, "speech='hello'"), {0.1f, 0.1f},
            {"hello"}},
        {"a first block that starts before 0", Block(-1.0f, 3.0f, "speech='hello'"), {0.1f}, {"hello"}},
        {"a block due when it becomes current speaks at once",
            Block(0.5f, 1.0f, "speech='hello'") + Block(1.0f, 4.0f, "speech='bye'"), {0.6f, 0.6f}, {"hello", "bye"}},
        {"a block whose start is still to come waits for it", Block(0.5f, 1.0f) + Block(3.0f, 4.0f, "speech='bye'"),
            {1.2f, 1.0f, 0.5f, 0.5f}, {"bye"}},
        {"no speech", Block(0.5f, 1.0f), {0.6f, 0.6f}, {}},
    };
    for (const Case& c : cases) {
        // The recorded audio calls are cleared for each case, so PlayedSamples lists only that
        // case's speeches.
        audio.calls.clear();
        ObjectSmartPointer<MovieTextControl> subtitles =
            Subtitles("<MovieTextControl>" + c.blocks + "</MovieTextControl>");
        for (float dt : c.steps) subtitles->Update(dt);
        EXPECT_EQ(PlayedSamples(), c.played) << c.name;
    }
    // The block due at once is heard in the update that makes it current, not a frame later.
    audio.calls.clear();
    ObjectSmartPointer<MovieTextControl> subtitles =
        Subtitles("<MovieTextControl>" + Block(0.5f, 1.0f) + Block(1.0f, 4.0f, "speech='bye'") + "</MovieTextControl>");
    // One step of 1.5 passes the first block's hide time of 1.0 and reaches the second block's
    // start of 1.0.
    subtitles->Update(1.5f);
    EXPECT_EQ(subtitles->GetCurrentBlock(), 1u);
    EXPECT_EQ(PlayedSamples(), Lines{"bye"});
}

// The block is centred on the screen whatever the control's x, and stands at y − (y − h) / 2,
// the division truncated toward zero.
TEST_F(SubtitleTest, TheBlockIsDrawnAtTheScreenCentre) {
    // With y = 20 and a block 41 high, the position is 20 − (20 − 41) / 2 = 20 − (−10) = 30, since
    // −21 / 2 truncates to −10.
    ObjectSmartPointer<MovieTextControl> subtitles =
        Subtitles("<MovieTextControl><position x='123' y='20'/>"
                  "<div startTime='0' hideTime='5' fontName='sub10' "
                  "heightScale='2.6'><line>abcd</line></div></MovieTextControl>");
    ASSERT_EQ(subtitles->GetBlock(0)->GetHeight(), 41);
    EXPECT_EQ(subtitles->GetTextPosition().x, 400);
    EXPECT_EQ(subtitles->GetTextPosition().y, 30);

    subtitles->Update(1.0f);
    Render::device.BeginScene();
    Render::device.Begin2D();
    // The record is cleared after the scene begins, so only the control's own quads are read back.
    drawing.gpu->ClearRecord();
    subtitles->Draw();
    Render::device.End2D();
    Render::device.EndScene();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].left, 380.0f) << "four glyphs 10 wide centred on 400";
    EXPECT_FLOAT_EQ(quads[0].right, 420.0f);
    // The quad's bottom is 30 − 41 = −11, the place minus the block's height.
    EXPECT_FLOAT_EQ(quads[0].bottom, 30.0f - 41.0f) << "the block hangs from its place";
}

TEST_F(SubtitleTest, ABlockTakesItsTextFromAResourceOrAStringAndShowsNothingWithoutALine) {
    ObjectSmartPointer<MovieTextControl> subtitles =
        Subtitles("<MovieTextControl>"
                  "<div startTime='0' hideTime='1' fontName='sub10'/>"
                  "<div startTime='1' hideTime='2' fontName='sub10'><line></line></div>"
                  "<div startTime='2' hideTime='3' fontName='sub10'><line>one two</line></div>"
                  "</MovieTextControl>");
    ASSERT_EQ(subtitles->GetBlockCount(), 3u);
    // A div without a line and a div with an empty line both end up with no text.
    EXPECT_TRUE(subtitles->GetBlock(0)->GetText() == NULL);
    EXPECT_TRUE(subtitles->GetBlock(1)->GetText() == NULL);
    EXPECT_EQ(subtitles->GetBlock(2)->GetLines(), Lines{"one two"});
    subtitles->Update(0.5f);
    Draw();  // nothing to draw, nothing reported
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SubtitleTest, AControlWithoutBlocksIsReportedAndStaysEmpty) {
    ObjectSmartPointer<MovieTextControl> subtitles = Subtitles("<MovieTextControl/>");
    // A MovieTextControl with no div child fails the divXml assertion once, and Update and Draw
    // then run on zero blocks.
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: divXml != NULL"});
    subtitles->Update(1.0f);
    subtitles->Draw();
    EXPECT_EQ(subtitles->GetBlockCount(), 0u);
}

TEST_F(SubtitleTest, TextIsCutIntoLinesThatKeepTheirSpans) {
    const std::string red = "{span color='#FF0000'}";
    const std::string word30 = "abc";  // 30 units
    std::string long70(70, 'w');       // wider than the line
    std::string words;                 // 20 words of 30 units and their blanks
    for (int i = 0; i < 30; ++i) words += (i ? " " : "") + word30;
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // Each case gives the lines expected from cutting at the default width; with 65 x's (650
    // units) a blank and "p" still fit, so the span closes after p and opens again on the next
    // line.
    const Case cases[] = {
        {"a span without blanks gets one before its word and one after it", "a " + red + "b{/span}c",
            {"a " + red + " b{/span} c"}},
        {"a span broken in its middle closes and opens again", std::string(65, 'x') + " " + red + "p q r{/span} z",
            {std::string(65, 'x') + " " + red + " p{/span}", red + "q r{/span}  z"}},
        {"a break at a span's first word writes no tag on the line before",
            std::string(66, 'x') + " " + red + "pp q{/span}", {std::string(66, 'x') + " ", red + "pp q{/span}"}},
        {"a break at a span's last word", std::string(65, 'x') + " " + red + "p qq{/span}",
            {std::string(65, 'x') + " " + red + " p{/span}", red + "qq{/span}"}},
        {"a word wider than the line stands alone", "ab " + long70 + " cd", {"ab", long70, "cd"}},
        {"a first word wider than the line", long70 + " cd", {long70, "cd"}},
        // Five units of one blank (4 units each): two fit after the x's, the third breaks the
        // line and leaves its blank there, the other two and the one before y start the next.
        {"blanks at a break stay on their lines", std::string(67, 'x') + "      y",
            {std::string(67, 'x') + "  ", "   y"}},
        {"control characters are blanks", "a\tb\nc", {"a b c"}},
        {"a lone brace ends the word and goes", "ab{cd", {"ab cd"}},
        {"the empty text has no line", "", {}},
    };
    // The whole list of lines is compared, so an extra or a missing line fails the case as well.
    for (const Case& c : cases) EXPECT_EQ(Cut(c.text), c.lines) << c.name;
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SubtitleTest, WithoutBlanksTheTextIsCutBetweenAnyTwoCharacters) {
    // This flag is undefined again in TearDown.
    PermanentStorage::SetGlobalBool("temp:ignoreSpaces", true);
    // 100 characters 10 wide break after the 67 that fit, leaving 33 for the second line.
    EXPECT_EQ(Cut(std::string(100, 'a')), (Lines{std::string(67, 'a'), std::string(33, 'a')}));
    // Blanks are characters like any other then, also at a break, and spans still close and
    // open at a break.
    EXPECT_EQ(Cut(std::string(66, 'a') + "{span color='#00FF00'}b c{/span}"),
        (Lines{std::string(66, 'a') + "{span color='#00FF00'}b {/span}", "{span color='#00FF00'}c{/span}"}));
}

TEST_F(SubtitleTest, BrokenSpanMarkupIsReportedAndTheLinesStayValid) {
    struct Case {
        const char* text;
        const char* report;
        Lines lines;
    };
    // Each case gives the first report of broken markup together with the lines still produced,
    // which keep the markup as it stands or drop it.
    const Case cases[] = {
        {"a {/span} b", "Assertion failed: inSpan", {"a   b"}},
        {"a {span color='#FF0000' b", "Assertion failed: closeBrace != std::string::npos", {"a"}},
        {"a {span color='#FF0000'}", "Assertion failed: i != text.size()", {"a"}},
        {"a {span color='#FF0000'}b", "Assertion failed: !inSpan", {"a {span color='#FF0000'} b{/span}"}},
        {"{spancolor='x'}b{/span}", "Assertion failed: *i == ' '", {"{spancolor='x'}b{/span}"}},
        {"{span 1='x'}b{/span}", "Assertion failed: XmlUtil::IsFirstNameLetter(*i)", {"{span 1='x'}b{/span}"}},
        {"{span a b='x'}b{/span}", "Assertion failed: *i == '='", {"{span a b='x'}b{/span}"}},
        {"{span a=x}b{/span}", "Assertion failed: *i == '\\'' || *i == '\"'", {"{span a=x}b{/span}"}},
        {"{span a='x' a='y'}b{/span}", "Assertion failed: map.find(attributeName) == map.end()",
            {"{span a='x' a='y'}b{/span}"}},
        {"{span fontScale='nan'}b{/span}", "Error: 'nan' is not a number", {"{span fontScale='nan'}b{/span}"}},
    };
    for (const Case& c : cases) {
        // Reports are cleared per case, so front() is the first report of this text alone.
        reports.Clear();
        EXPECT_EQ(Cut(c.text), c.lines) << c.text;
        ASSERT_FALSE(reports.Texts().empty()) << c.text;
        EXPECT_EQ(ReportLines().front(), c.report) << c.text;
    }
}

// Random texts of words, blank runs and spans (some in a font twice as wide), cut at random
// widths: every line is markup that parses alone without a report, no line is empty, and the
// words come out as they went in.
TEST_F(SubtitleTest, EveryCutLineParsesAloneAndKeepsTheWords) {
    // A second font twice as wide lets spans change the width of their words; it is added only
    // once as well.
    if (!Render::device.DoesFontExist("sub20")) AddFont("sub20", 20, 0);
    reports.Clear();
    // A fixed seed makes every run draw the same 300 texts and widths.
    std::mt19937 random(20261212);
    // This format is used only to parse each cut line on its own; any markup error it hits shows
    // up in reports.
    const ObjectSmartPointer<TextFormat> format(new TextFormat("sub10", 1.0f, 1.0f, "center", "bottom"));
    // The lambda keeps the words found outside {…} tags; a blank added at the end flushes the last
    // word.
    auto words = [](std::string text) {
        std::vector<std::string> found;
        std::string word;
        bool inTag = false;
        for (char c : text + " ") {
            if (c == '{') inTag = true;
            if (!inTag && c != ' ') word += c;
            if (!inTag && c == ' ' && !word.empty()) found.push_back(word), word.clear();
            if (c == '}') inTag = false;
        }
        return found;
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // A text has 1 to 12 pieces; each word is 1 to 25 copies of one random letter, followed by
        // 1 or 2 blanks.
        const int pieces = 1 + int(random() % 12);
        for (int p = 0; p < pieces; ++p) {
            const std::string word(1 + random() % 25, char('a' + random() % 26));
            const std::string blanks(1 + random() % 2, ' ');
            // A quarter of the pieces are a red span holding two words with blanks inside it, a
            // quarter a span in sub20, and the rest plain words.
            switch (random() % 4) {
                case 0:
                    text += "{span color='#FF0000'}" + word + blanks + word + "{/span}";
                    break;
                case 1:
                    text += "{span fontName=\"sub20\"}" + word + "{/span}";
                    break;
                default:
                    text += word;
                    break;
            }
            text += blanks;
        }
        // Widths run from 60 to 759 units.
        const float width = float(60 + random() % 700);
        const Lines lines = MovieTextDiv::CutText(text, "sub10", 1.0f, width);
        std::vector<std::string> cutWords;
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty()) << text;
            // Building the StaticTextLine parses the line, so a line whose spans do not close and
            // open properly would leave a report.
            StaticTextLine parsed(line, format);
            for (const std::string& w : words(line)) cutWords.push_back(w);
        }
        EXPECT_TRUE(reports.Texts().empty()) << text << " at " << width << ": " << reports.Texts().front();
        EXPECT_EQ(cutWords, words(text)) << text;
        // The loop stops after the first bad round, so the output names one failing text.
        if (!reports.Texts().empty() || HasFailure()) break;
    }
}

}  // namespace

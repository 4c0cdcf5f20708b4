// Cutting texts into lines in the real "arial" font: at "|" only, between words, or between
// characters for languages written without blanks ("temp:ignoreSpaces").
#include "gui/text/TextFixture.h"

#include "core/storage/PermanentStorage.h"
#include "gui/text/TextCuter.h"

#include <functional>

namespace {

class TextCuterTest : public TextFixture {
protected:
    static Lines Cut(int width, const std::string& text) {
        Lines lines;
        TextCuter::CutText(width, "arial", text, lines);
        return lines;
    }
};

struct CutCase {
    const char* what;
    bool byChars;
    std::function<int()> width;  // measured when the font is there
    std::string text;
    Lines expected;
};

int W(const std::string& text) { return Render::device.GetFontStringWidth(text, "arial"); }

}  // namespace

TEST_F(TextCuterTest, TextsAreCutAsTheirModeSays) {
    const CutCase cases[] = {
        {"pieces at |, whatever the width", false, [] { return 1; }, "a||b", {"a", "", "b"}},
        {"pieces at | in character mode too", true, [] { return 1; }, "aaa|b b", {"aaa", "b b"}},
        {"the blank at the break is dropped", false, [] { return W("aaa bbb") + 1; }, "aaa bbb ccc",
            {"aaa bbb", "ccc"}},
        {"exactly as wide as the width: cut", false, [] { return W("aaa bbb"); }, "aaa bbb", {"aaa", "bbb"}},
        {"exactly as wide as the width: whole", true, [] { return W("aaabbb"); }, "aaabbb", {"aaabbb"}},
        {"two blanks inside a line", false, [] { return 1000; }, "aaa  bb", {"aaa  bb"}},
        {"the break between two blanks", false, [] { return W("aaa "); }, "aaa  bb", {"aaa", " bb"}},
        {"a character wider than the width alone", true, [] { return W("a"); }, "aWa", {"a", "W", "a"}},
        {"a wide first character alone", true, [] { return W("a"); }, "Wa", {"W", "a"}},
        {"UTF-8 characters stay whole", true, [] { return W("Ö"); }, "ÖÖÖ", {"Ö", "Ö", "Ö"}},
        {"blanks are characters in character mode", true, [] { return 1000; }, "a b", {"a b"}},
        {"the empty text: one empty line", false, [] { return 100; }, "", {""}},
        {"the empty text: no line", true, [] { return 100; }, "", {}},
        {"a reference is one word", false, [] { return W("aaa") + 1; }, "aaa #local-string:Pet name# bbb",
            {"aaa", "#local-string:Pet name#", "bbb"}},
    };
    for (const CutCase& c : cases) {
        PermanentStorage::SetGlobalBool("temp:ignoreSpaces", c.byChars);
        EXPECT_EQ(Cut(c.width(), c.text), c.expected) << c.what;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TextCuterTest, LinesAreAppended) {
    Lines lines{"kept"};
    TextCuter::CutText(1000, "arial", "one two", lines);
    EXPECT_EQ(lines, (Lines{"kept", "one two"}));
}

// The first word wider than the width takes a line of its own (it used to come out as an empty
// line and the word without its first letter), and so does a later one that follows a break.
TEST_F(TextCuterTest, AWordWiderThanTheWidthStandsAlone) {
    const int width = std::max(W("Won"), W("day") + 1);
    EXPECT_EQ(Cut(width, "Wonderful day"), (Lines{"Wonderful", "day"}));
    EXPECT_EQ(Cut(width, "day Wonderful"), (Lines{"day", "Wonderful"}));
    EXPECT_EQ(Cut(W("aaa "), "aaa  Wonderful day"), (Lines{"aaa", "Wonderful", "day"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A "#" without its closing "#" ends its word at the end of the text.
TEST_F(TextCuterTest, AnUnclosedReferenceRunsToTheEnd) {
    EXPECT_EQ(Cut(1000, "aaa #bbb ccc"), (Lines{"aaa #bbb ccc"}));
    EXPECT_EQ(Cut(W("aaa") + 1, "aaa #bbb ccc"), (Lines{"aaa", "#bbb ccc"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TextCuterTest, ReferencesAreReportedInCharacterMode) {
    PermanentStorage::SetGlobalBool("temp:ignoreSpaces", true);
    EXPECT_EQ(Cut(1000, "a#b#"), (Lines{"a#b#"}));
    EXPECT_EQ(ReportLines(), Lines{"Error: # is not supported here"});
}

// A font that is missing measures every text as 0 wide, so the whole text was one line that was
// measured again for every word: 600 KB took quadratic time (and a report per word). The cut is
// linear, the font is reported once, and no line holds more than one string can draw.
TEST_F(TextCuterTest, ALongTextInAMissingFontIsCutInBoundedLinesWithOneReport) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "ab ";
    text += std::string(3000, 'W');
    for (const bool byChars : {false, true}) {
        SCOPED_TRACE(byChars ? "characters" : "words");
        PermanentStorage::SetGlobalBool("temp:ignoreSpaces", byChars);
        reports.Clear();
        Lines lines;
        TextCuter::CutText(100, "nofont", text, lines);
        size_t total = 0;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), TextCuter::MAX_LINE_BYTES);
            total += line.size();
        }
        EXPECT_GE(total, text.size() - lines.size());  // only the blanks at the breaks are dropped
        // A word longer than a line is cut between characters.
        if (!byChars) {
            EXPECT_EQ(lines.back(), std::string(3000 - 2 * TextCuter::MAX_LINE_BYTES, 'W'));
        }
        ASSERT_EQ(reports.Texts().size(), 1u);
        EXPECT_NE(reports.Texts()[0].find("font 'nofont' not found"), std::string::npos);
    }
}

// Rich-text markup: runs of plain and styled text, links and pictures; the attribute syntax;
// malformed markup, which is reported and shown as it stands; references to variables that the
// text follows from one frame to the next.
#include "gui/text/TextFixture.h"

#include "core/storage/PermanentStorage.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/text/StaticTextImage.h"
#include "gui/text/StaticTextLine.h"
#include "gui/text/StaticTextLink.h"
#include "gui/text/StaticTextSpan.h"

#include <map>

namespace {

using Attributes = std::map<std::string, std::string>;
using Format = ObjectSmartPointer<TextFormat>;

// Builds StaticTextLine objects straight from markup, without a screen, and reads back their runs,
// colours and layout boxes; reports raised while parsing land in the fixture's reports list.
class MarkupTest : public TextFixture {
protected:
    // Every line here starts from this format: font "arial", left and bottom alignment, so a run
    // that changes nothing keeps these.
    static Format LeftFormat() { return Format(new TextFormat("arial", 1, 1, "left", "bottom")); }

    // The runs of the markup as "text" (a span), "link:text" or "image", after one pass.
    static Lines Runs(StaticTextLine& line) {
        std::vector<FPoint> points;
        Point pen(0, 0);
        // The layout pass runs before the runs are read, so texts that follow variables show their
        // values as they stand now; the points and the pen are thrown away.
        line.AddPoints(points, pen);
        Lines runs;
        for (const auto& run : line.GetSpans()) {
            // A span is tried first, then a link, then a picture; a run of any other kind adds no
            // entry, so the list can be shorter than GetSpans().
            if (auto* span = dynamic_cast<StaticTextSpan*>(run.operator->()))
                runs.push_back(span->GetText());
            else if (auto* link = dynamic_cast<StaticTextLink*>(run.operator->()))
                runs.push_back("link:" + link->GetCurrentSpan()->GetText());
            else if (dynamic_cast<StaticTextImage*>(run.operator->()))
                runs.push_back("image");
        }
        return runs;
    }
    static Lines Runs(const std::string& markup) {
        StaticTextLine line(markup, LeftFormat());
        return Runs(line);
    }
    // at() throws std::out_of_range when i is past the last run; the run at i is expected to be a
    // plain span.
    static StaticTextSpan& SpanAt(StaticTextLine& line, size_t i) {
        return *dynamic_cast<StaticTextSpan*>(line.GetSpans().at(i).operator->());
    }
};

}  // namespace

TEST_F(MarkupTest, TheMarkupCutsALineIntoRuns) {
    EXPECT_EQ(Runs("Hello"), Lines{"Hello"});
    StaticTextLine line("a{span color='#FF0000'}b{/span}c", LeftFormat());
    EXPECT_EQ(Runs(line), (Lines{"a", "b", "c"}));
    // The runs outside the span keep white, while only the middle one takes the span's red.
    EXPECT_EQ(SpanAt(line, 0).GetColor(), Color(255, 255, 255));
    EXPECT_EQ(SpanAt(line, 1).GetColor(), Color(255, 0, 0));
    EXPECT_EQ(SpanAt(line, 2).GetColor(), Color(255, 255, 255));
    // A picture and a link each become one run of their own, and their attributes, including the
    // 'null' sounds, pass without a report.
    EXPECT_EQ(Runs("x{image dy='-2'}icon{/image}{link normalFontName='link' activeFontName='link_active' receiver='r' "
                   "message='m' activeSound='null' pressedSound='null'}go{/link}"),
        (Lines{"x", "image", "link:go"}));
    // The text after << is built only when the check fails, so front() is read only when the list
    // holds a report.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MarkupTest, ASpanChangesFontScaleShiftAndColour) {
    StaticTextLine line("{span fontName='title' fontScale='0.5' dy='3' color='#10203040'}Wx{/span}", LeftFormat());
    StaticTextSpan& span = SpanAt(line, 0);
    EXPECT_EQ(span.GetFormat()->GetFontName(), "title");
    EXPECT_EQ(span.GetFormat()->GetDy(), 3);
    EXPECT_EQ(span.GetColor(), Color(0x10, 0x20, 0x30, 0x40));
    std::vector<FPoint> points;
    Point pen(100, 200);
    line.AddPoints(points, pen);
    // The span's width is its text measured in the "title" font, scaled by 0.5 and cut to an int.
    const int width = int(float(Width("title", "Wx")) * 0.5f);
    // The height is that of the line's font, arial, not the span's; with arial 19 high and the pen
    // at y 200, dy 3 gives a bottom of 184 and a top of 203.
    const int bottom = 200 - Height("arial") + 3;
    EXPECT_EQ(BoxesOf(points), (std::vector<Box>{{100, bottom, 100 + width, bottom + Height("arial")}}))
        << "half as wide, 3 higher, as tall as the line";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The hit rectangle moves with the shift: one unit below the drawn box, as every run's does.
TEST_F(MarkupTest, AShiftedRunIsHitWhereItIsDrawn) {
    // The attribute text starts with one blank, the form ParseAttributes requires.
    StaticTextSpan span("x", " fontScale='0.5' dy='3'", LeftFormat());
    auto over = [&](int x, int y) {
        int width = 0;
        span.Measure(width);
        // The pen starts at the run's right end: MouseMove steps it left by the run's width, which
        // the check below sees as pen.x back at 100.
        Point pen(100 + width, 200);
        bool isOver = false;
        ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(x, y, false));
        span.MouseMove(pen, move, isOver);
        EXPECT_EQ(pen.x, 100);
        return isOver;
    };
    const int h = Height("arial");
    // With pen y 200 and dy 3 the hit rows run from 202 to 201 + h, h rows in all; x 99 lies left
    // of the run's start at 100.
    EXPECT_TRUE(over(100, 202));
    EXPECT_FALSE(over(100, 201));
    EXPECT_TRUE(over(100, 201 + h));
    EXPECT_FALSE(over(100, 202 + h));
    EXPECT_FALSE(over(99, 202));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Each attribute is one blank, a name, "=" and a value in single or double quotes. The other quote
// may stand inside a value, a value may be empty, and a name starts with a letter or "_" and may
// go on with ":", ".", "-" and digits.
TEST_F(MarkupTest, AttributesAreBlankSeparatedNamesAndQuotedValues) {
    struct Good {
        std::string text;
        Attributes expected;
    };
    const Good good[] = {
        {"", {}},
        {" a='1'", {{"a", "1"}}},
        {" a=\"1\"", {{"a", "1"}}},
        {" a='x \"y\" z' b=\"it's\"", {{"a", "x \"y\" z"}, {"b", "it's"}}},
        {" a=''", {{"a", ""}}},
        {" _x:y.z-1='v'", {{"_x:y.z-1", "v"}}},
    };
    for (const Good& g : good) EXPECT_EQ(StaticTextSpanOrLink::ParseAttributes(g.text), g.expected) << g.text;
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // Each bad text gives exactly one report, which quotes the failed check. Parsing stops at the
    // fault and keeps the attributes read before it: " a='1'b='2'" keeps a=1 and then misses the
    // blank before b.
    struct Bad {
        std::string text;
        std::string report;
        Attributes kept;
    };
    const Bad bad[] = {
        {"  a='1'", "XmlUtil::IsFirstNameLetter(*i)", {}},
        {" a ='1'", "*i == '='", {}},
        {" a= '1'", "*i == '\\'' || *i == '\"'", {}},
        {" a='1", "i != attributes.end()", {}},
        {" a", "i != attributes.end()", {}},
        {"a='1'", "*i == ' '", {}},
        {" a='1'b='2'", "*i == ' '", {{"a", "1"}}},
        {" a='1' ", "i != attributes.end()", {{"a", "1"}}},
        {" 1a='1'", "XmlUtil::IsFirstNameLetter(*i)", {}},
        {" a='1' a='2'", "map.find(attributeName) == map.end()", {{"a", "2"}}},
    };
    for (const Bad& b : bad) {
        // Cleared per case, so each case's single report is compared alone.
        reports.Clear();
        EXPECT_EQ(StaticTextSpanOrLink::ParseAttributes(b.text), b.kept) << b.text;
        EXPECT_EQ(ReportLines(), Lines{"Assertion failed: " + b.report}) << b.text;
    }
}

TEST_F(MarkupTest, UnknownAttributesAreReportedOnASpanAndIgnoredOnAPicture) {
    EXPECT_EQ(Runs("{span size='3'}x{/span}"), Lines{"x"});
    // On a span, an attribute it does not know is reported as a bare "false" check.
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: false"});
    reports.Clear();
    EXPECT_EQ(Runs("{image size='3'}icon{/image}"), Lines{"image"});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MarkupTest, TagsDoNotNest) {
    // A second opening tag before the close still yields the two runs; only the first report is
    // checked, and at(0) throws if there is none.
    EXPECT_EQ(Runs("{span}a{span}b{/span}"), (Lines{"a", "b"}));
    EXPECT_EQ(ReportLines().at(0),
        "Assertion failed: text.substr(openBracePos, closeBracePos - openBracePos + 1) == \"{/\" + tagName + \"}\"");
}

TEST_F(MarkupTest, RunTextsMustBeNonEmptyAndFreeOfControlCharacters) {
    // A tab, code 9, fails the check that every character is at least 32.
    Runs("a\tb");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: c >= 32"});
    reports.Clear();
    // An empty span still adds an empty run after the report.
    EXPECT_EQ(Runs("a{span}{/span}"), (Lines{"a", ""}));
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: !text.empty()"});
    reports.Clear();
    EXPECT_EQ(Runs("Größe"), Lines{"Größe"}) << "bytes above 127 pass";
    EXPECT_TRUE(reports.Texts().empty());
}

// A brace or hash sign without its partner used to send the scan back to the start for ever; the
// fault is reported and the rest of the text is shown as it stands. A stray "}" before a tag used
// to turn the whole rest into plain text: the text before the "{" stays plain and the tag is read.
TEST_F(MarkupTest, UnclosedMarkupIsReportedAndTheRestIsPlain) {
    // Each case gives the markup, the runs it must yield and the failed checks in the order
    // reported.
    struct Case {
        std::string markup;
        Lines runs;
        Lines reports;
    };
    const Case cases[] = {
        {"a{span", {"a{span"}, {"closeBracePos != std::string::npos"}},
        {"{span", {"{span"}, {"closeBracePos != std::string::npos"}},
        {"{span color='#FF0000'}b", {"b"}, {"openBracePos != std::string::npos"}},
        {"{span}b}", {"b}"}, {"openBracePos != std::string::npos"}},
        {"a}b{span}c{/span}", {"a}b", "c"}, {"openBracePos < closeBracePos"}},
        {"a}b{", {"a}b", "{"}, {"openBracePos < closeBracePos", "closeBracePos != std::string::npos"}},
        {"#local-int:Money", {"#local-int:Money"}, {"endPos != std::string::npos"}},
        {"100# off", {"100# off"}, {"endPos != std::string::npos"}},
    };
    for (const Case& c : cases) {
        reports.Clear();
        EXPECT_EQ(Runs(c.markup), c.runs) << c.markup;
        Lines expected;
        for (const std::string& report : c.reports) expected.push_back("Assertion failed: " + report);
        EXPECT_EQ(ReportLines(), expected) << c.markup;
    }
    // An unclosed reference is shown as text and stores nothing, unlike a closed one, which stores
    // its default.
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Money"));
}

TEST_F(MarkupTest, AContentMayNameAStringResource) {
    resourceManager._strings["Greeting"] = "Hello, #active-player-name#";
    // The resource's own reference is expanded too, giving the fixture's player name, Tester.
    EXPECT_EQ(Runs("{span color='#00FF00'}textResource:Greeting{/span}!"), (Lines{"Hello, Tester", "!"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MarkupTest, ReferencesShowTheCurrentValues) {
    // A reference reads "#scope-type:Name/default#". A missing Money shows its default 0, and
    // Pearls shows a negative default as it stands; the literals and all three references join
    // into one run.
    StaticTextLine line("Coins: #local-int:Money/0#, #local-string:Pet/none#, #local-int:Pearls/-3#", LeftFormat());
    EXPECT_EQ(Runs(line), Lines{"Coins: 0, none, -3"});
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 0) << "the default is stored";
    EXPECT_EQ(PermanentStorage::GetLocalString("Pet"), "none");
    // The same line object is laid out again after each change, and its width grows as "0" becomes
    // "1250".
    const int before = SpanAt(line, 0).GetWidth();
    PermanentStorage::SetLocalInt("Money", 1250);
    EXPECT_EQ(Runs(line), Lines{"Coins: 1250, none, -3"});
    EXPECT_GT(SpanAt(line, 0).GetWidth(), before);
    PermanentStorage::SetLocalString("Pet", "Nemo");
    EXPECT_EQ(Runs(line), Lines{"Coins: 1250, Nemo, -3"});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MarkupTest, ThePlayersNameFollowsAChangeOfPlayer) {
    StaticTextLine line("Hi #active-player-name#!", LeftFormat());
    EXPECT_EQ(Runs(line), Lines{"Hi Tester!"});
    // The line shows Marina right after CreatePlayer, so creating the player also made it the
    // active one.
    PermanentStorage::CreatePlayer("Marina");
    EXPECT_EQ(Runs(line), Lines{"Hi Marina!"});
    PermanentStorage::SetActivePlayer("Tester");
    EXPECT_EQ(Runs(line), Lines{"Hi Tester!"});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Each bad reference is dropped from the text or replaced by 0, and a report is raised whose first
// text contains the given part.
TEST_F(MarkupTest, BadReferencesAreReported) {
    struct Case {
        std::string markup;
        std::string runs;
        std::string report;
    };
    const Case cases[] = {
        {"a#global-int:x#b", "ab", "false"},
        {"a#nothing#b", "ab", "colonPos != std::string::npos"},
        {"a#local-int:Missing#b", "a0b", "Error: "},
    };
    for (const Case& c : cases) {
        reports.Clear();
        EXPECT_EQ(Runs(c.markup), Lines{c.runs}) << c.markup;
        // ASSERT stops the case before front() is read on an empty list.
        ASSERT_FALSE(reports.Texts().empty()) << c.markup;
        EXPECT_NE(reports.Texts().front().find(c.report), std::string::npos) << reports.Texts().front();
    }
}

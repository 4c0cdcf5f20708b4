// Lines and blocks: where the boxes of the runs stand against the pen for each vertical
// alignment, lines of other heights, empty lines, nested blocks, blocks from resources, and the
// mouse finding the runs where they are drawn.
#include "gui/text/TextFixture.h"

#include "core/xml/model/XmlText.h"
#include "gui/templates/TemplateLib.h"
#include "gui/text/StaticTextControl.h"

namespace {

class LayoutTest : public TextFixture {
protected:
    // A StaticTextControl at (400, 300) of one block.
    Control& Text(const std::string& divAttributes, const std::string& lines) {
        return Build("<StaticTextControl>" + At(400, 300) + "<div fontName=\"arial\"" + divAttributes + ">" + lines +
                     "</div></StaticTextControl>");
    }
    // The box of a text of the width w centred on x = 400, from bottom y, one arial line tall.
    static Box Centred(const std::string& text, int bottom) {
        const int w = Width("arial", text);
        return Box{400 - w / 2, bottom, 400 - w / 2 + w, bottom + Height("arial")};
    }
    static std::string Link(const std::string& text) {
        return "{link normalFontName='link' activeFontName='link_active' receiver='log' message='" + text +
               "' activeSound='null' pressedSound='null'}" + text + "{/link}";
    }
};

}  // namespace

TEST_F(LayoutTest, ABlockHangsBelowStandsOnOrIsCentredOnItsAnchor) {
    const int h = Height("arial");
    struct Case {
        const char* valign;
        int topOfA;  // the top of the first line's box
    };
    const Case cases[] = {
        {"", 300}, {" valign=\"bottom\"", 300}, {" valign=\"top\"", 300 + 2 * h}, {" valign=\"middle\"", 300 + h}};
    for (const Case& c : cases) {
        Control& text = Text(c.valign, "<line>A</line><line>B</line>");
        EXPECT_EQ(Boxes(text), (std::vector<Box>{Centred("A", c.topOfA - h), Centred("B", c.topOfA - 2 * h)}))
            << c.valign;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(LayoutTest, LinesAlignOnTheAnchor) {
    const int w = Width("arial", "Wave");
    const int h = Height("arial");
    EXPECT_EQ(Boxes(Text(" align=\"left\"", "<line>Wave</line>")), (std::vector<Box>{{400, 300 - h, 400 + w, 300}}));
    EXPECT_EQ(Boxes(Text(" align=\"right\"", "<line>Wave</line>")), (std::vector<Box>{{400 - w, 300 - h, 400, 300}}));
    const int a = Width("arial", "a"), b = Width("arial", "b");
    EXPECT_EQ(Boxes(Text(" align=\"left\"", "<line>a{span}b{/span}</line>")),
        (std::vector<Box>{{400, 300 - h, 400 + a, 300}, {400 + a, 300 - h, 400 + a + b, 300}}))
        << "runs side by side";
}

TEST_F(LayoutTest, EmptyAndTallerLinesTakeTheirHeight) {
    const int h = Height("arial");
    const int tall = int(1.5f * float(h));
    EXPECT_EQ(Boxes(Text("", "<line>A</line><line/><line>B</line>")),
        (std::vector<Box>{Centred("A", 300 - h), Centred("B", 300 - 3 * h)}))
        << "an empty line adds its height and draws nothing";
    Box a = Centred("A", 300 - tall);
    a.top = 300;
    EXPECT_EQ(Boxes(Text("", "<line heightScale=\"1.5\">A</line><line>B</line>")),
        (std::vector<Box>{a, Centred("B", 300 - tall - h)}))
        << "only that line is taller; its run stands on the box's bottom";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(LayoutTest, ANestedBlockChangesTheFontButKeepsTheAlignment) {
    const int h = Height("arial");
    Control& text = Text(" align=\"right\" valign=\"top\"",
        "<line>A</line><div fontScale=\"0.5\" fontName=\"link\"><line>B</line></div>");
    const int wb = int(float(Width("link", "B")) * 0.5f);
    const std::vector<Box> boxes = Boxes(text);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].right, 400);
    EXPECT_EQ(boxes[1].right, 400) << "right-aligned as the outer block";
    EXPECT_EQ(boxes[1].right - boxes[1].left, wb) << "at half scale";
    EXPECT_EQ(boxes[1].top - boxes[1].bottom, h) << "the line height stays that of the outer font";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(LayoutTest, ABlockMayComeFromAResource) {
    resourceManager._strings["Note"] = "{span color='#00FF00'}ok{/span}";
    const ObjectSmartPointer<XmlElement> twoLines(new XmlElement("div"));
    for (const char* text : {"A", "B"}) {
        ObjectSmartPointer<XmlElement> line(new XmlElement("line"));
        line->AddChild(ObjectSmartPointer<XmlNode>(new XmlText(text)));
        twoLines->AddChild(line);
    }
    TemplateLib::AddTemplate("TwoLines", twoLines);
    const int h = Height("arial");
    EXPECT_EQ(Boxes(Text(" resourceName=\"TwoLines\"", "")),
        (std::vector<Box>{Centred("A", 300 - h), Centred("B", 300 - 2 * h)}));
    EXPECT_EQ(Boxes(Text(" resourceName=\"Note\"", "")), (std::vector<Box>{Centred("ok", 300 - h)}));
    EXPECT_EQ(Boxes(Text(" resourceName=\"hack:{span color='#00FF00'}ok{/span}\"", "")),
        (std::vector<Box>{Centred("ok", 300 - h)}));
    TemplateLib::RemoveTemplate("TwoLines");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    LoadScreen(Page("<StaticTextControl>" + At(400, 300) +
                    "<div fontName=\"arial\" resourceName=\"hack:{span color='#00FF00'}ok{/span}\"/>"
                    "</StaticTextControl>"));
    Draw();
    const auto texts = TextQuads();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, 0xFF00FF00u) << "ok in green";
}

// A block whose template names itself, directly or through another, recursed until the stack
// overflowed: the step that closes the circle is reported with the chain and adds nothing.
TEST_F(LayoutTest, ABlockFromATemplateThatNamesItselfIsReportedWithItsChain) {
    const auto block = [](const char* name, const char* next) {
        ObjectSmartPointer<XmlElement> div(new XmlElement("div"));
        div->SetAttribute("resourceName", next);
        TemplateLib::AddTemplate(name, div);
    };
    block("Self", "Self");
    block("Ping", "Pong");
    block("Pong", "Ping");
    const struct {
        const char* name;
        const char* chain;
    } cases[] = {{"Self", "text Self -> text Self"}, {"Ping", "text Ping -> text Pong -> text Ping"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.Clear();
        EXPECT_TRUE(Boxes(Text(std::string(" resourceName=\"") + c.name + "\"", "")).empty());
        ASSERT_EQ(reports.Count(), 1u);
        EXPECT_NE(reports.Texts()[0].find(std::string("builds itself, nothing is built below it: ") + c.chain),
            std::string::npos)
            << reports.Texts()[0];
    }
    for (const char* name : {"Self", "Ping", "Pong"}) TemplateLib::RemoveTemplate(name);
}

TEST_F(LayoutTest, FaultyBlocksAreReported) {
    Control& empty = Text("", "<!-- nothing -->");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: _lines.size() > 0"});
    EXPECT_TRUE(Boxes(empty).empty());
    reports.Clear();
    Control& odd = Text("", "<line>A</line><para>B</para>");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: false"});
    EXPECT_EQ(Boxes(odd).size(), 1u);
    reports.Clear();
    Text("", "<line></line>");
    EXPECT_TRUE(reports.Texts().empty()) << "an element without text is an empty line";
    Build("<StaticTextControl>" + At(0, 0) + "<div><line>x</line></div></StaticTextControl>");
    EXPECT_FALSE(ReportLines().empty()) << "an outermost block needs its font";
}

// A link in the second line is hit where it is drawn: its box, one unit down. In a centred line of
// odd width too (the mouse used to look one unit left of the drawn runs there).
TEST_F(LayoutTest, TheMouseFindsALinkWhereItIsDrawn) {
    std::string word;
    for (const char* candidate : {"go", "Go", "go on", "Go!", "went", "gone"})
        if (Width("link", candidate) % 2 == 1) word = candidate;
    ASSERT_FALSE(word.empty()) << "a link of odd width";
    ProbeReceiver& log = Receiver("log");
    LoadScreen(Page("<StaticTextControl>" + At(400, 300) + "<div fontName=\"arial\"><line>First line</line><line>" +
                    Link(word) + "</line></div></StaticTextControl>"));
    Draw();
    const auto texts = TextQuads();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(FontOf(texts[1]), "link");
    const int h = Height("arial");
    const int w = Width("link", word);
    const int left = 400 - w / 2, bottom = 300 - 2 * h;
    EXPECT_EQ(int(texts[1].bottom), bottom);
    struct Point2 {
        int x, y;
        bool hit;
    };
    const Point2 points[] = {{left, bottom - 1, true}, {left + w - 1, bottom + h - 2, true}, {left - 1, bottom, false},
        {left + w, bottom, false}, {left, bottom - 2, false}, {left, bottom + h - 1, false}};
    for (const Point2& p : points) {
        MoveTo(0, 0);  // a lit link is as wide as its active font: come from afar each time
        MoveTo(p.x, p.y);
        Draw();
        EXPECT_EQ(FontOf(TextQuads().at(1)), p.hit ? "link_active" : "link") << p.x << ", " << p.y;
    }
    Click(left + 1, bottom + 2);
    EXPECT_EQ(log.received, Lines{word});
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Scales from a hostile file: widths scaled by 1e30 overflowed the int sums of the layout. A scale
// beyond 100 either way is reported at its attribute and the text keeps scale 1.
TEST_F(LayoutTest, AScaleBeyondTheBoundIsReportedAndTheTextKeepsItsSize) {
    const std::vector<Box> plain = Boxes(Text("", "<line>A</line><div><line>B</line></div>"));
    reports.Clear();
    const std::vector<Box> scaled =
        Boxes(Text(" fontScale=\"1e30\"", "<line>A</line><div heightScale=\"-1e9\"><line>B</line></div>"));
    EXPECT_EQ(scaled, plain);
    ASSERT_EQ(reports.Texts().size(), 2u);
    for (const std::string& text : reports.Texts())
        EXPECT_NE(text.find("-100 <= scale && scale <= 100"), std::string::npos) << text;
}

/*
 * Tests ElementReader, the typed reader over an XML element, on files, texts in memory and trees
 * built in code. For each faulty read it checks two outputs apart: the report heads caught by
 * CapturedReports, and a single locating line caught by CapturedLines. That line names the source,
 * the element path with a 1-based index where several like-named siblings were listed, and the
 * attribute or child at fault. Sound values must read with no report and no line, and missing
 * optional values give their defaults quietly. The last test checks that inside an
 * AssertionCatchScope the line is written before the report throws.
 */
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "support/CapturedLines.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

enum class Upload { Always, Manual, Refcount };

// The failure line lists allowed values in this table's order: "always, manual, refcount".
const EnumName<Upload> kUploads[] = {
    {"always", Upload::Always},
    {"manual", Upload::Manual},
    {"refcount", Upload::Refcount},
};

// "kind: expression" of each report, without the source place.
std::vector<std::string> Heads(const CapturedReports& reports) {
    std::vector<std::string> heads;
    // Each report is cut at its first blank line. A text with none stays whole, since substr up to
    // npos keeps everything.
    for (const std::string& text : reports.Texts()) heads.push_back(text.substr(0, text.find("\n\n")));
    return heads;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    // Only the first occurrence is replaced, and a text without what comes back unchanged.
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// A missing required attribute or child gives these two reports, in this order.
const std::vector<std::string> kMissing = {"Assertion failed: _object != NULL", "Assertion failed: _info != NULL"};

// A broken element, read from a file, and what its one faulty read reports and logs.
struct BrokenCase {
    const char* title;
    const char* xml;
    std::function<void(const ElementReader& root)> read;
    std::vector<std::string> reports;
    const char* line;  // {file} stands for the fixture's path
};

TEST(ElementReader, EachBrokenElementIsReportedAsBeforeAndLocatedOnce) {
    // Each case reads one faulty value and expects its reports and exactly one line. Bad values
    // give fallbacks. A coordinate of 2147483000 reads as 0, so the point is (0, 5). A width of
    // 2147483000 or a height of -3 reads as 0. NaN and -inf read as 0. In a float range, nan gives
    // the low end 0.5, 1e999 gives the high end 60, and -1e30 gives the nearer end 1. A colour
    // with two bad digits gives two reports but one line.
    const BrokenCase cases[] = {
        {"missing required attribute",
            "<ControlContainer><Button/><Button><position y=\"3\"/></Button></ControlContainer>",
            [](const ElementReader& root) { root.GetChildren("Button")[1].GetChild("position").GetInt("x"); }, kMissing,
            "In {file}, element ControlContainer/Button[2]/position, attribute \"x\" is missing"},
        {"bad integer", "<Resources><Fonts path=\"f\"><font name=\"a\" track=\"1O\"/></Fonts></Resources>",
            [](const ElementReader& root) { root.GetChild("Fonts").GetChild("font").GetInt("track"); },
            {"Error: '1O' is not an integer"}, "In {file}, element Resources/Fonts/font, attribute \"track\" = \"1O\""},
        {"bad float in an optional attribute", "<LudovaneControl><progress period=\"fast\"/></LudovaneControl>",
            [](const ElementReader& root) { root.GetChild("progress").GetFloatOrDef("period", 1.0f); },
            {"Error: 'fast' is not a number"},
            "In {file}, element LudovaneControl/progress, attribute \"period\" = \"fast\""},
        {"unknown enumeration value", "<Textures><texture/><texture upload=\"sometimes\"/></Textures>",
            [](const ElementReader& root) { root.GetChildren("texture")[1].GetEnum("upload", kUploads); },
            {"Assertion failed: false"},
            "In {file}, element Textures/texture[2], attribute \"upload\" = \"sometimes\"; allowed values: always, "
            "manual, refcount"},
        {"missing enumeration value", "<Textures><texture/></Textures>",
            [](const ElementReader& root) { root.GetChild("texture").GetEnum("upload", kUploads); }, kMissing,
            "In {file}, element Textures/texture, attribute \"upload\" is missing; allowed values: always, manual, "
            "refcount"},
        {"missing required child",
            "<SimpleTimeCounter><logMessages onCreate=\"a\" onDestroy=\"b\"/></SimpleTimeCounter>",
            [](const ElementReader& root) { root.GetChild("variable"); }, kMissing,
            "In {file}, element SimpleTimeCounter, child \"variable\" is missing"},
        {"missing required child with the check of its site", "<StartupProgressControl/>",
            [](const ElementReader& root) { root.GetChild("texture", "textures != NULL"); },
            {"Assertion failed: textures != NULL"},
            "In {file}, element StartupProgressControl, child \"texture\" is missing"},
        {"flag neither true nor false", "<a><b/><b><c upload=\"yes\"/></b></a>",
            [](const ElementReader& root) { root.GetChildren("b")[1].GetChild("c").GetBoolOrDef("upload", true); },
            {"Assertion failed: false"}, "In {file}, element a/b[2]/c, attribute \"upload\" = \"yes\""},
        {"coordinate far beyond any screen (sums of positions would overflow)",
            "<Control><position x=\"2147483000\" y=\"5\"/></Control>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetChild("position").GetPoint(), Point(0, 5)); },
            {"Assertion failed: -1000000 <= coordinate && coordinate <= 1000000"},
            "In {file}, element Control/position, attribute \"x\" = \"2147483000\""},
        {"size far beyond any screen (a position plus it would overflow)",
            "<Panel><rectangle width=\"2147483000\" height=\"5\"/></Panel>",
            [](const ElementReader& root) {
                // Only width is faulty. Height still reads 5, and the case expects one report and
                // one line, so the sound read on the same element adds neither.
                const ElementReader rectangle = root.GetChild("rectangle");
                EXPECT_EQ(rectangle.GetSize("width"), 0);
                EXPECT_EQ(rectangle.GetSize("height"), 5);
            },
            {"Assertion failed: 0 <= width && width <= 1000000"},
            "In {file}, element Panel/rectangle, attribute \"width\" = \"2147483000\""},
        {"negative size", "<Panel><mask height=\"-3\"/></Panel>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetChild("mask").GetSize("height"), 0); },
            {"Assertion failed: 0 <= height && height <= 1000000"},
            "In {file}, element Panel/mask, attribute \"height\" = \"-3\""},
        {"nan is no number: reported, and 0", "<Sprite><scale x=\"NaN\"/></Sprite>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetChild("scale").GetFloat("x"), 0.0f); },
            {"Error: 'NaN' is not a number"}, "In {file}, element Sprite/scale, attribute \"x\" = \"NaN\""},
        {"an infinity is no number either", "<a speed=\"-inf\"/>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetFloatOrDef("speed", 1.0f), 0.0f); },
            {"Error: '-inf' is not a number"}, "In {file}, element a, attribute \"speed\" = \"-inf\""},
        // In a range, reported once as no number and held where its value would lie.
        {"nan in a range reads as its low end", "<a share=\"nan\"/>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetFloatInRange("share", 0.5f, 1.0f), 0.5f); },
            {"Error: 'nan' is not a number"}, "In {file}, element a, attribute \"share\" = \"nan\""},
        {"a float beyond a float's range reads as the range's end", "<a time=\"1e999\"/>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetFloatInRange("time", 0.0f, 60.0f), 60.0f); },
            {"Error: '1e999' is not a number"}, "In {file}, element a, attribute \"time\" = \"1e999\""},
        {"a finite float outside its range reads as its nearest end", "<a time=\"-1e30\"/>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetFloatInRange("time", 1.0f, 60.0f), 1.0f); },
            {"Assertion failed: 1 <= time && time <= 60"}, "In {file}, element a, attribute \"time\" = \"-1e30\""},
        {"int outside a range without 0 reads as its nearest bound", "<a count=\"99\"/>",
            [](const ElementReader& root) { EXPECT_EQ(root.GetIntInRange("count", 1, 10), 1); },
            {"Assertion failed: 1 <= count && count <= 10"}, "In {file}, element a, attribute \"count\" = \"99\""},
        {"colour with a bad digit in each of two bytes: a report per digit, one line", "<a color=\"#G000Z0\"/>",
            [](const ElementReader& root) { root.GetColor("color"); },
            {"Assertion failed: false", "Assertion failed: false"},
            "In {file}, element a, attribute \"color\" = \"#G000Z0\""},
    };
    TempDir dir;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Every case writes the same file name, so the path put in for {file} is the same each
        // time.
        const std::string file = dir.Write("broken.xml", c.xml);
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
        // The captures are made after the document is read, so they hold only what the case's read
        // produces.
        CapturedReports reports;
        CapturedLines lines;
        c.read(ElementReader(document->GetRoot()));
        EXPECT_EQ(Heads(reports), c.reports);
        // Exactly one line is expected: a second line for the same fault would fail here.
        EXPECT_EQ(lines.Texts(), std::vector<std::string>{Replace(c.line, "{file}", file)});
    }
}

TEST(ElementReader, SoundElementsGiveTheirValuesWithoutAReport) {
    const std::string text =
        "<c name=\"n\" count=\" -12 \" scale=\"2.5\" exact=\"5.000000e+000/0x40A00000\" on=\"true\" "
        "tint=\"#10203040\" upload=\"manual\">"
        "<position x=\"4\" y=\"5\"/><item/><item/></c>";
    // The text is read from memory, not from a file.
    ObjectSmartPointer<XmlDocumentRead> read(new XmlDocumentRead(text.data(), text.data() + text.size()));
    CapturedReports reports;
    CapturedLines lines;
    const ElementReader c(read->GetRoot());
    EXPECT_EQ(c.GetString("name"), "n");
    // Spaces around the number, as in " -12 ", are accepted.
    EXPECT_EQ(c.GetInt("count"), -12);
    EXPECT_FLOAT_EQ(c.GetFloat("scale"), 2.5f);
    EXPECT_FLOAT_EQ(c.GetFloat("exact"), 5.0f);  // the form the program writes
    EXPECT_TRUE(c.GetBool("on"));
    // The fourth byte of #RRGGBBAA becomes Color's fourth argument.
    EXPECT_EQ(c.GetColor("tint"), Color(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(c.GetEnum("upload", kUploads), Upload::Manual);
    EXPECT_EQ(c.GetChild("position").GetPoint(), Point(4, 5));
    EXPECT_EQ(c.GetChildren("item").size(), 2u);
    // Missing optional attributes and children give the defaults quietly.
    EXPECT_EQ(c.GetIntOrDef("spaceSize", -1), -1);
    EXPECT_EQ(c.GetEnumOrDef("filter", kUploads, Upload::Refcount), Upload::Refcount);
    EXPECT_EQ(c.GetColorOrDef("shade", Color(1, 2, 3)), Color(1, 2, 3));
    EXPECT_FALSE(c.FindChild("logMessages"));
    // A reader of nothing reads nothing and reports nothing more.
    const ElementReader none = c.FindChild("variable");
    EXPECT_EQ(none.GetString("name"), "");
    EXPECT_EQ(none.GetInt("count"), 0);
    EXPECT_FALSE(none.GetChild("deeper"));
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_TRUE(lines.Texts().empty());
}

TEST(ElementReader, ElementsWithoutAFileSaySo) {
    CapturedReports reports;
    CapturedLines lines;
    ObjectSmartPointer<XmlElement> text(new XmlElement("text"));
    for (int i = 0; i < 2; ++i) text->AddChild(ObjectSmartPointer<XmlNode>(new XmlElement("string")));
    // A tree built in code has no file, and a text read from memory has none either. Each line
    // says which of the two it is, and each of the two missing reads writes one line.
    ElementReader(text).GetChildren("string")[1].GetString("text");
    const std::string xml = "<text><string/></text>";
    ObjectSmartPointer<XmlDocumentRead> memory(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
    ElementReader(memory->GetRoot()).GetChild("string").GetInt("height");
    EXPECT_EQ(lines.Texts(),
        (std::vector<std::string>{
            "In a tree made in code (no file), element text/string[2], attribute \"text\" is missing",
            "In a text read from memory (no file), element text/string, attribute \"height\" is missing"}));
}

TEST(ElementReader, InsideACatchScopeTheLineIsWrittenBeforeTheReportThrows) {
    TempDir dir;
    const std::string file = dir.Write("screen.xml", "<ControlContainer><position x=\"1\"/></ControlContainer>");
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
    CapturedReports reports;
    CapturedLines lines;
    bool caught = false;
    try {
        // Inside this scope a failed assertion throws AssertionFailedException instead of going
        // on.
        AssertionCatchScope scope;
        ElementReader(document->GetRoot()).GetChild("position").GetPoint();
    } catch (const AssertionFailedException&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    // Only the first of the two missing-value reports appears, because the throw ends the read.
    // The line is still there, so it was written before the throw.
    EXPECT_EQ(Heads(reports), std::vector<std::string>{"Assertion failed: _object != NULL"});
    EXPECT_EQ(lines.Texts(),
        std::vector<std::string>{"In " + file + ", element ControlContainer/position, attribute \"y\" is missing"});
}

}  // namespace

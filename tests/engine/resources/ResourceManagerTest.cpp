/*
 * Tests the global resourceManager on the recording drawing device, where gpu shows texture
 * uploads. Every file a test loads is written into the fixture's temporary folder. LoadXml wraps a
 * body in a Resources root, and Table builds a spreadsheet whose fourth column is German, the
 * fixture's locale. The tests cover text tables, the used-strings file, rectangle textures and
 * their groups, sections that report and go on, include recovery, textures, models, fonts, sounds,
 * file names outside the game folder, and exit-time teardown. SetUp installs the device, locale
 * and tree hooks, and TearDown destroys the manager and resets every global hook so the next test
 * starts empty.
 */
#include "support/RenderDeviceFixture.h"
#include "support/CapturedLines.h"

#include "engine/images/ImageFixtures.h"
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/files/DeveloperMode.h"
#include "engine/resources/Locale.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/textures/TextureLookup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "platform/audio/recording/RecordingAudio.h"
#include "platform/files/GameFolderPath.h"

#include <unistd.h>

#include <climits>

#include <fstream>
#include <functional>
#include <memory>

namespace {

// The resource manager on the recording drawing device, its files written into a temporary
// folder; the locale is "German" and no tree holds "[locale]", so a plain walk stands in for the
// template library's replacement.
class ResourceManagerTest : public RenderDeviceTest {
protected:
    // The device exists before any load, since textures take their handles from it. The no-op
    // replacer stands in for the template library's tree replacement.
    void SetUp() override {
        RenderDeviceTest::SetUp();
        Render::device.CreateDevice(nullptr, false);
        SetCurrentLocaleProvider([] { return std::string("German"); });
        Locale::SetTreeParameterReplacer(
            [](const ObjectWeakPointer<XmlElement>&, const std::string&, const std::string&) {});
    }
    // The manager is destroyed while the device still exists, then each global hook is reset, and
    // the device is released last.
    void TearDown() override {
        resourceManager.Destroy();
        Locale::SetTreeParameterReplacer(nullptr);
        SetCurrentLocaleProvider(nullptr);
        SetDeveloperModeProvider(nullptr);
        Render::device.Release();
        RenderDeviceTest::TearDown();
    }

    // Writes a patterned PNG of the given size into the folder and returns its path.
    std::string Picture(const std::string& name, int width, int height) {
        return dir.Write(name, fixtures::PatternPng(width, height));
    }
    void LoadXml(const std::string& body) {
        // Every call writes the same res.xml, so each load replaces the previous file.
        resourceManager.LoadResourceFile(dir.Write("res.xml", "<Resources>" + body + "</Resources>"));
    }
    // One spreadsheet row: (ss:Index or 0, text) per cell.
    static std::string Row(const std::vector<std::pair<int, std::string>>& cells) {
        std::string row = "<Row>";
        for (const auto& cell : cells) {
            // A number of 0 leaves the column to follow on from the last one; any other number
            // becomes ss:Index. For example, {{0,"hello"},{4,"Hallo"}} puts "Hallo" in column 4
            // and skips English.
            row += cell.first != 0 ? "<Cell ss:Index=\"" + std::to_string(cell.first) + "\">" : "<Cell>";
            row += "<Data ss:Type=\"String\">" + cell.second + "</Data></Cell>";
        }
        return row + "</Row>";
    }
    std::string Table(const std::string& name, const std::string& rows) {
        // The header row fixes the columns as ID, Attr, English and German, so with the locale
        // "German" the values come from column 4.
        return dir.Write(name, "<?xml version=\"1.0\"?>\n<Workbook><ss:Worksheet ss:Name=\"T\"><Table>" +
                                   Row({{0, "ID"}, {0, "Attr"}, {0, "English"}, {0, "German"}}) + rows +
                                   "</Table></ss:Worksheet></Workbook>");
    }
};

// Rows become Strings or Texts by their content. "hello" has neither a line break nor an Attr
// cell, while the other rows have one or both.
TEST_F(ResourceManagerTest, TextTablesReadTheLocaleColumnAsStringsOrTexts) {
    CapturedReports reports;
    // The English cell is missing in the first row; ss:Index keeps the German one in column 4.
    resourceManager.LoadTexts(
        Table("t.xml", Row({{0, "hello"}, {4, "Hallo"}}) + Row({{0, "two"}, {3, "One&#10;Two"}, {0, "Eins&#10;Zwei"}}) +
                           Row({{0, "styled"}, {0, "Font=arial;Scale=0.5"}, {4, "Fett"}}) +
                           Row({{0, "half"}, {0, "scale=0.5"}, {4, "Halb"}}) + Row({{0, ""}, {4, "ohne"}})));
    EXPECT_FALSE(reports.Contains("Assertion failed")) << (reports.Count() ? reports.Texts()[0] : "");
    EXPECT_EQ(resourceManager.GetString("hello"), "Hallo");
    // Only "hello" becomes a string. The row with an empty ID adds no string.
    EXPECT_EQ(resourceManager._strings.size(), 1u);

    const Text* two = resourceManager.GetText("two");
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->lines.size(), 2u);
    EXPECT_EQ(two->lines[0].text, "Eins");
    EXPECT_EQ(two->lines[1].text, "Zwei");
    // A line with no font keeps its height at -1.
    EXPECT_EQ(two->lines[0].height, -1);

    // The first name gets a small letter; the last one is taken as written and so not read.
    const Text* styled = resourceManager.GetText("styled");
    ASSERT_NE(styled, nullptr);
    ASSERT_EQ(styled->lines.size(), 1u);
    EXPECT_EQ(styled->lines[0].font, "arial");
    EXPECT_FLOAT_EQ(styled->lines[0].scale, 1.0f);

    // The lower-case "scale" name is read, unlike "Scale" in the previous row.
    const Text* half = resourceManager.GetText("half");
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(half->lines[0].scale, 0.5f);
}

// The second table repeats both ids. Each repeat is reported, after which the string takes the new
// value "zwei" while the Text keeps the first "a".
TEST_F(ResourceManagerTest, TextTableErrorsAndRepeatedLoads) {
    const std::string first = Table("a.xml", Row({{0, "s"}, {4, "eins"}}) + Row({{0, "t"}, {4, "a&#10;b"}}));
    const std::string second = Table("b.xml", Row({{0, "s"}, {4, "zwei"}}) + Row({{0, "t"}, {4, "c&#10;d"}}));
    resourceManager.LoadTexts(first);
    {
        CapturedReports reports;
        resourceManager.LoadTexts(second);
        EXPECT_TRUE(reports.Contains("String or Text resource 's' already loaded"));
        EXPECT_TRUE(reports.Contains("String or Text resource 't' already loaded"));
    }
    EXPECT_EQ(resourceManager.GetString("s"), "zwei");
    EXPECT_EQ(resourceManager.GetText("t")->lines[0].text, "a");

    CapturedReports reports;
    int flag = 0;
    // Passing a flag makes a miss silent and sets the flag to -1; without the flag the miss is
    // reported.
    EXPECT_EQ(resourceManager.GetString("missing", &flag), "");
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(resourceManager.GetString("missing"), "");
    EXPECT_TRUE(reports.Contains("String resource 'missing' not found"));

    // A locale that matches no column header is reported by name.
    SetCurrentLocaleProvider([] { return std::string("Klingon"); });
    reports.Clear();
    resourceManager.LoadTexts(Table("c.xml", Row({{0, "k"}, {4, "x"}})));
    EXPECT_TRUE(reports.Contains("Unknown language Klingon"));
    reports.Clear();
    // Unclosed XML is only expected to produce some report.
    resourceManager.LoadTexts(dir.Write("broken.xml", "<Workbook><Table>"));
    EXPECT_GT(reports.Count(), 0u);
    resourceManager.LoadTexts(dir.Write("nosheet.xml", "<Workbook/>"));
    EXPECT_TRUE(reports.Contains("worksheet != NULL"));
}

// Cell numbers come from the file: counting on after the largest index must not overflow, and an
// index that is no positive number is reported, the cell taking the next number.
TEST_F(ResourceManagerTest, CellIndexesFromTheFileAreCheckedAndCountedSafely) {
    // The first row puts "x" at column 2147483647, so "past" would follow at one past the int
    // range. That step must stay silent and reach no real column, and ss:Index 4 then gives
    // "late". In the second row, -3 is reported and "minus" takes column 4, the next after columns
    // 2 and 3.
    CapturedReports reports;
    resourceManager.LoadTexts(Table("t.xml", Row({{0, "far"}, {2147483647, "x"}, {0, "past"}, {4, "late"}}) +
                                                 Row({{0, "odd"}, {0, ""}, {0, ""}, {-3, "minus"}})));
    ASSERT_EQ(reports.Count(), 1u) << reports.Texts()[0];
    EXPECT_TRUE(reports.Contains("Bad cell index -3 in " + dir.File("t.xml")));
    EXPECT_EQ(resourceManager.GetString("far"), "late");
    EXPECT_EQ(resourceManager.GetString("odd"), "minus");
}

TEST_F(ResourceManagerTest, UsedStringsAreRecordedOnlyInDeveloperModeAndGrowAcrossRuns) {
    char previous[4096];
    // UsedStrings.xml is written into the working directory, so the test moves into the temporary
    // folder and returns at the end.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    const std::string table = Table("t.xml", Row({{0, "b"}, {4, "B"}}) + Row({{0, "a"}, {4, "A"}}));

    resourceManager.LoadTexts(table);
    resourceManager.GetString("a");
    resourceManager.Destroy();
    // Outside developer mode, Destroy writes no file.
    EXPECT_FALSE(std::ifstream(dir.File("UsedStrings.xml")).good());

    SetDeveloperModeProvider([] { return true; });
    resourceManager.LoadTexts(table);
    resourceManager.GetString("b");
    resourceManager.GetString("a");
    resourceManager.Destroy();
    const std::string written = dir.Read("UsedStrings.xml");
    EXPECT_NE(written.find("<strings>"), std::string::npos);
    // Ids are written in sorted order: "a" comes before "b" although "b" was requested first.
    EXPECT_LT(written.find("id=\"a\""), written.find("id=\"b\""));

    resourceManager.LoadTexts(table);
    int flag = 0;
    // A miss looked up with a flag is recorded as well.
    resourceManager.GetString("zzz", &flag);
    resourceManager.Destroy();
    const std::string grown = dir.Read("UsedStrings.xml");
    // The third run keeps the earlier ids and adds "zzz", so the file grows across runs.
    EXPECT_NE(grown.find("id=\"a\""), std::string::npos);
    EXPECT_NE(grown.find("id=\"zzz\""), std::string::npos);
    ASSERT_EQ(chdir(previous), 0);
}

TEST_F(ResourceManagerTest, RectangleTextureRecordsDecodeOnceAndReloadAfterRelease) {
    const std::string logo = Picture("logo.png", 16, 8);
    const std::string button = Picture("button.png", 8, 8);
    LoadXml("<Textures2D><texture2D id='logo' path='" + logo +
            "'/>"
            "<texture2D id='button' path='" +
            button + "' upload='false' group='Menu'/></Textures2D>");
    RectangleTexture* logoTexture = resourceManager.GetResource("logo");
    ASSERT_NE(logoTexture, nullptr);
    // A record without upload='false' is uploaded at load, so its handle is set already.
    const auto firstHandle = logoTexture->_tex;
    EXPECT_NE(firstHandle, 0u);
    resourceManager.UploadTexture("logo");
    EXPECT_EQ(logoTexture->_tex, firstHandle);
    // Uploading an uploaded record keeps its handle and does not write the pixels again.
    EXPECT_EQ(gpu->Texture(firstHandle)->updates, 1);

    RectangleTexture* buttonTexture = resourceManager.GetResource("button");
    // With upload='false' the handle stays 0 until the group is uploaded.
    EXPECT_EQ(buttonTexture->_tex, 0u);
    {
        // A group of records alone is no texture group: nothing to report.
        CapturedReports reports;
        resourceManager.UploadResourceGroup("Menu");
        EXPECT_EQ(reports.Count(), 0u);
    }
    ASSERT_NE(buttonTexture->_tex, 0u);
    // A second group upload leaves the uploaded texture alone: its update count stays 1.
    resourceManager.UploadResourceGroup("Menu");
    EXPECT_EQ(gpu->Texture(buttonTexture->_tex)->updates, 1);
    // Release clears the handle and the loaded flag, and the next group upload reloads the texture
    // from its file.
    resourceManager.ReleaseResourceGroup("Menu");
    EXPECT_EQ(buttonTexture->_tex, 0u);
    EXPECT_FALSE(resourceManager._textures2D.Find("button")->loaded);
    resourceManager.UploadResourceGroup("Menu");
    EXPECT_NE(buttonTexture->_tex, 0u);
    EXPECT_TRUE(resourceManager._textures2D.Find("button")->loaded);

    // '#id' is the record's own texture; a path is a new texture each time, owned by the caller.
    EXPECT_EQ(resourceManager.CreateRectangleTexture("#logo"), logoTexture);
    // A path gives a new uploaded texture each time; the caller releases its device texture before
    // unique_ptr deletes the object.
    std::unique_ptr<RectangleTexture> a(CreateRectangleTexture(logo));
    std::unique_ptr<RectangleTexture> b(CreateRectangleTexture(logo));
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->_tex, 0u);
    EXPECT_EQ(a->GetRectangle().width, 16);
    Render::device.ReleaseTexture(*a);
    Render::device.ReleaseTexture(*b);

    CapturedReports reports;
    // An unknown "#" id returns null and reports the name.
    EXPECT_EQ(resourceManager.CreateRectangleTexture("#nothing"), nullptr);
    EXPECT_TRUE(reports.Contains("Resource 'nothing' not found"));
}

// Each case loads a faulty section followed by a good one. The good section's record must exist
// afterwards, so loading goes on after the report, and Destroy between cases keeps "after" from
// repeating. A section attribute that an element also sets, a repeated id, an empty font path, a
// Music child not named "track", and animation sections without their hooks each fail a check of
// their own.
TEST_F(ResourceManagerTest, SectionsReportWrongContentAndGoOn) {
    const std::string pic = Picture("p.png", 4, 4);
    struct Case {
        std::string body;
        std::string report;
    } cases[] = {
        {"<Unknown/>", ": false\n"},
        {"<Sounds><music id='m' path='x.ogg' mix='1'/></Sounds>", ": false\n"},
        {"<Textures upload='manual' storage='disk-preload'><texture id='t' path='" + pic +
                "' upload='always'/></Textures>",
            "!textureXml->HasAttribute(attributeName)"},
        {"<Textures2D><texture2D id='d' path='" + pic + "'/><texture2D id='d' path='" + pic + "'/></Textures2D>",
            "_resource.find(resource.first) == _resource.end()"},
        {"<Fonts path=''/>", "path.length() > 0"},
        {"<Music><song id='s' path='s.ogg'/></Music>", "track->GetName() == \"track\""},
        {"<Animations><SubsetAnimation id='a' base='b' start='0' count='1'/></Animations>",
            "animationHooks.createAnimation != NULL"},
        {"<FrameAnimations><animation id='f' path='f.png'/></FrameAnimations>",
            "animationHooks.createFromFiles != NULL"},
        {"<OldAnimations><animation id='s' texture='#t'/></OldAnimations>", "animationHooks.createFromStrip != NULL"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        LoadXml(c.body + "<Textures2D><texture2D id='after' path='" + pic + "' upload='false'/></Textures2D>");
        EXPECT_TRUE(reports.Contains(c.report)) << c.body;
        EXPECT_NE(resourceManager._textures2D.Find("after"), nullptr) << c.body;
        resourceManager.Destroy();
    }

    // An alias declared before its texture is an empty entry, made without a word; looking it up
    // is what reports.
    CapturedReports reports;
    // An alias whose target is not yet known makes an empty entry and reports nothing until it is
    // looked up.
    LoadXml("<Textures><texture id='early' aliasOf='later'/></Textures>");
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts()[0];
    EXPECT_EQ(resourceManager._textureResources.count("early"), 1u);
    EXPECT_TRUE(resourceManager.GetTextureResource("early") == NULL);
    EXPECT_TRUE(reports.Contains("Texture 'early' not found"));
    // Each kind of lookup names its own kind in the report.
    EXPECT_TRUE(resourceManager.GetAnimation("none") == NULL);
    EXPECT_TRUE(reports.Contains("Animation 'none' not found"));
    EXPECT_TRUE(resourceManager.GetModel("none") == NULL);
    EXPECT_TRUE(reports.Contains("Model 'none' not found"));
}

// Inside a catch scope a failed check leaves the load by an exception. The file must come off
// the chain of files being loaded all the same, or every later load of it (and of every file
// that includes it) is refused as a cycle.
TEST_F(ResourceManagerTest, AFileLeftByAFailedCheckCanBeLoadedAgain) {
    const std::string pic = Picture("p.png", 4, 4);
    const std::string outer =
        dir.Write("outer.xml", "<Resources><Include file='" + dir.File("inner.xml") + "'/></Resources>");
    dir.Write("inner.xml", "<Resources><Unknown/><Textures2D><texture2D id='after' path='" + pic +
                               "' upload='false'/></Textures2D></Resources>");
    CapturedReports reports;
    try {
        // Inside the scope a failed check throws instead of only reporting. The "Unknown" section
        // in inner.xml therefore leaves both nested loads.
        AssertionCatchScope scope;
        resourceManager.LoadResourceFile(outer);
        ADD_FAILURE() << "the failed check did not leave the load";
    } catch (const AssertionFailedException&) {
    }
    reports.Clear();
    // Outside the scope the same check only reports. Loading outer.xml again must not be taken as
    // a cycle, and inner's texture record must load.
    resourceManager.LoadResourceFile(outer);
    EXPECT_FALSE(reports.Contains("includes itself")) << reports.Texts()[0];
    EXPECT_NE(resourceManager._textures2D.Find("after"), nullptr);
}

TEST_F(ResourceManagerTest, TexturesCopySectionAttributesAndShareAliases) {
    const std::string pic = Picture("p.png", 4, 4);
    int steps = 0;
    // The hook's lambda captures nothing and reaches steps through this static pointer.
    static int* counter;
    counter = &steps;
    ResourceManager::SetLoadScreenStep([] { ++*counter; });
    CapturedReports reports;
    LoadXml("<Textures upload='manual' groups='G' storage='disk-preload'><texture id='t' path='" + pic +
            "'/>"
            "<texture id='u' aliasOf='t'/></Textures>");
    ResourceManager::SetLoadScreenStep(nullptr);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    // This section of one texture and one alias counts two load-screen steps.
    EXPECT_EQ(steps, 2);
    ObjectSmartPointer<Texture> t = resourceManager.GetTexture("t");
    ASSERT_TRUE(t != NULL);
    EXPECT_EQ(t->GetRectangle().width, 4);
    // The section's upload mode reached the element: only the group uploads it.
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
    Texture::UploadGroup("G");
    EXPECT_EQ(gpu->LiveTextureCount(), 1u);
    Texture::ReleaseGroup("G");
    ObjectSmartPointer<Texture> u = resourceManager.GetTexture("u");
    // The alias is the very same texture object as its target.
    EXPECT_EQ(XmlRaw(u), XmlRaw(t));
}

// A part of another texture and a frame around one name no picture file of their own: they
// load without a word about a missing path.
TEST_F(ResourceManagerTest, TexturesWithoutTheirOwnFileNeedNoPath) {
    const std::string pic = Picture("p.png", 8, 8);
    // The partial texture finds its base "sheet" through this lookup, so the lookup is installed
    // for the load and removed right after it.
    SetTextureLookup([](const std::string& id) { return resourceManager.GetTextureResource(id); });
    CapturedReports reports;
    LoadXml("<Textures><texture id='sheet' path='" + pic +
            "' upload='refcount' storage='disk-preload'/>"
            "<texture id='part' kind='partial' base='sheet' x='4' y='0' width='4' height='2'/>"
            "<texture id='framed' kind='extension' x='1' y='1' wholeWidth='10' wholeHeight='10' innerWidth='8' "
            "innerHeight='8'><texture path='" +
            pic +
            "' upload='refcount' storage='disk-preload'/></texture>"
            "</Textures>");
    SetTextureLookup(nullptr);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    ObjectSmartPointer<Texture> part = resourceManager.GetTexture("part");
    ASSERT_TRUE(part != NULL);
    // The partial texture's size comes from its own width, and the framed one's from wholeWidth.
    EXPECT_EQ(part->GetRectangle().width, 4);
    ObjectSmartPointer<Texture> framed = resourceManager.GetTexture("framed");
    ASSERT_TRUE(framed != NULL);
    EXPECT_EQ(framed->GetRectangle().width, 10);
}

TEST_F(ResourceManagerTest, ModelsTakeTheSectionAttributesAndReportRepeatedIds) {
    // A one-triangle mesh: three vertices and one face.
    const std::string model =
        dir.Write("m.ase", "*GEOMOBJECT {\n\t*MESH {\n\t\t*MESH_NUMVERTEX 3\n\t\t*MESH_VERTEX_LIST {\n"
                           "\t\t\t*MESH_VERTEX 0\t0.0\t0.0\t0.0\n\t\t\t*MESH_VERTEX 1\t1.0\t0.0\t0.0\n"
                           "\t\t\t*MESH_VERTEX 2\t0.0\t1.0\t0.0\n\t\t}\n\t\t*MESH_FACE_LIST {\n"
                           "\t\t\t*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0\n\t\t}\n\t}\n}\n");
    int steps = 0;
    static int* counter;
    counter = &steps;
    ResourceManager::SetLoadScreenStep([] { ++*counter; });
    CapturedReports reports;
    LoadXml("<Models path='" + model +
            "'><model id='m'/><model id='m'/></Models>"
            "<Models path='" +
            model + "'><model id='n' path='" + model + "'/></Models>");
    ResourceManager::SetLoadScreenStep(nullptr);
    // One step per model element, including the repeated "m".
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(reports.Contains("Model 'm' already loaded"));
    // "n" sets a path while its section already sets one, which fails a check; "n" is still
    // created.
    EXPECT_TRUE(reports.Contains("!meshXml->HasAttribute(attributeName)"));
    ASSERT_TRUE(resourceManager.GetModel("m") != NULL);
    // The mesh read from the file has one face.
    EXPECT_EQ(resourceManager.GetModel("m")->_faces.size(), 1u);
    EXPECT_TRUE(resourceManager.GetModel("n") != NULL);
}

// A font of two glyphs, 14 pixels high: the picture and the metrics the font loader reads.
const char* kFontMetrics = "ascent = 10\ndescent = 4\nheight = 14\nxOffset = 0\nyOffset = 0\nnumChars = 2\n"
                           "char = 65; A = 1; B = 8; C = 1; x = 10; y = 20; \n"
                           "char = 66; A = 1; B = 8; C = 1; x = 30; y = 20; \n";

TEST_F(ResourceManagerTest, FontSectionsFindTheirFolderAndTextsMeasureWithTheirFonts) {
    // One folder name contains a space, and the second section's path ends in a backslash.
    for (const std::string name : {"fonts/plain", "other fonts/bold"}) {
        Picture(name + ".png", 64, 32);
        dir.Write(name + ".txt", kFontMetrics);
    }
    int steps = 0;
    static int* counter;
    counter = &steps;
    ResourceManager::SetLoadScreenStep([] { ++*counter; });
    CapturedReports reports;
    // Folders with and without a final separator.
    LoadXml("<Fonts path='" + dir.File("fonts") +
            "'><font name='plain' track='1' spaceSize='5'/>"
            "<font name='caption' aliasOf='plain'/></Fonts>"
            "<Fonts path='" +
            dir.File("other fonts") + "\\'><font name='bold' track='0'/></Fonts>");
    ResourceManager::SetLoadScreenStep(nullptr);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    EXPECT_EQ(steps, 2);  // the alias is no step
    // The alias is registered as a font of its own name.
    for (const char* name : {"plain", "caption", "bold"}) EXPECT_TRUE(Render::device.DoesFontExist(name)) << name;

    // Line height = font height x line factor x text factor; width = widest line x scale.
    resourceManager.LoadTexts(
        Table("t.xml", Row({{0, "title"}, {0, "font=plain height=1.5;scale=2"}, {4, "AB&#10;A"}})));
    const Text* title = resourceManager.GetText("title");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->lines.size(), 2u);
    // The font's height of 14 times the line factor of 1.5 gives 21.
    EXPECT_EQ(title->lines[0].height, 21);
    // Two lines of 21, each times the scale of 2, give 84.
    EXPECT_EQ(title->height, 84);
    const int widest = Render::device.GetFontStringWidth("AB", "plain");
    EXPECT_GT(widest, Render::device.GetFontStringWidth("A", "plain"));
    // The width is the widest line, "AB", times the scale of 2.
    EXPECT_EQ(title->width, 2 * widest);

    ObjectSmartPointer<XmlElement> textXml(new XmlElement("text"));
    textXml->SetAttribute("height", "2");
    ObjectSmartPointer<XmlElement> line(new XmlElement("string"));
    line->SetAttribute("font", "bold");
    line->SetAttribute("color", "10 20 30");
    line->SetAttribute("text", "B");
    textXml->AddChild(line);
    // Built straight from an element: the element's height factor of 2 times the 14-pixel font
    // gives a line height of 28, and the color comes from three numbers.
    const Text doubled(*XmlRaw(textXml));
    ASSERT_EQ(doubled.lines.size(), 1u);
    EXPECT_EQ(doubled.lines[0].height, 28);
    EXPECT_EQ(doubled.lines[0].color, Color(10, 20, 30));
    EXPECT_EQ(doubled.lines[0].workText, "B");

    // Sizes beyond the int range (a spoilt table) are held at its ends instead of wrapping.
    const struct {
        // Attribute texts and the line height, width and total height expected from them.
        const char *height, *scale;
        int lineHeight, width, total;
    } extremes[] = {
        {"1e30", "1", INT_MAX, widest, INT_MAX},
        {"1", "1e30", 14, INT_MAX, INT_MAX},
        {"1", "-1e30", 14, -1, INT_MIN},
    };
    // A height factor of 1e30 holds the line height and total at INT_MAX. A scale of 1e30 holds
    // the width at INT_MAX, and -1e30 holds the total at INT_MIN.
    for (const auto& c : extremes) {
        SCOPED_TRACE(std::string(c.height) + " " + c.scale);
        ObjectSmartPointer<XmlElement> extremeXml(new XmlElement("text"));
        ObjectSmartPointer<XmlElement> extremeLine(new XmlElement("string"));
        extremeLine->SetAttribute("font", "plain");
        extremeLine->SetAttribute("height", c.height);
        extremeLine->SetAttribute("scale", c.scale);
        extremeLine->SetAttribute("text", "AB");
        extremeXml->AddChild(extremeLine);
        const Text extreme(*XmlRaw(extremeXml));
        EXPECT_EQ(extreme.lines[0].height, c.lineHeight);
        EXPECT_EQ(extreme.width, c.width);
        EXPECT_EQ(extreme.height, c.total);
    }
}

// Each glyph adds the track, each space its size, to the pen: near the int range a short line
// would overflow it. They are refused at their attribute and the font measures as with 0 (the
// space then a quarter of the height).
TEST_F(ResourceManagerTest, FontSpacingsNearTheIntRangeAreRefusedAtTheirAttribute) {
    // Fonts stay registered for the whole program: these names are the test's own.
    Picture("fonts/unspaced.png", 64, 32);
    dir.Write("fonts/unspaced.txt", kFontMetrics);
    LoadXml("<Fonts path='" + dir.File("fonts") + "'><font name='unspaced' track='0'/></Fonts>");
    // The reference width for "A A A", measured with track 0 and the default space.
    const int normal = Render::device.GetFontStringWidth("A A A", "unspaced");
    const struct {
        const char* attributes;
        const char* attribute;
    } cases[] = {
        {"track='2147483000'", "track"},
        {"track='-2147483000'", "track"},
        {"track='0' spaceSize='2147483000'", "spaceSize"},
    };
    for (const auto& c : cases) {
        CapturedReports reports;
        CapturedLines lines;
        // Each case gets a new font name from its index, since registered fonts cannot be
        // replaced.
        const std::string name = std::string("spaced") + std::to_string(&c - cases);
        Picture("fonts/" + name + ".png", 64, 32);
        dir.Write("fonts/" + name + ".txt", kFontMetrics);
        LoadXml("<Fonts path='" + dir.File("fonts") + "'><font name='" + name + "' " + c.attributes + "/></Fonts>");
        // One report, and one captured line naming the section, element and attribute.
        EXPECT_EQ(reports.Count(), 1u) << c.attributes;
        ASSERT_EQ(lines.Texts().size(), 1u) << c.attributes;
        EXPECT_NE(
            lines.Texts().front().find("Fonts/font, attribute \"" + std::string(c.attribute) + "\""), std::string::npos)
            << lines.Texts().front();
        // The refused value leaves the font measuring as the reference font does.
        EXPECT_EQ(Render::device.GetFontStringWidth("A A A", name), normal) << c.attributes;
    }
}

TEST_F(ResourceManagerTest, SoundsAndMusicReachTheSoundSystem) {
    // Logs each call the sound system makes, so loads can be counted.
    platform::RecordingAudio audio;
    Sound::soundSystem.SetAudio(&audio);
    Sound::soundSystem.Init();
    CapturedReports reports;
    LoadXml("<Sounds><sample id='click' path='click.wav' mix='3'/>"
            "<sampleEx id='splash' path='splash.wav' mix='1' volume='50' pan='-20' panFactor='0.5'/>"
            "<sample id='tap' aliasOf='click'/></Sounds>"
            "<Music><track id='theme' path='theme.ogg'/><track id='reef' path='reef.ogg' tag='Tank'/></Music>");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    // The alias "tap" adds no second load, and as checked below it shares the "click" handle.
    EXPECT_EQ(audio.CountCalls("LoadSample click.wav 3"), 1);
    struct Case {
        const char* id;
        int volume, pan;
        float panFactor;
    } cases[] = {{"click", -1, -101, 1.0f}, {"splash", 50, -20, 0.5f}, {"tap", -1, -101, 1.0f}};
    for (const Case& c : cases) {
        const Sound::SoundSample* sample = Sound::soundSystem.FindSample(c.id);
        ASSERT_NE(sample, nullptr) << c.id;
        EXPECT_EQ(sample->volume, c.volume) << c.id;
        EXPECT_EQ(sample->pan, c.pan) << c.id;
        EXPECT_FLOAT_EQ(sample->panFactor, c.panFactor) << c.id;
    }
    EXPECT_EQ(Sound::soundSystem.FindSample("tap")->handle, Sound::soundSystem.FindSample("click")->handle);
    ASSERT_NE(Sound::soundSystem.FindTrack("theme"), nullptr);
    // A track without a tag goes into "Common".
    EXPECT_EQ(Sound::soundSystem.FindTrack("theme")->tag, "Common");
    ASSERT_NE(Sound::soundSystem.FindTrack("reef"), nullptr);
    EXPECT_EQ(Sound::soundSystem.FindTrack("reef")->tag, "Tank");
    // The samples are freed while the recording audio is still attached.
    Sound::soundSystem.Free();
    Sound::soundSystem.SetAudio(nullptr);
}

// A resource file may come from a download: every file or folder it names must be the game's
// own. One outside is reported at its attribute, and nothing is read from it: no record, sample,
// track, font or included file.
TEST_F(ResourceManagerTest, FilesNamedOutsideTheGameFolderAreRefusedAtTheirAttribute) {
    platform::RecordingAudio audio;
    Sound::soundSystem.SetAudio(&audio);
    Sound::soundSystem.Init();
    TempDir elsewhere;
    // The cases below expect every file in this folder to be refused.
    platform::RemoveGameFolder(elsewhere.Path());
    const std::string picture = elsewhere.Write("p.png", fixtures::PatternPng(4, 4));
    const std::string inner =
        elsewhere.Write("inner.xml", "<Resources><Textures2D><texture2D id='inner' path='" + Picture("in.png", 4, 4) +
                                         "'/></Textures2D></Resources>");
    elsewhere.Write("fonts/arial.png", fixtures::PatternPng(4, 4));
    const struct Case {
        std::string body;
        std::string named;
        std::function<bool()> loaded;
    } cases[] = {
        {"<Textures2D><texture2D id='far' path='../p.png'/></Textures2D>", "../p.png",
            [] { return resourceManager._textures2D.Find("far") != nullptr; }},
        {"<Textures2D><texture2D id='abs' path='" + picture + "'/></Textures2D>", picture,
            [] { return resourceManager._textures2D.Find("abs") != nullptr; }},
        {"<Include file='" + inner + "'/>", inner, [] { return resourceManager._textures2D.Find("inner") != nullptr; }},
        {"<Sounds><sample id='s' path='..\\s.wav' mix='1'/></Sounds>", "..\\s.wav",
            [] { return Sound::soundSystem.FindSample("s") != nullptr; }},
        {"<Music><track id='m' path='/m.ogg'/></Music>", "/m.ogg",
            [] { return Sound::soundSystem.FindTrack("m") != nullptr; }},
        {"<Fonts path='" + elsewhere.File("fonts") + "'><font name='far' track='0'/></Fonts>", elsewhere.File("fonts"),
            [] { return Render::device.DoesFontExist("far"); }},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        CapturedLines lines;
        LoadXml(c.body);
        std::string seen;
        for (const std::string& text : reports.Texts()) seen += text + "\n";
        EXPECT_EQ(reports.Count(), 1u) << c.body << "\n" << seen;
        // The report names the refused file as written.
        EXPECT_TRUE(reports.Contains("The file \"" + c.named + "\" ")) << c.body;
        ASSERT_EQ(lines.Texts().size(), 1u) << c.body;
        // The captured line shows the attribute with the refused value.
        EXPECT_NE(lines.Texts().front().find(" = \"" + c.named + "\""), std::string::npos) << lines.Texts().front();
        EXPECT_FALSE(c.loaded()) << c.body;  // a lookup of what is missing is reported: last
    }
    // No refused sample reached the audio backend.
    EXPECT_EQ(audio.CountCalls("LoadSample"), 0);
    Sound::soundSystem.Free();
    Sound::soundSystem.SetAudio(nullptr);
}

}  // namespace

// The manager is a global: textures it still holds at exit leave their groups while the
// program's statics are torn down, in whatever order the linker chose.
TEST_F(ResourceManagerTest, TexturesStillHeldAtExitLeaveTheirGroupsSafely) {
    const std::string pic = Picture("p.png", 4, 4);
    // The body runs in a child process. The texture stays held by the global manager until
    // std::exit runs the static destructors, and the test passes only if the child exits with code
    // 0.
    EXPECT_EXIT(
        {
            LoadXml("<Textures upload='manual' groups='G'><texture id='t' path='" + pic + "'/></Textures>");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

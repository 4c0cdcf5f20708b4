// Template lookups: registered templates first, then texts and strings of the resource manager
// turned into "div" elements; shared elements are made once, copies every time.
#include "gui/support/ElementText.h"
#include "gui/support/GuiTest.h"

#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Text.h"
#include "gui/templates/TemplateLib.h"

namespace {

class TemplateLookupTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // 16 pixels high; the render device keeps its fonts from one test to the next.
        if (!Render::device.DoesFontExist("block")) AddFont("block");
    }

    // A text resource whose lines have the given texts; the first line in the font and height
    // given (an empty font: none).
    void AddText(const std::string& id, const std::vector<std::string>& lines, const std::string& font, int height) {
        Text text;
        for (const std::string& line : lines) {
            Text::Line record;
            record.text = line;
            if (text.lines.empty()) {
                record.font = font;
                record.height = height;
            }
            text.lines.push_back(record);
        }
        resourceManager._texts[id] = text;
    }
};

}  // namespace

TEST_F(TemplateLookupTest, TextsBecomeDivElementsMadeOnceAndCopiedAnew) {
    AddText("Greeting", {"Hello", "there", "fish"}, "block", 24);
    const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate("Greeting");
    EXPECT_EQ(ElementText(shared), "div(fontName=block,heightScale=1.5)[line['Hello'],line['there'],line['fish']]");
    EXPECT_EQ(TemplateLib::GetTemplate("Greeting").operator->(), shared.operator->());

    const ObjectSmartPointer<XmlElement> first = TemplateLib::CopyTemplate("Greeting", true);
    const ObjectSmartPointer<XmlElement> second = TemplateLib::CopyTemplate("Greeting", true);
    EXPECT_NE(first.operator->(), second.operator->());
    EXPECT_NE(first.operator->(), shared.operator->());
    EXPECT_EQ(ElementText(first), ElementText(shared));
    EXPECT_EQ(ElementText(second), ElementText(shared));

    // A first line without a font names none and scales nothing.
    AddText("Plain", {"one"}, "", -1);
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("Plain")), "div[line['one']]");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TemplateLookupTest, ATemplateBeatsATextWhichBeatsAString) {
    AddText("Sign", {"text"}, "", -1);
    resourceManager._strings["Sign"] = "string";
    resourceManager._strings["Name"] = "Nemo";
    TemplateLib::AddTemplate("Sign", Element("Probe"));
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("Sign")), "Probe");
    EXPECT_EQ(ElementText(TemplateLib::CopyTemplate("Sign", true)), "Probe");
    TemplateLib::RemoveTemplate("Sign");
    EXPECT_EQ(ElementText(TemplateLib::CopyTemplate("Sign", true)), "div[line['text']]");
    EXPECT_EQ(ElementText(TemplateLib::GetTemplate("Name")), "div[line['Nemo']]");
    EXPECT_EQ(ElementText(TemplateLib::CopyTemplate("Name", false)), "div[line['Nemo']]");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TemplateLookupTest, ANameThatIsNothing) {
    // A copy that may be missing is quietly nothing.
    EXPECT_TRUE(TemplateLib::CopyTemplate("Nothing", false) == NULL);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    const ObjectSmartPointer<XmlElement> copy = TemplateLib::CopyTemplate("Nothing", true);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Error: Template Nothing not found"}));
    ASSERT_TRUE(copy != NULL);
    EXPECT_EQ(copy->GetName(), "div");
    EXPECT_TRUE(copy->GetFirstChildElement("line") != NULL);

    reports.Clear();
    const ObjectWeakPointer<XmlElement> shared = TemplateLib::GetTemplate("Nothing");
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Error: String resource 'Nothing' not found"}));
    ASSERT_TRUE(shared != NULL);
    EXPECT_EQ(shared->GetName(), "div");
    // Made once: the second lookup finds it and reports nothing more.
    EXPECT_EQ(TemplateLib::GetTemplate("Nothing").operator->(), shared.operator->());
    EXPECT_EQ(reports.Count(), 1u);
}

/*
 * Exercises the template library's string and tree helpers: replacing bracketed runs in a string,
 * telling text parameters from element parameters, filling one parameter through a whole tree,
 * registering and removing templates, and loading a templates file. Each test captures the
 * library's reports with CapturedReports and checks their count or their texts next to the changed
 * data. Registered templates and the load-screen step callback are shared library state, so every
 * test that adds a template removes it again and the callback is reset to null at the end.
 */
#include "gui/support/GuiProbe.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlText.h"
#include "gui/templates/TemplateLib.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs the test inside a temporary folder, since the unread-content check writes its dump into
// the working folder.
class InFolder {
public:
    // Members are built in declaration order, so dir exists before the body changes into it;
    // getcwd with a null buffer returns a malloc'd string, which the destructor frees.
    InFolder() : _previous(getcwd(nullptr, 0)) { EXPECT_EQ(chdir(dir.Path().c_str()), 0); }
    // The body runs before the members are destroyed, so the process leaves the temporary folder
    // before TempDir removes it.
    ~InFolder() {
        EXPECT_EQ(chdir(_previous), 0);
        free(_previous);
    }
    TempDir dir;

private:
    char* _previous;
};

// Returns the element it was given, so calls can nest inside Element(...) child lists.
ObjectSmartPointer<XmlElement> WithAttribute(
    ObjectSmartPointer<XmlElement> element, const std::string& name, const std::string& value) {
    element->SetAttribute(name, value);
    return element;
}

std::string FirstText(const ObjectSmartPointer<XmlElement>& element) {
    XmlText* text = dynamic_cast<XmlText*>(element->GetFirstChildLinked());
    return text ? text->GetValue() : "<none>";
}

}  // namespace

// Example: "[n][n]-[m]" with "[n]" -> "7" gives "77-[m]" and sets changed; "[[a]" matches nothing,
// because a run starts at the last '[' before its ']'.
TEST(TemplateLib, ReplaceInStringRuns) {
    struct Case {
        const char* text;
        const char* what;
        const char* value;
        const char* result;
        bool changed;
        size_t reports;
    };
    const Case cases[] = {
        {"a[x]b", "[x]", "[x]", "a[x]b", true, 0},  // the value is not searched again: no loop
        {"[n][n]-[m]", "[n]", "7", "77-[m]", true, 0},
        {"[[a]", "[a]", "b", "[[a]", false, 0},  // runs do not nest
        {"plain", "[a]", "b", "plain", false, 0},
        // A malformed text is reported once and left whole; the scan ends.
        {"x]y[a]", "[a]", "b", "x]y[a]", false, 1},
        {"[a] and [", "[a]", "b", "[a] and [", false, 1},
        {"a[b", "[b]", "c", "a[b", false, 1},
        {"a]b", "[b]", "c", "a]b", false, 1},
        {"]]][a]", "[a]", "b", "]]][a]", false, 1},
    };
    // A fresh CapturedReports for each case, so the count holds only that case's reports.
    for (const Case& c : cases) {
        CapturedReports reports;
        std::string text = c.text;
        // Starts at false, so the expectation shows whether the call set it.
        bool changed = false;
        TemplateLib::ReplaceInString(text, c.what, c.value, changed);
        EXPECT_EQ(text, c.result) << c.text;
        EXPECT_EQ(changed, c.changed) << c.text;
        EXPECT_EQ(reports.Count(), c.reports) << c.text;
    }
}

// Bracketed names are text parameters and underscore-wrapped names are element parameters; a
// half-formed name such as "[x" or "a_" still counts as its kind but is reported, and "" is
// neither and is reported.
TEST(TemplateLib, ParameterNames) {
    struct Case {
        const char* name;
        bool text;
        bool element;
        bool reported;
    };
    const Case cases[] = {
        {"[name]", true, false, false},
        {"name", false, false, false},
        {"[x", true, false, true},
        {"_icon_", false, true, false},
        {"a_", false, true, true},
        {"__x_", false, true, true},
        {"_", false, true, true},
        {"", false, false, true},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        EXPECT_EQ(IsTextParameter(c.name), c.text) << c.name;
        EXPECT_EQ(IsElementParameter(c.name), c.element) << c.name;
        EXPECT_EQ(reports.Count() > 0, c.reported) << c.name;
    }
}

TEST(TemplateLib, ReplaceTextParameterFillsAttributesAndTextsOfTheWholeTree) {
    CapturedReports reports;
    ObjectSmartPointer<XmlElement> line = Element("line");
    line->AddChild(ObjectSmartPointer<XmlNode>(new XmlText("Fish[id] swims")));
    ObjectSmartPointer<XmlElement> define = WithAttribute(Element("defineText"), "template", "[id]");
    ObjectSmartPointer<XmlElement> tree = WithAttribute(
        Element("div", {WithAttribute(Element("img"), "src", "Fish[id].png"), line, define}), "name", "Fish[id]");
    TemplateLib::ReplaceTextParameter(tree, "[id]", "3");
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(tree->GetAttribute("name")->GetValue(), "Fish3");
    EXPECT_EQ(tree->GetFirstChildElement("img")->GetAttribute("src")->GetValue(), "Fish3.png");
    EXPECT_EQ(FirstText(line), "Fish3 swims");
    // A nested template names its own parameter there.
    EXPECT_EQ(define->GetAttribute("template")->GetValue(), "[id]");

    // No "[id]" is left after the first fill, so the plain variant reports that nothing changed,
    // while the IfAny variant stays quiet on a missing parameter but still reports a null tree.
    TemplateLib::ReplaceTextParameter(tree, "[id]", "4");
    EXPECT_TRUE(reports.Contains("Assertion failed: isChanged"));
    reports.Clear();
    TemplateLib::ReplaceTextParameterIfAny(ObjectWeakPointer<XmlElement>(tree), "[locale]", "en");
    EXPECT_EQ(reports.Count(), 0u);
    TemplateLib::ReplaceTextParameterIfAny(ObjectWeakPointer<XmlElement>(), "[locale]", "en");
    EXPECT_TRUE(reports.Contains("Assertion failed: where.CanDereference()"));
}

TEST(TemplateLib, RegistrationChecksTheTreeAndStepsTheLoadScreen) {
    // A static lets the capture-free lambda reach the counter; it is reset because a static keeps
    // its value if the test runs again.
    static int steps = 0;
    steps = 0;
    TemplateLib::SetLoadScreenStep([] { ++steps; });
    CapturedReports reports;
    ObjectSmartPointer<XmlElement> first = Element("A");
    TemplateLib::AddTemplate("A", first);
    EXPECT_EQ(reports.Count(), 0u);
    ObjectSmartPointer<XmlElement> second = Element("B");
    // The duplicate name is reported, yet the second tree replaces the first, and each AddTemplate
    // steps the load screen once, which makes the two steps.
    TemplateLib::AddTemplate("A", second);
    EXPECT_TRUE(reports.Contains("_allTemplates.find(templateName) == _allTemplates.end()"));
    EXPECT_EQ(TemplateLib::GetTemplate("A")->GetName(), "B");
    EXPECT_EQ(steps, 2);
    TemplateLib::RemoveTemplate("A");
    EXPECT_FALSE(TemplateLib::HasTemplate("A"));

    // Unbalanced brackets and filled placeholders are reported; the scan must not leave the text.
    reports.Clear();
    // The tree holds a ']' without '[', a text "[x" without ']', and an element placeholder
    // carrying an attribute, each one reported.
    ObjectSmartPointer<XmlElement> odd =
        Element("div", {WithAttribute(Element("img"), "src", "a]b"), WithAttribute(Element("_icon_"), "x", "1")});
    odd->AddChild(ObjectSmartPointer<XmlNode>(new XmlText("[x")));
    TemplateLib::AddTemplate("Odd", odd);
    EXPECT_TRUE(reports.Contains("Assertion failed: openPos != std::string::npos"));
    EXPECT_TRUE(reports.Contains("Assertion failed: closePos != std::string::npos"));
    EXPECT_TRUE(reports.Contains("Assertion failed: xe->GetFirstAttribute() == NULL"));
    EXPECT_TRUE(TemplateLib::HasTemplate("Odd"));  // registered all the same
    TemplateLib::RemoveTemplate("Odd");
    // Cleared so no later registration calls a lambda counting into this test's static.
    TemplateLib::SetLoadScreenStep(nullptr);
}

// The file uses CRLF line ends. Only the first child of each template is registered, so "Extra" is
// dropped. A wrongly named wrapper is reported but is still registered under its templateName, and
// an empty template is reported and not registered.
TEST(TemplateLib, LoadTemplateRegistersTheFirstChildOfEachTemplate) {
    InFolder folder;
    const std::string path = folder.dir.Write("templates.xml",
        "<Templates>\r\n"
        "  <Template templateName=\"Ok\"><ButtonControl id=\"1\"/><Extra/></Template>\r\n"
        "  <Wrong templateName=\"Renamed\"><Label/></Wrong>\r\n"
        "  <Template templateName=\"Empty\"/>\r\n"
        "</Templates>\r\n");
    CapturedReports reports;
    LoadTemplate(path);
    ASSERT_TRUE(TemplateLib::GetTemplate("Ok") != NULL);
    EXPECT_EQ(TemplateLib::GetTemplate("Ok")->GetName(), "ButtonControl");
    EXPECT_TRUE(TemplateLib::HasTemplate("Renamed"));
    EXPECT_TRUE(reports.Contains("Assertion failed: child->GetName() == \"Template\""));
    EXPECT_TRUE(reports.Contains("Template 'Empty' has no element"));
    EXPECT_FALSE(TemplateLib::HasTemplate("Empty"));
    for (const char* name : {"Ok", "Renamed"}) TemplateLib::RemoveTemplate(name);
}

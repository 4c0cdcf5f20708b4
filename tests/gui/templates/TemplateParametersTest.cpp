// Filling template copies: "changes" elements (attributes, defineText, defineElement, nested
// changes) and the "defineText" message.
#include "gui/support/ElementText.h"

#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

namespace {

// A tree the test owns, copied out of a read document (as templates are).
ObjectSmartPointer<XmlElement> Tree(const std::string& xml) {
    // The document reads the characters from data() up to data() + size(), so no terminator is
    // needed; the element is made from its root while document still holds it.
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
    return ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot().operator->()));
}

// The report lines' first lines, the expression only.
std::vector<std::string> Failed(const CapturedReports& reports) {
    std::vector<std::string> failed;
    // When a report has no newline, find gives npos and substr keeps the whole text.
    for (const std::string& text : reports.Texts()) failed.push_back(text.substr(0, text.find('\n')));
    return failed;
}

}  // namespace

// Example: with id='3', "Fish[id] swims" becomes "Fish3 swims", and both attributes are filled the
// same way; a case names only the first report it expects, by that report's first line.
TEST(TemplateParameters, ChangesFillTheTarget) {
    struct Case {
        const char* target;
        const char* changes;
        const char* result;
        const char* report;  // the first report's first line, or ""
    };
    const Case cases[] = {
        // Attributes fill "[name]" everywhere: attributes and texts, the whole tree.
        {"<f name='Fish[id]'><img src='Fish[id].png'/>Fish[id] swims</f>", "<changes id='3'/>",
            "f(name=Fish3)[img(src=Fish3.png),'Fish3 swims']", ""},
        {"<t v='a[x]b'/>", "<changes x='[x]'/>", "t(v=a[x]b)", ""},  // the value is not searched again
        {"<t v='[n][n]-[m]'/>", "<changes n='7'/>", "t(v=77-[m])", ""},
        {"<t v='[[a]'/>", "<changes a='b'/>", "t(v=[[a])", "Assertion failed: isChanged"},
        // A nested template keeps the parameter it names; the outer values still fill it.
        {"<t><changes><defineText template='[inner]' instance='[outer]'/></changes></t>",
            "<changes inner='x' outer='y'/>", "t[changes[defineText(template=[inner],instance=y)]]",
            "Assertion failed: isChanged"},
        {"<t v='[name]'/>", "<changes><defineText template='[name]' instance='Red fish'/></changes>", "t(v=Red fish)",
            ""},
        {"<t v='[name]'/>", "<changes><defineText template='[name]' instanceResourceName='FishName'/></changes>",
            "t(v=Nemo)", ""},
        {"<t v='[name]!'/>", "<changes><defineText template='[name]'/></changes>", "t(v=!)", "Assertion failed: false"},
        {"<t v='[name]'/>", "<changes><oops/></changes>", "t(v=[name])", "Assertion failed: false"},
        // Content brought in by a defineElement is filled by a later changes, not by the same one.
        {"<t><_icon_/></t>",
            "<changes><defineElement template='_icon_'><img src='[pic]'/></defineElement><changes "
            "pic='shell'/></changes>",
            "t[img(src=shell)]", ""},
        {"<t><_icon_/><p><_icon_/></p></t>", "<changes><defineElement template='_icon_' remove='true'/></changes>",
            "t[p]", ""},
        {"<t/>", "<changes><defineElement template='_icon_' remove='true'/></changes>", "t",
            "Assertion failed: isChanged"},
        {"<t><_icon_/></t>", "<changes><defineElement template='_icon_' instanceTemplateName='FishName'/></changes>",
            "t[div[line['Nemo']]]", ""},
        // Nothing to put in: the placeholder stays.
        {"<t><_icon_/></t>", "<changes><defineElement template='_icon_'/></changes>", "t[_icon_]",
            "Assertion failed: xe != NULL"},
        {"<_icon_/>", "<changes><defineElement template='_icon_'><img/></defineElement></changes>", "_icon_",
            "Assertion failed: where->GetName() != what"},
    };
    // Read both by instanceResourceName and by instanceTemplateName, which turns the string into a
    // div with one line.
    resourceManager._strings["FishName"] = "Nemo";
    for (const Case& c : cases) {
        // Labels every failure below with the case's target and changes.
        SCOPED_TRACE(std::string(c.target) + " with " + c.changes);
        CapturedReports reports;
        const ObjectSmartPointer<XmlElement> target = Tree(c.target);
        const ObjectSmartPointer<XmlElement> changes = Tree(c.changes);
        TemplateLib::ApplyChanges(ObjectWeakPointer<XmlElement>(changes), target);
        EXPECT_EQ(ElementText(target), c.result);
        // Only the first report is compared; any further reports in the case are not checked.
        if (*c.report) {
            ASSERT_FALSE(reports.Texts().empty());
            EXPECT_EQ(Failed(reports).front(), c.report);
        } else {
            // The streamed message is built only when the expectation fails, that is when a report
            // exists, so front() then has an element.
            EXPECT_EQ(reports.Count(), 0u) << reports.Texts().front();
        }
    }
    // Both maps lose "FishName" so no later lookup finds the string or a div already made from it.
    resourceManager._strings.erase("FishName");
    resourceManager._textTemplates.erase("FishName");
    CapturedReports reports;
    const ObjectSmartPointer<XmlElement> target = Tree("<t v='[x]'/>");
    // A null changes element leaves the target unfilled and reports nothing.
    TemplateLib::ApplyChanges(ObjectWeakPointer<XmlElement>(), target);
    EXPECT_EQ(ElementText(target), "t(v=[x])");
    EXPECT_EQ(reports.Count(), 0u);
}

TEST(TemplateParameters, EachPlaceholderGetsACopyOfItsOwn) {
    CapturedReports reports;
    const ObjectSmartPointer<XmlElement> target = Tree("<t><_icon_/><p><_icon_/></p></t>");
    TemplateLib::ApplyChanges(
        ObjectWeakPointer<XmlElement>(
            Tree("<changes><defineElement template='_icon_'><img src='a'/></defineElement></changes>")),
        target);
    EXPECT_EQ(ElementText(target), "t[img(src=a),p[img(src=a)]]");
    // Changing the first copy leaves the one inside p at "a", which shows each placeholder got its
    // own element.
    target->GetFirstChildElement("img")->SetAttribute("src", "b");
    EXPECT_EQ(ElementText(target), "t[img(src=b),p[img(src=a)]]");
    EXPECT_EQ(reports.Count(), 0u);
}

// The message is "[param] value": exactly one space after ']', and the rest is the value, so
// "[name]  two" gives " two" and "[name] " gives an empty value.
TEST(TemplateParameters, DefineTextMessages) {
    struct Case {
        const char* rest;  // after "defineText "
        const char* result;
        const char* report;
    };
    const Case cases[] = {
        {"[name] Red fish", "t(v=<Red fish>)", ""},
        {"[name] ", "t(v=<>)", ""},
        {"[name]  two", "t(v=< two>)", ""},
        // Malformed: reported once, nothing changes.
        {"x", "t(v=<[name]>)", "Assertion failed: openPos == 0"},
        {"a[b", "t(v=<[name]>)", "Assertion failed: openPos == 0"},
        {"[name", "t(v=<[name]>)", "Assertion failed: closePos != std::string::npos"},
        {"[] x", "t(v=<[name]>)", "Assertion failed: openPos + 1 < closePos"},
        {"[name]x", "t(v=<[name]>)", "Assertion failed: spacePos == closePos + 1"},
        {"[name]", "t(v=<[name]>)", "Assertion failed: spacePos == closePos + 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        CapturedReports reports;
        // The reader turns &lt; and &gt; into angle brackets, so an empty value still shows as
        // "<>".
        const ObjectSmartPointer<XmlElement> target = Tree("<t v='&lt;[name]&gt;'/>");
        // The call returns true exactly in the cases where no report is expected.
        EXPECT_EQ(TemplateLib::ApplyDefineTextMessage(target, c.rest), *c.report == '\0');
        EXPECT_EQ(ElementText(target), c.result);
        if (*c.report) {
            EXPECT_EQ(Failed(reports), (std::vector<std::string>{c.report}));
        } else {
            EXPECT_EQ(reports.Count(), 0u) << reports.Texts().front();
        }
    }
}

#include "core/xml/XmlComment.h"
#include "core/xml/XmlElement.h"
#include "core/xml/XmlText.h"
#include "support/CapturedReports.h"
#include "core/xml/XmlTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>

namespace {

TEST(XmlTinyXmlTest, RoundTripKeepsOrder) {
    ObjectSmartPointer<XmlDocumentRead> doc =
        ReadXml("<Effect b='2' a='1' c='&amp;'>\n\tsome text<Emitter z='9' y='8'/><!-- note -->\n</Effect>");
    std::unique_ptr<TiXmlElement> tiny(doc->GetRoot()->CreateTinyXmlElement());

    EXPECT_STREQ(tiny->Value(), "Effect");
    const TiXmlAttribute* a = tiny->FirstAttribute();
    ASSERT_TRUE(a != nullptr);
    EXPECT_STREQ(a->Name(), "b");
    EXPECT_STREQ(a->Next()->Name(), "a");
    EXPECT_STREQ(a->Next()->Next()->Value(), "&");
    const TiXmlNode* child = tiny->FirstChild();
    ASSERT_TRUE(child != nullptr);
    EXPECT_EQ(child->Type(), TiXmlNode::TINYXML_TEXT);
    EXPECT_EQ(child->NextSibling()->Type(), TiXmlNode::TINYXML_ELEMENT);
    EXPECT_EQ(child->NextSibling()->NextSibling()->Type(), TiXmlNode::TINYXML_COMMENT);
    EXPECT_EQ(child->NextSibling()->NextSibling()->NextSibling()->Type(), TiXmlNode::TINYXML_TEXT);

    CapturedReports reports;
    ObjectSmartPointer<XmlElement> back(new XmlElement(tiny.get()));
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(WriteXml(back), "<Effect b=\"2\" a=\"1\" c=\"&amp;\">\n\tsome text<Emitter z=\"9\" y=\"8\"/>\n\t<!-- note -->\n</Effect>");
}

TEST(XmlTinyXmlTest, ProblemsAreReportedAndConversionGoesOn) {
    TiXmlElement root("r");
    root.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    root.LinkEndChild(new TiXmlComment("a -- b"));
    root.LinkEndChild(new TiXmlElement("kept"));
    CapturedReports reports;
    ObjectSmartPointer<XmlElement> own(new XmlElement(&root));
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));
    EXPECT_TRUE(reports.Contains("value.find(\"--\") == std::string::npos"));
    EXPECT_TRUE(own->GetFirstChildElement("kept") != NULL);
    ObjectWeakPointer<XmlNode> comment = own->GetFirstChildNode();
    EXPECT_EQ(comment.Cast<XmlComment>()->GetValue(), "a -- b");

    reports.Clear();
    ObjectSmartPointer<XmlElement> withZero(new XmlElement("z"));
    withZero->SetAttribute("v", std::string("ab\0cd", 5));
    std::unique_ptr<TiXmlElement> tiny(withZero->CreateTinyXmlElement());
    EXPECT_TRUE(reports.Contains("_value == _value.c_str()"));
    EXPECT_STREQ(tiny->Attribute("v"), "ab");
}

}  // namespace

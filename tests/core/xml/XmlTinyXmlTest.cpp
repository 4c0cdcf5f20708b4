#include "core/xml/model/XmlComment.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlText.h"
#include "core/xml/TinyXmlText.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "core/xml/XmlTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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
    EXPECT_EQ(WriteXml(back),
        "<Effect b=\"2\" a=\"1\" c=\"&amp;\">\n\tsome text<Emitter z=\"9\" y=\"8\"/>\n\t<!-- note -->\n</Effect>");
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

namespace {

// The document as TinyXML prints it, with its error state: what a parse made of a text.
std::string Outcome(const TiXmlDocument& document) {
    TiXmlPrinter printer;
    document.Accept(&printer);
    return std::string(document.Error() ? "error " + std::string(document.ErrorDesc()) + ": " : "") + printer.CStr();
}

// Memory whose end touches a page that cannot be read: a parser that reads one byte past the
// bytes placed at the end fails there, whatever the heap around it holds.
class GuardedBytes {
public:
    explicit GuardedBytes(const std::string& bytes) {
        _page = size_t(sysconf(_SC_PAGESIZE));
        _memory =
            static_cast<char*>(mmap(nullptr, 2 * _page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(_memory + _page, _page, PROT_NONE);
        _start = _memory + _page - bytes.size();
        std::memcpy(_start, bytes.data(), bytes.size());
    }
    ~GuardedBytes() { munmap(_memory, 2 * _page); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    const char* Start() const { return _start; }

private:
    size_t _page = 0;
    char* _memory = nullptr;
    char* _start = nullptr;
};

}  // namespace

// The text handed to TinyXML is what its LoadFile would have read: the same document, or the
// same error, for every text.
TEST(TinyXmlTextTest, ParsesAsLoadFileWould) {
    TempDir dir;
    const std::string texts[] = {
        "<?xml version=\"1.0\"?>\r\n<a b='x\ry'>t\r\nu\n\rv</a>\r",
        std::string("<a>one</a>\0<b>two</b>", 21),
        "\xEF\xBB\xBF<a>bom</a>",
        "<a>cut",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TiXmlDocument loaded;
        FILE* file = std::fopen(dir.Write("t.xml", text).c_str(), "rb");
        ASSERT_NE(file, nullptr);
        loaded.LoadFile(file);
        std::fclose(file);
        TiXmlDocument parsed;
        EXPECT_EQ(TinyXmlText(text.data(), text.size()).ParseInto(parsed), !loaded.Error());
        EXPECT_EQ(Outcome(parsed), Outcome(loaded));
    }
}

// A text ending in the lead byte of a multi-byte character sends TinyXML past the text's
// terminating NUL (in an element's text, an attribute value, a name, an entity, a comment);
// behind the padding it stops in time.
TEST(TinyXmlTextTest, ATextEndingInALeadByteIsReadNoFurtherThanItsPadding) {
    const char* const tails[] = {"<a>x", "<a b=\"", "<a>&", "<a>&#", "<", "<a ", "<!--", "<a><![CDATA[", "<a>&am"};
    for (const char* tail : tails) {
        for (const char* lead : {"\xC5", "\xEC", "\xF0"}) {
            const std::string text = std::string("<?xml version=\"1.0\"?>") + tail + lead;
            SCOPED_TRACE(text);
            const TinyXmlText prepared(text.data(), text.size());
            GuardedBytes bytes(prepared.Padded());
            TiXmlDocument document;
            document.Parse(bytes.Start(), nullptr, TIXML_DEFAULT_ENCODING);
        }
    }
    // The same text with the one terminating NUL that LoadFile gives it runs into the guard page.
    GuardedBytes unpadded(std::string("<?xml version=\"1.0\"?><a>x\xEC") + '\0');
    EXPECT_DEATH(
        {
            TiXmlDocument document;
            document.Parse(unpadded.Start(), nullptr, TIXML_DEFAULT_ENCODING);
        },
        "");
}

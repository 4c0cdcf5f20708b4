#include "core/xml/model/XmlComment.h"
#include "core/xml/model/XmlDocument.h"
#include "core/xml/model/XmlText.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "core/xml/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

ObjectSmartPointer<XmlElement> MakeWriterElement(const std::string& name) {
    return ObjectSmartPointer<XmlElement>(new XmlElement(name));
}

TEST(XmlWriterTest, BuiltDocumentsComeOutOneTagALine) {
    ObjectSmartPointer<XmlElement> root = MakeWriterElement("Storage");
    EXPECT_EQ(WriteXml(root), "<Storage/>");
    ObjectSmartPointer<XmlElement> player = MakeWriterElement("Player");
    player->SetAttribute("name", "Ann");
    player->AddChild(MakeWriterElement("Value"));
    root->AddChild(player);
    root->AddChild(MakeWriterElement("Other"));
    ObjectSmartPointer<XmlDocument> doc(new XmlDocument(root));
    EXPECT_EQ(WriteXml(doc), "<Storage>\n\t<Player name=\"Ann\">\n\t\t<Value/>\n\t</Player>\n\t<Other/>\n</Storage>");
}

TEST(XmlWriterTest, Escapes) {
    struct Case {
        std::string value;
        std::string inAttribute;
        std::string inText;
    };
    const Case cases[] = {
        {"a<b", "a&lt;b", "a&lt;b"},
        {"a>b&c", "a&gt;b&amp;c", "a&gt;b&amp;c"},
        {"say \"x\" 'y'", "say &quot;x&quot; 'y'", "say \"x\" 'y'"},
        {"\t", "&#x09;", "\t"},
        {"\n", "&#x0A;", "\n"},
        {"\r\x01\x1F", "&#x0D;&#x01;&#x1F;", "&#x0D;&#x01;&#x1F;"},
        {"\xE0\xFF\x7F", "\xE0\xFF\x7F", "\xE0\xFF\x7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ObjectSmartPointer<XmlElement> e = MakeWriterElement("e");
        e->SetAttribute("v", c.value);
        e->AddChild(ObjectSmartPointer<XmlNode>(new XmlText(c.value)));
        EXPECT_EQ(WriteXml(e), "<e v=\"" + c.inAttribute + "\">" + c.inText + "</e>");
        // And back: what was written reads as the same value.
        ObjectSmartPointer<XmlDocumentRead> again = ReadXml(WriteXml(e));
        EXPECT_EQ(again->GetRoot()->GetAttribute("v")->GetValue(), c.value);
    }
}

TEST(XmlWriterTest, ReadDocumentsKeepTheirForm) {
    const std::string source =
        "<?xml version = '1.0'  encoding=\"windows-1251\" ?>\n<!-- first -->\n"
        "<Screen a = 'x &#65; &amp; \"' b=\"2\"   >\n  <Button  id='ok'/><Image id=\"i\" ></Image >\n"
        "  text &lt; &#x41;<!--inner-->\n</Screen>\n<!-- last -->";
    ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(source);
    // A tag directly after another tag gets a line break and indentation.
    const std::string expected =
        "<?xml version = '1.0'  encoding=\"windows-1251\" ?>\n<!-- first -->\n"
        "<Screen a = 'x &#65; &amp; \"' b=\"2\"   >\n  <Button  id='ok'/>\n\t<Image id=\"i\" >\n\t</Image >\n"
        "  text &lt; &#x41;<!--inner-->\n</Screen>\n<!-- last -->";
    EXPECT_EQ(WriteXml(doc), expected);

    doc->GetRoot()->SetAttribute("a", "new");
    doc->GetRoot()->GetFirstChildElement("Button")->SetIntAttribute("n", 5);
    std::string changed = expected;
    changed.replace(changed.find("a = 'x &#65; &amp; \"'"), 21, "a=\"new\"");
    changed.replace(changed.find("id='ok'/>"), 9, "id='ok' n=\"5\"/>");
    EXPECT_EQ(WriteXml(doc), changed);

    // An empty-element tag that gains a child gets an end tag.
    doc->GetRoot()->GetFirstChildElement("Button")->AddChild(MakeWriterElement("Icon"));
    EXPECT_NE(WriteXml(doc).find("<Button  id='ok' n=\"5\">\n\t\t<Icon/>\n\t</Button>"), std::string::npos);
}

TEST(XmlWriterTest, CommentsAreNotBrokenUp) {
    ObjectSmartPointer<XmlDocumentRead> doc = ReadXml("<r><!--<a><b>--><x/></r>");
    EXPECT_EQ(WriteXml(doc), "<r>\n\t<!--<a><b>-->\n\t<x/>\n</r>");
}

TEST(XmlWriterTest, SaveWritesCarriageReturnLineFeeds) {
    TempDir dir;
    ObjectSmartPointer<XmlElement> root = MakeWriterElement("Storage");
    root->AddChild(MakeWriterElement("Player"));
    ObjectSmartPointer<XmlDocument> doc(new XmlDocument(root));
    EXPECT_TRUE(doc->Save(dir.File("Storage.xml")));
    EXPECT_EQ(dir.Read("Storage.xml"), "<Storage>\r\n\t<Player/>\r\n</Storage>");

    // A saved file reads back to the same tree.
    ObjectSmartPointer<XmlDocumentRead> back(new XmlDocumentRead(dir.File("Storage.xml")));
    EXPECT_EQ(WriteXml(back), "<Storage>\n\t<Player/>\n</Storage>");
}

// Saving used to empty the file when the output was opened and fill it only at the end, so a
// save that failed or never finished lost the whole previous file.
TEST(XmlWriterTest, UnfinishedOrFailedSaveKeepsThePreviousFile) {
    TempDir dir;
    const std::string old = "<Storage>\r\n\t<Player name=\"kept\"/>\r\n</Storage>";
    std::string path = dir.Write("Storage.xml", old);

    {
        ObjectSmartPointer<XmlOutText> out(new XmlOutText(path));
        out->WriteString("<Storage/>");
        EXPECT_EQ(dir.Read("Storage.xml"), old);  // still whole while the new text is collected
        ObjectSmartPointer<XmlElement> big = MakeWriterElement("Storage");
        for (int i = 0; i < 100; ++i) big->AddChild(MakeWriterElement("Player"));
        ObjectSmartPointer<XmlDocument> doc(new XmlDocument(big));

        // A disk that takes no more than 64 bytes: the write fails part way.
        struct rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = saved;
        limit.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        CapturedReports reports;
        bool saved_ok = doc->Save(path);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        EXPECT_FALSE(saved_ok);
        EXPECT_TRUE(reports.Contains(path));
        // "Хотели записать 1221, удалось 64", code page 1251: the whole text, CR LF line ends.
        EXPECT_TRUE(reports.Contains("\xD5\xEE\xF2\xE5\xEB\xE8 \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC 1221, "
                                     "\xF3\xE4\xE0\xEB\xEE\xF1\xFC 64"));
        EXPECT_EQ(dir.Read("Storage.xml"), old);
    }
    // The first output, released without an explicit flush, still writes its text.
    EXPECT_EQ(dir.Read("Storage.xml"), "<Storage/>");

    CapturedReports reports;
    ObjectSmartPointer<XmlDocument> doc(new XmlDocument(MakeWriterElement("S")));
    EXPECT_FALSE(doc->Save(dir.File("no-such-folder/Storage.xml")));
    EXPECT_EQ(reports.Count(), 2u);
    // "Не удалось открыть файл <name> в режиме w", code page 1251.
    EXPECT_TRUE(
        reports.Contains("\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB " +
                         dir.File("no-such-folder/Storage.xml") + " \xE2 \xF0\xE5\xE6\xE8\xEC\xE5 w"));
}

TEST(XmlWriterTest, ControlBytesInCommentsAreReportedAndWritten) {
    ObjectSmartPointer<XmlComment> comment(new XmlComment());
    CapturedReports reports;
    comment->SetValue("a\x01"
                      "b");
    EXPECT_TRUE(reports.Contains("XmlUtil::IsChar(*i)"));
    reports.Clear();
    EXPECT_EQ(WriteXml(comment), "<!--a\x01"
                                 "b-->");
    EXPECT_TRUE(reports.Contains("XmlUtil::IsChar(c)"));
}

}  // namespace

/*
 * Tests the XML reader by feeding it text through ReadXml, or files through XmlDocumentRead, and
 * checking the tree, the declaration and the text WriteXml writes back. Each read collects the
 * reports raised while reading, and the tests match those reports by fragment. A CapturedReports
 * object gathers them while it is in scope. ReadCapturing pairs the collected reports with the
 * document, so one case can check both the reports and the result. The cases cover line-end
 * normalisation, declarations and encodings, references, attribute values, grammar faults, damaged
 * input, member lifetime after the document is released, and reading from disk.
 */
#include "core/xml/model/XmlComment.h"
#include "core/xml/read/XmlElementRead.h"
#include "core/xml/model/XmlText.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "core/xml/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The reports a text produces when read, and the document.
struct ReadResult {
    // The document built from the text, kept alive by this smart pointer after ReadCapturing
    // returns.
    ObjectSmartPointer<XmlDocumentRead> doc;
    // Full texts of every report raised during the read, in the order they were captured.
    std::vector<std::string> reports;
};

// The capture object is created before ReadXml runs, so every report raised while reading lands in
// it. Its texts are copied out after reading has finished.
ReadResult ReadCapturing(const std::string& text) {
    CapturedReports captured;
    ReadResult result;
    result.doc = ReadXml(text);
    result.reports = captured.Texts();
    return result;
}

// Matches a substring rather than a whole report, since reports carry wording around the asserted
// expression. Returns false when there are no reports.
bool HasReport(const ReadResult& r, const std::string& fragment) {
    for (const std::string& text : r.reports)
        if (text.find(fragment) != std::string::npos) return true;
    return false;
}

// CRLF and lone CR must both read as LF, in attribute values and in text alike.
TEST(XmlReaderTest, LineEndsBecomeLineFeeds) {
    const std::string lf = "<r a='x\ny'>\n<b>t\nu</b>\n</r>";
    struct Case {
        std::string text;
    };
    const Case cases[] = {
        {"<r a='x\r\ny'>\r\n<b>t\r\nu</b>\r\n</r>"},
        {"<r a='x\ry'>\r<b>t\ru</b>\r</r>"},
        {lf},
    };
    for (const Case& c : cases) {
        ReadResult r = ReadCapturing(c.text);
        EXPECT_TRUE(r.reports.empty());
        EXPECT_EQ(r.doc->GetRoot()->GetAttribute("a")->GetValue(), "x\ny");
        EXPECT_EQ(r.doc->GetRoot()->GetFirstChildElement("b")->GetText(), "t\nu");
        // Writing back gives the LF form for every case, so the input's original line-end style is
        // not kept.
        EXPECT_EQ(WriteXml(r.doc), lf);
    }
    // LF CR is two line ends.
    ReadResult r = ReadCapturing("<r>\n\r</r>");
    // The LF stays as it is, and the CR becomes a second LF because no LF follows it.
    EXPECT_EQ(r.doc->GetRoot()->GetText(), "\n\n");
}

// Line ends are turned into line feeds sixteen bytes at a time; a carriage return may fall on
// either side of a block's edge, its line feed in the next block, or end the text.
TEST(XmlReaderTest, LineEndsAreNormalisedWhereverTheyFall) {
    // Reference model for the expected text: each CR becomes LF and swallows one directly
    // following LF. For example, "\r\r\n" gives "\n\n": the first CR is followed by CR, so it only
    // emits LF, and the second CR emits LF and skips the LF after it.
    auto normalised = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r') {
                out += text[i];
                continue;
            }
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
        return out;
    };
    // Each line end at every place in a block, inside the root and as the last bytes of all.
    for (size_t n = 0; n < 40; ++n) {
        for (const std::string end : {"\r\n", "\r", "\n\r", "\r\r\n"}) {
            SCOPED_TRACE(n);
            const std::string pad(n, ' ');
            EXPECT_EQ(ReadCapturing("<r>" + pad + end + "</r>").doc->GetRoot()->GetText(), pad + normalised(end));
            // Here the line end is the last bytes of the whole input, after the root, and must
            // come back normalised when written.
            EXPECT_EQ(WriteXml(ReadCapturing("<r/>" + pad + end).doc), "<r/>" + pad + normalised(end));
        }
    }
    const char alphabet[] = {'a', '\r', '\n'};
    // A fixed seed makes the random bodies the same on every run, so a failing round can be
    // repeated.
    unsigned seed = 7;
    for (int round = 0; round < 600; ++round) {
        std::string body;
        // The body length cycles through 0 to 49 bytes, so short and block-crossing lengths both
        // occur many times.
        const size_t length = static_cast<size_t>(round % 50);
        for (size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            body += alphabet[(seed >> 16) % 3];
        }
        SCOPED_TRACE(round);
        ReadResult r = ReadCapturing("<r>x" + body + "</r>");
        ASSERT_TRUE(r.reports.empty());
        EXPECT_EQ(r.doc->GetRoot()->GetText(), "x" + normalised(body));
        // At the text's own end, after the root, where only line ends may stand.
        std::string ends;
        // Letters are dropped because only whitespace such as line ends may follow the root.
        for (char c : body)
            if (c != 'a') ends += c;
        ReadResult tail = ReadCapturing("<r>x</r>" + ends);
        ASSERT_TRUE(tail.reports.empty());
        EXPECT_EQ(WriteXml(tail.doc), "<r>x</r>" + normalised(ends));
    }
}

TEST(XmlReaderTest, Declarations) {
    struct Case {
        std::string text;
        bool present;
        std::string encoding;
        // A non-empty value is matched as a substring of one of the reports.
        std::string report;  // empty: none expected
    };
    // A leading space before the declaration means it is not read as a declaration, and a report
    // is raised where a name was expected. Only the first byte-order mark is skipped; a second one
    // is read as text.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><r/>", true, "", ""},
        {"<?xml version='1.0' encoding='windows-1251' ?><r/>", true, "windows-1251", ""},
        {"<?xml version = \"1.0\"  encoding = \"UTF-8\"?><r/>", true, "UTF-8", ""},
        {"<?xml version=\"1.1\"?><r/>", true, "", "GetCurrent() == c"},
        {"<?xml version=\"1.0\" standalone=\"yes\"?><r/>", true, "", "GetCurrent() == c"},
        {" <?xml version=\"1.0\"?><r/>", false, "", "IsFirstNameLetter()"},
        // A byte-order mark is no part of the text; the declaration behind it is read.
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><r/>", true, "", ""},
        {"\xEF\xBB\xBF<r/>", false, "", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF<r/>", false, "", "IsFirstNameLetter()"},
        {"<r/>", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadResult r = ReadCapturing(c.text);
        EXPECT_EQ(r.doc->GetDeclaration()->IsPresent(), c.present);
        EXPECT_EQ(r.doc->GetDeclaration()->GetEncoding(), c.encoding);
        if (c.report.empty()) {
            // Streams the first unexpected report into the failure message, so a failing case
            // shows what was raised.
            EXPECT_TRUE(r.reports.empty()) << (r.reports.empty() ? "" : r.reports[0]);
        } else {
            EXPECT_TRUE(HasReport(r, c.report));
        }
    }
}

TEST(XmlReaderTest, SevenBitEncodingReportsEveryHighByte) {
    // The input has three bytes above 127: one in the attribute and two in the text. Each is
    // reported on its own.
    ReadResult r = ReadCapturing("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r a='\xE9'>\xE0\xE1</r>");
    EXPECT_EQ(r.doc->GetDeclaration()->GetEncoding(), "US-ASCII");
    EXPECT_EQ(r.reports.size(), 3u);
    EXPECT_TRUE(HasReport(r, "0 <= c && c <= 127"));
    // Nothing is changed or removed.
    EXPECT_EQ(r.doc->GetRoot()->GetText(), "\xE0\xE1");
    // A declared eight-bit encoding accepts the same high byte without any report.
    EXPECT_TRUE(ReadCapturing("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>\xE0</r>").reports.empty());
}

TEST(XmlReaderTest, CharacterReferences) {
    struct Case {
        std::string text;
        std::string value;
        std::string report;
    };
    // Rows that expect a report check only the report, so their value column is not compared. The
    // first failing rows fall outside one byte, which is 0..255. The next is a named reference
    // outside the five predefined ones. Then an uppercase X, which is read as decimal, and a hex
    // reference with no digits.
    const Case cases[] = {
        {"&#65;", "A", ""},
        {"&#x41;", "A", ""},
        {"&#x4a;", "J", ""},
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'", ""},
        {"&#233;", "\xE9", ""},
        {"&#256;", std::string(1, '\0'), "0 <= value && value <= 255"},
        {"&#99999999999999999999;", std::string(1, '\0'), "0 <= value && value <= 255"},
        {"&nbsp;", std::string(1, '\0'), "Assertion failed: false"},
        {"&#X41;", std::string(1, '\0'), "in->IsDec()"},
        {"&#x;", std::string(1, '\0'), "in->IsHex()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same reference is placed in an attribute and in text, so both reading paths must
        // give the same value.
        ReadResult r = ReadCapturing("<r a=\"" + c.text + "\">" + c.text + "</r>");
        if (c.report.empty()) {
            EXPECT_TRUE(r.reports.empty());
            EXPECT_EQ(r.doc->GetRoot()->GetAttribute("a")->GetValue(), c.value);
            EXPECT_EQ(r.doc->GetRoot()->GetText(), c.value);
        } else {
            EXPECT_TRUE(HasReport(r, c.report));
        }
    }
}

TEST(XmlReaderTest, AttributeValues) {
    // A value may hold the other kind of quote and a '>', and a tab is kept as a tab.
    ReadResult ok = ReadCapturing("<r a='say \"hi\" > there' b=\"it's\" c='\t'/>");
    EXPECT_TRUE(ok.reports.empty());
    EXPECT_EQ(ok.doc->GetRoot()->GetAttribute("a")->GetValue(), "say \"hi\" > there");
    EXPECT_EQ(ok.doc->GetRoot()->GetAttribute("b")->GetValue(), "it's");
    EXPECT_EQ(ok.doc->GetRoot()->GetAttribute("c")->GetValue(), "\t");

    // A '<' inside a value is reported, but reading goes on and the next attribute is still read.
    ReadResult lt = ReadCapturing("<r a='x<y' b='2'/>");
    EXPECT_TRUE(HasReport(lt, "Assertion failed: false"));
    EXPECT_EQ(lt.doc->GetRoot()->GetAttribute("b")->GetValue(), "2");

    // A duplicate attribute is reported, and the first value is the one kept.
    ReadResult dup = ReadCapturing("<r a='1' a='2'/>");
    EXPECT_TRUE(HasReport(dup, "GetAttribute(newAttribute->GetName()) == NULL"));
    EXPECT_EQ(dup.doc->GetRoot()->GetAttribute("a")->GetValue(), "1");

    // Missing whitespace between attributes, and a ':' where '=' belongs, are each reported by the
    // check that failed.
    EXPECT_TRUE(HasReport(ReadCapturing("<r a='1'b='2'/>"), "in->IsSpace()"));
    EXPECT_TRUE(HasReport(ReadCapturing("<r a:'1'/>"), "in->GetCurrent() == '='"));
}

TEST(XmlReaderTest, AFaultAfterReferencesIsReportedOnceAndTheRestStillRead) {
    // Values are first read in one pass that only accepts what needs no report; at a fault it
    // hands the value to the byte-by-byte reading, which must report it once and keep everything
    // read before it.
    struct Case {
        std::string text;
        std::string report;
        std::string value;
        std::string written;
    };
    // In the third row, 300 is 256 + 44, and byte 44 is ','. In the second row, &nbsp; leaves a
    // NUL byte. In the first and last rows the written form drops the faulty byte. In the middle
    // two rows the references are written as they stood in the input.
    const Case cases[] = {
        {"<r a='x&amp;y<z'/>", "Assertion failed: false", "x&yz", "<r a='x&amp;yz'/>"},
        {"<r a='&#65;&nbsp;B'/>", "Assertion failed: false", std::string("A\0B", 3), "<r a='&#65;&nbsp;B'/>"},
        {"<r a='&#x41;&#300;'/>", "0 <= value && value <= 255", std::string("A,", 2), "<r a='&#x41;&#300;'/>"},
        {"<r>x&amp;y\x01z</r>", "Assertion failed: false", "x&yz", "<r>x&amp;yz</r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadResult r = ReadCapturing(c.text);
        // Exactly one report proves the fault was not reported again when the slow path took over.
        ASSERT_EQ(r.reports.size(), 1u);
        EXPECT_NE(r.reports[0].find(c.report), std::string::npos);
        // The raw element pointer is used to test for the attribute. In the last row it is absent,
        // so the text is compared instead.
        XmlElement* root = r.doc->GetRoot().operator->();
        EXPECT_EQ(root->HasAttribute("a") ? root->GetAttribute("a")->GetValue() : root->GetText(), c.value);
        EXPECT_EQ(WriteXml(r.doc), c.written);
    }
}

TEST(XmlReaderTest, EmptyTagsAndChildren) {
    // An empty tag, an open/close pair, a whitespace-only element and a trailing comment, all as
    // children of one root.
    ReadResult r = ReadCapturing("<r><a/><b></b><c>\n  </c><!--note--></r>");
    ASSERT_TRUE(r.reports.empty());
    ObjectWeakPointer<XmlElement> root = r.doc->GetRoot();
    ObjectWeakPointer<XmlElementRead> a = root->GetFirstChildElement("a").Cast<XmlElementRead>();
    ObjectWeakPointer<XmlElementRead> b = root->GetFirstChildElement("b").Cast<XmlElementRead>();
    // IsEmptyTag records the tag form only: both a and b have no child nodes.
    EXPECT_TRUE(a->IsEmptyTag());
    EXPECT_FALSE(b->IsEmptyTag());
    EXPECT_TRUE(a->GetFirstChildNode() == NULL);
    EXPECT_TRUE(b->GetFirstChildNode() == NULL);

    ObjectWeakPointer<XmlNode> space = root->GetFirstChildElement("c")->GetFirstChildNode();
    // Castability is checked before Cast, and the assertion stops the test before a wrong node is
    // dereferenced.
    ASSERT_TRUE(space.IsCastable<XmlText>() && space != NULL);
    // Whitespace-only content is kept as a text node, flagged as space and as visited.
    EXPECT_TRUE(space.Cast<XmlText>()->IsSpace());
    EXPECT_TRUE(space->IsVisited());
    ObjectWeakPointer<XmlNode> comment = root->GetFirstChildElement("c")->GetNextNode();
    ASSERT_TRUE(comment.IsCastable<XmlComment>() && comment != NULL);
    // The comment value excludes its delimiters.
    EXPECT_EQ(comment.Cast<XmlComment>()->GetValue(), "note");
}

TEST(XmlReaderTest, CloseTagMismatchIsReportedInItsOwnWords) {
    // A mismatched close tag gives one report, worded in the reader's own message, not as an
    // assertion.
    ReadResult r = ReadCapturing("<a></b>");
    ASSERT_EQ(r.reports.size(), 1u);
    // "Имя закрывающего тега b\nне соответствует имени открывающего тега a", code page 1251.
    EXPECT_NE(
        r.reports[0].find("Error: \xC8\xEC\xFF \xE7\xE0\xEA\xF0\xFB\xE2\xE0\xFE\xF9\xE5\xE3\xEE \xF2\xE5\xE3\xE0 b\n"
                          "\xED\xE5 \xF1\xEE\xEE\xF2\xE2\xE5\xF2\xF1\xF2\xE2\xF3\xE5\xF2 \xE8\xEC\xE5\xED\xE8 "
                          "\xEE\xF2\xEA\xF0\xFB\xE2\xE0\xFE\xF9\xE5\xE3\xEE \xF2\xE5\xE3\xE0 a\n"),
        std::string::npos);
}

TEST(XmlReaderTest, GrammarViolations) {
    struct Case {
        std::string text;
        std::string report;
    };
    // A second root, text after the root, a skipped DOCTYPE, a processing instruction inside an
    // element, a control byte, "---" inside a comment, an unclosed root and empty input each raise
    // the report named beside them.
    const Case cases[] = {
        {"<a/><b/>", "in->GetCurrent() == in->END"},
        {"<a/>text", "in->GetCurrent() == in->END"},
        {"<!DOCTYPE a><a/>", "(DOCTYPE) is skipped"},
        {"<a><?pi?></a>", "IsFirstNameLetter()"},
        {"<a>x\x01y</a>", "Assertion failed: false"},
        {"<a><!-- a --- b --></a>", "GetCurrent() == c"},
        {"<a>", "Assertion failed: false"},
        {"", "i != name.end()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(HasReport(ReadCapturing(c.text), c.report));
    }
}

// Every prefix of a valid file and every single-byte corruption of it must be read to the end
// with reports, without hanging or crashing.
TEST(XmlReaderTest, BrokenCorpusAlwaysEnds) {
    // Mixes CRLF and LF, comments before and after the root, references, attributes, nesting and
    // an open/close pair. This way damage lands in every kind of construct.
    const std::string valid =
        "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\r\n<!-- head -->\n"
        "<Storage v='1' name=\"a&amp;b &#65;&#x42;\">\n\t<Player name='p'><Value x='1.5'/></Player>\n"
        "\t<Text>some &lt;text&gt;</Text><Empty></Empty>\n</Storage>\n<!-- tail -->\n";
    // Markup characters, NUL, a control byte and a high byte, chosen to break tags, references,
    // quotes and comments.
    const char noise[] = {'<', '>', '/', '&', '#', ';', '\'', '"', '=', '!', '-', '?', 'x', ' ', '\0', '\x01', '\xFF'};
    size_t documents = 0;
    CapturedReports reports;
    // Cut ranges from the empty text up to the whole text, so every prefix is read.
    for (size_t cut = 0; cut <= valid.size(); ++cut) {
        ReadXml(valid.substr(0, cut));
        ++documents;
    }
    for (size_t at = 0; at < valid.size(); ++at) {
        for (char c : noise) {
            std::string broken = valid;
            // Each noise byte both replaces and is inserted before each position.
            broken[at] = c;
            ReadXml(broken);
            std::string inserted = valid;
            inserted.insert(at, 1, c);
            ReadXml(inserted);
            documents += 2;
        }
    }
    // Nesting beyond the reader's limit ends the document with a report.
    std::string deep;
    // More nested opening tags than the reader allows, with none closed.
    for (int i = 0; i < XmlElementRead::MAX_DEPTH + 10; ++i) deep += "<d>";
    ReadXml(deep);
    EXPECT_TRUE(reports.Contains("depth + 1 < MAX_DEPTH"));
    // Only finishing matters here; the count just confirms the loops ran.
    EXPECT_GT(documents, valid.size());
}

// A read tree keeps its names and values in the memory of its document; members taken out of it
// and copies of it must stay whole after the document and the rest of the tree are gone.
TEST(XmlReaderTest, MembersOfAReadTreeOutliveTheirDocument) {
    ObjectSmartPointer<XmlDocumentRead> doc =
        ReadXml("<r><kept  a = 'x &#65;' b=\"2\">t &amp; u<!--c--></kept><gone/>\n</r>");
    ObjectWeakPointer<XmlElement> root = doc->GetRoot();
    // Remove hands back a smart pointer that owns the detached subtree.
    ObjectSmartPointer<XmlNode> kept = root->GetFirstChildElement("kept")->Remove();
    ObjectSmartPointer<XmlAttribute> attribute = kept.Cast<XmlElement>()->RemoveAttribute("b");
    // The clone is taken after kept is removed, so it holds only the gone element.
    ObjectSmartPointer<XmlNode> copy = root->Clone();
    // A weak pointer to a node left in the tree, used below to observe its release.
    ObjectWeakPointer<XmlElement> gone = root->GetFirstChildElement("gone");
    CapturedReports reports;
    // Releasing the document frees the tree still attached to it.
    doc = ObjectSmartPointer<XmlDocumentRead>();
    EXPECT_EQ(reports.Count(), 0u);

    // The removed attribute b is gone, while spacing and the original reference text are kept.
    EXPECT_EQ(WriteXml(kept), "<kept  a = 'x &#65;'>t &amp; u<!--c-->\n</kept>");
    EXPECT_EQ(kept.Cast<XmlElement>()->GetAttribute("a")->GetValue(), "x A");
    EXPECT_EQ(attribute->GetValue(), "2");
    EXPECT_EQ(WriteXml(copy), "<r>\n\t<gone/>\n</r>");
    // The rest of the tree went with the document; what observed it sees that.
    EXPECT_TRUE(gone.operator->() == nullptr);
    EXPECT_TRUE(reports.Contains("_info->_hardLinkCount >= 0"));
}

TEST(XmlReaderTest, ReadsFilesAndReportsMissingOnes) {
    TempDir dir;
    // A file with CRLF line ends and a declaration, written to a temporary directory.
    std::string path = dir.Write("level.xml", "<?xml version=\"1.0\"?>\r\n<Level n='3'>\r\n</Level>\r\n");
    CapturedReports reports;
    ObjectSmartPointer<XmlDocumentRead> doc(new XmlDocumentRead(path));
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(doc->GetRoot()->GetAttribute("n")->GetValue(), "3");

    // Opening a missing file raises a report that contains the path.
    ObjectSmartPointer<XmlDocumentRead> missing(new XmlDocumentRead(dir.File("missing.xml")));
    // "Не удалось открыть файл <name> в режиме rb", code page 1251.
    EXPECT_TRUE(
        reports.Contains("Error: \xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB " +
                         dir.File("missing.xml") + " \xE2 \xF0\xE5\xE6\xE8\xEC\xE5 rb"));
    // A document read from a missing file still has a root.
    EXPECT_TRUE(missing->GetRoot() != NULL);
}

}  // namespace

#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlComment.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlText.h"
#include "core/xml/XmlUtil.h"
#include "support/CapturedReports.h"
#include "core/xml/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Element = ObjectSmartPointer<XmlElement>;

Element MakeElement(const std::string& name) { return Element(new XmlElement(name)); }

std::vector<std::string> AttributeNames(const Element& e) {
    std::vector<std::string> names;
    for (ObjectWeakPointer<XmlAttribute> a = e->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute()) {
        names.push_back(a->GetName() + "=" + a->GetValue());
    }
    return names;
}

TEST(XmlUtilTest, CharactersAndNameLetters) {
    struct Case {
        unsigned char byte;
        bool isChar, first, second;
    };
    const Case cases[] = {
        {0x09, true, false, false},
        {0x0A, true, false, false},
        {0x20, true, false, false},
        {0xE9, true, false, false},
        {0x00, false, false, false},
        {0x0D, false, false, false},
        {0x1F, false, false, false},
        {'a', true, true, true},
        {'Z', true, true, true},
        {'_', true, true, true},
        {':', true, true, true},
        {'7', true, false, true},
        {'.', true, false, true},
        {'-', true, false, true},
        {' ', true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(XmlUtil::IsChar(c.byte), c.isChar);
        EXPECT_EQ(XmlUtil::IsFirstNameLetter(c.byte), c.first);
        EXPECT_EQ(XmlUtil::IsSecondNameLetter(c.byte), c.second);
    }
}

TEST(XmlUtilTest, CheckNameReportsEachBadByte) {
    struct Case {
        std::string name;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"", {"i != name.end()"}},
        {"1abc", {"IsFirstNameLetter(*i)"}},
        {"a b", {"IsSecondNameLetter(*i)"}},
        {"a b c", {"IsSecondNameLetter(*i)", "IsSecondNameLetter(*i)"}},
        {"name12:-.x", {}},
        {"\xC0name", {"IsFirstNameLetter(*i)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedReports reports;
        XmlUtil::CheckName(c.name);
        ASSERT_EQ(reports.Count(), c.reports.size());
        for (size_t i = 0; i < c.reports.size(); ++i) {
            EXPECT_NE(reports.Texts()[i].find(c.reports[i]), std::string::npos);
        }
    }
}

TEST(XmlUtilTest, HexDigits) {
    EXPECT_EQ(XmlUtil::ToHexDigit(0), '0');
    EXPECT_EQ(XmlUtil::ToHexDigit(9), '9');
    EXPECT_EQ(XmlUtil::ToHexDigit(10), 'A');
    EXPECT_EQ(XmlUtil::ToHexDigit(15), 'F');
    CapturedReports reports;
    EXPECT_EQ(XmlUtil::ToHexDigit(16), 0);
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));
}

TEST(XmlElementTest, SetAttributeKeepsPlaceOrAppends) {
    Element e = MakeElement("e");
    e->SetAttribute("a", "1");
    e->SetAttribute("b", "2");
    e->SetAttribute("a", "3");
    EXPECT_EQ(AttributeNames(e), (std::vector<std::string>{"a=3", "b=2"}));
    e->SetAttribute("c", "4");
    EXPECT_EQ(AttributeNames(e), (std::vector<std::string>{"a=3", "b=2", "c=4"}));
    e->ReplaceAttribute("b", "5");
    EXPECT_EQ(AttributeNames(e), (std::vector<std::string>{"a=3", "b=5", "c=4"}));
    ObjectSmartPointer<XmlAttribute> removed = e->RemoveAttribute("a");
    ASSERT_TRUE(removed != NULL);
    EXPECT_EQ(removed->GetValue(), "3");
    EXPECT_EQ(AttributeNames(e), (std::vector<std::string>{"b=5", "c=4"}));
    EXPECT_FALSE(e->HasAttribute("a"));
}

TEST(XmlElementTest, DuplicateAttributeIsReportedAndTheFirstWins) {
    Element e = MakeElement("e");
    e->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute("a", "first")));
    CapturedReports reports;
    e->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute("a", "second")));
    EXPECT_TRUE(reports.Contains("GetAttribute(newAttribute->GetName()) == NULL"));
    EXPECT_EQ(e->GetAttribute("a")->GetValue(), "first");
    EXPECT_EQ(AttributeNames(e).size(), 2u);
}

// The typed setters write forms the element reader reads back exactly.
TEST(XmlElementTest, TypedAttributes) {
    Element e = MakeElement("e");
    e->SetIntAttribute("i", -42);
    e->SetFloatAttribute("f", 0.1f);
    e->SetBoolAttribute("b", true);
    e->SetAttribute("x", "3");
    e->SetAttribute("y", "-4");
    const ElementReader reader{ObjectWeakPointer<XmlElement>(e)};
    EXPECT_EQ(reader.GetString("i"), "-42");
    EXPECT_EQ(reader.GetInt("i"), -42);
    EXPECT_EQ(reader.GetString("f"), "1.000000e-001/0x3DCCCCCD");
    EXPECT_FLOAT_EQ(reader.GetFloat("f"), 0.1f);
    EXPECT_TRUE(reader.GetBool("b"));
    EXPECT_EQ(reader.GetPoint(), Point(3, -4));
    EXPECT_EQ(reader.GetIntOrDef("missing", 7), 7);
    EXPECT_EQ(reader.GetStringOrDef("missing", "d"), "d");
    EXPECT_FALSE(e->HasAttribute("missing"));  // a default is not stored
    EXPECT_EQ(reader.GetIntOrDef("i", 7), -42);

    CapturedReports reports;
    EXPECT_EQ(reader.GetInt("missing"), 0);
    EXPECT_EQ(reader.GetString("missing"), "");
    EXPECT_TRUE(reports.Contains("_object != NULL"));
    reports.Clear();
    e->SetAttribute("t", "True");
    EXPECT_FALSE(reader.GetBool("t"));
    EXPECT_EQ(reports.Count(), 1u);
}

TEST(XmlElementTest, ChildSearchesStepOverTextsAndComments) {
    ObjectSmartPointer<XmlDocumentRead> doc = ReadXml("<r>\n  <!--c--><a/>text<b n='1'/><a n='2'/></r>");
    ObjectWeakPointer<XmlElement> root = doc->GetRoot();
    ObjectWeakPointer<XmlElement> first = root->GetFirstChildElement();
    ASSERT_TRUE(first != NULL);
    EXPECT_EQ(first->GetName(), "a");
    ObjectWeakPointer<XmlElement> b = root->GetFirstChildElement("b");
    ASSERT_TRUE(b != NULL);
    EXPECT_EQ(b->GetAttribute("n")->GetValue(), "1");
    ObjectWeakPointer<XmlElement> secondA = first->GetNextElement("a");
    ASSERT_TRUE(secondA != NULL);
    EXPECT_EQ(secondA->GetAttribute("n")->GetValue(), "2");
    EXPECT_TRUE(secondA->GetNextElement() == NULL);
    EXPECT_TRUE(root->GetFirstChildElement("zzz") == NULL);

    // The layout before the comment is no node: the comment, a, the text, b and a.
    int nodes = 0;
    for (ObjectWeakPointer<XmlNode> n = root->GetFirstChildNode(); n != NULL; n = n->GetNextNode()) ++nodes;
    EXPECT_EQ(nodes, 5);
    EXPECT_TRUE(root->GetFirstChildNode().IsCastable<XmlComment>());
}

// The spaces between tags are kept with the node after them (or the end tag), written back as
// they stood, and stay with their place when the list changes; spaces that are all an element
// holds stay its text.
TEST(XmlElementTest, LayoutBetweenTagsIsKeptWithItsPlace) {
    struct Case {
        const char* text;
        int nodes;
        const char* firstSpace;  // before the first child
        const char* lastSpace;   // before the end tag
        const char* written;     // a tag right after a tag gets the writer's line break
    };
    const Case cases[] = {
        {"<r>\n\t<a/>\n\t<b/>\n</r>", 2, "\n\t", "\n", "<r>\n\t<a/>\n\t<b/>\n</r>"},
        {"<r>\n\t<!--c-->\n</r>", 1, "\n\t", "\n", "<r>\n\t<!--c-->\n</r>"},
        {"<r>text\n\t<a/>  </r>", 2, "", "  ", "<r>text\n\t<a/>  </r>"},
        {"<r><a/>   text</r>", 2, "", "", "<r>\n\t<a/>   text</r>"},
        {"<r> \n </r>", 1, "", "", "<r> \n </r>"},
        {"<r></r>", 0, "", "", "<r>\n</r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(c.text);
        XmlElement* root = doc->GetRoot().operator->();
        int nodes = 0;
        for (ObjectWeakPointer<XmlNode> n = root->GetFirstChildNode(); n != NULL; n = n->GetNextNode()) ++nodes;
        EXPECT_EQ(nodes, c.nodes);
        if (nodes > 0) {
            EXPECT_EQ(root->GetFirstChildNode()->GetSpaceBefore().str(), c.firstSpace);
        }
        EXPECT_EQ(root->GetSpaceAfterChildren().str(), c.lastSpace);
        EXPECT_EQ(WriteXml(doc), c.written);
    }
    EXPECT_EQ(ReadXml("<r> \n </r>")->GetRoot()->GetText(), " \n ");

    ObjectSmartPointer<XmlDocumentRead> doc = ReadXml("<r>\n\t<a/>\n\t<c/>\n</r>");
    ObjectWeakPointer<XmlElement> root = doc->GetRoot();
    root->GetFirstChildElement("c")->InsertBefore(ObjectSmartPointer<XmlNode>(new XmlElement("b")));
    EXPECT_EQ(WriteXml(doc), "<r>\n\t<a/>\n\t<b/>\n\t<c/>\n</r>");
    root->GetFirstChildElement("a")->ReplaceWith(ObjectSmartPointer<XmlNode>(new XmlElement("x")));
    EXPECT_EQ(WriteXml(doc), "<r>\n\t<x/>\n\t<b/>\n\t<c/>\n</r>");
    ObjectSmartPointer<XmlNode> removed = root->GetFirstChildElement("c")->Remove();
    EXPECT_EQ(WriteXml(doc), "<r>\n\t<x/>\n\t<b/>\n</r>");
    EXPECT_EQ(WriteXml(removed), "<c/>");
}

TEST(XmlElementTest, GetTextWantsExactlyOneTextChild) {
    ObjectSmartPointer<XmlDocumentRead> doc =
        ReadXml("<r><one>hello &amp; bye</one><two>t<!--c--></two><three><x/></three></r>");
    ObjectWeakPointer<XmlElement> root = doc->GetRoot();
    EXPECT_EQ(root->GetFirstChildElement("one")->GetText(), "hello & bye");
    CapturedReports reports;
    root->GetFirstChildElement("two")->GetText();
    EXPECT_TRUE(reports.Contains("p->GetNextNode() == NULL"));
    reports.Clear();
    EXPECT_EQ(root->GetFirstChildElement("three")->GetText(), "");
    EXPECT_TRUE(reports.Contains("object != NULL"));
}

TEST(XmlElementTest, CopyDropsSpaceTextsAndKeepsTheRest) {
    ObjectSmartPointer<XmlDocumentRead> doc = ReadXml("<r k='v'>\n\t<a x='1'><b/></a> text <!--note--></r>");
    ObjectSmartPointer<XmlNode> copy = doc->GetRoot()->Clone();
    ObjectSmartPointer<XmlElement> element = copy.Cast<XmlElement>();
    EXPECT_EQ(WriteXml(element), "<r k=\"v\">\n\t<a x=\"1\">\n\t\t<b/>\n\t</a> text <!--note-->\n</r>");
    EXPECT_TRUE(element->IsVisited());
}

TEST(XmlElementTest, ListOperations) {
    Element parent = MakeElement("p");
    ObjectSmartPointer<XmlNode> a(new XmlElement("a"));
    ObjectSmartPointer<XmlNode> c(new XmlElement("c"));
    parent->AddChild(a);
    parent->AddChild(c);
    ObjectSmartPointer<XmlNode> b(new XmlElement("b"));
    c->InsertBefore(b);
    EXPECT_EQ(WriteXml(parent), "<p>\n\t<a/>\n\t<b/>\n\t<c/>\n</p>");

    ObjectSmartPointer<XmlNode> removed = a->Remove();
    EXPECT_TRUE(removed != NULL);
    EXPECT_TRUE(a->GetNextNode() == NULL);
    ObjectWeakPointer<XmlNode> replaced = c->ReplaceWith(ObjectSmartPointer<XmlNode>(new XmlText("t")));
    EXPECT_TRUE(replaced != NULL);
    EXPECT_EQ(WriteXml(parent), "<p>\n\t<b/>t</p>");

    // A node already in a list cannot be linked into a second one.
    CapturedReports reports;
    Element other = MakeElement("o");
    other->AddChild(b);
    EXPECT_TRUE(reports.Contains("newNode->_nextNode == NULL"));
    EXPECT_EQ(WriteXml(parent), "<p>\n\t<b/>t</p>");
    EXPECT_EQ(WriteXml(other), "<o/>");
}

TEST(XmlElementTest, OnlyMembersComeAndGo) {
    // The first and last member of a list at once: its neighbours on both sides are the barrier.
    CapturedReports reports;
    Element e = MakeElement("e");
    ObjectSmartPointer<XmlNode> only(new XmlElement("only"));
    e->AddChild(only);
    EXPECT_TRUE(only->Remove() != NULL);
    EXPECT_FALSE(e->HasChildren());
    EXPECT_TRUE(e->GetFirstChildNode() == NULL);
    EXPECT_TRUE(e->GetFirstChildElement() == NULL);
    EXPECT_EQ(WriteXml(e), "<e/>");
    e->AddChild(only);
    EXPECT_TRUE(only->ReplaceWith(ObjectSmartPointer<XmlNode>(new XmlText("t"))) != NULL);
    EXPECT_EQ(e->GetText(), "t");

    e->SetAttribute("a", "1");
    e->SetAttribute("a", "2");
    EXPECT_EQ(AttributeNames(e), std::vector<std::string>{"a=2"});
    EXPECT_TRUE(e->RemoveAttribute("a") != NULL);
    EXPECT_TRUE(e->GetFirstAttribute() == NULL);
    e->SetAttribute("b", "3");
    EXPECT_EQ(WriteXml(e), "<e b=\"3\">t</e>");
    EXPECT_EQ(reports.Count(), 0u);
}

TEST(XmlElementTest, FreeingAnElementFreesItsListsAndLetsHeldMembersGo) {
    // Freed blocks go back on top of their size's free list, so a list barrier that outlived its
    // element would leave a different block on top.
    const std::size_t nodeBarrier = sizeof(XmlElement::XmlNodeBarrier);
    const std::size_t attributeBarrier = sizeof(XmlElement::XmlAttributeBarrier);
    ObjectSmartPointer<XmlNode> held(new XmlElement("held"));
    ObjectSmartPointer<XmlAttribute> heldAttribute(new XmlAttribute("h", "1"));
    auto buildAndFree = [&] {
        Element e = MakeElement("e");
        e->AddChild(ObjectSmartPointer<XmlNode>(new XmlText("x")));
        e->AddChild(held);
        // The barrier is made first, so both runs take and give back the blocks in one order.
        e->AddAttribute(heldAttribute);
        e->SetAttribute("a", "1");
    };
    buildAndFree();
    void* nodeTop = Poolable::Heads()[nodeBarrier];
    void* attributeTop = Poolable::Heads()[attributeBarrier];
    CapturedReports reports;
    buildAndFree();
    EXPECT_EQ(Poolable::Heads()[nodeBarrier], nodeTop);
    EXPECT_EQ(Poolable::Heads()[attributeBarrier], attributeTop);
    // The members held elsewhere are out of any list again.
    EXPECT_TRUE(held->GetNextNode() == NULL);
    EXPECT_TRUE(heldAttribute->GetNextAttribute() == NULL);
    Element other = MakeElement("o");
    other->AddChild(held);
    other->AddAttribute(heldAttribute);
    EXPECT_EQ(WriteXml(other), "<o h=\"1\">\n\t<held/>\n</o>");
    EXPECT_EQ(reports.Count(), 0u);
}

TEST(XmlElementTest, BuiltNamesAreChecked) {
    CapturedReports reports;
    Element e = MakeElement("9bad");
    EXPECT_TRUE(reports.Contains("IsFirstNameLetter(*i)"));
    reports.Clear();
    e->SetAttribute("with space", "v");
    EXPECT_TRUE(reports.Contains("IsSecondNameLetter(*i)"));
}

TEST(XmlElementTest, LongAndDeepTreesAreFreedWithoutRecursion) {
    // Each member owns the one before it: freeing a long list link by link would recurse once per
    // sibling and overflow the stack.
    Element wide = MakeElement("w");
    for (int i = 0; i < 300000; ++i) wide->AddChild(ObjectSmartPointer<XmlNode>(new XmlComment()));
    Element deep = MakeElement("d");
    XmlElement* last = deep.operator->();
    for (int i = 0; i < 100000; ++i) {
        ObjectSmartPointer<XmlElement> child(new XmlElement("d"));
        XmlElement* raw = child.operator->();
        last->AddChild(child);
        last = raw;
    }
    CapturedReports reports;
    wide = Element();
    deep = Element();
    EXPECT_EQ(reports.Count(), 0u);
}

// Nodes of a read document that the program still holds or observes when the document goes: a
// held one stays whole with the text it refers to, an observed one is seen gone, and neither
// reads freed memory (the sanitizer build checks) before or after its last link goes.
TEST(XmlElementTest, ReadNodesHeldOrObservedPastTheirDocument) {
    ObjectSmartPointer<XmlDocumentRead> doc = ReadXml("<r>\n\t<a x='1'>\n\t\t<b/>\n\t</a>\n\t<c/>\n</r>");
    ObjectWeakPointer<XmlElement> observed = doc->GetRoot()->GetFirstChildElement("c");
    ObjectWeakPointer<XmlElement> observedRoot = doc->GetRoot();
    ObjectSmartPointer<XmlNode> held = doc->GetRoot()->GetFirstChildElement("a")->Remove();
    ObjectWeakPointer<XmlElement> inHeld = held.Cast<XmlElement>()->GetFirstChildElement("b");
    CapturedReports reports;
    doc = ObjectSmartPointer<XmlDocumentRead>();
    EXPECT_TRUE(observed.GetIfAlive() == nullptr);
    EXPECT_TRUE(observedRoot.GetIfAlive() == nullptr);
    ASSERT_TRUE(held != NULL);
    EXPECT_EQ(held.Cast<XmlElement>()->GetAttribute("x")->GetValue(), "1");
    EXPECT_EQ(WriteXml(held), "<a x='1'>\n\t\t<b/>\n\t</a>");
    observed = ObjectWeakPointer<XmlElement>();
    held = ObjectSmartPointer<XmlNode>();
    EXPECT_TRUE(inHeld.GetIfAlive() == nullptr);
    observedRoot = ObjectWeakPointer<XmlElement>();
    inHeld = ObjectWeakPointer<XmlElement>();
    EXPECT_EQ(reports.Count(), 0u);
}

namespace {

// A comment the program adds to a read tree, which counts its destructions.
struct CountedComment : public XmlComment {
    explicit CountedComment(int* deaths) : deaths(deaths) {}
    ~CountedComment() override { ++*deaths; }
    int* deaths;
};

}  // namespace

// A read tree goes with its memory in one piece when nothing outside holds or observes a node of
// it: untouched, or looked into and let go. Anything else is taken apart node by node, so what is
// held survives and what the program added is destroyed.
TEST(XmlElementTest, ReadTreesGoInBulkWhenNothingHoldsThem) {
    const std::string text = "<r a='1'>\n\t<a x='1'><b/>t</a>\n\t<!--c-->\n\t<c/>\n</r>";
    const std::size_t before = XmlReadArena::GetLiveCount();
    CapturedReports reports;
    {  // untouched
        ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(text);
        EXPECT_EQ(XmlReadArena::GetLiveCount(), before + 1);
    }
    EXPECT_EQ(XmlReadArena::GetLiveCount(), before);
    {  // read through, every pointer let go, a comment given a new value
        ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(text);
        EXPECT_EQ(doc->GetRoot()->GetFirstChildElement("a")->GetAttribute("x")->GetValue(), "1");
        ObjectWeakPointer<XmlNode> comment = doc->GetRoot()->GetFirstChildElement("a")->GetNextNode();
        comment.Cast<XmlComment>()->SetValue("changed");
        EXPECT_EQ(WriteXml(doc), "<r a='1'>\n\t<a x='1'>\n\t\t<b/>t</a>\n\t<!--changed-->\n\t<c/>\n</r>");
    }
    EXPECT_EQ(XmlReadArena::GetLiveCount(), before);
    {  // looked into at one node, as the game reads a document, the subtrees beside it never
        ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(text);
        EXPECT_EQ(doc->GetRoot()->GetFirstChildElement()->GetName(), "a");
    }
    EXPECT_EQ(XmlReadArena::GetLiveCount(), before);
    {  // an element whose own lists were never reached, observed past the document
        ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(text);
        ObjectWeakPointer<XmlElement> a = doc->GetRoot()->GetFirstChildElement("a");
        doc = ObjectSmartPointer<XmlDocumentRead>();
        EXPECT_TRUE(a.GetIfAlive() == nullptr);
        EXPECT_EQ(XmlReadArena::GetLiveCount(), before + 1);  // a's block keeps the arena
    }
    EXPECT_EQ(XmlReadArena::GetLiveCount(), before);
    {  // a node observed past the document
        ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(text);
        ObjectWeakPointer<XmlElement> b = doc->GetRoot()->GetFirstChildElement("a")->GetFirstChildElement("b");
        doc = ObjectSmartPointer<XmlDocumentRead>();
        EXPECT_TRUE(b.GetIfAlive() == nullptr);
        EXPECT_EQ(XmlReadArena::GetLiveCount(), before + 1);  // b's block keeps the arena
    }
    EXPECT_EQ(XmlReadArena::GetLiveCount(), before);
    {  // a node the program added
        int deaths = 0;
        ObjectSmartPointer<XmlDocumentRead> doc = ReadXml(text);
        doc->GetRoot()->GetFirstChildElement("c")->AddChild(ObjectSmartPointer<XmlNode>(new CountedComment(&deaths)));
        doc = ObjectSmartPointer<XmlDocumentRead>();
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(XmlReadArena::GetLiveCount(), before);
    EXPECT_EQ(reports.Count(), 0u);
}

TEST(XmlElementTest, EverythingCountsAsVisited) {
    ObjectSmartPointer<XmlDocumentRead> doc = ReadXml("<r a='1'><unread b='2'>text</unread></r>");
    CapturedReports reports;
    EXPECT_TRUE(doc->GetRoot()->IsVisited());
    doc->GetRoot()->CheckAllVisited();
    doc = ObjectSmartPointer<XmlDocumentRead>();
    EXPECT_EQ(reports.Count(), 0u);
}

}  // namespace

// The containers every screen is made of: the fixed list of children, the one replaceable
// child, and the invisible holder of definitions.
#include "gui/support/GuiTest.h"

#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DefinitionContainerControl.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/SingleChildControl.h"

namespace {

using Lines = std::vector<std::string>;

// A SingleChildControl whose child comes from its own child element "child" (its first child
// element), and which takes a new child when told to.
class Holder : public SingleChildControl {
public:
    // last points tests at the instance the factory built. Without a "child" element no child is
    // set, and the Holder ignores every call.
    Holder(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : SingleChildControl(parent, xe), _element(xe) {
        last = this;
        if (ObjectWeakPointer<XmlElement> child = xe->GetFirstChildElement("child"); child != NULL)
            SetChild(child->GetFirstChildElement());
    }
    // replacements owns the new elements, because SetChild is only handed a weak pointer to them.
    void Replace(const std::string& elementName) {
        ObjectSmartPointer<XmlElement> xml(new XmlElement(elementName));
        xml->SetAttribute("name", "new");
        replacements.push_back(xml);
        SetChild(ObjectWeakPointer<XmlElement>(xml));
    }
    static Holder* last;
    std::vector<ObjectSmartPointer<XmlElement>> replacements;

private:
    ObjectWeakPointer<XmlElement> _element;
};
Holder* Holder::last = nullptr;

class ContainersTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The static local runs its lambda only once per process, so Holder is registered once
        // although SetUp runs before every test.
        static const bool registered = [] {
            ControlFactory::RegisterControl("Holder", ControlFactory::Create<Holder>);
            return true;
        }();
        (void)registered;
        // The pointer is reset so that a test cannot reach a Holder left over from an earlier
        // screen.
        Holder::last = nullptr;
    }

    static const char* kThreeProbes;
};

// The comment and the text between the probes are not elements, so the list gets exactly three
// children.
const char* ContainersTest::kThreeProbes =
    "<ControlContainer><FixedChildrenListControl><children>"
    "<Probe name=\"A\"/><!-- a comment --><Probe name=\"B\"/>text<Probe name=\"C\"/>"
    "</children></FixedChildrenListControl></ControlContainer>";

}  // namespace

TEST_F(ContainersTest, TheLastChildIsDrawnOnTopAndServedFirst) {
    LoadScreen(kThreeProbes);
    ProbeControl::journal.clear();
    Draw();
    // Moves go from the last child to the first and draws from the first to the last, so C is
    // drawn on top and gets the mouse first.
    EXPECT_EQ(ProbeControl::journal, (Lines{"C move 0,0", "B move 0,0", "A move 0,0", "A draw", "B draw", "C draw"}));

    ProbeControl::journal.clear();
    Update(0.5f);
    Key(13);
    Press(5, 5);
    // Each input goes from C to A, and a press brings several move passes around its "down".
    EXPECT_EQ(ProbeControl::journal,
        (Lines{"C update 0.50", "B update 0.50", "A update 0.50", "C key 13", "B key 13", "A key 13", "C move 5,5",
            "B move 5,5", "A move 5,5", "C move 5,5", "B move 5,5", "A move 5,5", "C down", "B down", "A down",
            "C move 5,5", "B move 5,5", "A move 5,5"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContainersTest, ChildrenGoLastFirstAndFindTheListAlreadyEmpty) {
    LoadScreen(kThreeProbes);
    ProbeControl::journal.clear();
    rootControlContainer = nullptr;
    // The children are destroyed last first, C before A.
    EXPECT_EQ(ProbeControl::journal, (Lines{"C destroyed", "B destroyed", "A destroyed"}));
}

TEST_F(ContainersTest, PositionsNestAndAContainerWithoutChildrenDoesNothing) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><position x=\"100\" y=\"50\"/><children>"
               "<FixedChildrenListControl><position x=\"7\" y=\"-3\"/></FixedChildrenListControl>"
               "<Probe name=\"P\"><position x=\"1\" y=\"2\"/></Probe>"
               "</children></FixedChildrenListControl></ControlContainer>");
    ASSERT_TRUE(ProbeControl::last != nullptr);
    // The positions add up: (100 + 1, 50 + 2); the empty list at (7, -3) is a sibling and adds
    // nothing.
    EXPECT_EQ(ProbeControl::last->GetScreenPos(), Point(101, 52));
    ProbeControl::journal.clear();
    Frame(0.1f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"P update 0.10", "P move 0,0", "P draw"}));
    // The empty list takes its update, move and draw without producing any output.
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(ContainersTest, ASingleChildPassesEveryCallOnAndIgnoresThemWithoutOne) {
    LoadScreen("<ControlContainer><Holder><child><Probe name=\"old\"/></child></Holder></ControlContainer>");
    ProbeControl::journal.clear();
    Frame(0.25f);
    Click(3, 4);
    EXPECT_EQ(ProbeControl::journal,
        (Lines{"old update 0.25", "old move 0,0", "old draw", "old move 3,4", "old move 3,4", "old down",
            "old move 3,4", "old move 3,4", "old move 3,4", "old up", "old move 3,4"}));

    // Replaced from outside any call: the old child goes before the new one is built.
    ProbeControl::journal.clear();
    Holder::last->Replace("Probe");
    // Outside any call the old child is destroyed at once and nothing is reported.
    EXPECT_EQ(ProbeControl::journal, (Lines{"old destroyed"}));
    Update(0.5f);
    EXPECT_EQ(ProbeControl::journal.back(), "new update 0.50");

    // A Holder with no child element swallows every call without reporting.
    LoadScreen("<ControlContainer><Holder/></ControlContainer>");
    ProbeControl::journal.clear();
    Frame(0.25f);
    Click(3, 4);
    Key(13);
    EXPECT_TRUE(ProbeControl::journal.empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The child asks its own parent for a replacement in its update: reported, carried out, and the
// old child lives until the frame's update is over (the sanitizer build sees any use after free).
TEST_F(ContainersTest, AReplacementFromInsideTheChildsCallIsReportedAndWaitsForTheDispatchEnd) {
    LoadScreen("<ControlContainer><Holder><child><Probe name=\"old\"/></child></Holder></ControlContainer>");
    ProbeControl::onUpdate = [] {
        // The hook clears itself first, so the new child's update does not replace again.
        ProbeControl::onUpdate = nullptr;
        Holder::last->Replace("Probe");
        ProbeControl::journal.push_back("replaced");
        // Inside the update the old child is still held, not yet freed.
        EXPECT_EQ(DeferredRelease::HeldCount(), 1u);
    };
    ProbeControl::journal.clear();
    Update(0.5f);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_isControlFlowInside"}));
    // The old child is destroyed only after "replaced", once the whole update pass returns.
    EXPECT_EQ(ProbeControl::journal, (Lines{"old update 0.50", "replaced", "old destroyed"}));
    EXPECT_EQ(DeferredRelease::HeldCount(), 0u);
    ProbeControl::journal.clear();
    Update(0.5f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"new update 0.50"}));
}

TEST_F(ContainersTest, DefinitionsNeitherTakeInputNorDrawAndGoInDocumentOrder) {
    ProbeReceiver& log = Receiver("Log");
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<ProbeSafe name=\"below\"><size width=\"50\" height=\"50\"/></ProbeSafe>"
               "<DefinitionContainerControl><children>"
               "<CreationMessageDefinition><construction receiver=\"Log\" message=\"first built\"/>"
               "<destruction receiver=\"Log\" message=\"first gone\"/></CreationMessageDefinition>"
               "<CreationMessageDefinition><construction receiver=\"Log\" message=\"second built\"/>"
               "<destruction receiver=\"Log\" message=\"second gone\"/></CreationMessageDefinition>"
               "</children></DefinitionContainerControl>"
               "</children></FixedChildrenListControl></ControlContainer>");
    ProbeControl::journal.clear();
    // The definitions are the later child and so are asked first, and the click still reaches the
    // probe.
    Click(10, 10);  // the definitions lie above the probe and let the click through
    Frame(0.1f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"below press", "below release inside"}));
    EXPECT_TRUE(DrawnQuads().empty());
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    // Both building and teardown follow document order, first before second, unlike the last-first
    // destruction of a fixed list's children.
    EXPECT_EQ(log.received, (Lines{"first built", "second built", "first gone", "second gone"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContainersTest, ADefinitionContainerWithoutChildrenIsReportedAndHoldsNothing) {
    LoadScreen("<ControlContainer><DefinitionContainerControl/></ControlContainer>");
    ASSERT_FALSE(reports.Texts().empty());
    // A definition container without "children" is reported both as an assertion and in the lines
    // log.
    EXPECT_EQ(ReportLines()[0], "Assertion failed: _object != NULL");
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("child \"children\" is missing"), std::string::npos) << lines.Texts()[0];
    // The frame must run with the empty container on screen.
    Frame(0.1f);
}

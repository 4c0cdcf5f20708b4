/*
 * Tests how a control finds its place on the screen and how the factory builds controls from XML
 * elements. The fixture registers the journaling probe under "Probe" for each test. Positions are
 * checked as built, after each kind of change to a control or its ancestors, and on a second ask
 * so a stale kept value would show. The factory tests cover exact-name lookup, building under a
 * time pauser, repeated registration and a null element. The last test reads a screen file whose
 * element lacks a required attribute.
 */
#include "gui/support/GuiProbe.h"
#include "core/time/TimePauser.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DefinitionContainerControl.h"
#include "gui/framework/MouseTransparentControl.h"
#include "support/CapturedLines.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProbeControl::Reset();
        ControlFactory::RegisterControl("Probe", ControlFactory::Create<ProbeControl>);
    }
    void TearDown() override {
        ControlFactory::UnregisterControl("Probe");
        ProbeControl::Reset();
    }
};

// Records the time pauser counter at the moment the factory builds it, showing whether building
// runs under a pauser.
class PauseWatcher : public MouseTransparentControl {
public:
    PauseWatcher(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe) {
        pausersWhileBuilt = TimePauser::GetCounter();
    }
    void Draw() override {}
    void Update(float) override {}
    static int pausersWhileBuilt;
};
// Starts at -1 so a test can tell that no PauseWatcher was built, since a real counter value is
// never negative.
int PauseWatcher::pausersWhileBuilt = -1;

}  // namespace

// The screen position is the sum of "position" offsets up the parent chain: outer 100,50 plus
// inner 7,-3 gives 107,47. A control without a "position" sits at its parent's place.
TEST_F(ControlTest, PositionsAddUpThroughParents) {
    ObjectSmartPointer<XmlElement> outerXml = PositionedElement("Probe", 100, 50);
    ObjectSmartPointer<XmlElement> innerXml = PositionedElement("Probe", 7, -3);
    ObjectSmartPointer<XmlElement> plainXml = Element("Probe");
    ObjectSmartPointer<Control> outer = ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(outerXml), nullptr);
    ObjectSmartPointer<Control> inner =
        ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(innerXml), ObjectWeakPointer<Control>(outer));
    ObjectSmartPointer<Control> plain =
        ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(plainXml), ObjectWeakPointer<Control>(inner));
    EXPECT_EQ(outer->GetScreenPos(), Point(100, 50));
    EXPECT_EQ(inner->GetScreenPos(), Point(107, 47));
    EXPECT_EQ(plain->GetScreenPos(), Point(107, 47));  // no "position": the parent's place

    // Moving the inner control on the screen also moves its child, but the outer parent stays
    // where it was.
    inner->MoveToScreenPosition(0, 0);
    EXPECT_EQ(inner->GetScreenPos(), Point(0, 0));
    EXPECT_EQ(plain->GetScreenPos(), Point(0, 0));
    EXPECT_EQ(outer->GetScreenPos(), Point(100, 50));
}

// A screen position is kept between asks (the draw's synthetic move asks every control): each
// way a place can change must drop what was kept, for the control and all below it.
TEST_F(ControlTest, AKeptScreenPositionFollowsEveryChangeOfTheControlOrAnAncestor) {
    // The leaf starts at 100+7+1, 50-3+1, which is 108,48.
    ObjectSmartPointer<XmlElement> outerXml = PositionedElement("Probe", 100, 50);
    ObjectSmartPointer<XmlElement> innerXml = PositionedElement("Probe", 7, -3);
    ObjectSmartPointer<XmlElement> leafXml = PositionedElement("Probe", 1, 1);
    ObjectSmartPointer<XmlElement> otherXml = PositionedElement("Probe", 400, 300);
    const auto build = [](const ObjectSmartPointer<XmlElement>& xml, const ObjectSmartPointer<Control>& parent) {
        return ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(xml), ObjectWeakPointer<Control>(parent));
    };
    ObjectSmartPointer<Control> outer = build(outerXml, ObjectSmartPointer<Control>());
    ObjectSmartPointer<Control> other = build(otherXml, ObjectSmartPointer<Control>());
    ObjectSmartPointer<Control> inner = build(innerXml, outer);
    ObjectSmartPointer<Control> leaf = build(leafXml, inner);
    struct Step {
        const char* what;
        std::function<void()> change;
        Point leaf;
    } steps[] = {
        {"as built", [] {}, Point(108, 48)},
        {"the grandparent set", [&] { outer->SetInParentPos(Point(200, 50)); }, Point(208, 48)},
        {"the grandparent moved on the screen", [&] { outer->MoveToScreenPosition(0, 0); }, Point(8, -2)},
        {"the control itself set", [&] { leaf->SetInParentPos(Point(2, 2)); }, Point(9, -1)},
        {"the parent handed to another", [&] { inner->SetParent(ObjectWeakPointer<Control>(other)); }, Point(409, 299)},
        {"the parent let go", [&] { inner->SetParent(ObjectWeakPointer<Control>()); }, Point(9, -1)},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(leaf->GetScreenPos(), step.leaf) << step.what;
        // The second ask reads the kept value, so a change that failed to drop it would show up
        // here.
        EXPECT_EQ(leaf->GetScreenPos(), step.leaf) << step.what << ", asked again";
    }
}

TEST_F(ControlTest, FactoryBuildsByExactNameUnderAPauser) {
    CapturedReports reports;
    ControlFactory::RegisterControl("PauseWatcher", ControlFactory::Create<PauseWatcher>);
    ObjectSmartPointer<XmlElement> xml = Element("PauseWatcher");
    ObjectSmartPointer<Control> built = ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(xml), nullptr);
    EXPECT_TRUE(built != NULL);
    // Building happens with at least one pauser held, and the counter is back to zero once
    // CreateControl returns.
    EXPECT_GE(PauseWatcher::pausersWhileBuilt, 1);
    EXPECT_EQ(TimePauser::GetCounter(), 0);

    // Another case of a letter is another name: taken for a definition, which it is not either.
    ObjectSmartPointer<XmlElement> misspelt = Element("pauseWatcher");
    ObjectSmartPointer<Control> wrapped =
        ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(misspelt), nullptr);
    // An unregistered name, including one that differs only in letter case, is wrapped as a
    // definition holder and gives one "false" assertion report.
    EXPECT_TRUE(wrapped.IsCastable<DefinitionContainerControl>());
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));

    reports.Clear();
    ControlFactory::RegisterControl("PauseWatcher", ControlFactory::Create<PauseWatcher>);
    EXPECT_TRUE(reports.Contains("Control 'PauseWatcher' already registered"));
    ControlFactory::UnregisterControl("PauseWatcher");

    reports.Clear();
    // A null element builds nothing and is reported.
    EXPECT_TRUE(ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(), nullptr) == NULL);
    EXPECT_TRUE(reports.Contains("Assertion failed: xe != NULL"));
}

TEST_F(ControlTest, AScreenElementWithoutARequiredAttributeSaysWhereItStands) {
    TempDir dir;
    const std::string file =
        dir.Write("Screen.xml", "<ControlContainer><Probe><position y=\"4\"/></Probe></ControlContainer>");
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
    CapturedReports reports;
    CapturedLines lines;
    ControlContainer screen(document->GetRoot());
    // The report is the one the pointer has always made; the line says where the fault is.
    ASSERT_GE(reports.Count(), 1u);
    // rfind with start 0 tests a prefix: the first report must begin with the pointer assertion
    // text followed by a blank line.
    EXPECT_EQ(reports.Texts()[0].rfind("Assertion failed: _object != NULL\n\n", 0), 0u);
    EXPECT_EQ(
        lines.Texts(), std::vector<std::string>{
                           "In " + file + ", element ControlContainer/Probe/position, attribute \"x\" is missing"});
    ASSERT_TRUE(ProbeControl::last != nullptr);
    // The control is still built without x, and it is placed at 0,4.
    EXPECT_EQ(ProbeControl::last->GetScreenPos(), Point(0, 4));
}

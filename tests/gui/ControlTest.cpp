/*
 * Tests for controls built through the factory: a control's screen position adds its own
 * "position" offset to its parent's, and a child without one sits at its parent's place. The
 * factory matches names case by case, holds a time pauser only while it builds, and reports
 * unknown names, repeated registrations and a null element. The fixture registers "Probe" around
 * each test and resets the probe's shared static state before and after, so no journal or
 * last-built pointer leaks from one test into the next.
 */
#include "gui/GuiProbe.h"
#include "core/time/TimePauser.h"
#include "gui/ControlFactory.h"
#include "gui/MouseTransparentControl.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

namespace {

// SetUp and TearDown both call Reset, so a test starts clean even if the previous one failed
// midway.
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

// Reads the pauser counter from inside its constructor, which is the only way the test can see
// whether the factory held a pauser while building.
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
// -1 means no PauseWatcher has been built yet, so a stale value cannot pass the check of at least
// 1.
int PauseWatcher::pausersWhileBuilt = -1;

}  // namespace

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

    // Moving the middle control must carry the child that has no offset of its own along with it,
    // and must leave the parent where it was.
    inner->MoveToScreenPosition(0, 0);
    EXPECT_EQ(inner->GetScreenPos(), Point(0, 0));
    EXPECT_EQ(plain->GetScreenPos(), Point(0, 0));
    EXPECT_EQ(outer->GetScreenPos(), Point(100, 50));
}

TEST_F(ControlTest, FactoryBuildsByExactNameUnderAPauser) {
    CapturedReports reports;
    ControlFactory::RegisterControl("PauseWatcher", ControlFactory::Create<PauseWatcher>);
    ObjectSmartPointer<XmlElement> xml = Element("PauseWatcher");
    ObjectSmartPointer<Control> built = ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(xml), nullptr);
    EXPECT_TRUE(built != NULL);
    // At least one pauser is held during construction and none remain afterwards, so the factory
    // releases what it took.
    EXPECT_GE(PauseWatcher::pausersWhileBuilt, 1);
    EXPECT_EQ(TimePauser::GetCounter(), 0);

    // Another case of a letter is another name.
    ObjectSmartPointer<XmlElement> misspelt = Element("pauseWatcher");
    EXPECT_TRUE(ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(misspelt), nullptr) == NULL);
    EXPECT_TRUE(reports.Contains("Unknown control 'pauseWatcher'"));

    reports.Clear();
    // "PauseWatcher" is still registered here, so this second registration must be reported; it is
    // unregistered right after so it cannot leak into later tests.
    ControlFactory::RegisterControl("PauseWatcher", ControlFactory::Create<PauseWatcher>);
    EXPECT_TRUE(reports.Contains("Control 'PauseWatcher' already registered"));
    ControlFactory::UnregisterControl("PauseWatcher");

    reports.Clear();
    // A null element gives a null control and an assertion report, not a crash.
    EXPECT_TRUE(ControlFactory::CreateControl(ObjectWeakPointer<XmlElement>(), nullptr) == NULL);
    EXPECT_TRUE(reports.Contains("Assertion failed: xe != NULL"));
}

// The one correct implementation of the input protocol: capture, hover, cursor, keys, wheel and
// the right button, seen through the hooks of two overlapping probes. "above" is the later
// sibling, so it is drawn on top and served first.
#include "gui/support/GuiTest.h"

#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

namespace {

using Lines = std::vector<std::string>;

// below: (0, 0) to (99, 99); above: (50, 50) to (149, 149).
class SafeControlTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
                   "<ProbeSafe name=\"below\"><size width=\"100\" height=\"100\"/></ProbeSafe>"
                   "<ProbeSafe name=\"above\"><position x=\"50\" y=\"50\"/><size width=\"100\" height=\"100\"/>"
                   "</ProbeSafe></children></FixedChildrenListControl></ControlContainer>");
        below = ProbeSafeControl::Find("below");
        above = ProbeSafeControl::Find("above");
        ASSERT_TRUE(below != nullptr && above != nullptr);
        ProbeControl::journal.clear();
    }
    void TearDown() override {
        EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
        GuiTest::TearDown();
    }
    Lines Journal() {
        Lines taken;
        taken.swap(ProbeControl::journal);
        return taken;
    }

    ProbeSafeControl* below = nullptr;
    ProbeSafeControl* above = nullptr;
};

}  // namespace

TEST_F(SafeControlTest, TheTopControlTakesTheHoverTheCursorAndThePress) {
    MoveTo(75, 75);
    EXPECT_TRUE(above->IsHit());
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    Press(75, 75);
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    EXPECT_EQ(Journal(), (Lines{"above press"}));
    EXPECT_TRUE(above->IsMouseCapturedByThis());
    Release(75, 75);
    // Every release reaches every probe; only the one pressed was pressed inside.
    EXPECT_EQ(Journal(), (Lines{"above release inside", "below release"}));
    EXPECT_FALSE(above->IsPressedInside());
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    MoveTo(300, 300);
    EXPECT_EQ(Cursor(), CursorPicture::Normal);
}

TEST_F(SafeControlTest, WhileOneHoldsTheCaptureAnotherGetsTheHoverButNotThePress) {
    Press(20, 20);
    EXPECT_EQ(Journal(), (Lines{"below press"}));
    MoveTo(120, 120);
    EXPECT_TRUE(above->IsHit());
    EXPECT_FALSE(below->IsHit());
    EXPECT_EQ(Journal(), (Lines{"below hover lost"}));
    // The cursor stays the pressing control's; the one under the mouse asks for none (two
    // requests in one move would be reported, which the fixture's end checks).
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    Press(120, 120);  // the button is still down: the window drops it
    EXPECT_TRUE(Journal().empty());
    Release(300, 300);
    // Let go outside: the capturing probe hears of it once, still pressed inside, then not.
    EXPECT_EQ(Journal(), (Lines{"above hover lost", "above release", "below release inside"}));
    EXPECT_FALSE(below->IsPressedInside());
    EXPECT_FALSE(below->IsMouseCapturedByThis());
}

TEST_F(SafeControlTest, TheWheelGoesToTheHoveredControlOrToAllWhenNoneIsHovered) {
    MoveTo(75, 75);
    Wheel(120);
    EXPECT_EQ(Journal(), (Lines{"above wheel +1"}));
    MoveTo(300, 300);
    Journal();
    Wheel(-120);
    EXPECT_EQ(Journal(), (Lines{"above wheel -1", "below wheel -1"}));
    MoveTo(75, 75);
    RightPress(75, 75);
    EXPECT_EQ(Journal(), (Lines{"above right"}));
}

TEST_F(SafeControlTest, HoverLostOnceIntoEmptySpaceAndOnEveryMoveUnderAControlAbove) {
    MoveTo(20, 20);
    MoveTo(300, 300);
    MoveTo(310, 310);
    EXPECT_EQ(Journal(), (Lines{"below hover lost"}));

    MoveTo(30, 30);
    MoveTo(120, 120);  // onto "above", which takes the hover
    MoveTo(121, 121);
    EXPECT_EQ(Journal(), (Lines{"below hover lost", "below hover lost"}));
    MoveTo(300, 300);
    MoveTo(310, 310);
    EXPECT_EQ(Journal(), (Lines{"above hover lost", "below hover lost"}));
}

TEST_F(SafeControlTest, AKeyTakenAboveIsNotFreeBelow) {
    MoveTo(300, 300);
    Key(13);
    EXPECT_EQ(Journal(), (Lines{"above key 13", "below key 13"}));
    above->takesKeys = true;
    Key(13);
    Char(65);  // characters reach no hook
    EXPECT_EQ(Journal(), (Lines{"above key 13"}));
}

TEST_F(SafeControlTest, ACursorIsAskedOnlyByControlsThatWantOne) {
    above->wantsCursor = false;
    MoveTo(75, 75);
    EXPECT_EQ(Cursor(), CursorPicture::Normal);
    MoveTo(20, 20);
    EXPECT_EQ(Cursor(), CursorPicture::Active);
}

// Events handed over directly, as no root container would: the probe still believes it holds
// the capture.
TEST_F(SafeControlTest, ACaptureItStillBelievesInIsReportedAndKept) {
    ObjectWeakPointer<Control> probe(below);
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(10, 10, false));
    probe->MouseMove(ObjectWeakPointer<MouseMoveEvent>(move));
    ObjectSmartPointer<MouseDownEvent> press(new MouseDownEvent(false));
    probe->MouseDown(ObjectWeakPointer<MouseDownEvent>(press));
    ObjectSmartPointer<MouseDownEvent> second(new MouseDownEvent(false));
    probe->MouseDown(ObjectWeakPointer<MouseDownEvent>(second));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_isMouseCapturedByThis"}));
    reports.Clear();
    ObjectSmartPointer<MouseUpEvent> release(new MouseUpEvent(false));
    probe->MouseUp(ObjectWeakPointer<MouseUpEvent>(release));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_isMouseCapturedByThis"}));
    EXPECT_TRUE(below->IsMouseCapturedByThis());
    EXPECT_FALSE(below->IsPressedInside());
    reports.Clear();
}

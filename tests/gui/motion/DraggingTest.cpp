// Dragging on the GUI harness: a picture carried with the mouse, the drag image that another
// control's drag shows and that answers the drop, and the sensor that reports a drag once.
#include "gui/motion/MotionFixture.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/motion/sensors/DragSensorControl.h"
#include "gui/motion/McMovableTextureControl.h"

#include <algorithm>

namespace {

// What starts a drag with a drag image: it takes every free press, shows the picture its "texture"
// attribute names on the drag image "drag" and asks for the answer to "caller". It never confirms
// the capture; the drag image keeps it.
class DragStarter : public Control {
public:
    // The picture is read once from the "texture" attribute; an empty or absent attribute still
    // leads to a "show" message with nothing after the space, which the drag image reports.
    DragStarter(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : Control(parent, xe), _texture(ElementReader(xe).GetString("texture")) {}
    // Already captured presses belong to someone else, so only a free press starts a drag. The
    // "show" must go before "reply to caller": the drag image reports a reply request while it
    // shows no picture.
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override {
        if (event->IsMouseCaptured()) return;
        event->CaptureMouse();
        SendMessage("drag", "show " + _texture);
        SendMessage("drag", "reply to caller");
    }
    // Release and movement do nothing here, because the drag image keeps the capture and answers
    // the drop itself.
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override {}
    void Update(float) override {}

private:
    std::string _texture;
};

class DraggingTest : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        // The factory keeps its registrations across tests, so the check stops each SetUp from
        // registering the name a second time.
        if (!ControlFactory::IsRegistered("DragStarter"))
            ControlFactory::RegisterControl("DragStarter", ControlFactory::Create<DragStarter>);
        // Five columns by three rows, so that half the width and half the height are not whole
        // numbers.
        AddTexture("odd", 5, 3, [](int, int) { return 0xFFFFFFFFu; });
    }
    // The starter comes before the drag image on the page, and the image is found by its receiver
    // name "drag".
    std::string DragPage(const std::string& texture = "block") {
        return Page("<DragStarter texture=\"" + texture +
                    "\"/><McMovableTextureControl><messageReceiver name=\"drag\"/>"
                    "</McMovableTextureControl>");
    }
};

}  // namespace

TEST_F(DraggingTest, APictureIsCarriedFromItsOpaquePixelsOnly) {
    LoadScreen(Page(Safe("below", 100, 100, 100, 100) + "<MovableTextureControl>" + At(100, 100) +
                    "<texture textureId=\"holed\"/></MovableTextureControl>"));
    Journal();
    // The press lands inside the transparent square from (30, 30) to (69, 69), so the picture lets
    // it through to the probe below.
    Click(150, 150);  // the hole: the probe below gets it
    EXPECT_EQ(Journal(), (Lines{"below press", "below release inside"}));
    EXPECT_EQ(Drawn(), (Lines{"holed 100,100 255"}));

    Press(110, 110);
    MoveTo(111, 110);
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    Release(111, 110);
    EXPECT_EQ(Drawn(), (Lines{"holed 101,100 255"})) << "dropped one unit away";
    MoveTo(200, 50);
    EXPECT_EQ(Drawn(), (Lines{"holed 101,100 255"}));
    const Lines journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "below press"), 0) << "the picture kept its presses";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// After a click with no movement the picture stays picked up. It keeps the grip offset: clicked at
// (110, 110) on a picture at (100, 100), a mouse at (140, 120) puts it at (130, 110).
TEST_F(DraggingTest, AClickInPlacePicksThePictureUpUntilAReleaseAfterAMove) {
    LoadScreen(
        Page("<MovableTextureControl>" + At(100, 100) + "<texture textureId=\"holed\"/></MovableTextureControl>"));
    Click(110, 110);
    MoveTo(140, 120);
    EXPECT_EQ(Drawn(), (Lines{"holed 130,110 255"})) << "it follows with the grip point under the mouse";
    for (int i = 0; i < 3; ++i) Frame(0.1f);  // the root's own moves keep the capture alive
    MoveTo(150, 130);
    EXPECT_EQ(Drawn(), (Lines{"holed 140,120 255"}));
    Click(150, 130);
    MoveTo(300, 300);
    EXPECT_EQ(Drawn(), (Lines{"holed 140,120 255"})) << "dropped by the release after the movement";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(DraggingTest, TheDragImageCountsMovesBeyondThreeUnitsAndAnswersTheDrop) {
    ProbeReceiver& caller = Receiver("caller");
    LoadScreen(DragPage());
    auto* drag = Find<McMovableTextureControl>("drag");
    ASSERT_TRUE(drag != nullptr);
    Press(200, 200);
    ASSERT_TRUE(drag->IsShown());
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    MoveTo(203, 200);
    // A move of (3, 0) is exactly 3 units, which is not beyond the limit; (3, 1) is about 3.16
    // units and counts as moved.
    EXPECT_FALSE(drag->IsMoved()) << "exactly 3 units";
    Release(203, 200);
    EXPECT_TRUE(drag->IsShown()) << "a click changes nothing";
    EXPECT_TRUE(caller.received.empty());
    MoveTo(203, 201);
    EXPECT_TRUE(drag->IsMoved()) << "3.16 units";
    // The 40 x 20 block is centred under the mouse at (203, 201): 203 - 20 = 183 and 201 - 10 =
    // 191.
    EXPECT_EQ(Drawn(), (Lines{"block 183,191 255"})) << "centred under the mouse";
    Frame(0.1f);
    Press(203, 201);  // the drag image still holds the capture
    EXPECT_TRUE(caller.received.empty());
    Release(203, 201);
    EXPECT_EQ(caller.received, (Lines{"mouse up"}));
    EXPECT_FALSE(drag->IsShown());
    EXPECT_TRUE(Drawn().empty());
    MoveTo(100, 100);
    EXPECT_EQ(Cursor(), CursorPicture::Normal);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A right press ends the drag and sends "mouse up" at once; the later release and move send
// nothing more.
TEST_F(DraggingTest, ARightPressEndsTheDragAtOnce) {
    ProbeReceiver& caller = Receiver("caller");
    LoadScreen(DragPage());
    Press(200, 200);
    RightPress(200, 200);
    EXPECT_EQ(caller.received, (Lines{"mouse up"}));
    EXPECT_TRUE(Drawn().empty());
    Release(200, 200);
    MoveTo(210, 210);
    EXPECT_EQ(caller.received.size(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(DraggingTest, AnOddWidthIsDrawnHalfOfTheRestLeftOfTheMouse) {
    LoadScreen(DragPage("odd"));
    Press(100, 100);
    // A 5 x 3 picture under the mouse at (100, 100) has its left edge at 98 and its bottom at 99.
    EXPECT_EQ(Drawn(), (Lines{"odd 98,99 255"}));
}

TEST_F(DraggingTest, TheDragImageReportsMessagesOutOfTurn) {
    LoadScreen(DragPage());
    SendMessage("drag", "reply to caller");
    SendMessage("drag", "hide");
    SendMessage("drag", "show ");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _texture != NULL", "Assertion failed: _texture != NULL",
                                 "Assertion failed: textureId != \"\""}));
}

// "on shelf/dragging/now" arms the sensor for receiver "shelf" with message "dragging/now". It
// fires at the press that starts a drag, not at a move before it, and is disarmed after firing
// once.
TEST_F(DraggingTest, AnArmedSensorFiresOnceAtTheFirstFreeMoveOfADrag) {
    ProbeReceiver& shelf = Receiver("shelf");
    LoadScreen(Page(Safe("item", 100, 100, 50, 50) + "<DragSensorControl><messageReceiver name=\"sensor\"/>"
                                                     "</DragSensorControl>"));
    auto* sensor = Find<DragSensorControl>("sensor");
    ASSERT_TRUE(sensor != nullptr);
    SendMessage("sensor", "on shelf/dragging/now");
    MoveTo(120, 120);
    EXPECT_TRUE(shelf.received.empty()) << "no drag yet";
    Press(120, 120);
    EXPECT_EQ(shelf.received, (Lines{"dragging/now"})) << "only the first \"/\" splits";
    MoveTo(130, 130);
    EXPECT_EQ(shelf.received.size(), 1u);
    EXPECT_FALSE(sensor->IsArmed());
    Release(130, 130);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // "on" without a slash is reported. "off" while nothing is armed is reported too, since no
    // receiver name is set.
    SendMessage("sensor", "on shelf");
    SendMessage("sensor", "off shelf");
    EXPECT_EQ(ReportLines(),
        (Lines{"Assertion failed: slashPos != std::string::npos", "Assertion failed: _receiverName != \"\""}));
    reports.Clear();
    SendMessage("sensor", "on shelf/x");
    // "off" naming another receiver is reported, but the sensor is still disarmed.
    SendMessage("sensor", "off cupboard");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: message == _receiverName"}));
    EXPECT_FALSE(sensor->IsArmed()) << "disarmed all the same";
}

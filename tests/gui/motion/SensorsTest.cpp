// The mouse sensors on the GUI harness: idleness and activity, a hover on the children, a click
// on the children, the fading invitation to click, and the marker that tells its screen position.
#include "gui/motion/MotionFixture.h"

#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/motion/sensors/ClickToStartControl.h"

#include <algorithm>
#include <cmath>

namespace {

// Claims the hover over its rectangle ("size": "width", "height") and takes no press, as the
// texts that a click catcher or a hover sensor surround do.
class HoverOnly : public MouseTransparentControl {
public:
    // Width and height come from the "size" child of the element; they bound the hover test in
    // MouseMove.
    HoverOnly(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe), _width(ElementReader(xe).GetChild("size").GetInt("width")),
          _height(ElementReader(xe).GetChild("size").GetInt("height")) {}
    // Works in the control's own coordinates, which are the mouse less the screen position. It
    // claims the mouse only when no control has claimed it yet and the point lies in the half-open
    // rectangle. With the control at (100, 100) and size 50, (149, 149) is inside and (150, 120)
    // is not. Leaving an already handled event alone is what lets a control above keep the hover.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override {
        const Point p = event->GetMousePos() - GetScreenPos();
        if (!event->IsMouseHandled() && p.x >= 0 && p.y >= 0 && p.x < _width && p.y < _height) event->SetMouseHandled();
    }
    // Nothing to draw or advance: the control serves only its hit test.
    void Draw() override {}
    void Update(float) override {}

private:
    int _width;
    int _height;
};

// Markup for a HoverOnly at (x, y) of the given size. Hover(100, 100, 50, 50) covers 100 to 149 on
// both axes from its parent's origin.
std::string Hover(int x, int y, int width, int height) {
    return "<HoverOnly>" + MotionFixture::At(x, y) + "<size width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"/></HoverOnly>";
}

class SensorsTest : public MotionFixture {
protected:
    // The factory is checked first so that the name is added only once, however many tests run
    // this SetUp. The log is taken only after the base SetUp has run.
    void SetUp() override {
        MotionFixture::SetUp();
        if (!ControlFactory::IsRegistered("HoverOnly"))
            ControlFactory::RegisterControl("HoverOnly", ControlFactory::Create<HoverOnly>);
        log = &Receiver("log");
    }
    // Points at the probe receiver named "log"; the tests compare its received messages in order
    // of arrival.
    ProbeReceiver* log = nullptr;
};

}  // namespace

// With time 30, each mouse move restarts the idle count: 29 seconds, a move and 29 more send
// nothing, and the 30th second after the last move sends onIdle. Afterwards keys, characters, the
// wheel and a right press do not wake it. The first move sends onAction and the second sends
// nothing more. Another 30 seconds make it idle again, and this time a click is the activity.
TEST_F(SensorsTest, ThirtyIdleSecondsSendOnIdleOnceAndTheNextActivityOnActionOnce) {
    LoadScreen(Page("<MouseMovingListenControl time=\"30\">"
                    "<messages receiver=\"log\" onAction=\"awake\" onIdle=\"asleep\"/></MouseMovingListenControl>"));
    MoveTo(100, 100);
    for (int i = 0; i < 29; ++i) Update(1.0f);
    MoveTo(101, 100);
    for (int i = 0; i < 29; ++i) Update(1.0f);
    EXPECT_TRUE(log->received.empty()) << "movements while active send nothing";
    Update(1.0f);
    EXPECT_EQ(log->received, (Lines{"asleep"}));
    for (int i = 0; i < 40; ++i) Update(1.0f);
    Key(13);
    Char('a');
    Wheel(120);
    RightPress(101, 100);
    EXPECT_EQ(log->received, (Lines{"asleep"})) << "once per idle period; keys are no activity";
    MoveTo(102, 100);
    MoveTo(103, 100);
    EXPECT_EQ(log->received, (Lines{"asleep", "awake"}));
    for (int i = 0; i < 30; ++i) Update(1.0f);
    Click(103, 100);
    EXPECT_EQ(log->received, (Lines{"asleep", "awake", "asleep", "awake"}));
    // The streamed front() is evaluated only when the expectation fails, that is when the list is
    // not empty, so it never reads an empty list.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The sensor sends active once when the mouse over its children becomes handled and normal once
// when it stops, so a second move inside repeats nothing. (200, 120) is over neither rectangle.
// Loading another screen while active sends normal as well.
TEST_F(SensorsTest, AHoverSensorTellsWhenItsChildrenHaveTheMouse) {
    LoadScreen(Page("<MouseHandledSensorControl><message receiver=\"log\" active=\"on\" normal=\"off\"/><children>" +
                    Hover(100, 100, 50, 50) + "</children></MouseHandledSensorControl>" + Hover(300, 100, 50, 50)));
    MoveTo(120, 120);
    MoveTo(121, 120);
    EXPECT_EQ(log->received, (Lines{"on"}));
    MoveTo(200, 120);
    EXPECT_EQ(log->received, (Lines{"on", "off"}));
    MoveTo(120, 120);
    LoadScreen(Page(""));
    EXPECT_EQ(log->received, (Lines{"on", "off", "on", "off"})) << "going while active";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // A control above that claims the hover first: nothing.
    log->received.clear();
    // The sibling at (90, 90) of size 100 covers the child's whole rectangle and takes the move
    // first. The child's HoverOnly then finds the event already handled, so the sensor never sees
    // its children hovered.
    LoadScreen(Page("<MouseHandledSensorControl><message receiver=\"log\" active=\"on\" normal=\"off\"/><children>" +
                    Hover(100, 100, 50, 50) + "</children></MouseHandledSensorControl>" + Hover(90, 90, 100, 100)));
    MoveTo(120, 120);
    EXPECT_TRUE(log->received.empty());
}

// The probe behind covers the whole catcher; with its cursor wish switched off, the Active cursor
// at (120, 120) must come from the controls in front of it.
TEST_F(SensorsTest, TheClickCatcherNeedsItsChildrenHoveredAtPressAndRelease) {
    LoadScreen(Page(Safe("behind", 0, 0, 400, 400) +
                    "<CatchClickControl><onClick receiver=\"log\" message=\"clicked\"/>"
                    "<children>" +
                    Hover(100, 100, 50, 50) + "</children></CatchClickControl>"));
    ProbeSafeControl::Find("behind")->wantsCursor = false;
    // Discards the journal of the load, so the later count sees only the click's entries.
    Journal();
    MoveTo(120, 120);
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    Click(120, 120);
    EXPECT_EQ(log->received, (Lines{"clicked"}));
    Lines journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "behind press"), 0) << "the press is kept from behind";

    // Two clicks that must not count: one pressed over the child and released at (200, 200), away
    // from it, and one pressed away and released over it.
    Press(120, 120);
    MoveTo(200, 200);
    Release(200, 200);
    Press(200, 200);
    MoveTo(120, 120);
    Release(120, 120);
    EXPECT_EQ(log->received, (Lines{"clicked"})) << "press, leave, release; and a press elsewhere";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The fade gives alpha 0 at the start, 127 after 0.25 s (half of 255, truncated), 255 after 0.5 s
// and still 255 after 0.75 s.
TEST_F(SensorsTest, TheInvitationFadesInWithinHalfASecondAndGlowsAdditively) {
    AddFont("plain");
    // A one-row text table in spreadsheet XML. The header row names the columns ID, Attributes and
    // English; the Invite row has empty attributes and the English text for the control's
    // resourceName.
    const std::string table = dir.Write("texts.xml",
        "<Workbook><Worksheet><Table><Row><Cell><Data>ID</Data></Cell><Cell><Data>Attributes</Data></Cell>"
        "<Cell><Data>English</Data></Cell></Row><Row><Cell><Data>Invite</Data></Cell><Cell><Data></Data></Cell>"
        "<Cell><Data>Click</Data></Cell></Row></Table></Worksheet></Workbook>");
    resourceManager.LoadTexts(table);
    LoadScreen(Page(
        "<ClickToStartControl resourceName=\"Invite\" fontName=\"plain\">" + At(400, 300) + "</ClickToStartControl>"));
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // The glyphs of the text once plainly, then once more added.
    const auto glyphs = [this](int blendMode) {
        Draw();
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.texture != 0 && quad.blendMode == blendMode) found.push_back(quad);
        return found;
    };
    auto plain = glyphs(0);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain[0].alpha(), 0) << "nothing visible at first";
    Update(0.25f);
    plain = glyphs(0);
    EXPECT_EQ(plain[0].alpha(), 127);
    const auto added = glyphs(2);
    // The additive pass repeats every glyph of the plain pass, so both lists have the same length.
    ASSERT_EQ(added.size(), plain.size());
    // The expected value truncates the same float expression to int: |sin(1)| is about 0.841, and
    // 0.841 × 0.25 × 255 is about 53.6, so 53.
    EXPECT_EQ(added[0].alpha(), int(std::fabs(std::sin(1.0f)) * 0.5f * 0.5f * 255));
    Update(0.25f);
    EXPECT_EQ(glyphs(0)[0].alpha(), 255);
    Update(0.25f);
    EXPECT_EQ(glyphs(0)[0].alpha(), 255);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The list at (0, 100) and the marker at (400, 300) add up to the answer 400,400. A message the
// marker does not know gets an empty reply and exactly one report.
TEST_F(SensorsTest, AMarkerAnswersItsScreenPosition) {
    LoadScreen(Page("<FixedChildrenListControl>" + At(0, 100) + "<children><PositionControl>" + At(400, 300) +
                    "<messageReceiver name=\"marker\"/></PositionControl></children></FixedChildrenListControl>"));
    EXPECT_EQ(SendMessageReply("marker", "get screen pos"), "400,400");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_EQ(SendMessageReply("marker", "where are you"), "");
    EXPECT_EQ(reports.Count(), 1u);
}

// The zoom controls on the GUI harness: where zoomed children are drawn and where they see the
// mouse, the glide between named zooms, the pulse, the tooltip's pop, and zooms of nothing.
#include "gui/panels/PanelFixture.h"

#include "gui/panels/PulseControl.h"
#include "gui/panels/zoom/TooltipZoomControl.h"
#include "gui/panels/zoom/ZoomChangeControl.h"

namespace {

// Every pixel is the same opaque colour.
uint32_t Opaque(int, int) { return 0xFF40A0E0u; }

class ZoomTest : public PanelFixture {
protected:
    // A 20 x 10 picture for the size checks and a 4 x 4 dot for a child placed at the zoom's own
    // position.
    void SetUp() override {
        PanelFixture::SetUp();
        AddTexture("pic", 20, 10, Opaque);
        AddTexture("dot", 4, 4, Opaque);
    }
};

// With zoom 2 about (100, 100), a child's offset scales from the zoom's position. The picture at
// (50, 0) starts at 100 + 2 × 50 = 200 and spans 40 by 20. The mouse is mapped back by halving its
// offset, so (200, 120) becomes 100 + 100 / 2 = 150 and 100 + 20 / 2 = 110.
TEST_F(ZoomTest, ChildrenAreDrawnAboutTheZoomsPositionAndSeeTheMouseTransformedBack) {
    LoadScreen(Page("<ZoomControl zoom=\"2\">" + At(100, 100) + "<children>" + Picture("pic", 50, 0) +
                    Picture("dot", 0, 0) + "<Probe name=\"child\"/></children></ZoomControl>"));
    Draw();
    const std::vector<DrawnQuad> pic = QuadsOf("pic"), dot = QuadsOf("dot");
    ASSERT_EQ(pic.size(), 1u);
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_FLOAT_EQ(pic[0].left, 200);
    EXPECT_FLOAT_EQ(pic[0].bottom, 100);
    EXPECT_FLOAT_EQ(pic[0].right, 240) << "twice as wide";
    EXPECT_FLOAT_EQ(pic[0].top, 120);
    EXPECT_FLOAT_EQ(dot[0].left, 100) << "a child at the zoom's own position stays";
    EXPECT_FLOAT_EQ(dot[0].bottom, 100);
    Journal();
    MoveTo(200, 120);
    EXPECT_EQ(Journal(), (Lines{"child move 150,110"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Only the vertical offset and height are halved. The picture at (50, 40) keeps x 150 to 170; its
// bottom is 100 + 40 × 0.5 = 120 and its top 120 + 10 × 0.5 = 125. Going back, (160, 121) keeps x
// 160 and gets y 100 + 21 / 0.5 = 142.
TEST_F(ZoomTest, TwoFactorsSqueezeTowardsTheZoomsOwnLineOnly) {
    LoadScreen(Page("<XYZoomControl xZoom=\"1\" yZoom=\"0.5\">" + At(100, 100) + "<children>" + Picture("pic", 50, 40) +
                    "<Probe name=\"child\"/></children></XYZoomControl>"));
    const DrawnQuad pic = DrawnOnce("pic");
    EXPECT_FLOAT_EQ(pic.left, 150);
    EXPECT_FLOAT_EQ(pic.right, 170);
    EXPECT_FLOAT_EQ(pic.bottom, 120);
    EXPECT_FLOAT_EQ(pic.top, 125);
    Journal();
    MoveTo(160, 121);
    EXPECT_EQ(Journal(), (Lines{"child move 160,142"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Speed 2 is zoom per second, so a quarter second from 1 towards 2 gives 1.5. The picture at x
// offset 10 is then drawn at 100 + 10 × 1.5 = 115. The next quarter reaches 2, and the glide stops
// there without overshooting. Going down, 0.1 s takes 0.2 off, giving 1.8. A jump sets the named
// value at once and ends the glide.
TEST_F(ZoomTest, AZoomGlidesAtItsSpeedToANamedZoomAndAJumpEndsAGlide) {
    LoadScreen(Page("<ZoomChangeControl zoom=\"1\" speed=\"2\">" + At(100, 100) +
                    "<namedZooms><zoom name=\"small\" value=\"1\"/><zoom name=\"big\" value=\"2\"/>"
                    "<zoom name=\"huge\" value=\"3\"/></namedZooms>"
                    "<messageReceiver name=\"zoom\"/><children>" +
                    Picture("pic", 10, 0) + "</children></ZoomChangeControl>"));
    // Find gives null when the receiver is not a ZoomChangeControl, which the check before use
    // catches.
    auto* zoom = Find<ZoomChangeControl>("zoom");
    ASSERT_TRUE(zoom != nullptr);
    SendMessage("zoom", "change zoom to big");
    Update(0.25f);
    EXPECT_FLOAT_EQ(zoom->GetXZoom(), 1.5f);
    EXPECT_FLOAT_EQ(zoom->GetYZoom(), 1.5f);
    EXPECT_FLOAT_EQ(DrawnOnce("pic").left, 115);
    Update(0.25f);
    EXPECT_FLOAT_EQ(zoom->GetXZoom(), 2.0f);
    Update(0.25f);
    EXPECT_FLOAT_EQ(zoom->GetXZoom(), 2.0f) << "and stays";
    EXPECT_FALSE(zoom->IsGliding());

    SendMessage("zoom", "change zoom to small");
    Update(0.1f);
    EXPECT_FLOAT_EQ(zoom->GetXZoom(), 1.8f) << "down at the same speed";
    SendMessage("zoom", "jump zoom to huge");
    EXPECT_FLOAT_EQ(zoom->GetXZoom(), 3.0f);
    EXPECT_FALSE(zoom->IsGliding());
    Update(0.1f);
    EXPECT_FLOAT_EQ(zoom->GetXZoom(), 3.0f) << "the glide is over";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // An unknown name is reported and leaves the zoom where it was.
    SendMessage("zoom", "change zoom to nowhere");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _zooms.find(destinationName) != _zooms.end()"}));
    EXPECT_FLOAT_EQ(zoom->GetXZoom(), 3.0f);
}

// With pulseTime 0.3, the zoom dips to 0.95 at 0.1 s, a third of the way, and is back at 1.0 after
// 0.3 s. Exact equality is asserted, so the curve must end on 1 itself and not merely near it.
TEST_F(ZoomTest, APulseDipsAndIsBackAtExactlyOneAndTheNextPulseIsWelcomeOnceItEnded) {
    LoadScreen(Page("<PulseControl pulseTime=\"0.3\">" + At(100, 100) + "<messageReceiver name=\"pulse\"/><children>" +
                    Picture("pic", 10, 0) + "</children></PulseControl>"));
    auto* pulse = Find<PulseControl>("pulse");
    ASSERT_TRUE(pulse != nullptr);
    EXPECT_EQ(pulse->GetXZoom(), 1.0f);
    SendMessage("pulse", "pulse");
    Update(0.1f);
    EXPECT_NEAR(pulse->GetXZoom(), 0.95f, 1e-5f) << "smallest a third of the way";
    Update(0.2f);
    EXPECT_EQ(pulse->GetXZoom(), 1.0f);
    EXPECT_EQ(pulse->GetYZoom(), 1.0f);
    Update(0.1f);
    // Past the end it is no longer in a pulse, so the next pulse starts without a report.
    EXPECT_FALSE(pulse->IsInPulse());
    EXPECT_EQ(pulse->GetXZoom(), 1.0f);
    SendMessage("pulse", "pulse");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // A pulse during a pulse is reported yet still restarts it; an unknown message such as grow is
    // reported as false.
    SendMessage("pulse", "pulse");
    SendMessage("pulse", "grow");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_isInPulse", "Assertion failed: false"}));
    EXPECT_TRUE(pulse->IsInPulse()) << "restarted";
}

// With showTime 0.5, the zoom stays at its attribute value of 0.7 until a message arrives. A show
// grows from near 0, passes 1 by 0.25 s and settles on exactly 1. A hide starts from the whole
// size, and a show in between begins again from nothing. A finished hide leaves 0.00001 rather
// than 0.
TEST_F(ZoomTest, ATooltipPopsUpAndAwayAndEachMessageRestartsItsCurve) {
    LoadScreen(
        Page("<TooltipZoomControl showTime=\"0.5\" zoom=\"0.7\">" + At(100, 100) +
             "<messageReceiver name=\"tip\"/><children>" + Picture("pic", 10, 0) + "</children></TooltipZoomControl>"));
    auto* tip = Find<TooltipZoomControl>("tip");
    ASSERT_TRUE(tip != nullptr);
    Update(0.1f);
    EXPECT_EQ(tip->GetXZoom(), 0.7f) << "before any message";
    SendMessage("tip", "show");
    Update(0.01f);
    EXPECT_LT(tip->GetXZoom(), 0.1f) << "grows out of nothing";
    Update(0.24f);
    EXPECT_GT(tip->GetXZoom(), 1.0f) << "overshoots";
    Update(0.5f);
    EXPECT_EQ(tip->GetXZoom(), 1.0f) << "and settles";
    SendMessage("tip", "hide");
    Update(0.01f);
    EXPECT_NEAR(tip->GetXZoom(), 1.0f, 0.05f) << "the hide starts at the whole size";
    SendMessage("tip", "show");
    Update(0.01f);
    EXPECT_LT(tip->GetXZoom(), 0.1f) << "the show starts again from nothing";
    SendMessage("tip", "hide");
    Update(0.5f);
    EXPECT_FLOAT_EQ(tip->GetXZoom(), 0.00001f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Hidden at 0.00001, the mouse half a screen away would be seen 30 million units away: outside
// the range of points. The children see a point far outside instead, without a word.
TEST_F(ZoomTest, AHiddenTooltipShowsItsChildrenTheMouseFarAwayWithoutAReport) {
    // The tip is fully hidden after 0.3 s of a 0.2 s curve. Mapped back through 0.00001, even
    // (101, 101), one pixel from the position, lands at 100 + 1 / 0.00001 = 100100, far outside
    // the child's 40 by 40. Both clicks therefore bring only releases.
    LoadScreen(Page("<TooltipZoomControl showTime=\"0.2\" zoom=\"1\">" + At(100, 100) +
                    "<messageReceiver name=\"tip\"/><children>" + Safe("child", 0, 0, 40, 40) +
                    "</children></TooltipZoomControl>"));
    SendMessage("tip", "hide");
    Update(0.3f);
    Journal();
    Click(700, 500);
    Click(101, 101);
    EXPECT_EQ(Journal(), (Lines{"child release", "child release"})) << "never pressed";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A zoom of 0 would divide by zero in the mouse transform (0 / 0 at the zoom's own position).
// It is reported, the children are not drawn, and the mouse is kept from them.
TEST_F(ZoomTest, AZoomOfNothingIsReportedAndKeepsTheMouseFromItsChildren) {
    // Loading gives three reports, for the zoom and for each of its axes. After the clear, both
    // clicks go on to the probe below, one of them on the zoom's own position. The picture is not
    // drawn, and each axis guard reports once across both clicks and the draw.
    LoadScreen(Page(Safe("below", 100, 100, 40, 40) + "<ZoomControl zoom=\"0\">" + At(100, 100) + "<children>" +
                    Safe("child", 0, 0, 40, 40) + Picture("pic", 0, 0) + "</children></ZoomControl>"));
    EXPECT_EQ(ReportLines(),
        (Lines{"Assertion failed: zoom > 0.0f", "Assertion failed: xZoom > 0", "Assertion failed: yZoom > 0"}));
    reports.Clear();
    Journal();
    Click(100, 100);
    Click(110, 120);
    Draw();
    EXPECT_TRUE(QuadsOf("pic").empty());
    EXPECT_EQ(Journal(), (Lines{"below press", "child release", "below release inside", "below press", "child release",
                             "below release inside"}))
        << "the press goes on to the control below";
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _xZoom != 0", "Assertion failed: _yZoom != 0"})) << "once";
}

}  // namespace

// Frames and the coloured panel on the GUI harness: what is drawn where and clipped to what,
// and which presses and hovers reach the children, the frame or the controls behind it.
#include "gui/panels/PanelFixture.h"

#include <algorithm>

namespace {

// 100 x 100, opaque but for a transparent window from (20, 20) to (79, 79).
uint32_t Window(int x, int y) { return x >= 20 && x < 80 && y >= 20 && y < 80 ? 0x00000000u : 0xFFC0A040u; }

class FramesTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        AddTexture("frame", 100, 100, Window);
        AddTexture("pic", 100, 30, [](int, int) { return 0xFF3080C0u; });
    }
};

// The probe stands half outside the frame (150..249 of the frame's 100..199): only its inside
// half takes the hover and the press, and only that half is drawn. A press taken inside is
// released outside.
TEST_F(FramesTest, AChildHalfOutsideARectangleFrameIsReachedAndDrawnOnlyInside) {
    LoadScreen(Page("<RectangleFrameControl width=\"100\" height=\"50\">" + At(100, 100) + "<children>" +
                    Picture("pic", 50, 10) + Safe("half", 50, 10, 100, 30) + "</children></RectangleFrameControl>"));
    Draw();
    const std::vector<DrawnQuad> pic = QuadsOf("pic");
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_TRUE(pic[0].isClipped);
    EXPECT_FLOAT_EQ(pic[0].clipLeft, 100);
    EXPECT_FLOAT_EQ(pic[0].clipRight, 200);
    EXPECT_FLOAT_EQ(pic[0].clipBottom, 100);
    EXPECT_FLOAT_EQ(pic[0].clipTop, 150);

    MoveTo(170, 120);
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    MoveTo(220, 120);
    EXPECT_EQ(Cursor(), CursorPicture::Normal) << "no hover outside";
    Journal();
    Click(220, 120);
    EXPECT_EQ(Journal(), (Lines{"half release"})) << "no press outside";
    Press(170, 120);
    Release(220, 120);
    EXPECT_EQ(Journal(), (Lines{"half press", "half hover lost", "half release inside"}))
        << "the release outside reaches the child that took the press";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The probe behind the frame covers the whole picture and more; the child covers the picture.
TEST_F(FramesTest, APictureFrameTakesItsOpaquePixelsAndLetsItsWindowThroughToItsChildren) {
    LoadScreen(Page(Safe("behind", 0, 0, 400, 400) + "<TextureFrameControl>" + At(100, 100) +
                    "<texture textureId=\"frame\"/><children>" + Picture("pic", -20, 40) +
                    Safe("child", 0, 0, 100, 100) + "</children></TextureFrameControl>"));
    struct Case {
        int x, y;
        Lines journal;
        CursorPicture cursor;
    } cases[] = {
        {105, 105, {"child release", "behind release"}, CursorPicture::Normal},  // the frame's brass
        {150, 150, {"child press", "child release inside", "behind release"}, CursorPicture::Active},   // the window
        {250, 150, {"behind press", "child release", "behind release inside"}, CursorPicture::Active},  // outside
    };
    for (const Case& test : cases) {
        MoveTo(test.x, test.y);
        EXPECT_EQ(Cursor(), test.cursor) << test.x;
        Journal();
        Click(test.x, test.y);
        EXPECT_EQ(Presses(), test.journal) << test.x;
    }
    // The child's picture, drawn first, is clipped to the frame's picture, which is drawn over it.
    Draw();
    const std::vector<DrawnQuad> drawn = DrawnQuads();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(TextureName(drawn[0].texture), "pic");
    EXPECT_EQ(TextureName(drawn[1].texture), "frame");
    EXPECT_TRUE(drawn[0].isClipped);
    EXPECT_FLOAT_EQ(drawn[0].clipLeft, 100);
    EXPECT_FLOAT_EQ(drawn[0].clipRight, 200);
    EXPECT_FLOAT_EQ(drawn[0].clipTop, 200);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(FramesTest, AHalfTransparentBlackPanelStillCatchesEveryPressInsideIt) {
    LoadScreen(Page(Safe("behind", 0, 0, 400, 400) + "<ColorRectangleControl>" + At(100, 100) +
                    "<rectangle width=\"200\" height=\"100\"/><color value=\"#00000080\"/><children>" +
                    Safe("child", 10, 10, 20, 20) + "</children></ColorRectangleControl>"));
    Draw();
    const std::vector<DrawnQuad> fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, 0x80000000u);
    EXPECT_FLOAT_EQ(fills[0].left, 100);
    EXPECT_FLOAT_EQ(fills[0].right, 300);
    EXPECT_FLOAT_EQ(fills[0].top, 200);
    Journal();
    for (const Point& p : {Point(100, 100), Point(299, 199), Point(200, 150)}) {
        MoveTo(p.x, p.y);
        EXPECT_EQ(Cursor(), CursorPicture::Normal) << p.x;
        Click(p.x, p.y);
    }
    Click(115, 115);
    Click(350, 150);
    EXPECT_EQ(Presses(), (Lines{"child release", "behind release", "child release", "behind release", "child release",
                             "behind release", "child press", "child release inside", "behind release", "behind press",
                             "child release", "behind release inside"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Eight planes for two frames: the device reports the two past the sixth and draws all the same.
TEST_F(FramesTest, AFrameInsideAFrameIsReportedByTheDeviceAndStillDraws) {
    LoadScreen(Page("<RectangleFrameControl width=\"300\" height=\"300\">" + At(100, 100) +
                    "<children><RectangleFrameControl width=\"200\" height=\"200\">" + At(10, 10) + "<children>" +
                    Picture("pic", 0, 0) + "</children></RectangleFrameControl></children></RectangleFrameControl>"));
    Draw();
    EXPECT_EQ(QuadsOf("pic").size(), 1u);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _nClipPlanes < MAX_CLIP_PLANES",
                                 "Assertion failed: _nClipPlanes < MAX_CLIP_PLANES"}));
}

TEST_F(FramesTest, AFrameWithoutSizeIsReportedOnceAndShowsNothing) {
    LoadScreen(Page("<RectangleFrameControl width=\"0\" height=\"50\">" + At(100, 100) + "<children>" +
                    Picture("pic", 0, 0) + "</children></RectangleFrameControl>"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: window.width > 0"}));
    Draw();
    Draw();
    EXPECT_TRUE(QuadsOf("pic").empty());
    EXPECT_EQ(ReportLines().size(), 1u);
}

// A size far beyond any screen would overflow the sums of positions and sizes (hit tests, clip
// rectangles): each reader of a size refuses it at its attribute, and the control reads 0.
TEST_F(FramesTest, SizesBeyondAnyScreenAreRefusedWhereTheyStand) {
    const std::string huge = "2147483000";
    const struct Case {
        std::string control;
        std::string where;  // the element path and attribute the line names
        std::string attribute;
    } cases[] = {
        {"<RectangleFrameControl width=\"" + huge + "\" height=\"50\">" + At(0, 0) +
                "<children/></RectangleFrameControl>",
            "FixedChildrenListControl/children/RectangleFrameControl", "width"},
        {"<ColorRectangleControl>" + At(0, 0) + "<rectangle width=\"20\" height=\"" + huge +
                "\"/><color value=\"#00000080\"/><children/></ColorRectangleControl>",
            "FixedChildrenListControl/children/ColorRectangleControl/rectangle", "height"},
        {"<RectangleChildrenMaskControl>" + At(0, 0) + "<mask x=\"0\" y=\"0\" width=\"-" + huge +
                "\" height=\"20\"/><children/></RectangleChildrenMaskControl>",
            "FixedChildrenListControl/children/RectangleChildrenMaskControl/mask", "width"},
        {"<InvisibleControl>" + At(0, 0) + "<rect x=\"0\" y=\"0\" width=\"" + huge +
                "\" height=\"20\"/></InvisibleControl>",
            "FixedChildrenListControl/children/InvisibleControl/rect", "width"},
        {"<InputEchoControl>" + At(0, 0) + "<size width=\"20\" height=\"" + huge + "\"/></InputEchoControl>",
            "FixedChildrenListControl/children/InputEchoControl/size", "height"},
    };
    for (const Case& c : cases) {
        reports.Clear();
        lines.Clear();
        LoadScreen(Page(c.control));
        ASSERT_FALSE(ReportLines().empty()) << c.where;
        EXPECT_EQ(ReportLines()[0], "Assertion failed: 0 <= " + c.attribute + " && " + c.attribute + " <= 1000000")
            << c.where;
        const std::string located = ", element ControlContainer/" + c.where + ", attribute \"" + c.attribute + "\" = ";
        const bool found = std::any_of(lines.Texts().begin(), lines.Texts().end(),
            [&](const std::string& line) { return line.find(located) != std::string::npos; });
        EXPECT_TRUE(found) << located;
        // Nothing overflows in the hit tests and draws of the refused size.
        MoveTo(10, 10);
        Draw();
    }
}

}  // namespace

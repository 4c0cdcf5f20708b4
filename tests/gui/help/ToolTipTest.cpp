// The tooltip panel: measured around its texts, placed by its mode next to the mouse or at its
// parent, flipped once where the screen ends; a nine-slice frame; an extra control at a point of
// the frame; content without points measured as an empty box.
#include "gui/help/TestBox.h"
#include "gui/support/GuiTest.h"

#include "core/storage/PermanentStorage.h"
#include "gui/framework/ControlContainer.h"
#include "gui/help/ToolTipControl.h"

namespace {

using Lines = std::vector<std::string>;

// A tooltip of a 30 x 30 frame with borders of 10 and indents of 10 around a box of content.
std::string ToolTip(
    const std::string& mode, const std::string& content, const std::string& more = "", int indent = 10) {
    const std::string i = std::to_string(indent);
    return "<ToolTipControl mode='" + mode + "'><position x='400' y='300'/><children>" + content +
           "</children><texture textureId='frame'/><indent left='" + i + "' right='" + i + "' top='" + i +
           "' bottom='" + i + "'/><fixed left='10' right='10' top='10' bottom='10'/>" + more + "</ToolTipControl>";
}

std::string Box(float x1, float y1, float x2, float y2) {
    return "<TestBox x1='" + std::to_string(x1) + "' y1='" + std::to_string(y1) + "' x2='" + std::to_string(x2) +
           "' y2='" + std::to_string(y2) + "'/>";
}

class ToolTipTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterTestBox();
        AddTexture("frame", 30, 30, [](int, int) { return 0xFFFFFFFFu; });
        AddTexture("badge", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    }
    ToolTipControl* Tip() const { return dynamic_cast<ToolTipControl*>(Screen()->GetRootControl().operator->()); }
    // The frame's corners: left, bottom, right, top.
    std::vector<int> Frame() const {
        const ToolTipControl* tip = Tip();
        if (tip == nullptr) return {};
        return {tip->GetColumns()[0], tip->GetRows()[0], tip->GetColumns()[3], tip->GetRows()[3]};
    }
};

// The Part's table, for a frame of 200 x 80 (201 x 81 for the centred one).
TEST_F(ToolTipTest, TheModesPlaceTheFrameAndFlipItOnceAtTheScreensEdge) {
    struct Case {
        const char* mode;
        int mouseX, mouseY;
        int width, height;
        int x0, y0;
    } cases[] = {
        {"mouse-moving-down-right", 100, 300, 200, 80, 100, 190},
        {"mouse-moving-down-right", 700, 300, 200, 80, 590, 190},  // the right edge at 790
        {"mouse-moving-down-right", 100, 60, 200, 80, 100, 70},    // above the mouse
        {"mouse-moving-top-right", 100, 300, 200, 80, 100, 310},
        {"mouse-moving-top-right", 100, 550, 200, 80, 100, 440},  // below the mouse
        {"parent-center-middle", 0, 0, 201, 81, 300, 260},
        {"parent-center-bottom", 0, 0, 200, 80, 300, 300},
        {"parent-right-top", 0, 0, 200, 80, 200, 220},
    };
    for (const Case& test : cases) {
        LoadScreen("<ControlContainer>" + ToolTip(test.mode, Box(0, 0, test.width - 20.0f, test.height - 20.0f)) +
                   "</ControlContainer>");
        MoveTo(test.mouseX, test.mouseY);
        EXPECT_EQ(Frame(), (std::vector<int>{test.x0, test.y0, test.x0 + test.width, test.y0 + test.height}))
            << test.mode << " at " << test.mouseX << "," << test.mouseY;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ToolTipTest, TheContentBoxIsTruncatedTowardZeroAndTheChildrenStandInsideTheFrame) {
    LoadScreen(
        "<ControlContainer>" +
        ToolTip("mouse-moving-down-right",
            Box(-3.7f, 0, 50.2f, 20) +
                "<StaticTextureControl><position x='0' y='0'/><texture textureId='badge'/></StaticTextureControl>") +
        "</ControlContainer>");
    const Rect content = Tip()->GetContentRect();
    EXPECT_EQ(content.x, -3);
    EXPECT_EQ(content.width, 53);
    MoveTo(100, 300);
    // A frame of 73 x 40 at (100, 230); the content's box starts 10 in from its left and bottom
    // edges, so the content's origin stands at (100 + 10 + 3, 240).
    EXPECT_EQ(Frame(), (std::vector<int>{100, 230, 173, 270}));
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 10u) << "nine slices and the badge";
    EXPECT_EQ(quads[9].Describe().substr(0, 16), "quad 113,240 8x8");
    // The corners keep the picture's size, the edges and the middle stretch.
    EXPECT_EQ(quads[0].Describe().substr(0, 18), "quad 100,230 10x10");
    EXPECT_EQ(quads[1].Describe().substr(0, 18), "quad 100,240 10x20");
    EXPECT_EQ(quads[4].Describe().substr(0, 18), "quad 110,240 53x20");
    EXPECT_EQ(quads[8].Describe().substr(0, 18), "quad 163,260 10x10");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The extra control stands at the frame's bottom middle in "parent-center-middle" and at the
// content's middle over the frame's bottom in "parent-center-bottom".
TEST_F(ToolTipTest, TheExtraControlStandsAtItsPointOfTheFrame) {
    const std::string extra =
        "<extra><StaticTextureControl><texture textureId='badge'/></StaticTextureControl></extra>";
    LoadScreen(
        "<ControlContainer>" + ToolTip("parent-center-middle", Box(0, 0, 180, 60), extra) + "</ControlContainer>");
    EXPECT_EQ(Tip()->GetExtraPos(), Point(400, 270));
    Draw();
    EXPECT_EQ(DrawnQuads().back().Describe().substr(0, 16), "quad 400,270 8x8");
    LoadScreen(
        "<ControlContainer>" + ToolTip("parent-center-bottom", Box(10, 0, 190, 60), extra) + "</ControlContainer>");
    // (300 + 100 - 90 - 10, 300 + 10)
    EXPECT_EQ(Tip()->GetExtraPos(), Point(300, 310));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// No text at all, or texts that have gone since (inside a switch that dropped them): reported
// once, and the frame holds only its indents (15 on each side here).
TEST_F(ToolTipTest, ContentWithoutPointsIsReportedOnceAndMeasuredAsAnEmptyBox) {
    LoadScreen("<ControlContainer>" + ToolTip("mouse-moving-down-right", "", "", 15) + "</ControlContainer>");
    MoveTo(100, 300);
    MoveTo(110, 300);
    Draw();
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: points.size() != 0"}));
    EXPECT_EQ(Frame(), (std::vector<int>{110, 240, 140, 270}));

    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    reports.Clear();
    LoadScreen("<ControlContainer>" +
               ToolTip("mouse-moving-down-right",
                   "<Template templateName='Text'>" + Box(0, 0, 50, 20) +
                       "</Template><VariableDrivenSwitchControl><variable name='tip' defaultValue='on' "
                       "type='string' scope='local'/><states><state variableValue='on' templateName='Text'/>"
                       "</states></VariableDrivenSwitchControl>",
                   "", 15) +
               "</ControlContainer>");
    MoveTo(100, 300);
    EXPECT_EQ(Frame(), (std::vector<int>{100, 220, 180, 270}));
    PermanentStorage::SetLocalString("tip", "off");
    Update(0.1f);
    MoveTo(100, 300);
    MoveTo(101, 300);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: points.size() != 0"}));
    EXPECT_EQ(Frame(), (std::vector<int>{101, 240, 131, 270}));
}

TEST_F(ToolTipTest, BadBordersAndModesAreReported) {
    struct Case {
        std::string tip;
        Lines reports;
    } cases[] = {
        {"<ToolTipControl mode='mouse-moving-down-right'><children>" + Box(0, 0, 50, 40) +
                "</children><texture textureId='frame'/><indent left='0' right='0' top='0' bottom='0'/>"
                "<fixed left='30' right='10' top='10' bottom='10'/></ToolTipControl>",
            {"Assertion failed: 0 < _fixedLeft && _fixedLeft < textureWidth",
                "Assertion failed: _fixedLeft + _fixedRight < textureWidth",
                "Assertion failed: _u[0] < _u[1] && _u[1] < _u[2] && _u[2] < _u[3]"}},
        // A frame of 20 x 20 is narrower than its borders.
        {ToolTip("parent-right-top", ""),
            {"Assertion failed: points.size() != 0", "Assertion failed: _fixedLeft + _fixedRight < drawingWidth",
                "Assertion failed: _x[0] < _x[1] && _x[1] < _x[2] && _x[2] < _x[3]",
                "Assertion failed: _fixedBottom + _fixedTop < drawingHeight",
                "Assertion failed: _y[0] < _y[1] && _y[1] < _y[2] && _y[2] < _y[3]"}},
        {ToolTip("mouse-moving-left", Box(0, 0, 50, 20)), {"Assertion failed: false"}},
    };
    for (const Case& test : cases) {
        reports.Clear();
        LoadScreen("<ControlContainer>" + test.tip + "</ControlContainer>");
        MoveTo(100, 300);
        EXPECT_EQ(ReportLines(), test.reports) << test.tip;
    }
}

// Borders and indents are summed with each other and the content's size: near the int range the
// sums would overflow. Each is refused (read as 0) at its own attribute.
TEST_F(ToolTipTest, BordersAndIndentsNearTheIntRangeAreRefusedAtTheirAttributes) {
    const std::string huge = "2147483000";
    const struct {
        std::string tip;
        const char* where;  // the first location line
    } cases[] = {
        {ToolTip("mouse-moving-down-right", Box(0, 0, 50, 40), "", 2147483000),
            "ToolTipControl/indent, attribute \"left\""},
        {"<ToolTipControl mode='mouse-moving-down-right'><children>" + Box(0, 0, 50, 40) +
                "</children><texture textureId='frame'/><indent left='0' right='0' top='0' bottom='0'/>"
                "<fixed left='" +
                huge + "' right='" + huge + "' top='10' bottom='10'/></ToolTipControl>",
            "ToolTipControl/fixed, attribute \"left\""},
    };
    for (const auto& test : cases) {
        reports.Clear();
        lines.Clear();
        LoadScreen("<ControlContainer>" + test.tip + "</ControlContainer>");
        MoveTo(100, 300);
        ASSERT_GE(ReportLines().size(), 2u) << test.where;
        EXPECT_EQ(ReportLines()[0], "Assertion failed: -1000000 <= coordinate && coordinate <= 1000000");
        EXPECT_EQ(ReportLines()[1], "Assertion failed: -1000000 <= coordinate && coordinate <= 1000000");
        ASSERT_FALSE(lines.Texts().empty());
        EXPECT_NE(lines.Texts()[0].find(test.where), std::string::npos) << lines.Texts()[0];
        EXPECT_NE(lines.Texts()[0].find(".xml"), std::string::npos) << lines.Texts()[0];
    }
}

}  // namespace

// The sun hole: its quad in both forms and its triangle where the element puts them, the corner
// alphas, the drift that only "up" switches on, the frames it steps through; without a shape it
// is reported once and draws nothing.
#include "aquarium/decorations/DecorationTest.h"

#include "aquarium/decorations/SunHole.h"
#include "gui/framework/ControlContainer.h"

namespace {

class SunHoleTest : public DecorationTest {
protected:
    void SetUp() override {
        DecorationTest::SetUp();
        AddAnimation("hole", 3, 32, 32);
    }
    SunHole* Load(const std::string& body, const std::string& attributes = "") {
        LoadScreen("<ControlContainer><SunHole" + attributes +
                   "><position x='100' y='50'/><animation animationId='hole'/>" + body +
                   "</SunHole></ControlContainer>");
        return dynamic_cast<SunHole*>(Screen()->GetRootControl().operator->());
    }
    DrawnQuad DrawOne() {
        Draw();
        const std::vector<DrawnQuad> quads = DrawnQuads();
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? DrawnQuad() : quads.front();
    }
};

TEST_F(SunHoleTest, TheShapesStandWhereTheElementPutsThem) {
    struct Case {
        std::string body;
        float left, bottom, right, top;
    };
    const Case cases[] = {
        // Form A: a box from the control up to the far corner given in screen coordinates.
        {"<rect wScale='1' hScale='1' yEnd='300' xEnd='400'/>", 100, 50, 400, 300},
        // Form B: four corners relative to the control.
        {"<rect wScale='1' hScale='1' x1='0' y1='80' x2='10' y2='0' x3='60' y3='5' x4='50' y4='70'/>", 100, 50, 160,
            130},
        // The triangle.
        {"<triangle x1='0' y1='0' x2='16' y2='0' x3='8' y3='24'/>", 100, 50, 116, 74},
        // rect wins over triangle.
        {"<rect wScale='1' hScale='1' yEnd='300' xEnd='400'/><triangle x1='0' y1='0' x2='5' y2='0' x3='2' y3='4'/>",
            100, 50, 400, 300},
    };
    for (const Case& c : cases) {
        Load(c.body);
        const DrawnQuad quad = DrawOne();
        EXPECT_FLOAT_EQ(quad.left, c.left) << c.body;
        EXPECT_FLOAT_EQ(quad.bottom, c.bottom) << c.body;
        EXPECT_FLOAT_EQ(quad.right, c.right) << c.body;
        EXPECT_FLOAT_EQ(quad.top, c.top) << c.body;
        EXPECT_EQ(quad.blendMode, 2) << c.body;
    }
    // The triangle's corners are pixels of the 32 x 32 picture as well; beyond it, its edge.
    Load("<triangle x1='0' y1='0' x2='16' y2='0' x3='8' y3='24'/>");
    const DrawnQuad triangle = DrawOne();
    EXPECT_FLOAT_EQ(triangle.uMax, 0.5f);
    EXPECT_FLOAT_EQ(triangle.vMax, 0.75f);
    Load("<triangle x1='0' y1='0' x2='64' y2='0' x3='8' y3='24'/>");
    EXPECT_FLOAT_EQ(DrawOne().uMax, 1);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

TEST_F(SunHoleTest, TheCornerAlphasAreCutToBytes) {
    SunHole* hole = Load("<rect wScale='2' hScale='1' x1='0' y1='80' x2='0' y2='0' x3='60' y3='0' x4='60' y4='80' "
                         "Alpha0='0.5' Alpha1='0' Alpha2='0.999'/>");
    ASSERT_NE(hole, nullptr);
    TextureMesh& quad = *hole->GetQuad();
    EXPECT_EQ(quad.GetAlpha(0, 1), 127);
    EXPECT_EQ(quad.GetAlpha(0, 0), 0);
    EXPECT_EQ(quad.GetAlpha(1, 0), 254);
    EXPECT_EQ(quad.GetAlpha(1, 1), 255);
    EXPECT_EQ(quad.GetPosition(0, 1), FPoint(0, 80));
    EXPECT_EQ(quad.GetPosition(1, 0), FPoint(60, 0));
}

TEST_F(SunHoleTest, OnlyUpDriftsOverEightSeconds) {
    for (const std::string move : {"up", "Up", "down"}) {
        Load("<triangle x1='0' y1='0' x2='50' y2='0' x3='25' y3='40'/>", " move='" + move + "'");
        for (int k = 0; k < 4; ++k) Update(1.0f);
        EXPECT_FLOAT_EQ(DrawOne().bottom, move == "up" ? 50.5f : 50.0f) << move;
    }
}

TEST_F(SunHoleTest, FramesStepAtTheFrameTimeAndWrap) {
    SunHole* hole = Load("<triangle x1='0' y1='0' x2='5' y2='0' x3='2' y3='4'/>", " frameTime='0.25'");
    const int expected[] = {0, 1, 1, 2, 2, 0};  // the frame after each step
    int k = 0;
    for (float dt : {0.25f, 0.125f, 0.125f, 0.25f, 0.125f, 0.25f}) {
        Update(dt);
        EXPECT_EQ(hole->GetFrames().GetFrame(), expected[k]) << "step " << k;
        ++k;
    }
    // The default frame time is 0.08 s.
    hole = Load("<triangle x1='0' y1='0' x2='5' y2='0' x3='2' y3='4'/>");
    Update(0.08f);
    EXPECT_EQ(hole->GetFrames().GetFrame(), 0);
    Update(0.01f);
    EXPECT_EQ(hole->GetFrames().GetFrame(), 1);
}

TEST_F(SunHoleTest, WithoutAShapeItIsReportedOnceAndDrawsNothing) {
    Load("");
    EXPECT_EQ(ReportLines(), std::vector<std::string>{"Assertion failed: false"});
    EXPECT_NE(LocationLines().find("neither \"rect\" nor \"triangle\""), std::string::npos) << LocationLines();
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_EQ(reports.Texts().size(), 1u);
}

}  // namespace

// The caustics light: each band's frame clock, its cross-fade between two frames, the meshes the
// widths give, the scrolling texture; an animation without frames draws nothing.
#include "aquarium/decorations/DecorationTest.h"

#include "aquarium/decorations/CausticsLight.h"

#include <algorithm>

namespace {

class CausticsTest : public DecorationTest {
protected:
    std::string Caustica(const std::string& animation = "light", int topLight = 200, int bottomLight = 100) {
        return "<caustica><animation animationId='" + animation +
               "'/><causticBottom widthBottom='400' height='150' light='" + std::to_string(bottomLight) +
               "'/><causticTop offset='10' widthTop='600' widthBottom='400' height='120' light='" +
               std::to_string(topLight) + "'/></caustica>";
    }
    // The highest alpha among the vertices of the draw.
    static int PeakAlpha(const DrawnQuad& quad) {
        int peak = 0;
        for (uint32_t c : quad.colors) peak = std::max(peak, int(c >> 24));
        return peak;
    }
    // Draws one band (top: first pass) and gives the peak alpha of each of its two mesh draws.
    std::pair<int, int> BandAlphas(CausticsLight& light, bool top) {
        const std::vector<DrawnQuad> quads = DrawnBy([&] {
            if (top)
                light.DrawFirstPass();
            else
                light.DrawSecondPass();
        });
        const size_t cells = top ? 3 : 1;
        EXPECT_EQ(quads.size(), 2 * cells);
        if (quads.size() != 2 * cells) return {-1, -1};
        int first = 0, second = 0;
        for (size_t k = 0; k < cells; ++k) {
            first = std::max(first, PeakAlpha(quads[k]));
            second = std::max(second, PeakAlpha(quads[cells + k]));
            EXPECT_EQ(quads[k].blendMode, 2);
        }
        return {first, second};
    }
};

TEST_F(CausticsTest, AFrameAdvancesOnceItsTimeIsExceededAndALargeStepAdvancesOneFrame) {
    AddAnimation("light", 4);
    CausticsLight light(ReadElement(Caustica()));
    // The frame times are 0.15 below and 0.225 above; the steps are sums that reach them exactly.
    light.Update(0.125f);
    light.Update(0.025f);
    EXPECT_EQ(light.GetBottomFrames().GetFrame(), 0) << "a timer equal to the frame time does not advance";
    light.Update(0.0078125f);
    EXPECT_EQ(light.GetBottomFrames().GetFrame(), 1);
    EXPECT_EQ(light.GetBottomFrames().GetTimer(), 0.0f);
    light.Update(10.0f);
    EXPECT_EQ(light.GetBottomFrames().GetFrame(), 2) << "one frame however large the step";
    EXPECT_EQ(light.GetTopFrames().GetFrame(), 1);
    EXPECT_EQ(light.GetTopFrames().GetTimer(), 0.0f);
    light.Update(10.0f);
    light.Update(10.0f);
    EXPECT_EQ(light.GetBottomFrames().GetFrame(), 0) << "the last frame is followed by the first";
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(CausticsTest, EachBandCrossFadesFromItsFrameToTheNextByItsLight) {
    AddAnimation("light", 4);
    struct Case {
        int light;
        float dt;  // into the bottom band's 0.15 s
        bool top;
        int first, second;
    };
    const Case cases[] = {
        {200, 0.0f, true, 200, 0},     // t = 0: the current frame at full light
        {100, 0.0f, false, 100, 0},    //
        {0, 0.0f, true, 0, 0},         // no light, nothing lit
        {100, 0.075f, false, 50, 50},  // half way
        {200, 0.1125f, true, 100, 100},
    };
    for (const Case& c : cases) {
        CausticsLight light(ReadElement(Caustica("light", c.light, c.light)));
        light.Update(c.dt);
        const std::pair<int, int> alphas = BandAlphas(light, c.top);
        // The device's alpha may come out one below the byte.
        EXPECT_NEAR(alphas.first, c.first, 1) << c.light << " at " << c.dt << (c.top ? " top" : " bottom");
        EXPECT_NEAR(alphas.second, c.second, 1) << c.light << " at " << c.dt << (c.top ? " top" : " bottom");
    }
}

TEST_F(CausticsTest, WithOneFrameTheTwoDrawsAddUpToTheLight) {
    AddAnimation("single", 1);
    CausticsLight light(ReadElement(Caustica("single", 255, 255)));
    for (float dt : {0.03f, 0.05f, 0.05f}) {
        light.Update(dt);
        const std::pair<int, int> alphas = BandAlphas(light, false);
        // The two bytes add up to the light within 1; each may come out one lower from the device.
        EXPECT_NEAR(alphas.first + alphas.second, 254, 2);
        EXPECT_EQ(light.GetBottomFrames().GetFrame(), 0);
    }
}

TEST_F(CausticsTest, TheWidthsPlaceTheMeshesAndOnlyTheLightSourcesEdgeIsLit) {
    AddAnimation("light", 4, 64, 16);
    CausticsLight light(ReadElement(Caustica()));
    BandAlphas(light, true);
    BandAlphas(light, false);
    TextureMesh& top = *light.GetTopMesh();
    // A 64-pixel frame over 3 columns at u 0..2: grid x 0, 42.67, 85.33, 128; scaled by the widths
    // (600 above, 400 below) over 64, moved by the offset 10 and below by half the difference.
    struct Vertex {
        int i, j;
        float x, y;
        int alpha;  // after the last draw (the incoming frame at t = 0)
    };
    const Vertex topVertices[] = {
        {0, 1, 10, 600, 0},
        {1, 1, 10 + 600 * (128.0f / 3) / 64, 600, 0},
        {2, 1, 10 + 600 * (256.0f / 3) / 64, 600, 0},
        {3, 1, 10 + 1200, 600, 0},
        {0, 0, 110, 480, 0},
        {1, 0, 110 + 400 * (128.0f / 3) / 64, 480, 0},
        {3, 0, 110 + 800, 480, 0},
    };
    for (const Vertex& v : topVertices) {
        EXPECT_NEAR(top.GetPosition(v.i, v.j).GetX(), v.x, 0.01f) << v.i << "," << v.j;
        EXPECT_FLOAT_EQ(top.GetPosition(v.i, v.j).GetY(), v.y) << v.i << "," << v.j;
        EXPECT_EQ(top.GetAlpha(v.i, v.j), v.alpha) << v.i << "," << v.j;
    }
    // The lit vertices are the top row's middle two: the first draw of the top band shows them.
    const std::vector<DrawnQuad> quads = DrawnBy([&] { light.DrawFirstPass(); });
    ASSERT_EQ(quads.size(), 6u);
    for (size_t k = 0; k < 3; ++k) {
        int lit = 0;
        for (uint32_t c : quads[k].colors) lit += (c >> 24) >= 199 ? 1 : 0;
        EXPECT_EQ(lit, k == 1 ? 2 : 1) << "cell " << k;
    }
    TextureMesh& bottom = *light.GetBottomMesh();
    EXPECT_EQ(bottom.GetPosition(0, 0), FPoint(200, 0));
    EXPECT_EQ(bottom.GetPosition(1, 0), FPoint(600, 0));
    EXPECT_EQ(bottom.GetPosition(0, 1), FPoint(0, 150));
    EXPECT_EQ(bottom.GetPosition(1, 1), FPoint(800, 150));
    EXPECT_EQ(bottom.GetAlpha(0, 1), 0);
    EXPECT_EQ(bottom.GetAlpha(1, 1), 0);
}

TEST_F(CausticsTest, TheTopTextureScrollsDownOver10SecondsAndTheBottomUpOver25) {
    AddAnimation("light", 4);
    CausticsLight light(ReadElement(Caustica()));
    light.Update(2.5f);
    const std::vector<DrawnQuad> quads = DrawnBy([&] {
        light.DrawFirstPass();
        light.DrawSecondPass();
    });
    ASSERT_EQ(quads.size(), 8u);
    // (u, v, 1): the move of v sits in the third row.
    EXPECT_NEAR(quads.front().textureMatrix._32, -0.25f, 1e-5f);
    EXPECT_NEAR(quads.back().textureMatrix._32, 0.1f, 1e-5f);
}

TEST_F(CausticsTest, AnAnimationWithoutFramesIsReportedOnceAndDrawsNothing) {
    AddAnimation("nothing", 0);
    reports.Clear();
    LoadScreen(
        "<ControlContainer><TankShowcaseControl>" + Caustica("nothing") + "</TankShowcaseControl></ControlContainer>");
    // (The empty animation itself complains as it is taken into use.)
    const std::vector<std::string> first = ReportLines();
    EXPECT_EQ(std::count(first.begin(), first.end(), "Assertion failed: the animation has frames"), 1);
    EXPECT_NE(LocationLines().find("caustica/animation, attribute \"animationId\""), std::string::npos)
        << LocationLines();
    const size_t reported = reports.Texts().size();
    TankFrame(0.2f);
    TankFrame(0.2f);
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_EQ(reports.Texts().size(), reported);
}

// The widths are summed with the screen's and with each other: near the int range (or below 0)
// they are refused where they are read, and the light is built with 0.
TEST_F(CausticsTest, WidthsOutsideTheSizeRangeAreReportedAtTheirAttributes) {
    AddAnimation("light", 4);
    const struct {
        const char* bottom;
        const char* top;
        const char* where;
    } cases[] = {
        {"widthBottom='2147483000'", "widthTop='600' widthBottom='400'", "causticBottom, attribute \"widthBottom\""},
        {"widthBottom='400'", "widthTop='2147483000' widthBottom='-2147483000'", "causticTop, attribute \"widthTop\""},
    };
    for (const auto& c : cases) {
        reports.Clear();
        lines.Clear();
        LoadScreen(std::string("<ControlContainer><TankShowcaseControl><caustica><animation animationId='light'/>"
                               "<causticBottom height='150' light='100' ") +
                   c.bottom + "/><causticTop offset='10' height='120' light='200' " + c.top +
                   "/></caustica></TankShowcaseControl></ControlContainer>");
        const std::vector<std::string> said = ReportLines();
        ASSERT_FALSE(said.empty()) << c.where;
        EXPECT_NE(said[0].find("<= 1000000"), std::string::npos) << said[0];
        EXPECT_NE(LocationLines().find(c.where), std::string::npos) << LocationLines();
        TankFrame(0.2f);
    }
}

}  // namespace

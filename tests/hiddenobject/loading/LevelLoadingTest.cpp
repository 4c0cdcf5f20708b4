// The level loading screen: the gauge's arrow and bubbles follow the progress variable, the
// sector is revealed octant by octant, "animate" closes the screen from where it is, and the
// scripts hear "Load level start" and "Load level done" once each.
#include "hiddenobject/loading/ArrowSectorGauge.h"
#include "hiddenobject/loading/LevelLoadingControl.h"

#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "hiddenobject/support/LevelFixture.h"

#include <cmath>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

constexpr int kBubbleSize = 9;  // the bubble picture's own size, to tell its draws apart

class LevelLoadingTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        const auto white = [](int, int) { return 0xFFFFFFFFu; };
        AddTexture("dial", 100, 80, white);
        AddTexture("arrow", 10, 40, white);
        AddTexture("sector", 64, 64, white);
        AddTexture("back", 200, 100, white);
        AddTexture("mask", 50, 50, white);
        AddTexture("mask2", 52, 52, white);
        AddTexture("bubble", kBubbleSize, kBubbleSize, white);
        if (!Render::device.DoesFontExist("loading_font")) AddFont("loading_font");
        Texts({{"LoadingLevel", "Loading"}});
        Script("flow = ''\nfunction ISpyFunc(m) flow = flow .. m .. ';' end\nfunction Flow() return flow end");
        Math::seedRandom(3);
    }
    LevelLoadingControl& Loading(const std::string& bubbles) {
        // A new screen is built before the old one goes: the old one leaves first, with its names.
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children/></FixedChildrenListControl></ControlContainer>");
        LoadScreen("<ControlContainer><LevelLoadingControl><messageReceiver name=\"LevelLoading\"/>"
                   "<progress textureId=\"dial\" x=\"300\" y=\"200\"><arrow textureId=\"arrow\" x=\"50\" y=\"40\" "
                   "pivotX=\"5\" pivotY=\"5\" startAngle=\"-90\" endAngle=\"90\" variable=\"Load level progress\"/>"
                   "<sector textureId=\"sector\" x=\"18\" y=\"8\"/></progress>"
                   "<background rows=\"6\" cols=\"8\" textureId=\"back\" firstStageTime=\"0.5\" timeIn=\"1\"/>"
                   "<maska textureId=\"mask\" maskId=\"mask2\" x=\"400\" y=\"300\"/>"
                   "<bubbles textureId=\"bubble\" xAmplitude=\"6\" ySpeed=\"40\">" +
                   bubbles +
                   "</bubbles><text x=\"400\" y=\"120\" textResource=\"LoadingLevel\" font=\"loading_font\"/>"
                   "</LevelLoadingControl></ControlContainer>");
        return *dynamic_cast<LevelLoadingControl*>(MessageServer::GetReceiver("LevelLoading").operator->());
    }
    static std::string Bubbles(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "<pos x=\"" + std::to_string(100 + 20 * i) + "\" y=\"100\" size=\"12\"/>";
        return text;
    }
    size_t BubblesDrawn() {
        Draw();
        size_t count = 0;
        for (const DrawnQuad& quad : DrawnQuads()) count += quad.textureWidth == kBubbleSize ? 1 : 0;
        return count;
    }
    std::string Flow() { return CallLuaFunction<std::string>("Flow"); }
};

TEST_F(LevelLoadingTest, TheArrowAndTheBubblesFollowTheProgress) {
    PS::SetLocalFloat("Load level progress", 0.7f);
    LevelLoadingControl& loading = Loading(Bubbles(6));
    EXPECT_EQ(PS::GetLocalFloat("Load level progress"), 0.0f) << "a new loading starts from nothing";
    EXPECT_EQ(BubblesDrawn(), 0u);
    EXPECT_FLOAT_EQ(loading.GetGauge().GetAngle(), -90.0f);
    PS::SetLocalFloat("Load level progress", 0.5f);
    EXPECT_EQ(BubblesDrawn(), 3u);
    // Eased out: half the progress has turned the arrow three quarters of its way.
    EXPECT_FLOAT_EQ(loading.GetGauge().GetAngle(), 45.0f);
    PS::SetLocalFloat("Load level progress", 1.0f);
    EXPECT_EQ(BubblesDrawn(), 6u);
    EXPECT_FLOAT_EQ(loading.GetGauge().GetAngle(), 90.0f);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(LevelLoadingTest, WithoutPlacesThereAreNoBubbles) {
    LevelLoadingControl& loading = Loading("");
    PS::SetLocalFloat("Load level progress", 1.0f);
    EXPECT_EQ(loading.GetBubbleCount(), 0u);
    EXPECT_EQ(BubblesDrawn(), 0u);
    EXPECT_EQ(ReportLines(), Lines{});
}

// Opening takes the time in; the scripts hear "Load level start" once. "animate" during the
// opening closes at once from the timer where it stands; closing ends with "Load level done",
// once, and nothing more is drawn or said.
TEST_F(LevelLoadingTest, TheScriptsHearTheStartAndTheEndOnceEach) {
    LevelLoadingControl& loading = Loading(Bubbles(2));
    EXPECT_FLOAT_EQ(loading.GetStageTimer(), 1.5f);
    Update(0.25f);
    EXPECT_FLOAT_EQ(loading.GetStageTimer(), 1.25f);
    SendMessage("LevelLoading", "animate");
    EXPECT_EQ(loading.GetState(), LevelLoadingControl::CLOSING);
    Update(0.125f);
    EXPECT_FLOAT_EQ(loading.GetStageTimer(), 1.375f);
    for (int i = 0; i < 4; ++i) Update(0.125f);
    EXPECT_EQ(loading.GetState(), LevelLoadingControl::FINISHED);
    EXPECT_EQ(Flow(), "Load level done;") << "the opening never got as far as the start";
    drawing.gpu->ClearRecord();
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    SendMessage("LevelLoading", "animate");
    for (int i = 0; i < 4; ++i) Update(0.125f);
    EXPECT_EQ(Flow(), "Load level done;");

    LevelLoadingControl& again = Loading(Bubbles(2));
    for (int i = 0; i < 6; ++i) Update(0.25f);
    EXPECT_EQ(again.GetState(), LevelLoadingControl::WAITING);
    EXPECT_EQ(Flow(), "Load level done;Load level start;");
    SendMessage("LevelLoading", "something else");
    EXPECT_EQ(again.GetState(), LevelLoadingControl::WAITING);
    SendMessage("LevelLoading", "animate");
    for (int i = 0; i < 12; ++i) Update(0.25f);
    EXPECT_EQ(Flow(), "Load level done;Load level start;Load level done;");
    EXPECT_EQ(ReportLines(), Lines{});
}

// The square's edge from straight up, clockwise: a slice of 0 to 90 degrees is the two octants'
// triangles; a slice of 10 to 60 degrees is cut where its rays meet the edge.
TEST_F(LevelLoadingTest, TheSectorIsRevealedOctantByOctant) {
    const float degrees = Math::PI / 180.0f;
    const float t10 = 0.5f * std::tan(10 * degrees), t30 = 0.5f * std::tan(30 * degrees);
    struct Case {
        float a0, a1;
        std::vector<std::vector<float>> triangles;  // from x, y, to x, y
    };
    const Case cases[] = {
        {0, 90, {{0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0}}},
        {10, 60, {{t10, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, t30}}},
        {0, 0, {}},
        {-45, 0, {{-0.5f, 0.5f, 0, 0.5f}}},
        {180, 225, {{0, -0.5f, -0.5f, -0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a0) + " to " + std::to_string(c.a1));
        const auto triangles = ArrowSectorGauge::SectorTriangles(c.a0 * degrees, c.a1 * degrees);
        ASSERT_EQ(triangles.size(), c.triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i) {
            EXPECT_EQ(triangles[i].center.GetX(), 0.0f);
            EXPECT_NEAR(triangles[i].from.GetX(), c.triangles[i][0], 1e-5f);
            EXPECT_NEAR(triangles[i].from.GetY(), c.triangles[i][1], 1e-5f);
            EXPECT_NEAR(triangles[i].to.GetX(), c.triangles[i][2], 1e-5f);
            EXPECT_NEAR(triangles[i].to.GetY(), c.triangles[i][3], 1e-5f);
        }
    }
}

}  // namespace

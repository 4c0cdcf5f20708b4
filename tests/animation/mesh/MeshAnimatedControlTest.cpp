// The mesh animated control: intervals of its knots, the restart draw, synchronised layers,
// static layers, blending and the faults of its element. Random numbers come from a script
// unless a test runs the game's seeded generator.
#include "animation/mesh/MeshFixture.h"

#include "animation/AnimationRegistration.h"
#include "animation/mesh/MeshAnimatedControl.h"
#include "animation/video/VideoPlayerControl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "core/math/Math.h"
#include "support/CapturedLines.h"

#include <cmath>
#include <deque>

namespace {

class MeshAnimatedControlTest : public MeshFixture {
protected:
    void SetUp() override {
        MeshFixture::SetUp();
        water = LoadPicture("water", 64, 32);
        Math::seedRandom(77);
    }
    void TearDown() override {
        MeshAnimatedControl::SetRandomRange(nullptr);
        MeshFixture::TearDown();
    }

    // The values the control's next draws give, in order, whatever range it asks for.
    void Script(std::initializer_list<float> values) {
        script.insert(script.end(), values);
        MeshAnimatedControl::SetRandomRange([this](float, float) {
            EXPECT_FALSE(script.empty()) << "a draw the script did not expect";
            if (script.empty()) return 0.0f;
            const float value = script.front();
            script.pop_front();
            return value;
        });
    }

    ObjectSmartPointer<MeshAnimatedControl> Build(const std::string& layers, const std::string& position = "") {
        return ObjectSmartPointer<MeshAnimatedControl>(new MeshAnimatedControl(ObjectWeakPointer<Control>(),
            Parse("<MeshAnimatedControl>" + position + layers + "</MeshAnimatedControl>")));
    }

    // A layer of the water picture with a 1 x 1 grid: the first knot as given, the rest still.
    static std::string OneKnotLayer(const std::string& knot, const std::string& time = "4",
        const std::string& attributes = "", const std::string& children = "") {
        return "<layer " + attributes + ">" + children +
               "<texture textureId='water'/><distortion columns='1' rows='1' time='" + time + "'><knot " + knot +
               "/><knot maxX='0' maxY='0'/><knot maxX='0' maxY='0'/><knot maxX='0' maxY='0'/>" +
               "</distortion></layer>";
    }

    static FPoint Offset(const MeshLayer& layer, int i, int j) {
        return layer.mesh->GetPosition(i, j) - layer.mesh->GetGridPoint(i, j);
    }

    ObjectSmartPointer<Texture> water;
    std::deque<float> script;
};

// Max (10, 0), min (0, 0), factor 0.5, time 4: a 2-second interval that eases from 10 towards 5
// pixels right of rest; when it ends the vertex is back at 10 at once, whether the interval
// runs again (r below 0.6) or a new one is drawn.
TEST_F(MeshAnimatedControlTest, AnIntervalEasesFromTheMaxOffsetTowardsItsTarget) {
    Script({0.5f});
    ObjectSmartPointer<MeshAnimatedControl> control = Build(OneKnotLayer("maxX='10' maxY='0'"));
    const MeshLayer& layer = control->GetLayers()[0];
    EXPECT_FLOAT_EQ(layer.duration, 2.0f);
    EXPECT_TRUE(Offset(layer, 0, 0) == FPoint(0, 0)) << "at rest until the first update";
    control->Update(0.0f);
    EXPECT_TRUE(Offset(layer, 0, 0) == FPoint(10, 0));
    struct Step {
        int frames;    // of 0.25 s
        float r;       // the draw at the end of an interval (-1: none expected)
        float factor;  // of a new interval (-1: none)
        float x;       // the offset after the frames
    } steps[] = {
        {4, -1, -1, 7.5f},      // half way: smoothstep 0.5
        {3, -1, -1, 5.21484f},  // 1.75 s
        {1, 0.5f, -1, 10.0f},   // 2 s: the interval ends, r 0.5 runs it again from 10
        {4, -1, -1, 7.5f},
        {4, 0.7f, 0.75f, 10.0f},  // r 0.7: a new interval of 3 s towards 2.5, again from 10
        {6, -1, -1, 6.25f},
    };
    for (const Step& step : steps) {
        if (step.r >= 0) Script({step.r});
        if (step.factor >= 0) Script({step.factor});
        for (int k = 0; k < step.frames; ++k) control->Update(0.25f);
        EXPECT_TRUE(script.empty());
        EXPECT_NEAR(Offset(layer, 0, 0).GetX(), step.x, 1e-4f) << "after a step of " << step.frames << " frames";
        EXPECT_EQ(Offset(layer, 0, 0).GetY(), 0.0f);
        EXPECT_TRUE(Offset(layer, 1, 1) == FPoint(0, 0));
    }
    EXPECT_FLOAT_EQ(layer.duration, 3.0f);
}

// The target lies factor of the way from max to min.
TEST_F(MeshAnimatedControlTest, TheTargetIsTheFactorsShareOfTheLineFromMaxToMin) {
    Script({0.5f});
    ObjectSmartPointer<MeshAnimatedControl> control = Build(OneKnotLayer("maxX='10' maxY='-4' minX='4' minY='8'"));
    const SplinePath<FPoint>& curve = control->GetLayers()[0].curves[0];
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_TRUE(curve.keys[0].value == FPoint(10, -4));
    EXPECT_TRUE(curve.keys[1].value == FPoint(7, 2));
    EXPECT_TRUE(curve.keys[0].gradient == FPoint(0, 0) && curve.keys[1].gradient == FPoint(0, 0));
}

// With the game's generator the factor lies in [0.3, 1): the target of max 10 stays within 0 to
// 7 pixels, and the vertex never leaves the line.
TEST_F(MeshAnimatedControlTest, DrawnFactorsKeepTheTargetWithinSevenTenthsOfTheLine) {
    ObjectSmartPointer<MeshAnimatedControl> control = Build(OneKnotLayer("maxX='10' maxY='0'", "0.5"));
    const MeshLayer& layer = control->GetLayers()[0];
    int intervals = 0;
    float lastTarget = -1;
    for (int frame = 0; frame < 3000; ++frame) {
        control->Update(0.1f);
        const float target = layer.curves[0].keys[1].value.GetX();
        EXPECT_GE(target, 0.0f);
        EXPECT_LE(target, 7.0f);
        EXPECT_GE(Offset(layer, 0, 0).GetX(), 0.0f);
        EXPECT_LE(Offset(layer, 0, 0).GetX(), 10.0f);
        intervals += target != lastTarget;
        lastTarget = target;
    }
    EXPECT_GT(intervals, 100);
}

// The draw at the end of an interval starts a new one from 0.6 (ordinary layers) or 0.8
// (synchronised layers) up; below, the same interval runs again.
TEST_F(MeshAnimatedControlTest, TheRestartDrawDecidesBetweenANewIntervalAndTheSameAgain) {
    struct Case {
        bool synchronized;
        float r;
        bool newInterval;
    } cases[] = {{false, 0.59f, false}, {false, 0.6f, true}, {true, 0.79f, false}, {true, 0.8f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.synchronized ? "synchronised" : "ordinary") << " r " << c.r);
        Script({0.5f});
        ObjectSmartPointer<MeshAnimatedControl> control =
            Build(OneKnotLayer("maxX='10' maxY='0'", "4", c.synchronized ? "synchronized='true'" : ""));
        Script({c.r});
        if (c.newInterval) Script({0.75f});
        control->Update(2.0f);
        EXPECT_TRUE(script.empty());
        const MeshLayer& layer = control->GetLayers()[0];
        EXPECT_FLOAT_EQ(layer.duration, c.newInterval ? 3.0f : 2.0f);
        EXPECT_FLOAT_EQ(layer.curves[0].keys[1].value.GetX(), c.newInterval ? 2.5f : 5.0f);
        EXPECT_EQ(layer.elapsed, 0.0f);
    }
}

// Synchronised layers share one timing: they end and restart in the same frames and move the same
// fraction of their lines, whatever their own time; an ordinary layer keeps its own.
TEST_F(MeshAnimatedControlTest, SynchronisedLayersRestartTogetherWithTheSameFraction) {
    ObjectSmartPointer<MeshAnimatedControl> control = Build(
        OneKnotLayer("maxX='10' maxY='0'", "1", "synchronized='true'") + OneKnotLayer("maxX='20' maxY='0'", "0.7") +
        OneKnotLayer("maxX='0' maxY='30'", "3", "synchronized='true'"));
    const MeshLayer& first = control->GetLayers()[0];
    const MeshLayer& ordinary = control->GetLayers()[1];
    const MeshLayer& second = control->GetLayers()[2];
    // Built with the same fraction; the shared timing takes over at the first update.
    EXPECT_NEAR(first.curves[0].keys[1].value.GetX() / 10.0f, second.curves[0].keys[1].value.GetY() / 30.0f, 1e-5f);
    int restarts = 0, newIntervals = 0, ownTiming = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const float duration = first.duration;
        control->Update(0.05f);
        SCOPED_TRACE(frame);
        EXPECT_EQ(first.elapsed, second.elapsed);
        EXPECT_EQ(first.duration, second.duration);
        // The same share of each line: 10 and 30 pixels long.
        EXPECT_NEAR(first.curves[0].keys[1].value.GetX() / 10.0f, second.curves[0].keys[1].value.GetY() / 30.0f, 1e-5f);
        restarts += first.elapsed == 0.0f;
        ownTiming += ordinary.elapsed != first.elapsed;
        if (first.duration != duration) {
            ++newIntervals;
            // The later layer restarts from where its interval ended; its curve leaves with the
            // gradient the old one ended with, not with that point's position.
            const SplinePath<FPoint>::Key& start = second.curves[0].keys[0];
            EXPECT_GT(start.value.GetY(), 0.0f);
            EXPECT_TRUE(start.gradient == FPoint(0, 0));
        }
    }
    EXPECT_GT(restarts, 20);
    EXPECT_GT(newIntervals, 3);
    EXPECT_GT(ownTiming, 100);
}

// Knot k moves vertex (k div (rows + 1), k mod (rows + 1)): column by column, each bottom up.
TEST_F(MeshAnimatedControlTest, KnotsRunColumnByColumnBottomUp) {
    Script({0.5f});
    std::string knots;
    for (int k = 0; k < 6; ++k)
        knots += "<knot maxX='" + std::to_string(k + 1) + "' maxY='" + std::to_string(10 * k) + "'/>";
    ObjectSmartPointer<MeshAnimatedControl> control =
        Build("<layer><texture textureId='water'/><distortion columns='2' rows='1' time='2'>" + knots +
              "</distortion></layer>");
    control->Update(0.0f);
    const MeshLayer& layer = control->GetLayers()[0];
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 1; ++j) {
            const int k = i * 2 + j;
            EXPECT_TRUE(Offset(layer, i, j) == FPoint(float(k + 1), float(10 * k))) << i << "," << j;
        }
}

// A static layer is the plain picture at the control's screen position plus the layer's; it
// needs no distortion. A mesh layer is drawn cell by cell from the same point.
TEST_F(MeshAnimatedControlTest, LayersDrawAtTheControlsPositionPlusTheirOwn) {
    CapturedReports reports;
    Script({0.5f});
    ObjectSmartPointer<MeshAnimatedControl> control =
        Build("<layer static='true'><texture textureId='water'/><position x='5' y='7'/></layer>" +
                  OneKnotLayer("maxX='0' maxY='0'"),
            "<position x='100' y='50'/>");
    ASSERT_EQ(control->GetLayers().size(), 2u);
    EXPECT_TRUE(control->GetLayers()[0].mesh == NULL);
    control->Update(0.5f);
    control->Draw();
    ASSERT_EQ(gpu->Draws().size(), 2u);
    const Box still = ScreenBox(gpu->Draws()[0]);
    EXPECT_EQ(still.left, 105);
    EXPECT_EQ(still.bottom, 57);
    EXPECT_EQ(still.right, 169);
    EXPECT_EQ(still.top, 89);
    const Box mesh = ScreenBox(gpu->Draws()[1]);
    EXPECT_EQ(mesh.left, 100);
    EXPECT_EQ(mesh.bottom, 50);
    EXPECT_EQ(mesh.right, 164);
    EXPECT_EQ(mesh.top, 82);
    EXPECT_EQ(Render::device.GetStackDepths().worldMatrix, 0u);
    EXPECT_EQ(reports.Count(), 0u);
}

// Each layer draws in its blend mode (a layer without "blend", or without a name in it, in
// ALPHA); ALPHA is back after every layer. An unknown name is reported and blends as ALPHA.
TEST_F(MeshAnimatedControlTest, EachLayerBlendsInItsModeAndAlphaReturnsAfterIt) {
    CapturedReports reports;
    CapturedLines lines;
    Script({0.5f});
    auto still = [](const std::string& blend) {
        return "<layer static='true'>" + blend + "<texture textureId='water'/></layer>";
    };
    ObjectSmartPointer<MeshAnimatedControl> control =
        Build(still("<blend blendMode='MUL'/>") + still("") +
              OneKnotLayer("maxX='3' maxY='0'", "4", "", "<blend blendMode='ADD'/>") +
              still("<blend blendMode='SCREEN'/>") + still("<blend/>"));
    EXPECT_EQ(reports.Count(), 1u);
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("attribute \"blendMode\" = \"SCREEN\"; allowed values: ALPHA, MUL, ADD"),
        std::string::npos)
        << lines.Texts()[0];
    Render::device.SetBlendMode(BlendMode::Add);
    control->Draw();
    using gpu::BlendFactor;
    const std::pair<BlendFactor, BlendFactor> alpha{BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha};
    const std::pair<BlendFactor, BlendFactor> expected[] = {
        {BlendFactor::DestColor, BlendFactor::Zero}, alpha, {BlendFactor::SrcAlpha, BlendFactor::One}, alpha, alpha};
    const auto& draws = gpu->Draws();
    ASSERT_EQ(draws.size(), 5u);
    for (size_t k = 0; k < draws.size(); ++k) {
        EXPECT_EQ(draws[k].state.srcBlend, expected[k].first) << k;
        EXPECT_EQ(draws[k].state.destBlend, expected[k].second) << k;
    }
    EXPECT_EQ(Render::device.GetBlendMode(), BlendMode::Alpha);
    EXPECT_EQ(gpu->State().destBlend, BlendFactor::InvSrcAlpha);
}

// The element's faults are reported and the control goes on: missing knots do not move their
// vertex and surplus ones are not read; a time not above 0 is reported once and the mesh rests
// at its max offsets; a layer without a distortion is drawn as a plain picture; a layer without
// a picture draws nothing.
TEST_F(MeshAnimatedControlTest, FaultsOfTheElementAreReportedAndTheControlGoesOn) {
    const std::string knots4 = "<knot maxX='1' maxY='2'/><knot maxX='3' maxY='4'/><knot maxX='5' maxY='6'/>"
                               "<knot maxX='7' maxY='8'/>";
    struct Case {
        std::string name, layer, report;
        size_t reports;  // a missing child is the dereference of an empty pointer: two checks fail
        int draws;
        FPoint offsets[4];  // of vertices (0, 0), (0, 1), (1, 0), (1, 1) after the updates
    } cases[] = {
        {"two knots of four",
            "<texture textureId='water'/><distortion columns='1' rows='1' time='4'><knot maxX='1' maxY='2'/>"
            "<knot maxX='3' maxY='4'/></distortion>",
            "Error: The distortion has 2 knots where its 1 x 1 cells need 4", 1, 1,
            {FPoint(1, 2), FPoint(3, 4), FPoint(0, 0), FPoint(0, 0)}},
        {"five knots of four",
            "<texture textureId='water'/><distortion columns='1' rows='1' time='4'>" + knots4 +
                "<knot maxX='9' maxY='9'/></distortion>",
            "Error: The distortion has 5 knots where its 1 x 1 cells need 4", 1, 1,
            {FPoint(1, 2), FPoint(3, 4), FPoint(5, 6), FPoint(7, 8)}},
        {"time 0", "<texture textureId='water'/><distortion columns='1' rows='1' time='0'>" + knots4 + "</distortion>",
            "Assertion failed: time > 0", 1, 1, {FPoint(1, 2), FPoint(3, 4), FPoint(5, 6), FPoint(7, 8)}},
        {"time below 0",
            "<texture textureId='water'/><distortion columns='1' rows='1' time='-2'>" + knots4 + "</distortion>",
            "Assertion failed: time > 0", 1, 1, {FPoint(1, 2), FPoint(3, 4), FPoint(5, 6), FPoint(7, 8)}},
        {"no distortion", "<texture textureId='water'/>", "Assertion failed: _object != NULL", 2, 1, {}},
        {"no cells",
            "<texture textureId='water'/><distortion columns='0' rows='1' time='4'>" + knots4 + "</distortion>",
            "Assertion failed: columns > 0", 1, 1, {FPoint(1, 2), FPoint(3, 4), FPoint(5, 6), FPoint(7, 8)}},
        {"a grid of 100000 x 100000 cells (160 GB), cut to the bound",
            "<texture textureId='water'/><distortion columns='100000' rows='100000' time='4'>" + knots4 +
                "</distortion>",
            "Assertion failed: columns <= 64", 3, 64 * 64, {}},
        {"no texture", "<distortion columns='1' rows='1' time='4'>" + knots4 + "</distortion>",
            "Assertion failed: _object != NULL", 2, 0, {}},
        {"an unknown texture",
            "<texture textureId='nope'/><distortion columns='1' rows='1' time='4'>" + knots4 + "</distortion>",
            "Error: Texture 'nope' not found", 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshAnimatedControl::SetRandomRange(nullptr);
        CapturedReports reports;
        ObjectSmartPointer<MeshAnimatedControl> control = Build("<layer>" + c.layer + "</layer>");
        for (int frame = 0; frame < 50; ++frame) control->Update(0.1f);
        std::string all;
        for (const std::string& text : reports.Texts()) all += text + "\n";
        ASSERT_EQ(reports.Count(), c.reports) << all;
        EXPECT_EQ(reports.Texts()[0].rfind(c.report, 0), 0u) << reports.Texts()[0];
        gpu->ClearRecord();
        control->Draw();
        EXPECT_EQ(gpu->Draws().size(), size_t(c.draws));
        const MeshLayer& layer = control->GetLayers()[0];
        if (layer.mesh == NULL || c.report.find("time") == std::string::npos) continue;
        for (int k = 0; k < 4; ++k) {
            const FPoint offset = Offset(layer, k / 2, k % 2);
            EXPECT_TRUE(std::isfinite(offset.GetX()) && std::isfinite(offset.GetY()));
            EXPECT_TRUE(offset == c.offsets[k]) << k << ": " << offset.GetX() << "," << offset.GetY();
        }
    }
}

// Missing and surplus knots, at the first update: a missing knot leaves its vertex at rest.
TEST_F(MeshAnimatedControlTest, MissingKnotsLeaveTheirVerticesAtRest) {
    CapturedReports reports;
    CapturedLines lines;
    Script({0.5f});
    ObjectSmartPointer<MeshAnimatedControl> control =
        Build("<layer><texture textureId='water'/><distortion columns='1' rows='1' time='4'>"
              "<knot maxX='1' maxY='2'/><knot maxX='3' maxY='4'/></distortion></layer>");
    control->Update(0.0f);
    const MeshLayer& layer = control->GetLayers()[0];
    EXPECT_TRUE(Offset(layer, 0, 0) == FPoint(1, 2));
    EXPECT_TRUE(Offset(layer, 0, 1) == FPoint(3, 4));
    EXPECT_TRUE(Offset(layer, 1, 0) == FPoint(0, 0));
    EXPECT_TRUE(Offset(layer, 1, 1) == FPoint(0, 0));
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_EQ(lines.Texts()[0],
        "In a text read from memory (no file), element MeshAnimatedControl/layer/distortion, the \"knot\" children");
}

// The layer's registration gives screen files both controls by their element names.
TEST_F(MeshAnimatedControlTest, TheFactoryBuildsBothControlsByName) {
    RegisterAnimationControls();
    CapturedReports reports;
    Script({0.5f});
    ObjectSmartPointer<Control> mesh = ControlFactory::CreateControl(
        Parse("<MeshAnimatedControl>" + OneKnotLayer("maxX='1' maxY='0'") + "</MeshAnimatedControl>"),
        ObjectWeakPointer<Control>());
    ObjectSmartPointer<Control> video = ControlFactory::CreateControl(
        Parse("<VideoPlayerControl><video path='none.ogg'/></VideoPlayerControl>"), ObjectWeakPointer<Control>());
    EXPECT_NE(dynamic_cast<MeshAnimatedControl*>(mesh.operator->()), nullptr);
    EXPECT_NE(dynamic_cast<VideoPlayerControl*>(video.operator->()), nullptr);
    // The missing clip is reported by its decoders; the control stays, without a picture.
    EXPECT_TRUE(reports.Contains("Cannot upload"));
    ControlFactory::UnregisterControl("MeshAnimatedControl");
    ControlFactory::UnregisterControl("VideoPlayerControl");
}

}  // namespace

// Layered animations: reading the set, the script's three functions and their order, drawing
// in the fixed window (placement, padding, mirroring, the pivot, hidden layers), the script's
// view of the set, and the end of the player with its control.
#include "animation/layered/LayeredFixture.h"

#include "animation/layered/LoEffect.h"
#include "animation/layered/LoTexture.h"
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "gui/framework/factory/ScriptScreens.h"

#include <cmath>

namespace {

// A screen without animations.
class Blank : public MouseTransparentControl {
public:
    using MouseTransparentControl::MouseTransparentControl;
    void Draw() override {}
    void Update(float) override {}
};

class LayeredAnimationTest : public LayeredFixture {
protected:
    void SetUp() override {
        LayeredFixture::SetUp();
        if (!ControlFactory::IsRegistered("Blank"))
            ControlFactory::RegisterControl("Blank", ControlFactory::Create<Blank>);
    }
};

const char* const kPictureLayer = "<Layer name='Front'><Texture name='fish' texture='pictures/hundred.png'/></Layer>";

struct ScreenPoint {
    float x, y;
};

// Where a vertex of a recorded draw lands on the screen.
ScreenPoint OnScreen(const gpu::RecordingGpuDevice::DrawCall& draw, const gpu::Vertex& v) {
    float out[3];
    draw.state.Transform(gpu::TransformKind::World).TransformPoint(v.x, v.y, v.z, out);
    return {out[0], out[1]};
}

// The screen point of a spot of the quad given in texture coordinates: the quad is a
// parallelogram, its vertices 0, 1, 2 at (0, 0), (1, 0), (0, 1).
ScreenPoint AtTexel(const gpu::RecordingGpuDevice::DrawCall& draw, float u, float v) {
    const ScreenPoint p0 = OnScreen(draw, draw.vertices[0]), p1 = OnScreen(draw, draw.vertices[1]),
                      p2 = OnScreen(draw, draw.vertices[2]);
    return {p0.x + (p1.x - p0.x) * u + (p2.x - p0.x) * v, p0.y + (p1.y - p0.y) * u + (p2.y - p0.y) * v};
}

bool Inside(const gpu::GpuState& state, float x, float y) {
    for (int i = 0; i < gpu::kMaxClipPlanes; ++i) {
        if ((state.clipPlaneMask & (1u << i)) == 0) continue;
        const float* plane = state.clipPlanes[i];
        if (plane[0] * x + plane[1] * y + plane[3] < 0) return false;
    }
    return true;
}

#define EXPECT_AT(point, ex, ey)                                                                                       \
    do {                                                                                                               \
        const ScreenPoint p_ = (point);                                                                                \
        EXPECT_NEAR(p_.x, ex, 1e-3);                                                                                   \
        EXPECT_NEAR(p_.y, ey, 1e-3);                                                                                   \
    } while (0)

TEST_F(LayeredAnimationTest, APictureAtItsDefaultPlaceCoversTheWindowsCornerAndIsClippedToTheWindow) {
    Files(kPictureLayer);
    LayeredAnimation& control = Make("<LayeredAnimation><position x='5' y='7'/></LayeredAnimation>");
    EXPECT_EQ(control.GetScreenPos().x, 70);
    EXPECT_EQ(control.GetScreenPos().y, 520);
    LayerObject* fish = control.GetLayerSet().getLayer("Front")->getObject("fish");
    EXPECT_EQ(fish->_x, 50);
    EXPECT_EQ(fish->_y, 30);

    gpu->ClearRecord();
    control.Draw();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const auto& draw = gpu->Draws()[0];
    ASSERT_EQ(draw.vertices.size(), 4u);
    // The quad is the padded 128 x 64 texture; the picture's 100 x 60 fill the window's corner.
    EXPECT_AT(AtTexel(draw, 0, 0), 70, 520);
    EXPECT_AT(AtTexel(draw, 1, 1), 70 + 128, 520 + 64);
    EXPECT_AT(AtTexel(draw, 100 / 128.0f, 60 / 64.0f), 70 + 100, 520 + 60);
    EXPECT_EQ(draw.vertices[3].u, 1);
    EXPECT_EQ(draw.vertices[3].v, 1);
    EXPECT_NE(draw.state.texture, 0u);

    // Four planes around (70, 520) - (370, 770).
    EXPECT_EQ(draw.state.clipPlaneMask, 0xFu);
    EXPECT_TRUE(Inside(draw.state, 71, 521));
    EXPECT_TRUE(Inside(draw.state, 369, 769));
    for (ScreenPoint outside :
        {ScreenPoint{69, 600}, ScreenPoint{371, 600}, ScreenPoint{200, 519}, ScreenPoint{200, 771}})
        EXPECT_FALSE(Inside(draw.state, outside.x, outside.y)) << outside.x << ", " << outside.y;
    const RenderDevice::StackDepths depths = Render::device.GetStackDepths();
    EXPECT_EQ(depths.worldMatrix, 0u);
    EXPECT_EQ(depths.clip, 0u);
}

TEST_F(LayeredAnimationTest, WrappingMirrorsThePictureAboutItsPivotOnceAndForAll) {
    Files(kPictureLayer);
    LayeredAnimation& control = Make();
    LayerObject* fish = control.GetLayerSet().getLayer("Front")->getObject("fish");
    struct Case {
        const char* command;
        bool mirroredH, mirroredV;
    } cases[] = {{"Nothing", false, false}, {"WrapH", true, false}, {"WrapH", true, false}, {"WrapV", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fish->Do(c.command);
        gpu->ClearRecord();
        control.Draw();
        ASSERT_EQ(gpu->Draws().size(), 1u);
        const auto& draw = gpu->Draws()[0];
        // The picture covers the same place, its left column (u = 0) now on the right.
        const ScreenPoint origin = AtTexel(draw, 0, 0), far = AtTexel(draw, 100 / 128.0f, 60 / 64.0f);
        EXPECT_NEAR(origin.x, c.mirroredH ? 170 : 70, 1e-3);
        EXPECT_NEAR(far.x, c.mirroredH ? 70 : 170, 1e-3);
        EXPECT_NEAR(origin.y, c.mirroredV ? 580 : 520, 1e-3);
        EXPECT_NEAR(far.y, c.mirroredV ? 520 : 580, 1e-3);
    }
}

TEST_F(LayeredAnimationTest, ThePivotMovesTheCentreOfTurningAndScaleAndLayerApply) {
    Files(kPictureLayer);
    LayeredAnimation& control = Make();
    AnimLayer* layer = control.GetLayerSet().getLayer("Front");
    LayerObject* fish = layer->getObject("fish");
    const ScreenPoint centre{100 / 256.0f, 60 / 128.0f};  // the picture's centre in texture units
    fish->_angle = 90;
    gpu->ClearRecord();
    control.Draw();
    // About its own centre: the centre stays at (50, 30) of the window.
    EXPECT_AT(AtTexel(gpu->Draws()[0], centre.x, centre.y), 70 + 50, 520 + 30);

    // The pivot 10 pixels right of the centre: the centre turns a quarter about (60, 30).
    fish->_rotX = 10;
    gpu->ClearRecord();
    control.Draw();
    EXPECT_AT(AtTexel(gpu->Draws()[0], centre.x, centre.y), 70 + 60, 520 + 20);

    // Scale applies about the pivot too, and the layer moves and scales the whole.
    fish->_angle = 0;
    fish->_rotX = 0;
    fish->_scale = 2;
    layer->_x = 5;
    layer->_y = 7;
    layer->_scale = 0.5f;
    gpu->ClearRecord();
    control.Draw();
    EXPECT_AT(AtTexel(gpu->Draws()[0], centre.x, centre.y), 70 + 5 + 25, 520 + 7 + 15);
    EXPECT_AT(AtTexel(gpu->Draws()[0], 0, 0), 70 + 5 - 25, 520 + 7 - 15);
}

TEST_F(LayeredAnimationTest, HiddenLayersAreNotDrawnButTheirVisibleEffectsGoOn) {
    Files("<Layer name='Back'><Effect name='glow' effect='Sparkle'/><Effect name='dim' effect='Sparkle'/>"
          "<Texture name='fish' texture='pictures/hundred.png'/></Layer>");
    LayeredAnimation& control = Make();
    AnimLayer* layer = control.GetLayerSet().getLayer("Back");
    auto* glow = static_cast<LoEffect*>(layer->getObject("glow"));
    auto* dim = static_cast<LoEffect*>(layer->getObject("dim"));
    layer->_isVisible = false;
    dim->_isVisible = false;
    Frame(0.1f);
    EXPECT_FLOAT_EQ(glow->_effect._time, 0.1f);
    EXPECT_EQ(dim->_effect._time, 0);
    gpu->ClearRecord();
    control.Draw();
    EXPECT_TRUE(gpu->Draws().empty());

    // Shown again: the picture and the visible effect, each effect at its object's place.
    layer->_isVisible = true;
    glow->_x = 33;
    gpu->ClearRecord();
    control.Draw();
    EXPECT_EQ(gpu->Draws().size(), 2u);
    EXPECT_EQ(glow->_effect._x, 33);
}

TEST_F(LayeredAnimationTest, TheScriptIsResetWhenThePlayerIsMadeInitialisedAfterAndDoneEachFrameAfterTheObjects) {
    // AnimationDo hides the effect: had it run before the objects, the effect would not move.
    Files("<Layer name='Front'><Effect name='fx' effect='Sparkle'/></Layer>",
        std::string(kJournalScript) + "local Do = AnimationDo\n"
                                      "function AnimationDo(dt) Do(dt) Scene.Front.fx.isVisible = false end\n");
    LayeredAnimation& control = Make();
    EXPECT_EQ(Journal(), "reset,init");
    Core::controllerManager.FlushPending();  // the player joins the running list with a step of 0
    EXPECT_EQ(Journal(), "reset,init,do 0.00");
    auto* fx = static_cast<LoEffect*>(control.GetLayerSet().getLayer("Front")->getObject("fx"));
    fx->_isVisible = true;
    Core::controllerManager.Update(0.25f);
    EXPECT_EQ(Journal(), "reset,init,do 0.00,do 0.25");
    EXPECT_FLOAT_EQ(fx->_effect._time, 0.25f);
    EXPECT_FALSE(fx->_isVisible);
}

TEST_F(LayeredAnimationTest, ScriptsReachLayersAndObjectsAndAMissingNameIsNil) {
    Files(std::string(kPictureLayer) + "<Layer name='Back'><Effect name='fx' effect='Sparkle'/></Layer>");
    LayeredAnimation& control = Make();
    RunLuaString(
        "Scene.Front.fish.x = 12; Scene.Front.fish.y = 34; Scene.Front.fish.angle = 45; Scene.Front.fish.scale = 2\n"
        "Scene.Front.fish.rotX = 3; Scene.Front.fish.rotY = 4; Scene.Front.fish.color = Color(1, 2, 3, 4)\n"
        "Scene.Front.layer.x = 5; Scene.Front.layer.scale = 0.5; Scene.Back.layer.isVisible = false\n"
        "Scene.Front.fish:Do('WrapV')\n"
        "Scene.Back.layer:getObject('fx').isVisible = false\n");
    LayerSet& set = control.GetLayerSet();
    auto* fish = static_cast<LoTexture*>(set.getLayer("Front")->getObject("fish"));
    EXPECT_EQ(fish->_x, 12);
    EXPECT_EQ(fish->_y, 34);
    EXPECT_EQ(fish->_angle, 45);
    EXPECT_EQ(fish->_scale, 2);
    EXPECT_EQ(fish->_rotX, 3);
    EXPECT_EQ(fish->_rotY, 4);
    EXPECT_EQ(fish->_color, Color(1, 2, 3, 4));
    EXPECT_TRUE(fish->_wrapV);
    EXPECT_EQ(set.getLayer("Front")->_x, 5);
    EXPECT_EQ(set.getLayer("Front")->_scale, 0.5f);
    EXPECT_FALSE(set.getLayer("Back")->_isVisible);
    EXPECT_FALSE(set.getLayer("Back")->getObject("fx")->_isVisible);
    EXPECT_EQ(Eval("Scene.Front.layer.scale"), "0.5");

    // A name that is not there is nil to the script, and null to the program.
    EXPECT_EQ(Eval("Scene.Front.layer:getObject('shark')"), "nil");
    EXPECT_EQ(Eval("Scene.Front.shark"), "nil");
    EXPECT_EQ(set.getLayer("Middle"), nullptr);
    EXPECT_EQ(set.getLayer("Front")->getObject("shark"), nullptr);
}

TEST_F(LayeredAnimationTest, ResetMovesTheEffectToItsObjectAndStartsItAgain) {
    Files("<Layer name='Front'><Effect name='fx' effect='Sparkle'/></Layer>");
    LayeredAnimation& control = Make();
    auto* fx = static_cast<LoEffect*>(control.GetLayerSet().getLayer("Front")->getObject("fx"));
    Frame(0.5f);
    ASSERT_GT(fx->_effect._time, 0);
    RunLuaString("Scene.Front.fx.x = 40; Scene.Front.fx.y = 60\n"
                 "Scene.Front.fx:Do('Reset'); Scene.Front.fx:Do('WrapH')");
    EXPECT_EQ(fx->_effect._time, 0);
    EXPECT_EQ(fx->_effect._x, 40);
    EXPECT_EQ(fx->_effect._systems[0]._particles[0].originY, 60);
    EXPECT_TRUE(fx->_effect._systems[0]._waiting);
}

TEST_F(LayeredAnimationTest, UnknownObjectsAreReportedAndSkippedAndUnknownPicturesOrEffectsDrawNothing) {
    Files("<Layer name='Front'><Sprite name='odd'/><Texture name='fish' texture='pictures/hundred.png'/></Layer>"
          "<Extra/>");
    CapturedReports reports;
    LayeredAnimation& control = Make();
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));
    ASSERT_EQ(control.GetLayerSet()._layers.size(), 1u);
    ASSERT_EQ(control.GetLayerSet()._layers[0]->_objects.size(), 1u);
    EXPECT_EQ(control.GetLayerSet()._layers[0]->_objects[0]->_name, "fish");
    EXPECT_TRUE(control.IsLoaded());
    animation = nullptr;

    Files("<Layer name='Front'><Texture name='lost' texture='pictures/none.png'/>"
          "<Texture name='unlisted' texture='#nothing'/><Effect name='fx' effect='Nowhere'/></Layer>");
    reports.Clear();
    LayeredAnimation& faulty = Make();
    EXPECT_TRUE(reports.Contains("none.png"));
    EXPECT_TRUE(reports.Contains("Resource 'nothing' not found"));
    EXPECT_TRUE(reports.Contains("Effect Nowhere not found!"));
    reports.Clear();
    for (int frame = 0; frame < 3; ++frame) {
        Frame(0.1f);
        faulty.Draw();
    }
    EXPECT_EQ(reports.Count(), 0u) << reports.Texts().front();
}

TEST_F(LayeredAnimationTest, WithoutItsSetTheControlIsReportedDrawsNothingAndStartsNothing) {
    struct Case {
        const char* name;
        const char* mults;  // null: no file
        const char* report;
        size_t reportCount;
    } cases[] = {{"no file", nullptr, "mults.xml", 1},
        // the dereference of an empty child, as the element reader reports it
        {"no LayerSet", "<Animations><Layer name='Front'/></Animations>", "_object != NULL", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mults != nullptr) dir.Write("mults.xml", c.mults);
        dir.Write("mult.lua", "journal = {'ran'}\nfunction AnimationReset() journal = {'reset'} end\n");
        RunLuaString("journal = {}");
        CapturedReports reports;
        LayeredAnimation& control = Make();
        EXPECT_EQ(reports.Count(), c.reportCount) << reports.Texts().back();
        EXPECT_TRUE(reports.Contains(c.report));
        EXPECT_FALSE(control.IsLoaded());
        EXPECT_FALSE(Core::controllerManager.HasPending());
        EXPECT_EQ(Journal(), "");
        gpu->ClearRecord();
        control.Draw();
        EXPECT_TRUE(gpu->Draws().empty());
        animation = nullptr;
    }
}

// Inside a catch scope a failing script throws out of the constructor, which then runs no
// destructor: the player it had started must stop all the same.
TEST_F(LayeredAnimationTest, AScriptThatFailsInsideACatchScopeLeavesNoPlayerBehind) {
    Files(kPictureLayer, std::string(kJournalScript) + "function AnimationInit() error('broken') end\n");
    CapturedReports reports;
    EXPECT_THROW(
        {
            AssertionCatchScope scope;
            Make();
        },
        AssertionFailedException);
    EXPECT_TRUE(reports.Contains("broken"));
    Frame(0.1f);
    EXPECT_EQ(Journal(), "reset");
    EXPECT_EQ(Eval("Scene"), "nil");
}

// A screen change destroys the control while its player stays in the controller manager until
// the manager's next purge: the player must not step the freed set (AddressSanitizer would
// stop on it) nor call the script any more, and the script's table of the set goes with it.
TEST_F(LayeredAnimationTest, AScreenChangeAwayEndsThePlayerAndTheScriptsView) {
    Files("<Layer name='Front'><Effect name='fx' effect='Sparkle'/></Layer>");
    BuildRootControlContainer(Parse("<ControlContainer><LayeredAnimation/></ControlContainer>"));
    Frame(0.1f);
    ASSERT_EQ(Journal(), "reset,init,do 0.00,do 0.10");

    BuildRootControlContainer(Parse("<ControlContainer><LayeredAnimation/></ControlContainer>"));
    // The new screen's animation published its own "Scene" before the old one went: it stays.
    ASSERT_NE(Eval("Scene"), "nil");
    RunLuaString("Scene.Front.fx.x = 77");
    auto& next = *rootControlContainer->GetRootControl().Cast<LayeredAnimation>().operator->();
    EXPECT_EQ(next.GetLayerSet().getLayer("Front")->getObject("fx")->_x, 77);

    BuildRootControlContainer(Parse("<ControlContainer><Blank/></ControlContainer>"));
    EXPECT_EQ(Eval("Scene"), "nil");
    RunLuaString("journal = {}");
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(Journal(), "");
}

}  // namespace

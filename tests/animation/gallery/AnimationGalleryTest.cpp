// The gallery's animation pages as the game runs them: built by the game's screen loader with
// the animation layer's controls (not the GUI layer's inert stand-ins), in the run folder with its
// resources, the sample effect files and the game's script state, and clicked. Each page loads
// and plays without a report; every effect button of the particles page starts its effect where
// the stage shows it, and the layered page's button plays the fireworks over the lagoon until
// they end by themselves; the mesh page multiplies and adds its layers and keeps its film going.
#include "gui/support/GameResources.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "animation/effects/EffectObserver.h"
#include "animation/AnimationRegistration.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ControllerManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "animation/support/ParticleDeviceHooks.h"
#include "support/GameDir.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The layered animation's window, where the pages bring it: (250, 250) - (550, 500).
constexpr float kStageLeft = 250, kStageBottom = 250, kStageRight = 550, kStageTop = 500;

bool InStage(const DrawnQuad& quad) {
    return quad.isClipped && quad.clipLeft == kStageLeft && quad.clipBottom == kStageBottom &&
           quad.clipRight == kStageRight && quad.clipTop == kStageTop;
}

// Drawn inside the window and reaching into it: something the player can see.
bool SeenOnStage(const DrawnQuad& quad) {
    return InStage(quad) && quad.right > kStageLeft && quad.left < kStageRight && quad.top > kStageBottom &&
           quad.bottom < kStageTop;
}

// The real script state answers the pages' "lua:" messages (the GUI harness's stand-in only
// notes them).
void CallScript(const std::string& function, const std::string& argument) { CallLuaFunction(function, argument); }

class AnimationGalleryTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // After the GUI layer, as the game registers its layers: the real classes replace the
        // stand-ins.
        static const bool registered = [] {
            RegisterAnimationControls();
            return true;
        }();
        (void)registered;
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
        MessageServer::SetLuaFunctionCaller(&CallScript);
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadGameResources(kGamePicturesOnly);
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        // The effect files, as start.lua loads them.
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_inline.xml");
        effectLibrary.LoadEffects("particles/effects_scenes.xml");
        Math::seedRandom(3);
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        rootControlContainer = nullptr;
        // The players the animations stopped go with the manager's next step.
        Step(0);
        GuiTest::TearDown();
        effectLibrary.Clear();
        _folder.reset();
    }

    void Open(const std::string& page) { LoadScreenFile("screens/gallery/" + page); }
    // A frame as the game's loop runs it: the controllers (the animations' players), the screen,
    // then the drawing.
    void Step(float dt) {
        if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();
        Core::controllerManager.Update(dt);
        Core::effectObserver.Update(dt);  // the frame loop's effect updater, as the game adds it
        Update(dt);
    }
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Step(0.05f);
        Draw();
    }
    // The buttons swing in within a second and a half.
    void Appear() { Play(1.5f); }

    template <typename Pred>
    std::vector<DrawnQuad> Drawn(Pred pred) const {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : DrawnQuads())
            if (pred(quad)) found.push_back(quad);
        return found;
    }

    void ExpectNoReport() {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
        EXPECT_EQ(LogText().find("ERROR"), std::string::npos) << LogText();
    }

private:
    ParticleDeviceHooks _particleHooks;  // as the game makes its device
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(AnimationGalleryTest, EveryAnimationPageBuildsItsRealControlsAndPlaysWithoutAReport) {
    for (const char* page : {"Particles.xml", "Layered.xml", "Mesh.xml"}) {
        SCOPED_TRACE(page);
        Open(page);
        ASSERT_NE(Screen(), nullptr);
        Play(3.0f);
        EXPECT_FALSE(DrawnQuads().empty());
        ExpectNoReport();
    }
    for (const char* name : {"LayeredAnimation", "MeshAnimatedControl", "VideoPlayerControl"})
        EXPECT_FALSE(ControlFactory::IsPlaceholder(name)) << name;
    EXPECT_EQ(LogText().find("is not built yet"), std::string::npos) << LogText();
}

// Each button starts its effect in the stage's window; an endless one leaves at the next press,
// one that ends by itself is gone a few seconds later. The stage itself shows no picture there.
TEST_F(AnimationGalleryTest, EveryEffectButtonOfTheParticlesPageStartsItsEffectOnTheStage) {
    struct Case {
        const char* effect;
        int x, y;  // the button's middle
        bool endless;
    };
    const Case cases[] = {
        {"Bubbles", 190, 182, true},
        {"Trail", 400, 182, true},
        {"Fountain", 610, 182, true},
        {"Burst", 190, 122, false},
        {"Glints", 400, 122, false},
        {"Fireworks", 610, 122, false},
    };
    Open("Particles.xml");
    Appear();
    EXPECT_TRUE(Drawn(InStage).empty()) << Drawn(InStage).front().Describe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Click(c.x, c.y);
        Play(1.0f);
        EXPECT_FALSE(Drawn(SeenOnStage).empty());
        if (c.endless) {
            Click(c.x, c.y);
            Play(0.1f);
        } else {
            Play(4.0f);
        }
        EXPECT_TRUE(Drawn(InStage).empty()) << Drawn(InStage).front().Describe();
    }
    // Pressed again, an effect that has ended plays again.
    Click(190, 122);
    Play(0.5f);
    EXPECT_FALSE(Drawn(SeenOnStage).empty());
    ExpectNoReport();
}

// The lagoon plays in the stage; the fireworks (the only additive draws there) wait prepared and
// frozen in their holder until the button restarts them, then run and end by themselves.
TEST_F(AnimationGalleryTest, TheLayeredPagePlaysTheFireworksOverTheLagoon) {
    // The holder draws beside the animation, so its quads are not clipped to the window.
    const auto additive = [](const DrawnQuad& quad) {
        return quad.blendMode == 2 && quad.right > kStageLeft && quad.left < kStageRight && quad.top > kStageBottom &&
               quad.bottom < kStageTop;
    };
    Open("Layered.xml");
    Appear();
    EXPECT_GE(Drawn(SeenOnStage).size(), 4u) << "the backdrop, two fish and the plant";
    const size_t frozen = Drawn(additive).size();
    Play(1.0f);
    EXPECT_EQ(Drawn(additive).size(), frozen) << "the prepared copy does not run by itself";
    Click(400, 182);
    Play(1.0f);
    EXPECT_FALSE(Drawn(additive).empty());
    Play(4.0f);
    EXPECT_TRUE(Drawn(additive).empty());
    EXPECT_GE(Drawn(SeenOnStage).size(), 4u);
    ExpectNoReport();
}

// The mesh's four layers draw in the water's rectangle in file order, one multiplied and one
// added; the film draws in its own, frame after frame, through several loops of the short clip.
TEST_F(AnimationGalleryTest, TheMeshPageBlendsItsLayersAndKeepsItsFilmGoing) {
    const auto inMesh = [](const DrawnQuad& quad) {
        return quad.left >= 110 && quad.right <= 378 && quad.bottom >= 250 && quad.top <= 390 && quad.texture != 0;
    };
    const auto inFilm = [](const DrawnQuad& quad) {
        return quad.left >= 556 && quad.right <= 684 && quad.bottom >= 272 && quad.top <= 368 && quad.texture != 0;
    };
    Open("Mesh.xml");
    for (int frame = 0; frame < 30; ++frame) {
        Play(0.1f);
        // A draw per cell: the still water, the bent water's 8 cells, the shade's 2, the glow's 4.
        std::vector<int> blends;
        for (const DrawnQuad& quad : Drawn(inMesh)) blends.push_back(quad.blendMode);
        EXPECT_EQ(blends, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2})) << frame;
        EXPECT_FALSE(Drawn(inFilm).empty()) << frame;
    }
    ExpectNoReport();
}

}  // namespace

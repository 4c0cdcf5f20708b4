// The controls that put particle effects on a screen, on the GUI harness with the effect
// observer stepped by the test: where their effects show, the fireworks' timing and rectangle,
// the prepared effect's start and restart, the effect browser, and the names no effect has.
#include "animation/effectcontrols/EffectScreenTest.h"

#include "animation/effectcontrols/EffectShowingControl.h"
#include "animation/effectcontrols/EffectViewerControl.h"
#include "animation/effectcontrols/PlacedEffectsControl.h"
#include "core/math/Math.h"
#include "engine/render/DeviceFont.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace {

using Lines = std::vector<std::string>;

struct Centre {
    float x, y;
};

// "Dot": one particle of half-size 4 that lives long, so each running copy draws one quad centred
// on its place. "Spark": a finite one, over after its third step of 0.1 s.
const char* const kEffectControlsEffects =
    "<Effects>"
    "<Effect name='Dot'><ParticleSystem numOfParticles='1' lifeInitial='100'>"
    "<Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "<Effect name='Spark'><ParticleSystem numOfParticles='1' lifeInitial='0.3' needStartDeadCounter='true'"
    " deadCountTime='0'><Param name='size' initial='4'/><Param name='alpha' initial='255'/></ParticleSystem></Effect>"
    "</Effects>";

class EffectControlsTest : public EffectScreenTest {
protected:
    void SetUp() override {
        EffectScreenTest::SetUp();
        if (!Render::device.DoesFontExist("arial")) AddFont("arial");
        AddSample("boom");
        effectLibrary.LoadEffects(dir.Write("effects.xml", kEffectControlsEffects));
        Math::seedRandom(3);
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }

    // The centres of the particles of the last draw (texts left out).
    std::vector<Centre> Particles() const {
        std::vector<Centre> centres;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.right - quad.left == 8 && quad.top - quad.bottom == 8)
                centres.push_back({(quad.left + quad.right) / 2, (quad.bottom + quad.top) / 2});
        return centres;
    }
};

// The effect carries its place relative to the parent and is drawn in the parent's frame.
TEST_F(EffectControlsTest, AShownEffectStandsAtTheControlsPlaceInItsParent) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><position x='100' y='100'/><children>"
               "<ShowEffectControl effect='Dot'><position x='10' y='20'/></ShowEffectControl>"
               "</children></FixedChildrenListControl></ControlContainer>");
    GameFrame(0.05f);
    const std::vector<Centre> shown = Particles();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].x, 110);
    EXPECT_FLOAT_EQ(shown[0].y, 120);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A firework at once, then one every 1 to 2 s (to the frame), each with its sound, each at a
// whole point of the 100 x 50 rectangle above and right of the control's position.
TEST_F(EffectControlsTest, FireworksGoOffAfterRandomPausesInsideTheirRectangle) {
    LoadScreen("<ControlContainer><FireWorkControl effect='Dot' width='100' heigth='50' minPause='1' maxPause='2'>"
               "<position x='200' y='300'/><sound soundId='boom'/></FireWorkControl></ControlContainer>");
    const PlacedEffectsControl* fireworks = Root<PlacedEffectsControl>();
    ASSERT_NE(fireworks, nullptr);
    std::vector<int> starts;  // the frames in which a firework went off
    for (int frame = 1; frame <= 200; ++frame) {
        const size_t before = fireworks->GetEffects().GetEffectCount();
        GameFrame(0.1f);
        if (fireworks->GetEffects().GetEffectCount() > before) starts.push_back(frame);
    }
    ASSERT_GE(starts.size(), 10u);
    EXPECT_EQ(starts[0], 1) << "the first at the first update";
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 10) << i;
        EXPECT_LE(starts[i] - starts[i - 1], 21) << i;
    }
    EXPECT_EQ(PlayedSamples(), Lines(starts.size(), "boom"));
    const std::vector<Centre> shown = Particles();
    ASSERT_EQ(shown.size(), starts.size());
    for (const Centre& c : shown) {
        EXPECT_TRUE(c.x >= 200 && c.x < 300 && c.y >= 300 && c.y < 350) << c.x << "," << c.y;
        EXPECT_EQ(c.x, std::floor(c.x));
    }

    // An empty width keeps every firework on the left edge.
    LoadScreen("<ControlContainer><FireWorkControl effect='Dot' width='0' heigth='50' minPause='0.1' maxPause='0.2'>"
               "<position x='40' y='60'/><sound soundId='boom'/></FireWorkControl></ControlContainer>");
    for (int frame = 0; frame < 20; ++frame) GameFrame(0.1f);
    ASSERT_GE(Particles().size(), 5u);
    for (const Centre& c : Particles()) EXPECT_EQ(c.x, 40);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Prepared frozen at the control's screen position, started by "start" (no sound without a
// soundId); "restart" finishes what runs and starts a fresh copy, so twice leaves one copy.
TEST_F(EffectControlsTest, APreparedEffectStartsAndRestartsOnMessages) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><position x='50' y='60'/><children>"
               "<EffectShowingControl><position x='5' y='5'/><messageReceiver name='show'/><effect name='Dot'/>"
               "</EffectShowingControl></children></FixedChildrenListControl></ControlContainer>");
    auto* show = Receiver<EffectShowingControl>("show");
    ASSERT_NE(show, nullptr);
    GameFrame(0.1f);
    EXPECT_TRUE(Particles().empty()) << "frozen before its first step";
    SendMessage("show", "start");
    EXPECT_TRUE(show->IsStarted());
    GameFrame(0.1f);
    const std::vector<Centre> shown = Particles();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].x, 55);
    EXPECT_FLOAT_EQ(shown[0].y, 65);
    EXPECT_TRUE(PlayedSamples().empty());

    SendMessage("show", "restart");
    SendMessage("show", "restart");
    GameFrame(0.1f);
    EXPECT_EQ(show->GetEffects().GetEffectCount(), 1u);
    EXPECT_EQ(Particles().size(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    SendMessage("show", "start");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_isStarted"}));
    SendMessage("show", "stop");
    EXPECT_EQ(reports.Count(), 2u) << "not handled";
}

TEST_F(EffectControlsTest, APreparedEffectPlaysItsSoundOnEveryStart) {
    LoadScreen("<ControlContainer><EffectShowingControl soundId='boom'><messageReceiver name='show'/>"
               "<effect name='Spark'/></EffectShowingControl></ControlContainer>");
    SendMessage("show", "restart");  // from the prepared state: the paused copy never ran
    GameFrame(0.1f);
    EXPECT_EQ(Receiver<EffectShowingControl>("show")->GetEffects().GetEffectCount(), 1u);
    SendMessage("show", "restart");
    EXPECT_EQ(PlayedSamples(), (Lines{"boom", "boom"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A name the library lacks is reported once by the library and starts nothing, wherever it is
// named; the holders keep no empty effect.
TEST_F(EffectControlsTest, AnUnknownEffectIsReportedAndStartsNothing) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<ShowEffectControl effect='Nowhere'/>"
               "<FireWorkControl effect='Nowhere' width='10' heigth='10' minPause='0.1' maxPause='0.1'>"
               "<sound soundId='boom'/></FireWorkControl>"
               "<EffectShowingControl><messageReceiver name='show'/><effect name='Nowhere'/></EffectShowingControl>"
               "</children></FixedChildrenListControl></ControlContainer>");
    SendMessage("show", "start");
    for (int frame = 0; frame < 5; ++frame) GameFrame(0.1f);
    EXPECT_EQ(ReportLines(), (Lines{"Error!: Effect Nowhere not found!"}));
    EXPECT_EQ(Core::effectObserver.GetEffectCount(), 0u);
    EXPECT_TRUE(Particles().empty());
}

class EffectViewerTest : public EffectControlsTest {
protected:
    // The text of the last draw: the one quad that is not a particle.
    std::vector<DrawnQuad> Texts() const {
        std::vector<DrawnQuad> texts;
        for (const DrawnQuad& quad : DrawnQuads())
            if (!(quad.right - quad.left == 8 && quad.top - quad.bottom == 8)) texts.push_back(quad);
        return texts;
    }
};

// Each press goes on to the next effect, back to the first after the last, shown at the centre
// of the screen with its name at (10, 570).
TEST_F(EffectViewerTest, EveryPressShowsTheNextEffect) {
    LoadScreen("<ControlContainer><EffectViewerControl><effect idEffect='Dot'/><effect idEffect='Spark'/>"
               "</EffectViewerControl></ControlContainer>");
    EffectViewerControl* viewer = Root<EffectViewerControl>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetCurrentEffect(), "Dot");
    GameFrame(0.1f);
    std::vector<Centre> shown = Particles();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].x, 400);
    EXPECT_FLOAT_EQ(shown[0].y, 300);
    const std::vector<DrawnQuad> name = Texts();
    ASSERT_EQ(name.size(), 1u);
    // An earlier test of the program may have loaded the game's own "arial", whose first glyph
    // stands off the pen by its leading space.
    const DeviceFont* font = Render::device.GetFont("arial");
    ASSERT_NE(font, nullptr);
    const int lead = font->IsCharSet('D') ? font->chars[size_t(font->charOffsets['D'])].a : 0;
    EXPECT_FLOAT_EQ(name[0].left, 10 + lead) << name[0].Describe();
    EXPECT_TRUE(name[0].bottom >= 560 && name[0].bottom <= 570 && name[0].top > 570) << name[0].Describe();

    Click(100, 100);
    EXPECT_EQ(viewer->GetCurrentEffect(), "Spark");
    GameFrame(0.1f);
    EXPECT_EQ(Particles().size(), 1u) << "the earlier effect ended at once";
    for (int frame = 0; frame < 5; ++frame) GameFrame(0.1f);
    EXPECT_TRUE(Particles().empty()) << "a finite effect disappears";
    EXPECT_EQ(viewer->GetRunning().GetCount(), 0u);
    Click(100, 100);
    EXPECT_EQ(viewer->GetCurrentEffect(), "Dot") << "back to the first";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// With one effect a press restarts it. A press that a control in front captured changes
// nothing; the viewer captures nothing itself, so the controls behind get the press.
TEST_F(EffectViewerTest, APressCapturedInFrontIsLeftAlone) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<ProbeSafe name='behind'><size width='800' height='600'/></ProbeSafe>"
               "<EffectViewerControl><effect idEffect='Spark'/></EffectViewerControl>"
               "<ProbeSafe name='front'><size width='200' height='200'/></ProbeSafe>"
               "</children></FixedChildrenListControl></ControlContainer>");
    for (int frame = 0; frame < 5; ++frame) GameFrame(0.1f);
    EXPECT_TRUE(Particles().empty()) << "the spark is over";
    ProbeControl::journal.clear();

    Click(100, 100);  // the front probe takes it
    GameFrame(0.05f);
    EXPECT_TRUE(Particles().empty());

    Click(500, 500);
    GameFrame(0.05f);
    EXPECT_EQ(Particles().size(), 1u) << "restarted";
    const Lines presses = {"front press", "behind press"};
    Lines taken;
    for (const std::string& entry : ProbeControl::journal)
        if (entry.find("press") != std::string::npos) taken.push_back(entry);
    EXPECT_EQ(taken, presses) << "the press went on to the control behind";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

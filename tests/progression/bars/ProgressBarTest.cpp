// The indicator bar: the length a value shows at on each scale, the growth to a new value, the
// preview strip, the Silver award's drain onto the Gold scale, the full label, the effect timer
// and the mouse; and the game panel's two subsets.
#include "progression/bars/GamePanelControl.h"
#include "progression/bars/ProgressBarControl.h"

#include "animation/particles/EffectLibrary.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "gui/framework/ControlContainer.h"
#include "progression/support/ProgressionGuiTest.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;
namespace PS = PermanentStorage;

// The bar stands at (100, 100); its filling starts 3 units in.
const std::string BAR = "<ControlContainer><ProgressBarControl>"
                        "<position x='100' y='100'/><messageReceiver name='FishIndicator'/>"
                        "<megaPos x='200' y='0'/><indPos x='3' y='2'/>"
                        "<textures backgroundId='bar_back' fillingId='bar_fill' fillingStart='bar_start' "
                        "fillingEnd='bar_end'/>"
                        "<variables ind='.tankId. FishIndicator' cup='.tankId. Cup'/>"
                        "<flash color='#FFFFFF' period='1' maxAlpha='1'/><change speed='100'/>"
                        "<effect name='bar_full' x='100' y='6'/>"
                        "</ProgressBarControl></ControlContainer>";

// Fixture for the bar tests: it loads the BAR screen, reads the bar's stored value and cup from
// PermanentStorage, and measures the bar by the quads of one drawn frame.
class ProgressBarTest : public ProgressionGuiTest {
protected:
    // All pictures are fully opaque, so each one drawn yields a quad. "Current Tank" is 1, the
    // tank id under which Build stores the bar's two variables.
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        const auto opaque = [](int, int) { return 0xFFFFFFFFu; };
        AddTexture("bar_back", 200, 12, opaque);
        AddTexture("bar_start", 4, 8, opaque);
        AddTexture("bar_fill", 4, 8, opaque);
        AddTexture("bar_end", 4, 8, opaque);
        AddTexture("mega_ind", 10, 10, opaque);
        AddTexture("100percents", 40, 8, opaque);
        AddSample("stars_showing");
        AddSample("100percents");
        PS::SetLocalString("Current Tank", "1");
        // The bar's XML names the effect "bar_full", so the library must hold it before any screen
        // is built: one particle with a lifetime of 1.
        effectLibrary.LoadEffects(dir.Write("effects.xml",
            "<Effects><Effect name='bar_full'><ParticleSystem numOfParticles='1' lifeInitial='1'>"
            "<Param name='size' initial='4'/></ParticleSystem></Effect></Effects>"));
    }
    void TearDown() override {
        // Emptying the library keeps this test's effects out of the next one.
        effectLibrary.Clear();
        ProgressionGuiTest::TearDown();
    }
    // Both variables are written before the screen is loaded, because the bar takes its starting
    // length from them when it is built. A report during the build fails the test at once.
    void Build(float value, const std::string& cup) {
        PS::SetLocalFloat("1 FishIndicator", value);
        PS::SetLocalString("1 Cup", cup);
        // The screen before goes only after the next is built: its bar must be gone first.
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreen(BAR);
        ASSERT_EQ(ReportLines(), Lines{});
    }
    // Only valid once Build has loaded BAR, whose root control is the bar.
    ProgressBarControl& Bar() { return *dynamic_cast<ProgressBarControl*>(Screen()->GetRootControl().operator->()); }
    void Run(float seconds, float dt = 0.05f) {
        // The half-step margin keeps float rounding from adding one more step: Run(3.0f) gives
        // exactly 60 updates of 0.05 s.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt) Update(dt);
    }
    // The draws of one frame with the named texture.
    std::vector<DrawnQuad> Drawn(const std::string& texture) {
        // Draws a fresh frame, so each call sees the current state and not an earlier one.
        Draw();
        std::vector<DrawnQuad> quads;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == texture) quads.push_back(quad);
        return quads;
    }
    // Where the steady filling ends, in units from its start.
    float FilledTo() {
        const std::vector<DrawnQuad> ends = Drawn("bar_end");
        // The end cap's right edge lies 103 to the right of the screen origin: the bar's x of 100
        // plus the filling's start of 3. No end cap means an empty bar, so 0.
        return ends.empty() ? 0.0f : ends.front().right - 103.0f;
    }
};

// On the None scale, 0 to 1 spans 0 to 194 units and 0.5 gives 97. On the Silver scale, 1 to 2
// spans the same units, so 1.0 gives 0 and 1.5 gives 97. A value below the scale, like -1, gives
// 0.
TEST_F(ProgressBarTest, AValueShowsAtItsLengthOnTheScaleOfTheCup) {
    const struct {
        const char* cup;
        float value;
        int length;
    } cases[] = {{"None", 0.5f, 97}, {"None", 0.995f, 192}, {"None", 1.0f, 194}, {"None", -1.0f, 0},
        {"Silver", 1.0f, 0}, {"Silver", 1.5f, 97}, {"Silver", 2.0f, 194}, {"Silver", 1.999f, 192}};
    for (const auto& c : cases) {
        Build(c.value, c.cup);
        EXPECT_EQ(Bar().Length(c.value), c.length) << c.cup << " " << c.value;
        // At 100 units a second even the full 194 units are reached well within 3 s, so the drawn
        // end must match Length exactly.
        Run(3.0f);
        EXPECT_FLOAT_EQ(FilledTo(), static_cast<float>(c.length)) << c.cup << " " << c.value;
    }
}

TEST_F(ProgressBarTest, TheBarGrowsToItsValueAfterTheStartDelayAndToEveryNewOne) {
    Build(0.5f, "None");
    Update(0.485f);  // half of the 97 units at 100 a second
    EXPECT_NEAR(FilledTo(), 48.0f, 1.0f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(FilledTo(), 97.0f);
    PS::SetLocalFloat("1 FishIndicator", 0.25f);  // 48 units: down in 0.49 s from the next update
    // The new value is read on this update, yet the end has hardly moved from 97.
    Update(0.05f);
    EXPECT_NEAR(FilledTo(), 97.0f, 1.0f);
    // 0.245 s at 100 units a second takes off about 24.5 units: 97 goes to about 72.
    Update(0.245f);
    EXPECT_NEAR(FilledTo(), 72.0f, 1.0f);
    // The remaining 24 units need less than 0.3 s, so the bar comes to rest at 48.
    Run(0.3f);
    EXPECT_FLOAT_EQ(FilledTo(), 48.0f);
}

TEST_F(ProgressBarTest, APreviewPulsesTheGainAndGoesBack) {
    Build(0.5f, "None");
    Run(3.0f);
    // The hint adds 0.3 to 0.5, giving 0.8, which is 155 units.
    SendMessage("FishIndicator", "hint value add 0.3");
    Run(0.6f);  // 58 units at 100 a second
    EXPECT_FLOAT_EQ(FilledTo(), 155.0f);
    Update(0.9f);  // 4.5 s since the bar was built: the middle of a pulse
    Draw();
    std::vector<DrawnQuad> strip;
    for (const DrawnQuad& quad : DrawnQuads())
        if (quad.blendMode == 2) strip.push_back(quad);
    ASSERT_FALSE(strip.empty());
    for (const DrawnQuad& quad : strip) {
        EXPECT_TRUE(quad.isClipped);
        // The strip is clipped to the gain alone: from the steady end at 97 (x 200) to the preview
        // end at 155 (x 258).
        EXPECT_FLOAT_EQ(quad.clipLeft, 100 + 3 + 97) << quad.Describe();
        EXPECT_FLOAT_EQ(quad.clipRight, 100 + 3 + 155) << quad.Describe();
    }
    EXPECT_GT(strip.front().alpha(), 200);

    // A hint of 0.0 takes the preview away: the bar shrinks back to 97 and no blend-mode-2 quad
    // remains.
    SendMessage("FishIndicator", "hint value add 0.0");
    Run(0.6f);
    EXPECT_FLOAT_EQ(FilledTo(), 97.0f);
    Draw();
    for (const DrawnQuad& quad : DrawnQuads()) EXPECT_NE(quad.blendMode, 2) << quad.Describe();
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ProgressBarTest, ASilverAwardBringsTheMarkAndDrainsOntoTheGoldScale) {
    Build(1.5f, "None");
    Run(3.0f);
    // With no award yet, the Gold mark is not drawn.
    EXPECT_TRUE(Drawn("mega_ind").empty());
    SendMessage("FishIndicator", "overcup 2.25");
    // After 2.2 s there is still no sound and the cup is still None. By 2.3 s the award has come.
    Run(2.2f);
    EXPECT_EQ(PlayedSamples(), Lines{});
    EXPECT_EQ(Bar().GetCupText(), "None");
    Run(0.1f);
    EXPECT_EQ(PlayedSamples(), Lines{"stars_showing"});
    EXPECT_EQ(Bar().GetCupText(), "Silver");
    EXPECT_GT(FilledTo(), 185.0f);  // from full ...
    Run(0.5f);
    // ... the mark comes up, glowing ...
    const std::vector<DrawnQuad> marks = Drawn("mega_ind");
    ASSERT_EQ(marks.size(), 2u);
    // The second mark quad, additive, is the glow. Once the mark is at rest, only one quad
    // remains.
    EXPECT_EQ(marks[1].blendMode, 2);
    Run(0.5f);
    // ... and the bar is at 1.5 on the Gold scale, the mark at rest.
    EXPECT_FLOAT_EQ(FilledTo(), 97.0f);
    EXPECT_EQ(Drawn("mega_ind").size(), 1u);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ProgressBarTest, ABarBuiltFullFadesItsLabelInQuietly) {
    Build(1.0f, "None");
    // For the first second the full label is not drawn.
    Update(1.0f);
    EXPECT_TRUE(Drawn("100percents").empty());
    Update(0.1f);
    std::vector<DrawnQuad> label = Drawn("100percents");
    ASSERT_EQ(label.size(), 1u);
    // After 0.1 s of fading the label is at about half alpha. After another 0.2 s it is opaque.
    // Its left edge is 74 right of the bar.
    EXPECT_NEAR(label[0].alpha(), 128, 2);
    EXPECT_FLOAT_EQ(label[0].left, 100 + 74);
    Update(0.2f);
    label = Drawn("100percents");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].alpha(), 255);
    // A bar built already full plays neither the sound nor the effect; only reaching full while
    // shown does, as the next tests check.
    EXPECT_EQ(PlayedSamples(), Lines{});
    EXPECT_EQ(Bar().GetEffectCount(), 0u);
}

TEST_F(ProgressBarTest, TheEffectTimerRestartsAndTheEffectPlaysOncePerScreen) {
    Build(0.5f, "None");
    SendMessage("FishIndicator", "start effect at 1.0");
    Run(0.5f);
    // A second request 0.5 s after the first restarts the timer. At 1.4 s nothing has played,
    // though the first request alone would have fired at 1.0 s; the sound comes at 1.5 s, between
    // 1.4 and 1.6.
    SendMessage("FishIndicator", "start effect at 1.0");
    Run(0.9f);
    EXPECT_EQ(PlayedSamples(), Lines{});
    Run(0.2f);
    EXPECT_EQ(PlayedSamples(), Lines{"100percents"});
    EXPECT_EQ(Bar().GetEffectCount(), 1u);
    // Another request plays the sound again. The effect, though, starts only once per screen; by
    // now the first one may have died out, hence at most 1.
    SendMessage("FishIndicator", "start effect at 0.5");
    Run(0.6f);
    EXPECT_EQ(PlayedSamples(), (Lines{"100percents", "100percents"}));
    EXPECT_LE(Bar().GetEffectCount(), 1u);  // no second effect
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ProgressBarTest, ReachingTheMarkFiresTheEffectAtOnce) {
    Build(0.5f, "None");
    Run(3.0f);
    // From a resting 0.5, a value of 1.2 passes the full mark, and the sound plays on the very
    // next update, with no timer.
    PS::SetLocalFloat("1 FishIndicator", 1.2f);
    Update(0.05f);
    EXPECT_EQ(PlayedSamples(), Lines{"100percents"});
}

// Three items: money as an int with a coin picture, the cup string, and a bare star picture.
// Silver-only mode shows item 1, and Both lists 0, 2 and 7.
const std::string PANEL = "<ControlContainer><GamePanelControl><position x='100' y='100'/>"
                          "<messageReceiver name='GamePanel'/><items>"
                          "<item x='10' y='10' variable='Money' type='int' font='panel' textureId='coin'/>"
                          "<item x='50' y='10' variable='1 Cup' type='string' font='panel'/>"
                          "<item x='90' y='10' textureId='star'/>"
                          "</items><modes silverOnly='1' both='0,2,7'/></GamePanelControl></ControlContainer>";

TEST_F(ProgressBarTest, TheGamePanelShowsOneOfItsTwoSubsets) {
    AddFont("panel");
    AddTexture("coin", 6, 6, [](int, int) { return 0xFFFFFFFFu; });
    AddTexture("star", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    PS::SetLocalInt("Money", 0);
    PS::SetLocalString("1 Cup", "Silver");
    LoadScreen(PANEL);
    Frame(0.1f);
    // Until a mode message arrives, the panel draws no item.
    EXPECT_TRUE(DrawnQuads().empty());  // nothing before a message

    SendMessage("GamePanel", "Both");  // 0 and 2; 7 names no item
    Frame(0.1f);
    std::vector<std::string> textures;
    for (const DrawnQuad& quad : DrawnQuads()) textures.push_back(TextureName(quad.texture));
    EXPECT_EQ(textures, (Lines{"coin", "star"}));  // money 0 shows the coin, centred on its point
    // The coin is 6 wide, so centring it on x 110 puts its left edge at 107.
    EXPECT_FLOAT_EQ(DrawnQuads()[0].left, 100 + 10 - 3);

    PS::SetLocalInt("Money", 25);
    Frame(0.1f);
    EXPECT_EQ(DrawnQuads().size(), 2u);  // the text "25" and the star

    SendMessage("GamePanel", "Silver only");
    Frame(0.1f);
    // In Silver-only mode only the cup string "Silver" is drawn, and no star.
    EXPECT_EQ(DrawnQuads().size(), 1u);  // the text "Silver"
    for (const DrawnQuad& quad : DrawnQuads()) EXPECT_NE(TextureName(quad.texture), "star");
    EXPECT_EQ(ReportLines(), Lines{});
}

}  // namespace

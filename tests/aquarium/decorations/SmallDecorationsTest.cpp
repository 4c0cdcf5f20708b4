// The crab, the bubble columns and the ship's bell, on screens of exact frames.
#include "aquarium/decorations/DecorationTest.h"

#include "aquarium/decorations/BubblesBackGround.h"
#include "aquarium/decorations/CrabControl.h"
#include "aquarium/decorations/PiratesBellControl.h"
#include "gui/framework/ControlContainer.h"

#include <algorithm>
#include <cmath>

namespace {

class SmallDecorationsTest : public DecorationTest {
protected:
    // Loading replaces the whole screen, so a pointer from an earlier Load must not be used after
    // the next one; the result is nullptr when the root control is not a C, which is why callers
    // assert it.
    template <class C>
    C* Load(const std::string& element) {
        LoadScreen("<ControlContainer>" + element + "</ControlContainer>");
        return dynamic_cast<C*>(Screen()->GetRootControl().operator->());
    }
    // The control stands at (100, 50) and draws the 8 x 8 "bubble" texture; the default scale
    // range of 1 to 1 keeps every quad exactly the picture's size.
    std::string Bubbles(const std::string& description, const std::string& scale = "<range min='1' max='1'/>") {
        return "<BubblesBackGround><position x='100' y='50'/><description textureId='bubble' " + description +
               "/><scale>" + scale + "</scale></BubblesBackGround>";
    }
    // Amplitude 0 keeps every bubble on its column's x, so positions can be checked exactly;
    // std::to_string writes floats with six decimals, e.g. minPause='0.500000'.
    static std::string Column(int width, int height, float minSpeed, float maxSpeed, int emitters,
        const std::string& blend = "alpha", float minPause = 0.5f, float maxPause = 1.0f) {
        return "width='" + std::to_string(width) + "' height='" + std::to_string(height) + "' minPause='" +
               std::to_string(minPause) + "' maxPause='" + std::to_string(maxPause) + "' minSpeed='" +
               std::to_string(minSpeed) + "' maxSpeed='" + std::to_string(maxSpeed) +
               "' amplitude='0' period='10' blendMode='" + blend + "' emitters='" + std::to_string(emitters) + "'";
    }
    // Counts every "ship_bell" played so far, so a caller compares it with an earlier count to see
    // new rings.
    int Rings() const {
        const std::vector<std::string> played = PlayedSamples();
        return int(std::count(played.begin(), played.end(), "ship_bell"));
    }
};

TEST_F(SmallDecorationsTest, TheCrabShowsItsFirstFrameAsAPlayStartsAndItsLastAtRest) {
    AddAnimation("crab", 8, 32, 16);
    CrabControl* crab = Load<CrabControl>("<CrabControl time='1' minPause='2' maxPause='2' firstPlay='0.5'>"
                                          "<position x='100' y='50'/><animation animationId='crab'/>"
                                          "<animationPos x='40' y='20'/></CrabControl>");
    ASSERT_NE(crab, nullptr);
    // Before any update the crab rests on its last frame, 7 of 0 to 7.
    EXPECT_EQ(crab->GetShownFrame(), 7);
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Centred at the control + animationPos.
    EXPECT_FLOAT_EQ(quads[0].left, 100 + 40 - 16);
    EXPECT_FLOAT_EQ(quads[0].bottom, 50 + 20 - 8);
    // The play starts at firstPlay 0.5 s and lasts time 1 s, so by 1.5625 s it has ended and the
    // crab rests on frame 7 again.
    const int expected[] = {7, 0, 3, 6, 7};  // after 0.5, 0.5625, 1, 1.375, 1.5625 s
    int k = 0;
    for (float dt : {0.5f, 0.0625f, 0.4375f, 0.375f, 0.1875f}) {
        Update(dt);
        EXPECT_EQ(crab->GetShownFrame(), expected[k]) << "step " << k;
        ++k;
    }
}

TEST_F(SmallDecorationsTest, BubblesRiseAtMostATenthOfASecondAFrameAndLeaveAboveTheTop) {
    AddTexture("bubble", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    BubblesBackGround* bubbles = Load<BubblesBackGround>(Bubbles(Column(100, 300, 40, 60, 2)));
    ASSERT_NE(bubbles, nullptr);
    // Full from the first frame: the oldest bubble would pass the top before the next is due.
    for (const BubblesBackGround::Column& column : bubbles->GetColumns()) {
        ASSERT_FALSE(column.bubbles.empty());
        const BubblesBackGround::Bubble& oldest = column.bubbles.front();
        // Height 300 is the top; the oldest bubble, moving for its column's pause plus the further
        // second this adds, would reach it.
        EXPECT_GE(oldest.y + oldest.speed * (column.pause + 1.0f), 300);
    }
    // A copy, not a reference: the update may add or remove bubbles and move the vector's storage.
    const BubblesBackGround::Bubble newest = bubbles->GetColumns()[0].bubbles.back();
    Update(0.5f);
    const std::vector<BubblesBackGround::Bubble>& after = bubbles->GetColumns()[0].bubbles;
    // Its y has changed, so the bubble is found again by its speed.
    const auto same = std::find_if(
        after.begin(), after.end(), [&newest](const BubblesBackGround::Bubble& b) { return b.speed == newest.speed; });
    ASSERT_NE(same, after.end());
    // A 0.5 s update moves it by only 0.1 s of its speed: each step is capped at a tenth of a
    // second.
    EXPECT_FLOAT_EQ(same->y, newest.y + 0.1f * newest.speed);

    // Exactly at the top stays one more frame; above it goes.
    std::vector<BubblesBackGround::Bubble>& column = bubbles->GetColumns()[1].bubbles;
    column.clear();
    // Both bubbles sit exactly at the top, the first with speed 0 and the second with speed 1; the
    // pause of 5 keeps a new one from being emitted during the frame.
    column.push_back({300, 0, {}});
    column.push_back({300, 1, {}});
    bubbles->GetColumns()[1].pause = 5;
    Update(0.0625f);
    // After 0.0625 s the speed-1 bubble is at 300.0625, above the top, and is gone; the speed-0
    // one is still exactly at 300 and stays.
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(column[0].speed, 0);
}

TEST_F(SmallDecorationsTest, ColumnsSpreadOverTheWidthAndOneColumnStandsAtZero) {
    AddTexture("bubble", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    BubblesBackGround* two = Load<BubblesBackGround>(Bubbles(Column(100, 300, 40, 60, 2)));
    // Two columns stand at both ends of the width 100, x 0 and x 100.
    EXPECT_EQ(two->ColumnX(0), 0);
    EXPECT_EQ(two->ColumnX(1), 100);
    BubblesBackGround* one = Load<BubblesBackGround>(Bubbles(Column(100, 300, 40, 60, 1)));
    EXPECT_EQ(one->ColumnX(0), 0);
    Draw();
    for (const DrawnQuad& quad : DrawnQuads()) {
        // Centred on x 0 of the control (no wobble), at scale 1.
        EXPECT_NEAR(quad.left, 100 - 4, 0.01f) << quad.Describe();
        EXPECT_EQ(quad.blendMode, 0);
    }
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(SmallDecorationsTest, AColumnThatCannotFillIsReportedOnceAndTheScreenLoads) {
    AddTexture("bubble", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    // Speeds of 0 (or the little below 0 equal bounds give), pauses of 0: without a stop the
    // filling would never end.
    for (const std::string& description :
        {Column(100, 300, 0, 0, 3), Column(100, 300, 40, 60, 3, "alpha", 0, 0), Column(100, 300, -5, -1, 3)}) {
        reports.Clear();
        BubblesBackGround* bubbles = Load<BubblesBackGround>(Bubbles(description));
        ASSERT_NE(bubbles, nullptr) << description;
        EXPECT_EQ(ReportLines(), std::vector<std::string>{"Error: A column of bubbles cannot fill"}) << description;
        Frame(0.1f);
        // The column count of 3 still stands after a frame, so the screen goes on working despite
        // the report.
        EXPECT_EQ(bubbles->GetColumns().size(), 3u);
    }
}

// Every bubble is kept: an absurd count of columns, a size near the int range or pauses near 0
// in a tall column would take memory and time without end. Each is refused where it is read, or
// the column stops filling at its bound.
TEST_F(SmallDecorationsTest, AbsurdCountsAndSizesAreBoundedAndReportedAtTheirAttributes) {
    AddTexture("bubble", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    const struct {
        std::string description;
        const char* attribute;
        // Expected columns: 0 when the emitters count itself is refused, otherwise the 2 asked
        // for.
        size_t columns;
    } cases[] = {
        {Column(100, 300, 40, 60, 2000000000), "emitters", 0},
        {Column(-5, 300, 40, 60, 2), "width", 2},
        {Column(100, 2147483000, 40, 60, 2), "height", 2},
        {Column(100, 420, 50, 50, 2, "alpha", 0.001f, 0.001f), "minPause", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        reports.Clear();
        lines.Clear();
        BubblesBackGround* bubbles = Load<BubblesBackGround>(Bubbles(c.description));
        ASSERT_NE(bubbles, nullptr);
        ASSERT_EQ(ReportLines().size(), 1u);
        // The location line names the element path and the attribute that was refused.
        EXPECT_NE(LocationLines().find("BubblesBackGround/description, attribute \"" + std::string(c.attribute) + "\""),
            std::string::npos)
            << LocationLines();
        EXPECT_EQ(bubbles->GetColumns().size(), c.columns);
        // Three seconds of frames, which must never grow a column past MAX_BUBBLES.
        for (int k = 0; k < 30; ++k) Frame(0.1f);
        for (const BubblesBackGround::Column& column : bubbles->GetColumns())
            EXPECT_LE(column.bubbles.size(), BubblesData::MAX_BUBBLES);
    }
}

TEST_F(SmallDecorationsTest, BubblesDrawInTheirBlendModeAndAnUnknownOneIsReported) {
    AddTexture("bubble", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    struct Case {
        std::string word;
        int blend;
        size_t reports;
    };
    // The blend words map to codes add 2, multiply 1, alpha 0; matching is case-sensitive, so
    // "ADD" is reported once and drawn as alpha.
    for (const Case& c : {Case{"add", 2, 0}, Case{"multiply", 1, 0}, Case{"alpha", 0, 0}, Case{"ADD", 0, 1}}) {
        reports.Clear();
        Load<BubblesBackGround>(Bubbles(Column(100, 300, 40, 60, 2, c.word)));
        EXPECT_EQ(reports.Texts().size(), c.reports) << c.word;
        Draw();
        const std::vector<DrawnQuad> quads = DrawnQuads();
        ASSERT_FALSE(quads.empty());
        for (const DrawnQuad& quad : quads) EXPECT_EQ(quad.blendMode, c.blend) << c.word;
    }
    // Looked at once after the loop: the "ADD" case must have left a location line naming the
    // blendMode attribute.
    EXPECT_NE(LocationLines().find("blendMode"), std::string::npos) << LocationLines();
}

class BellTest : public SmallDecorationsTest {
protected:
    void SetUp() override {
        SmallDecorationsTest::SetUp();
        // The sample must exist for a ring to show in PlayedSamples and so in Rings.
        AddSample("ship_bell");
        // bell: opaque in its lower half; bell1: opaque in a strip at its left edge; the shadows
        // and the ring plain.
        AddTexture("bell", 64, 200, [](int, int row) { return row >= 100 ? 0xFF806040u : 0x00000000u; });
        AddTexture("bell1", 64, 200, [](int x, int) { return x < 10 ? 0xFF806040u : 0x00000000u; });
        for (const char* id : {"bellShadow", "bell1Shadow", "ring"})
            AddTexture(id, 64, 200, [](int, int) { return 0xFF404040u; });
        // The bell stands at (100, 50), the origin the clicks and quads of the tests below are
        // measured from.
        bell = Load<PiratesBellControl>("<PiratesBellControl><position x='100' y='50'/><bell textureId='bell'/>"
                                        "<bellShadow textureId='bellShadow'/><bell1 textureId='bell1'/>"
                                        "<bell1Shadow textureId='bell1Shadow'/><ring textureId='ring'/>"
                                        "</PiratesBellControl>");
        ASSERT_NE(bell, nullptr);
    }
    PiratesBellControl* bell = nullptr;
};

TEST_F(BellTest, UnclickedItRocksFirstIn8SecondsThenEvery10AndSwingsALittle) {
    std::vector<float> bounces;
    const float dt = 1.0f / 32;
    Update(dt);
    // The first update gives a starting angle; rising starts at 1, taking the bell as swinging up.
    float previous = bell->GetRockingAngle(), rising = 1, maxSwing = 0;
    // Thirty seconds at 32 frames a second.
    for (int frame = 2; frame <= 32 * 30; ++frame) {
        Update(dt);
        const float angle = bell->GetRockingAngle();
        // An unchanged angle keeps the last direction, so a flat frame does not count as a turn.
        const float direction = angle > previous ? 1.0f : angle < previous ? -1.0f : rising;
        // The turn happened at the previous frame, whose angle was the extreme one.
        if (direction != rising) bounces.push_back(float(frame - 1) * dt);
        rising = direction;
        previous = angle;
        maxSwing = std::max(maxSwing, std::fabs(bell->GetSwingAngle()));
        EXPECT_FLOAT_EQ(bell->GetAmplitude(), 0.2f);
        EXPECT_FLOAT_EQ(bell->GetSwingPeriod(), 3.0f);
    }
    // Three turns, at about 8, 18 and 28 s, each within two frames.
    ASSERT_EQ(bounces.size(), 3u);
    EXPECT_NEAR(bounces[0], 8, 2 * dt);
    EXPECT_NEAR(bounces[1], 18, 2 * dt);
    EXPECT_NEAR(bounces[2], 28, 2 * dt);
    EXPECT_NEAR(maxSwing, 0.8f, 0.05f);
    EXPECT_EQ(Rings(), 0);
}

TEST_F(BellTest, AClickOnItsPicturesRingsItTwiceASwingWhileTheStrikeIsFresh) {
    Click(100 + 40, 50 + 150);  // transparent in both pictures
    // A click on no opaque pixel leaves period and amplitude as they were.
    Update(0.25f);
    EXPECT_FLOAT_EQ(bell->GetSwingPeriod(), 3.0f);
    EXPECT_FLOAT_EQ(bell->GetAmplitude(), 0.2f);

    const float dt = 1.0f / 64;
    int rings = 0, ringsThisSwing = 0, maxPerSwing = 0;
    float phase = bell->GetSwingPhase();
    for (int frame = 0; frame < 64 * 9; ++frame) {
        // Struck again and again for 2.5 s (at the bottom half of "bell", then at the strip of
        // "bell1"), then left to calm down.
        if (frame < 160 && frame % 16 == 0)
            Click(frame % 32 == 0 ? 100 + 30 : 100 + 5, 50 + (frame % 32 == 0 ? 20 : 180));
        Update(dt);
        // The phase falling back marks the start of a new swing, so the per-swing ring count is
        // closed and reset.
        if (bell->GetSwingPhase() < phase) {
            maxPerSwing = std::max(maxPerSwing, ringsThisSwing);
            ringsThisSwing = 0;
        }
        phase = bell->GetSwingPhase();
        if (Rings() > rings) {
            // Every ring must come while the strike has the amplitude above 4.8.
            EXPECT_GT(bell->GetAmplitude(), 4.8f) << "frame " << frame;
            ringsThisSwing += Rings() - rings;
            rings = Rings();
        }
    }
    EXPECT_GE(rings, 4);
    EXPECT_EQ(maxPerSwing, 2);
    // After the strikes stop, the amplitude has come back to the resting 0.2.
    EXPECT_FLOAT_EQ(bell->GetAmplitude(), 0.2f);
}

TEST_F(BellTest, TheShadowsDarkenInsideTheStripAndThePicturesAreOrdinary) {
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    // Five quads: the two shadows, the two bell pictures and the ring.
    ASSERT_EQ(quads.size(), 5u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(quads[k].blendMode, 1) << quads[k].Describe();
        EXPECT_TRUE(quads[k].isClipped);
        EXPECT_FLOAT_EQ(quads[k].clipLeft, 127);
        EXPECT_FLOAT_EQ(quads[k].clipBottom, 50);
        EXPECT_FLOAT_EQ(quads[k].clipRight, 167);
        // The clip top 250 is the control's y 50 plus the pictures' height of 200.
        EXPECT_FLOAT_EQ(quads[k].clipTop, 250);
    }
    // The three remaining quads use code 0 and no clip.
    for (int k = 2; k < 5; ++k) {
        EXPECT_EQ(quads[k].blendMode, 0) << quads[k].Describe();
        EXPECT_FALSE(quads[k].isClipped);
    }
    // The ring stands still at the control.
    EXPECT_FLOAT_EQ(quads[4].left, 100);
    EXPECT_FLOAT_EQ(quads[4].bottom, 50);
}

}  // namespace

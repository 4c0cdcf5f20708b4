// The penalty: three fishes at most, clicks on fishes and bubbles, fishes that wait for a
// character's message, their way out, the bubbles' life and the messages that make them; the
// scripts' speeds, and what an answer that is no speed does.
#include "hiddenobject/penalty/PenaltyLayer.h"

#include "core/convert/Float.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "engine/lua/ScriptMap.h"
#include "gui/templates/TemplateLib.h"
#include "hiddenobject/support/FishFixture.h"

namespace {

using Lines = std::vector<std::string>;

class PenaltyTest : public FishFixture {
protected:
    void SetUp() override {
        FishFixture::SetUp();
        AddAnimation("side", 8);
        AddAnimation("front", 5);
        AddTexture("bubble_pop", 20, 20, [](int, int) { return 0xFFFFFFFFu; });
        for (const char* sample : {"bad_fish_appear", "fish_click", "bad_bubble_click"}) AddSample(sample);
        Bubbles(1.0f, 0.25f);
        LoadTemplate(dir.Write("penalty.xml",
            "<Templates><Template templateName='penaltyfish2'><PenaltyFish>" +
                Description(80, "x='100' y='100' width='600' height='300' minDistX='150' maxAngleDegrees='20'") +
                "<lifeTime value='3'/><bubbles minPeriod='0.5' maxPeriod='0.5'/></PenaltyFish></Template>"
                "</Templates>"));
        Script("penaltySpeed = 1\nscareSpeed = 4\n"
               "function GetPenaltyFishSpeed(t) return penaltySpeed end\n"
               "function GetPenaltyFishInScareSpeed(t) return scareSpeed end");
        field = &Receiver("GameField");
        Math::seedRandom(11);
        ASSERT_EQ(ReportLines(), Lines{});
    }
    void TearDown() override {
        TemplateLib::RemoveTemplate("penaltyfish2");
        FishFixture::TearDown();
    }
    // The bubbles' constants: rising 100 units over the surface time, no wobble, scale 1.
    void Bubbles(float surfaceTime, float appearTime) {
        const auto f = [](const char* name, float v) {
            return std::string("<Variable name='") + name + "' type='float' value='" + std::to_string(v) + "'/>";
        };
        Constants(f("PenaltyBubblesScaleMin", 1) + f("PenaltyBubblesScaleMax", 1) +
                  f("PenaltyBubblesSurfaceHeightMin", 100) + f("PenaltyBubblesSurfaceHeightMax", 100) +
                  f("PenaltyBubblesSurfaceTimeMin", surfaceTime) + f("PenaltyBubblesSurfaceTimeMax", surfaceTime) +
                  f("PenaltyBubblesBurstTime", 0.25f) + f("PenaltyBubblesAppearTime", appearTime) +
                  f("PenaltyBubblesDx", 0) + f("PenaltyBubbleKillDelayMin", 0.5f) +
                  f("PenaltyBubbleKillDelayMax", 0.5f) +
                  "<Variable name='PenaltyBubbleTexture' type='string' value='bubble_pop'/>"
                  "<Variable name='PenaltyBubbleRenderAdd' type='bool' value='false'/>");
    }
    void Run(PenaltyLayer& layer, float seconds, float dt = 0.125f) {
        for (float t = 0; t < seconds; t += dt) layer.Update(dt);
    }
    long Count(const std::string& sample) const {
        const Lines played = PlayedSamples();
        return std::count(played.begin(), played.end(), sample);
    }

    ProbeReceiver* field = nullptr;
};

TEST_F(PenaltyTest, ASecondPenaltyAddsNoFourthFishButStillPlaysItsSound) {
    PenaltyLayer layer;
    layer.AddPenaltyFishes(false);
    layer.AddPenaltyFishes(false);
    EXPECT_EQ(layer.GetFishes().size(), 3u);
    EXPECT_EQ(Count("bad_fish_appear"), 2);
    EXPECT_EQ(ReportLines(), Lines{});
}

// A click on a fish scares it; a click on a fish already leaving is taken again, silently.
TEST_F(PenaltyTest, AClickOnAScaredFishIsTakenSilently) {
    PenaltyLayer layer;
    layer.AddPenaltyFishes(false);
    layer.Update(0.125f);
    const PenaltyFish& fish = *layer.GetFishes().front().operator->();
    // A fish is hit within 50 units whichever side: 55 above it is a miss, 49 above a hit.
    EXPECT_FALSE(fish.HitTest(fish.GetPosition() + FPoint(0, 55)));
    EXPECT_FALSE(fish.HitTest(fish.GetPosition() - FPoint(0, 55)));
    EXPECT_TRUE(fish.HitTest(fish.GetPosition() + FPoint(0, 49)));
    const FPoint at = fish.GetPosition() + FPoint(30, 30);  // 42 away: still on it
    EXPECT_TRUE(layer.OnClick(at));
    EXPECT_TRUE(fish.IsScared());
    EXPECT_TRUE(layer.OnClick(at));
    EXPECT_EQ(Count("fish_click"), 1);
    EXPECT_FALSE(layer.OnClick(FPoint(-400, -400)));
}

// Fishes made while the character talks about them keep their lives until released; then they
// leave at the end of their lives, on to x 1000 or -200 in the way they swim, and are gone.
TEST_F(PenaltyTest, WaitingFishesStayUntilReleasedThenSwimOutAndAreGone) {
    PenaltyLayer layer;
    layer.AddPenaltyFishes(true);
    Run(layer, 5.0f);
    for (const auto& fish : layer.GetFishes()) EXPECT_FALSE(fish->IsScared());
    layer.ReleaseFishes();
    Run(layer, 2.875f);
    for (const auto& fish : layer.GetFishes()) EXPECT_FALSE(fish->IsScared());
    std::vector<float> exits;
    for (const auto& fish : layer.GetFishes())
        exits.push_back(fish->GetToPoint().GetX() < fish->GetNextPoint().GetX() ? 1000.0f : -200.0f);
    layer.Update(0.125f);  // three seconds of life
    size_t i = 0;
    for (const auto& fish : layer.GetFishes()) {
        EXPECT_TRUE(fish->IsScared());
        // Where the segment ended in that update the exit is already the target.
        const float exit = exits[i++];
        EXPECT_TRUE(fish->GetNextPoint().GetX() == exit || fish->GetToPoint().GetX() == exit) << exit;
    }
    EXPECT_EQ(Count("fish_click"), 0);
    Run(layer, 60.0f);
    EXPECT_TRUE(layer.GetFishes().empty());
    EXPECT_EQ(ReportLines(), Lines{});
}

// A swimming fish lets out a bubble every half second of its time, 30 to 49 units below it,
// posted to the play field with both numbers exact.
TEST_F(PenaltyTest, BubblesArePostedToThePlayFieldAtExactPoints) {
    PenaltyLayer layer;
    layer.AddPenaltyFishes(false);
    layer.Update(0.125f);
    MessageServer::DeliverPostedMessages();
    ASSERT_EQ(field->received.size(), 3u);  // each fish's countdown starts at 0
    const std::string prefix = "Make penalty bubble at ";
    const std::string& message = field->received[0];
    ASSERT_EQ(message.compare(0, prefix.size(), prefix), 0) << message;
    const std::string at = message.substr(prefix.size());
    const size_t colon = at.find(':');
    ASSERT_NE(colon, std::string::npos) << message;
    const FPoint p = layer.GetFishes().front()->GetPosition();
    EXPECT_EQ(Float::ParseExact(at.substr(0, colon)), p.GetX());
    const float below = p.GetY() - Float::ParseExact(at.substr(colon + 1));
    EXPECT_TRUE(below >= 30 && below <= 49 && below == std::floor(below)) << below;
    field->received.clear();
    Run(layer, 0.375f);
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(field->received.size(), 0u);
    layer.Update(0.125f);
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(field->received.size(), 3u);
}

// A bubble rises its 100 units and bursts at its surface time (a second); a click bursts it at
// once and it flashes; it is dead a burst time later.
TEST_F(PenaltyTest, ABubbleBurstsAtTheSurfaceOrWhenClicked) {
    PenaltyLayer layer;
    layer.AddBubble(400, 100);
    layer.AddBubble(200, 100);
    Run(layer, 0.875f);
    const PenaltyBubble& first = *layer.GetBubbles().front().operator->();
    EXPECT_FALSE(first.IsBursting());
    EXPECT_NEAR(first.GetPosition().GetY(), 187.5, 0.5);
    const PenaltyBubble& second = *layer.GetBubbles().back().operator->();
    EXPECT_TRUE(layer.OnClick(second.GetPosition() + FPoint(10, 0)));
    EXPECT_TRUE(second.IsBursting());
    EXPECT_EQ(Count("bad_bubble_click"), 1);
    const std::vector<DrawnQuad> quads = DrawnInFrame([&] { layer.Draw(); });
    ASSERT_EQ(quads.size(), 3u);  // the first, the clicked one and its flash
    EXPECT_EQ(quads[1].blendMode, 0);
    EXPECT_EQ(quads[2].blendMode, 2);
    EXPECT_NEAR(quads[2].alpha(), quads[1].alpha() / 2, 1);
    EXPECT_FALSE(layer.OnClick(second.GetPosition()));  // bursting: no more clicks
    layer.Update(0.375f);                               // 1.25 s: over its surface
    EXPECT_TRUE(first.IsBursting());
    EXPECT_EQ(layer.GetBubbles().size(), 1u);  // the clicked one is gone
    Run(layer, 0.375f);
    EXPECT_TRUE(layer.GetBubbles().empty());
    EXPECT_EQ(ReportLines(), Lines{});
}

// A bubble whose surface time is shorter than its appear time bursts before it has appeared.
TEST_F(PenaltyTest, ABubbleThatSurfacesBeforeItHasAppearedBurstsEarly) {
    Bubbles(0.25f, 0.5f);
    PenaltyLayer layer;
    layer.AddBubble(400, 100);
    const PenaltyBubble& bubble = *layer.GetBubbles().front().operator->();
    layer.Update(0.125f);
    EXPECT_LT(bubble.GetAlpha(), 1.0f);
    layer.Update(0.25f);
    EXPECT_TRUE(bubble.IsBursting());
}

// Bubbles outlive the fishes that let them out until a kill delay after the last one left.
TEST_F(PenaltyTest, BubblesBurstAKillDelayAfterTheLastFishHasGone) {
    Bubbles(100.0f, 0.25f);
    PenaltyLayer layer;
    layer.AddPenaltyFishes(false);
    layer.AddBubble(400, 100);
    for (const auto& fish : layer.GetFishes()) fish->Scare(false);
    int frames = 0;
    while (!layer.GetFishes().empty() && frames++ < 2000) layer.Update(0.125f);
    ASSERT_TRUE(layer.GetFishes().empty());
    const PenaltyBubble& first = *layer.GetBubbles().front().operator->();
    EXPECT_FALSE(first.IsBursting());
    layer.Update(0.25f);
    EXPECT_FALSE(first.IsBursting());
    layer.Update(0.25f);
    EXPECT_TRUE(first.IsBursting());
}

// An answer that is no speed is reported once and the last good one stands, 1 before any.
TEST_F(PenaltyTest, AScriptSpeedThatIsNoSpeedIsReportedOnceAndTheLastOneStands) {
    PenaltyLayer layer;
    layer.AddPenaltyFishes(false);
    const PenaltyFish& fish = *layer.GetFishes().front().operator->();
    EXPECT_EQ(fish.GetTimeScale(), 2.0f);
    Script("penaltySpeed = 0");
    layer.Update(0.125f);
    EXPECT_EQ(fish.GetTimeScale(), 1.0f);
    Script("penaltySpeed = 3");
    layer.Update(0.125f);
    EXPECT_EQ(fish.GetTimeScale(), 3.0f);
    for (const char* bad : {"-1", "0/0", "1/0"}) {
        Script(std::string("penaltySpeed = ") + bad);
        layer.Update(0.125f);
        EXPECT_EQ(fish.GetTimeScale(), 3.0f) << bad;
        for (const FPoint& p : {fish.GetPosition()}) EXPECT_TRUE(std::isfinite(p.GetX()) && std::isfinite(p.GetY()));
    }
    // One report per fish: each asks its own hook.
    const Lines reports = ReportLines();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], "Error: Script function GetPenaltyFishSpeed answered 0, not a rate above 0; the previous "
                          "rate 1 is kept");
}

}  // namespace

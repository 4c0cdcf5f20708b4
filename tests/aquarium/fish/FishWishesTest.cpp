// A fish's wish bubble (its clouds appearing, showing and bursting in turn) and its bubble puff.
#include "aquarium/effects/BubblesPuf.h"
#include "aquarium/fish/FishControlTest.h"
#include "aquarium/fish/FishWishes.h"

#include "core/math/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

class FishWishesTest : public FishControlTest {
protected:
    std::unique_ptr<FishWishes> NewWish(const std::string& kind, float showing) {
        return std::unique_ptr<FishWishes>(
            new FishWishes(UsingPointer<Texture>(resourceManager.GetTexture("wish_eat")), kind, showing));
    }
    // The pictures a fish's draw drew, counted by name.
    std::map<std::string, int> DrawnPictures() {
        Draw();
        std::map<std::string, int> drawn;
        for (const DrawnQuad& quad : DrawnQuads()) ++drawn[TextureName(quad.texture)];
        return drawn;
    }
    int Drawn(const std::map<std::string, int>& drawn, const std::string& part) {
        int count = 0;
        for (const auto& entry : drawn)
            if (entry.first.find(part) != std::string::npos) count += entry.second;
        return count;
    }
};

TEST_F(FishWishesTest, ALongFrameCountsATenthOfASecond) {
    LoadScreen(SceneWith(""));
    std::unique_ptr<FishWishes> wish = NewWish("Wish", 4.0f);
    wish->Update(0.5f);
    EXPECT_FLOAT_EQ(wish->GetShowingTime(), 3.9f);
    // The middle cloud waits 0.15 s: a tenth of a second has not brought it.
    EXPECT_TRUE(wish->GetClouds()[0].flare->IsFlaring());
    EXPECT_FALSE(wish->GetClouds()[1].flare->IsFlaring());
    EXPECT_FALSE(wish->GetClouds()[1].flare->HasFlared());
}

TEST_F(FishWishesTest, TheCloudsAppearAndBurstOneAfterTheOther) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    fish._pillPending = true;  // keeps the fish from taking other commands meanwhile
    ASSERT_TRUE(fish.ShowWishPicture("wish_eat"));
    FishWishes& wish = const_cast<FishWishes&>(*fish.GetWishes());
    struct Step {
        float dt;
        int small, middle, big, icon;
    };
    // Appearing: the small cloud at once, the middle one after 0.15 s, the big one with the icon
    // after 0.25 s.
    for (const Step& s : {Step{0.05f, 1, 0, 0, 0}, Step{0.15f, 1, 1, 0, 0}, Step{0.1f, 1, 1, 1, 1}}) {
        // A frame counts at most 0.1 s: a longer step is two frames.
        for (float left = s.dt; left > 0.0f; left -= 0.1f) wish.Update(std::min(left, 0.1f));
        const std::map<std::string, int> drawn = DrawnPictures();
        EXPECT_EQ(Drawn(drawn, "cloud_blue_2"), s.small);
        EXPECT_EQ(Drawn(drawn, "cloud_blue_1"), s.middle);
        EXPECT_EQ(Drawn(drawn, "cloud_blue") - Drawn(drawn, "cloud_blue_"), s.big);
        EXPECT_EQ(Drawn(drawn, "wish_eat"), s.icon);
    }
    // Shown for 4 s (0.3 s have passed); bursting: the small one at once, the middle one 0.1 s
    // later, the big one with its icon 0.2 s later, each over 0.3 s.
    for (int i = 0; i < 36; ++i) wish.Update(0.1f);
    wish.Update(0.05f);
    EXPECT_FALSE(wish.IsHiding());
    wish.Update(0.1f);
    EXPECT_TRUE(wish.IsHiding());
    for (const std::pair<float, size_t>& step : {std::make_pair(0.05f, size_t(4)), std::make_pair(0.1f, size_t(4)),
             std::make_pair(0.1f, size_t(3)), std::make_pair(0.1f, size_t(2)), std::make_pair(0.1f, size_t(0))}) {
        wish.Update(step.first);
        EXPECT_EQ(wish.GetClouds().size(), step.second);
    }
}

TEST_F(FishWishesTest, CloudsSitBetweenTheirAnchorsBySide) {
    LoadScreen(SceneWith(""));
    std::unique_ptr<FishWishes> wish = NewWish("Wish", 4.0f);
    for (int i = 0; i < 6; ++i) wish->Update(0.1f);
    EXPECT_FLOAT_EQ(FishWishes::AnchorAt(wish->GetClouds()[2], 0.5f).GetX(), -25.0f);
    EXPECT_FLOAT_EQ(FishWishes::AnchorAt(wish->GetClouds()[2], 0.5f).GetY(), 48.5f);
    EXPECT_FLOAT_EQ(FishWishes::AnchorAt(wish->GetClouds()[1], 1.0f).GetX(), 6.0f);
    EXPECT_FLOAT_EQ(FishWishes::AnchorAt(wish->GetClouds()[3], 0.0f).GetY(), 42.0f);
}

// A bubble of a kind it has no clouds for shows its icon alone and bursts it all the same.
TEST_F(FishWishesTest, AnUnknownKindShowsTheIconAloneAndStillBursts) {
    LoadScreen(SceneWith(""));
    reports.Clear();
    std::unique_ptr<FishWishes> wish = NewWish("Nonsense", 0.05f);
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_EQ(wish->GetClouds().size(), 1u);
    for (int i = 0; i < 8 && !wish->IsEmpty(); ++i) wish->Update(0.1f);
    EXPECT_TRUE(wish->IsEmpty());
}

TEST_F(FishWishesTest, APuffShootsItsBubblesAtTheTargetThenTheyRiseWobbling) {
    BubblesPuf puff(100, 100, 0, 200, 100, 0, 30, 100);
    ASSERT_EQ(puff.GetBubbles().size(), 30u);
    for (const PufBubble& bubble : puff.GetBubbles()) {
        EXPECT_GE(bubble.velocity.GetX(), 80.0f);
        EXPECT_LT(bubble.velocity.GetX(), 120.0f);
        EXPECT_FLOAT_EQ(bubble.velocity.GetY(), 0.0f);
        EXPECT_FLOAT_EQ(bubble.position.GetX(), 102.0f);
    }
    // A bubble in its delay is neither moved nor aged.
    const PufBubble waiting = *std::max_element(puff.GetBubbles().begin(), puff.GetBubbles().end(),
        [](const PufBubble& a, const PufBubble& b) { return a.delay < b.delay; });
    ASSERT_GT(waiting.delay, 0.05f);
    puff.Update(0.05f);
    for (const PufBubble& bubble : puff.GetBubbles())
        if (bubble.delay == waiting.delay - 0.05f) {
            EXPECT_FLOAT_EQ(bubble.life, waiting.life);
            EXPECT_FLOAT_EQ(bubble.position.GetX(), 102.0f);
        }
    float time = 0.05f;
    for (; time < 1.5f; time += 0.05f) puff.Update(0.05f);
    // Slowed down, rising, and wobbling sideways.
    std::vector<float> sideways;
    for (const PufBubble& bubble : puff.GetBubbles()) {
        EXPECT_GT(bubble.velocity.GetY(), Math::fabs(bubble.velocity.GetX()));
        EXPECT_LT(bubble.velocity.GetX(), 100.0f);
        sideways.push_back(bubble.velocity.GetX());
    }
    puff.Update(0.05f);
    time += 0.05f;
    EXPECT_NE(puff.GetBubbles().front().velocity.GetX(), sideways.front());
    for (; time < 1.95f; time += 0.05f) puff.Update(0.05f);
    EXPECT_FALSE(puff.IsFinished());
    while (!puff.IsFinished() && time < 10.0f) {
        puff.Update(0.05f);
        time += 0.05f;
    }
    EXPECT_LE(time, 4.3f);
}

TEST_F(FishWishesTest, APuffDrawsItsStartedBubblesAdditively) {
    LoadScreen(SceneWith(""));
    ProbeFish& fish = AddFish("Plain", FishState(0));
    ObjectSmartPointer<BubblesPuf> puff(new BubblesPuf(100, 100, 140, 200, 100, 0, 30, 100));
    fish._puffs.Add(1, puff);
    puff->Update(0.1f);
    int started = 0;
    for (const PufBubble& bubble : puff->GetBubbles()) started += bubble.delay < 0.0f ? 1 : 0;
    Draw();
    int drawn = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        if (TextureName(quad.texture).find("bubble") != std::string::npos && quad.right - quad.left < 10) {
            ++drawn;
            EXPECT_EQ(quad.blendMode, 2);
            EXPECT_NEAR(quad.right - quad.left, 2 * 4.5f, 0.01f);
        }
    EXPECT_EQ(drawn, started);
    EXPECT_GT(started, 0);
    EXPECT_TRUE(Render::device.GetBlendMode() == BlendMode::Alpha);
}

// A puff blown at its own start has no direction: its bubbles only rise.
TEST_F(FishWishesTest, APuffAtItsOwnStartOnlyRises) {
    reports.Clear();
    BubblesPuf puff(100, 100, 0, 100, 100, 0, 5, 100);
    EXPECT_TRUE(reports.Texts().empty());
    for (const PufBubble& bubble : puff.GetBubbles()) {
        EXPECT_FLOAT_EQ(bubble.velocity.GetX(), 0.0f);
        EXPECT_FLOAT_EQ(bubble.velocity.GetY(), 0.0f);
    }
    for (int i = 0; i < 10; ++i) puff.Update(0.05f);
    for (const PufBubble& bubble : puff.GetBubbles()) EXPECT_GE(bubble.position.GetY(), 100.0f);
}

}  // namespace

// The sprites a purchase shows, as timelines of exact frames: the fade-in of a bought decoration,
// the rising reveal of a new bottom with its sound and glow; off hides at once, on again repeats,
// on from the start shows plainly and silently.
#include "aquarium/decorations/DecorationTest.h"

#include "aquarium/background/SpriteRolShowVariable.h"
#include "aquarium/background/SpriteVariable.h"
#include "core/storage/PermanentStorage.h"

namespace {

constexpr float STEP = 0.125f;

class SpriteVariablesTest : public DecorationTest {
protected:
    void SetUp() override {
        DecorationTest::SetUp();
        AddTexture("dno", 40, 20, [](int, int) { return 0xFF808080u; });
        AddTexture("dnoGlow", 40, 20, [](int, int) { return 0xFFFFFFFFu; });
        AddSample("dno_buy");
    }
    UsingPointer<Texture> Picture(const std::string& id) {
        return UsingPointer<Texture>(resourceManager.GetTexture(id));
    }
    static void Set(int value) { PermanentStorage::SetLocalInt("1 Dno", value); }
    std::vector<DrawnQuad> Drawn(BaseSprite& sprite) {
        return DrawnBy([&] { sprite.Draw(); });
    }
    // The alpha of each draw, its blend mode after a slash when it is not the ordinary one.
    std::vector<std::string> Look(BaseSprite& sprite) {
        std::vector<std::string> look;
        for (const DrawnQuad& quad : Drawn(sprite))
            look.push_back(
                std::to_string(quad.alpha()) + (quad.blendMode == 0 ? "" : "/" + std::to_string(quad.blendMode)));
        return look;
    }
    static void Steps(BaseSprite& sprite, int count) {
        for (int k = 0; k < count; ++k) sprite.Update(STEP);
    }
};

using Looks = std::vector<std::string>;

TEST_F(SpriteVariablesTest, ADecorationWaitsThenFadesIn) {
    SpriteVariable sprite(Picture("dno"), "1 Dno");
    sprite.x = 100;
    sprite.y = 50;
    EXPECT_EQ(Look(sprite), Looks{});
    Set(1);
    sprite.Update(STEP);  // notices the purchase
    Steps(sprite, 4);     // 0.5 s of the 0.55 s wait
    EXPECT_EQ(Look(sprite), Looks{});
    Steps(sprite, 1);  // 0.625 s: a quarter into the fade
    EXPECT_EQ(Look(sprite), Looks{"63"});
    Steps(sprite, 1);  // 0.75 s
    EXPECT_EQ(Look(sprite), Looks{"169"});
    Steps(sprite, 1);  // 0.875 s: over
    const std::vector<DrawnQuad> plain = Drawn(sprite);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].alpha(), 255);
    EXPECT_EQ(plain[0].left, 100);
    EXPECT_EQ(plain[0].bottom, 50);

    Set(0);
    EXPECT_EQ(Look(sprite), Looks{}) << "off hides at once";
    sprite.Update(STEP);
    Set(1);
    sprite.Update(STEP);
    Steps(sprite, 4);
    EXPECT_EQ(Look(sprite), Looks{}) << "on again repeats the wait";
    Steps(sprite, 1);
    EXPECT_EQ(Look(sprite), Looks{"63"});
}

TEST_F(SpriteVariablesTest, OnWhenBuiltShowsPlainlyAndSilently) {
    Set(1);
    SpriteVariable decoration(Picture("dno"), "1 Dno");
    SpriteRolShowVariable bottom(Picture("dno"), Picture("dnoGlow"), "1 Dno");
    for (BaseSprite* sprite : std::vector<BaseSprite*>{&decoration, &bottom}) {
        EXPECT_EQ(Look(*sprite), Looks{"255"});
        Steps(*sprite, 10);
        EXPECT_EQ(Look(*sprite), Looks{"255"});
    }
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{});
}

TEST_F(SpriteVariablesTest, ANewBottomSoundsRisesAndGlows) {
    SpriteRolShowVariable sprite(Picture("dno"), Picture("dnoGlow"), "1 Dno");
    sprite.x = 100;
    sprite.y = 50;
    Set(1);
    sprite.Update(STEP);
    Steps(sprite, 3);  // 0.375 s of the 0.5 s wait
    EXPECT_EQ(Look(sprite), Looks{});
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{});
    Steps(sprite, 1);  // 0.5 s: the reveal starts, and its sound with it
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{"dno_buy"});
    Steps(sprite, 1);  // 0.625 s: an eighth risen
    const std::vector<DrawnQuad> rising = Drawn(sprite);
    ASSERT_EQ(rising.size(), 2u);
    // The solid part from the bottom edge up to an eighth of 20, then the soft edge to 1.5 of it,
    // at twice the progress's alpha.
    EXPECT_FLOAT_EQ(rising[0].bottom, 50);
    EXPECT_FLOAT_EQ(rising[0].top, 52.5f);
    EXPECT_FLOAT_EQ(rising[1].bottom, 52.5f);
    EXPECT_FLOAT_EQ(rising[1].top, 53.75f);
    EXPECT_FLOAT_EQ(rising[0].vMax, 0.125f);
    EXPECT_EQ(rising[0].alpha(), 62);
    Steps(sprite, 8);  // 1.625 s: the reveal is over and the glow rises
    EXPECT_EQ(Look(sprite), (Looks{"212", "21/2"}));
    Steps(sprite, 3);  // 2 s: the glow falls
    EXPECT_EQ(Look(sprite), (Looks{"195", "29/2"}));
    Steps(sprite, 2);  // 2.25 s: plain
    EXPECT_EQ(Look(sprite), Looks{"255"});
    EXPECT_EQ(PlayedSamples(), std::vector<std::string>{"dno_buy"}) << "once";

    Set(0);
    EXPECT_EQ(Look(sprite), Looks{});
    sprite.Update(STEP);
    Set(1);
    sprite.Update(STEP);
    Steps(sprite, 4);
    EXPECT_EQ(PlayedSamples(), (std::vector<std::string>{"dno_buy", "dno_buy"})) << "on again repeats";
}

}  // namespace

// The smooth texture changer: cross-fades one after another, the queue, the glow of a second
// texture over the base and a fade that starts from the glowing picture. Textures here are
// stand-ins that note each draw with the render device's alpha at that moment.
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "support/CapturedReports.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> draws;

class NoteTexture : public Texture {
public:
    explicit NoteTexture(std::string name) : _name(std::move(name)) {}
    void Use() override { ++users; }
    void Release() override { --users; }
    void Upload() override {}
    void Unload() override {}
    Rect GetRectangle() const override { return Rect(0, 0, 10, 10); }
    void DrawTriangle(
        const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&) override {}
    void DrawQuad(const FPoint&, const Color&, const FPoint&, const Color&, const FPoint&, const Color&, const FPoint&,
        const Color&, const FloatRect&) override {}
    void DrawQuadPoints(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FloatRect&) override {}
    void DrawFloatRect(const FloatRect&, const FloatRect&) override {}
    void DrawRect(const Rect&, const FloatRect&) override {}
    void DrawAt(const FPoint&) override {}
    // "B@3,4 0.25": the texture, where, and the alpha in force.
    void Draw(const Point& pos) override {
        char alpha[16];
        std::snprintf(alpha, sizeof alpha, "%.2f", Render::device.GetAlpha());
        draws.push_back(_name + "@" + std::to_string(pos.x) + "," + std::to_string(pos.y) + " " + alpha);
    }
    void DrawRectSilhouette(const Rect&, const FloatRect&) override {}
    void DrawSilhouette(const Point&) override {}
    void Bind() override {}
    void BindSilhouette() override {}
    void Unbind() override {}
    bool IsOpaque(int, int) const override { return true; }
    bool IsTransparent(int, int) const override { return false; }

    int users = 0;

private:
    std::string _name;
};

class SmoothTextureChangerTest : public ::testing::Test {
protected:
    void SetUp() override { draws.clear(); }

    std::vector<std::string> DrawAt(SmoothTextureChanger& changer, int x = 0, int y = 0) {
        draws.clear();
        changer.Draw(x, y);
        return draws;
    }

    ObjectSmartPointer<NoteTexture> a{new NoteTexture("A")}, b{new NoteTexture("B")}, c{new NoteTexture("C")},
        d{new NoteTexture("D")};
    CapturedReports reports;
};

using Draws = std::vector<std::string>;

TEST_F(SmoothTextureChangerTest, AChangeTakesTheChangeTimeAndDrawsTheMoreVisibleTextureBelow) {
    SmoothTextureChanger changer(a, 0.25f);
    EXPECT_EQ(DrawAt(changer, 3, 4), (Draws{"A@3,4 1.00"}));
    changer.ChangeTexture(b);
    // Share of A: 1, 0.75, 0.5, 0.25, then B alone. From a share below one half B is below.
    const Draws expected[] = {
        {"A@0,0 1.00", "B@0,0 0.00"},
        {"A@0,0 1.00", "B@0,0 0.25"},
        {"A@0,0 1.00", "B@0,0 0.50"},
        {"B@0,0 1.00", "A@0,0 0.25"},
        {"B@0,0 1.00"},
    };
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(DrawAt(changer), expected[step]) << "after " << step << " sixteenths";
        EXPECT_EQ(changer.GetCurrentTexture() == b.operator->(), step == 4) << step;
        changer.Update(1.0f / 16.0f);
    }
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(SmoothTextureChangerTest, ARequestAlreadyQueuedCutsTheQueueThere) {
    SmoothTextureChanger changer(a, 0.25f);
    changer.ChangeTexture(a);  // shown, nothing queued: ignored
    EXPECT_EQ(changer.GetQueueLength(), 0u);
    changer.ChangeTexture(b);
    changer.ChangeTexture(c);
    changer.ChangeTexture(d);
    changer.ChangeTexture(c);
    ASSERT_EQ(changer.GetQueueLength(), 2u);
    EXPECT_EQ(changer.GetQueuedTexture(0), b.operator->());
    EXPECT_EQ(changer.GetQueuedTexture(1), c.operator->());
    // The shown texture with a queue behind it is queued: the changer fades back to it.
    changer.ChangeTexture(a);
    EXPECT_EQ(changer.GetQueueLength(), 3u);
    for (int i = 0; i < 12; ++i) changer.Update(1.0f / 16.0f);
    EXPECT_EQ(changer.GetCurrentTexture(), a.operator->());
    EXPECT_EQ(changer.GetQueueLength(), 0u);
    EXPECT_EQ(d->users, 0) << "a texture dropped from the queue is let go";
}

TEST_F(SmoothTextureChangerTest, FadingToNoTextureFadesThePictureOut) {
    SmoothTextureChanger changer(a, 0.25f);
    changer.ChangeTexture(ObjectWeakPointer<Texture>());
    changer.Update(0.125f);
    changer.Update(0.0625f);
    EXPECT_EQ(DrawAt(changer), (Draws{"A@0,0 0.25"}));
    changer.Update(0.0625f);
    EXPECT_TRUE(DrawAt(changer).empty());
    EXPECT_EQ(changer.GetCurrentTexture(), nullptr);
    EXPECT_FLOAT_EQ(changer.GetCurrentShare(), 1.0f);
    changer.ChangeTexture(b);
    changer.Update(0.0625f);
    EXPECT_EQ(DrawAt(changer), (Draws{"B@0,0 0.25"}));
}

// Period 2 s, maxAlpha 0.5: the cycle first wraps after 2 s; the glow then peaks a second later
// and is gone again after two.
TEST_F(SmoothTextureChangerTest, TheGlowStartsWhenTheCycleWrapsAndPulsesOncePerPeriod) {
    SmoothTextureChanger changer(a, 0.25f);
    changer.SetFlashing(a, b, 2.0f, 0.5f);
    for (int i = 0; i < 7; ++i) {
        changer.Update(0.25f);
        EXPECT_EQ(DrawAt(changer), (Draws{"A@0,0 1.00"})) << "before the wrap, " << i;
    }
    changer.Update(0.25f);  // 2 s: the cycle wraps; the pulse starts
    changer.Update(0.75f);
    EXPECT_NEAR(changer.GetGlowAlpha(), 0.5f, 1e-5f);
    EXPECT_EQ(DrawAt(changer), (Draws{"A@0,0 1.00", "B@0,0 0.50"}));
    changer.Update(1.0f);
    EXPECT_NEAR(changer.GetGlowAlpha(), 0.0f, 1e-5f);
    changer.Update(0.5f);
    EXPECT_NEAR(changer.GetGlowAlpha(), 0.25f, 1e-5f) << "and on, one pulse a period";
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(SmoothTextureChangerTest, AChangeDuringTheGlowStartsFromTheGlowingPicture) {
    SmoothTextureChanger changer(a, 0.25f);
    changer.SetFlashing(a, b, 2.0f, 0.5f);
    changer.Update(2.0f);
    changer.Update(0.5f);  // the glow at a quarter of its period: alpha 0.25
    const Draws glowing = DrawAt(changer);
    EXPECT_EQ(glowing, (Draws{"A@0,0 1.00", "B@0,0 0.25"}));
    changer.ChangeTexture(c);
    EXPECT_EQ(DrawAt(changer), glowing) << "no jump";
    changer.Update(0.125f);  // the extra fades out over what is left of its share
    EXPECT_EQ(DrawAt(changer), (Draws{"A@0,0 1.00", "C@0,0 0.00"}));
    changer.Update(0.125f);
    EXPECT_EQ(DrawAt(changer), (Draws{"A@0,0 1.00", "C@0,0 0.50"}));
    changer.Update(0.125f);
    changer.Update(0.125f);
    EXPECT_EQ(DrawAt(changer), (Draws{"C@0,0 1.00"}));
    changer.ChangeTexture(a);
    changer.Update(0.25f);
    changer.Update(2.0f);
    EXPECT_EQ(DrawAt(changer), (Draws{"A@0,0 1.00"})) << "back on the base, the next pulse waits for the cycle";
}

// The glow's alpha and a fade's top alpha are multiplied with the alpha already in force.
TEST_F(SmoothTextureChangerTest, AlphasMultiplyWithTheAlphaInForce) {
    struct Case {
        float outer;
        float share;  // of A, after the updates below
        Draws expected;
    } cases[] = {
        {1.0f, 0.75f, {"A@0,0 1.00", "B@0,0 0.25"}},
        {0.5f, 0.75f, {"A@0,0 0.50", "B@0,0 0.12"}},
        {0.5f, 0.25f, {"B@0,0 0.50", "A@0,0 0.12"}},
        {0.0f, 0.25f, {"B@0,0 0.00", "A@0,0 0.00"}},
    };
    for (const Case& test : cases) {
        SmoothTextureChanger changer(a, 1.0f);
        changer.ChangeTexture(b);
        changer.Update(1.0f - test.share);
        AlphaScope outer(Render::device, test.outer);
        EXPECT_EQ(DrawAt(changer), test.expected) << test.outer << " " << test.share;
    }
}

TEST_F(SmoothTextureChangerTest, TexturesAreInUseWhileHeldAndBadFlashingIsReported) {
    {
        SmoothTextureChanger changer(a, 0.25f);
        changer.ChangeTexture(b);
        EXPECT_EQ(a->users, 1);
        EXPECT_EQ(b->users, 1);
        changer.Update(0.25f);
        EXPECT_EQ(a->users, 0);
        changer.SetFlashing(b, b, 0.0f, 1.0f);
        EXPECT_EQ(reports.Count(), 3u);
        EXPECT_TRUE(reports.Contains("period > 0.0f"));
        changer.Update(1.0f);
        EXPECT_EQ(DrawAt(changer), (Draws{"B@0,0 1.00"})) << "no glow without a period";
    }
    EXPECT_EQ(b->users, 0);
}

}  // namespace

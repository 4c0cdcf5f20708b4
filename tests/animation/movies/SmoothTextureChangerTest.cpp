// The movies' cross-fade at speed 8 (0.125 s a change): the queue and its order, a step that ends
// a fade, the alphas of both pictures during a fade, and missing pictures.
#include "animation/movies/MovieFixture.h"

#include "animation/movies/resources/ME_SmoothTextureChanger.h"
#include "engine/render/RenderScopes.h"

#include <vector>

namespace {

class SmoothTextureChangerTest : public MovieFixture {
protected:
    void SetUp() override {
        MovieFixture::SetUp();
        for (uint32_t colour : {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u})
            pictures.push_back(Solid(8, 8, colour));
    }
    RectangleTexture* P(int index) { return pictures[size_t(index)].get(); }

    std::vector<RectangleTexture*> Queue(const ME_SmoothTextureChanger& changer) const {
        std::vector<RectangleTexture*> queue;
        for (size_t i = 0; i < changer.GetQueueLength(); ++i) queue.push_back(changer.GetQueuedTexture(i));
        return queue;
    }

    struct Drawn {
        gpu::TextureHandle texture;
        int alpha;
    };
    // What one draw of the changer at (10, 20) puts on the device, in order.
    std::vector<Drawn> DrawOnce(ME_SmoothTextureChanger& changer) {
        BeginDrawing();
        changer.Draw(Point(10, 20));
        std::vector<Drawn> drawn;
        for (const DrawnQuad& quad : ReadDrawnQuads(*drawing.gpu)) {
            EXPECT_EQ(quad.left, 10);
            EXPECT_EQ(quad.bottom, 20);
            drawn.push_back({quad.texture, quad.alpha()});
        }
        const RenderDevice::StackDepths depths = Render::device.GetStackDepths();
        EXPECT_EQ(depths.alpha, 0u);
        EndDrawing();
        return drawn;
    }

    std::vector<OwnedRectangleTexture> pictures;
};

TEST_F(SmoothTextureChangerTest, QueuedPicturesBecomeCurrentOneChangeTimeApartInOrder) {
    ME_SmoothTextureChanger changer(P(0), 8);
    for (int i = 1; i <= 3; ++i) changer.ChangeTexture(P(i));
    std::vector<RectangleTexture*> shown;
    for (int step = 0; step < 8; ++step) {
        changer.Update(0.0625f);
        shown.push_back(changer.GetCurrentTexture());
    }
    EXPECT_EQ(shown, (std::vector<RectangleTexture*>{P(0), P(1), P(1), P(2), P(2), P(3), P(3), P(3)}));
    EXPECT_EQ(changer.GetQueueLength(), 0u);
    EXPECT_EQ(changer.GetCurrentImageShare(), 1.0f);
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(SmoothTextureChangerTest, TheShownPictureIsIgnoredAndAWaitingOneMovesAloneToTheEnd) {
    ME_SmoothTextureChanger changer(P(0), 8);
    changer.ChangeTexture(P(0));
    EXPECT_EQ(changer.GetQueueLength(), 0u);
    changer.ChangeTexture(P(1));
    changer.ChangeTexture(P(2));
    changer.ChangeTexture(P(3));
    changer.ChangeTexture(P(1));  // the pictures after it keep their places
    EXPECT_EQ(Queue(changer), (std::vector<RectangleTexture*>{P(2), P(3), P(1)}));
    // While a fade runs the shown picture may be queued again, to come back after the others.
    changer.ChangeTexture(P(0));
    EXPECT_EQ(Queue(changer), (std::vector<RectangleTexture*>{P(2), P(3), P(1), P(0)}));
}

// A step longer than the change ends the fade; the rest of it is not carried into the next.
TEST_F(SmoothTextureChangerTest, ALongStepEndsOneFadeAndTheNextStartsWhole) {
    ME_SmoothTextureChanger changer(P(0), 8);
    changer.ChangeTexture(P(1));
    changer.ChangeTexture(P(2));
    changer.Update(0.2f);
    EXPECT_EQ(changer.GetCurrentTexture(), P(1));
    EXPECT_EQ(changer.GetCurrentImageShare(), 1.0f);
    changer.Update(0.0625f);
    EXPECT_FLOAT_EQ(changer.GetCurrentImageShare(), 0.5f);
    EXPECT_EQ(changer.GetCurrentTexture(), P(1));
}

// The picture that dominates lies underneath at the full factor, the other over it.
TEST_F(SmoothTextureChangerTest, DuringAFadeTheDominantPictureIsDrawnFirstAtTheFullFactor) {
    ME_SmoothTextureChanger changer(P(0), 8);
    changer.alphaFactor = 0.5f;
    const gpu::TextureHandle current = P(0)->_tex, next = P(1)->_tex;
    std::vector<Drawn> drawn = DrawOnce(changer);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, current);
    EXPECT_NEAR(drawn[0].alpha, 128, 1);

    changer.ChangeTexture(P(1));
    changer.Update(0.03125f);  // share 0.75
    drawn = DrawOnce(changer);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].texture, current);
    EXPECT_NEAR(drawn[0].alpha, 128, 1);
    EXPECT_EQ(drawn[1].texture, next);
    EXPECT_NEAR(drawn[1].alpha, 32, 1);  // 0.5 x 0.25

    changer.Update(0.0625f);  // share 0.25
    drawn = DrawOnce(changer);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].texture, next);
    EXPECT_NEAR(drawn[0].alpha, 128, 1);
    EXPECT_EQ(drawn[1].texture, current);
    EXPECT_NEAR(drawn[1].alpha, 32, 1);
    EXPECT_TRUE(reports.Texts().empty());
}

// A missing picture used to be queued and drawn through: it is reported and ignored.
TEST_F(SmoothTextureChangerTest, AMissingPictureIsReportedAndIgnored) {
    ME_SmoothTextureChanger changer(P(0), 8);
    changer.ChangeTexture(nullptr);
    EXPECT_TRUE(reports.Contains("newTexture != NULL"));
    EXPECT_EQ(changer.GetQueueLength(), 0u);
    changer.Update(0.2f);
    EXPECT_EQ(changer.GetCurrentTexture(), P(0));
    EXPECT_EQ(DrawOnce(changer).size(), 1u);

    reports.Clear();
    ME_SmoothTextureChanger empty(nullptr, 8);
    EXPECT_TRUE(reports.Contains("startTexture != NULL"));
    EXPECT_TRUE(DrawOnce(empty).empty());
    empty.ChangeTexture(P(2));
    empty.Update(0.0625f);
    const std::vector<Drawn> fading = DrawOnce(empty);  // only the picture there is
    ASSERT_EQ(fading.size(), 1u);
    EXPECT_EQ(fading[0].texture, P(2)->_tex);
}

}  // namespace

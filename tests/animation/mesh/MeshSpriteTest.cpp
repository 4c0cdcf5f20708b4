// The sprite kinds: how each builds its grid, which vertices it moves and how far, and where it
// draws; with the game's generator seeded, so the wobble is the same in every run.
#include "animation/mesh/MeshFixture.h"

#include "animation/mesh/Contrajur.h"
#include "animation/mesh/Kroshki.h"
#include "animation/mesh/Parus.h"
#include "animation/mesh/Rotate3D.h"
#include "animation/mesh/Shadow.h"
#include "animation/mesh/Sprite.h"
#include "animation/mesh/Tentenaki.h"
#include "animation/mesh/Tentenaki2.h"
#include "animation/mesh/Waterplant.h"
#include "core/math/CyclicFloat.h"
#include "core/math/Math.h"

#include <cmath>

namespace {

class MeshSpriteTest : public MeshFixture {
protected:
    void SetUp() override {
        MeshFixture::SetUp();
        Math::seedRandom(2024);
    }

    // How far vertex (i, j) stands from its rest point.
    static FPoint Moved(MeshSprite& sprite, int i, int j) {
        return sprite.GetMesh().GetPosition(i, j) - sprite.GetMesh().GetGridPoint(i, j);
    }
    static void ExpectNear(const FPoint& a, const FPoint& b, float tolerance, const std::string& what) {
        EXPECT_NEAR(a.GetX(), b.GetX(), tolerance) << what;
        EXPECT_NEAR(a.GetY(), b.GetY(), tolerance) << what;
    }
    // Steps of 1/20 s.
    static void Run(BaseSprite& sprite, int frames) {
        for (int k = 0; k < frames; ++k) sprite.Update(0.05f);
    }
};

// A zero amplitude is drawn from a zero-wide range, which may come out up to 0.001 below 0.
constexpr float STILL = 0.002f;

TEST_F(MeshSpriteTest, ASpriteDrawsItsWholePictureAtItsPosition) {
    ObjectSmartPointer<Texture> picture = LoadPicture("stone", 40, 20);
    Sprite sprite(picture);
    sprite.x = 100;
    sprite.y = 50;
    sprite.Update(1.0f);
    sprite.Draw();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const Box box = ScreenBox(gpu->Draws()[0]);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.bottom, 50);
    EXPECT_EQ(box.right, 140);
    EXPECT_EQ(box.top, 70);
}

// The picture's point (pivotX, pivotY) stays at (x, y) while the picture turns about it; the
// direction follows the speed's sign.
TEST_F(MeshSpriteTest, Rotate3DTurnsAboutItsPivotInTheSpeedsDirection) {
    ObjectSmartPointer<Texture> picture = LoadPicture("wheel", 40, 20);
    struct Case {
        float speed, seconds, phase;
        FPoint corner;  // where the picture's lower-left corner lands, from (x, y)
    } cases[] = {
        {-0.5f, 1.0f, 0.5f, FPoint(30, 5)},    // half a turn: -180 degrees
        {-0.5f, 0.5f, 0.25f, FPoint(-5, 30)},  // a quarter turn clockwise
        {0.5f, 0.5f, 0.25f, FPoint(5, -30)},   // a quarter turn the other way
        {0.75f, 2.0f, 0.5f, FPoint(30, 5)},    // one and a half turns: the phase drops by 1
        {0.0f, 3.0f, 0.0f, FPoint(-30, -5)},   // standing still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " for " << c.seconds << " s");
        Rotate3D sprite(picture, 30, 5, 0.0f, 0.0f, c.speed);
        sprite.x = 400;
        sprite.y = 300;
        for (int k = 0; k < int(c.seconds * 8); ++k) sprite.Update(0.125f);
        EXPECT_NEAR(sprite.GetPhase(), c.phase, 1e-5f);
        gpu->ClearRecord();
        sprite.Draw();
        ASSERT_EQ(gpu->Draws().size(), 1u);
        // The strip's first vertex is the picture's lower-left corner, (-30, -5) from the pivot.
        const auto& draw = gpu->Draws()[0];
        ExpectNear(OnScreen(draw, 0), FPoint(400, 300) + c.corner, 1e-3f, "corner");
        EXPECT_EQ(Render::device.GetStackDepths().worldMatrix, 0u) << "the matrix is popped";
    }
}

// Tilted about the y axis the picture is foreshortened to cos(angle) of its width about the
// pivot; its far side lies deeper than its near side.
TEST_F(MeshSpriteTest, Rotate3DTiltedAboutYIsForeshortened) {
    ObjectSmartPointer<Texture> picture = LoadPicture("sign", 200, 40);
    Rotate3D sprite(picture, 100, 20, 0.0f, 60.0f, 0.0f);
    sprite.x = 400;
    sprite.y = 300;
    sprite.Draw();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const Box box = ScreenBox(gpu->Draws()[0]);
    EXPECT_NEAR(box.right - box.left, 100.0f, 1e-3f);
    EXPECT_NEAR(box.left, 350.0f, 1e-3f);
    EXPECT_NEAR(box.top - box.bottom, 40.0f, 1e-3f);
}

// The foot of the plant stands still; before the first update every vertex carries its full
// offset, afterwards only 0.3 of the vertical part. The sway reaches shift at the top.
TEST_F(MeshSpriteTest, AWaterplantSwaysAboveItsFixedFoot) {
    ObjectSmartPointer<Texture> picture = LoadPicture("weed", 32, 100);
    Waterplant plant(picture, 12.0f);
    ASSERT_EQ(plant.GetColumns(), 2);
    ASSERT_EQ(plant.GetRows(), 3) << "100 pixels: 100 div 40 + 1 rows of cells";
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j) {
            const Oscillator& o = plant.GetOscillator(i, j);
            const float expected = 12.0f * std::sqrt(plant.GetMesh().GetGridPoint(i, j).GetY() / 100.0f);
            EXPECT_NEAR(o.amplitude, expected, 0.001f) << i << "," << j;
            ExpectNear(Moved(plant, i, j), o.GetOffset(), 1e-4f, "full offset before the first update");
        }
    for (int frame = 0; frame < 60; ++frame) {
        plant.Update(0.05f);
        for (int i = 0; i <= 2; ++i) {
            ExpectNear(Moved(plant, i, 0), FPoint(0, 0), STILL, "the foot");
            for (int j = 1; j <= 3; ++j) {
                const Oscillator& o = plant.GetOscillator(i, j);
                ExpectNear(Moved(plant, i, j), FPoint(o.offsetX, 0.3f * o.offsetY), 1e-4f, "a third of the bob");
            }
        }
    }
}

TEST_F(MeshSpriteTest, ASailMovesOnlyTheMiddleOfItsBottomEdge) {
    ObjectSmartPointer<Texture> picture = LoadPicture("sail", 64, 64);
    Parus sail(picture, 8.0f);
    float farthest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        sail.Update(0.05f);
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 2; ++j) {
                if (i == 1 && j == 0) continue;
                EXPECT_TRUE(Moved(sail, i, j) == FPoint(0, 0)) << i << "," << j;
            }
        const FPoint moved = Moved(sail, 1, 0);
        // A circle of radius 8 squeezed to 6 sideways.
        const float x = moved.GetX() / 6.0f, y = moved.GetY() / 8.0f;
        EXPECT_NEAR(x * x + y * y, 1.0f, 0.01f);
        farthest = std::max(farthest, std::fabs(moved.GetX()));
    }
    EXPECT_GT(farthest, 0.5f);
}

// Light rays shimmer column by column: both vertices of a column share an alpha between 102 and
// 255, and nothing moves.
TEST_F(MeshSpriteTest, LightRaysShimmerWithinFortyPercentAndFullOpacity) {
    ObjectSmartPointer<Texture> picture = LoadPicture("rays", 128, 64);
    Contrajur rays(picture, 4);
    ASSERT_EQ(rays.GetColumns(), 4);
    ASSERT_EQ(rays.GetRows(), 1);
    int lowest = 255, highest = 0;
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i <= 4; ++i) {
            const int alpha = rays.GetMesh().GetAlpha(i, 0);
            EXPECT_EQ(alpha, rays.GetMesh().GetAlpha(i, 1));
            EXPECT_GE(alpha, 102);
            EXPECT_LE(alpha, 255);
            lowest = std::min(lowest, alpha), highest = std::max(highest, alpha);
            EXPECT_TRUE(Moved(rays, i, 0) == FPoint(0, 0) && Moved(rays, i, 1) == FPoint(0, 0));
        }
        rays.Update(0.05f);
    }
    EXPECT_LT(lowest, 140);
    EXPECT_GT(highest, 220);
    // The columns are not in step.
    EXPECT_NE(rays.GetMesh().GetAlpha(0, 0), rays.GetMesh().GetAlpha(4, 0));
}

// Tentacles: the anchor stays put; the reach grows linearly (Tentenaki) or with the square
// root (Tentenaki2) of the distance from it, to shift at half the picture's width.
TEST_F(MeshSpriteTest, TentaclesWaveAboutTheirFixedAnchor) {
    ObjectSmartPointer<Texture> picture = LoadPicture("tentacle", 80, 80);
    Tentenaki held(picture, 10.0f);
    Tentenaki2 anchored(picture, 10.0f, 2, 4, 1, 0);
    ASSERT_EQ(anchored.GetColumns(), 2);
    ASSERT_EQ(anchored.GetRows(), 4);
    const FPoint centre = held.GetMesh().GetGridPoint(2, 2);
    const FPoint anchor = anchored.GetMesh().GetGridPoint(1, 0);
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const float d = held.GetMesh().GetGridPoint(i, j).Distance(centre);
            EXPECT_NEAR(held.GetOscillator(i, j).amplitude, 10.0f * d / 40.0f, 0.001f) << i << "," << j;
        }
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 4; ++j) {
            const float d = anchored.GetMesh().GetGridPoint(i, j).Distance(anchor);
            EXPECT_NEAR(anchored.GetOscillator(i, j).amplitude, 10.0f * std::sqrt(d / 40.0f), 0.001f) << i << "," << j;
        }
    for (int frame = 0; frame < 100; ++frame) {
        held.Update(0.05f);
        anchored.Update(0.05f);
        ExpectNear(Moved(held, 2, 2), FPoint(0, 0), STILL, "the centre of Tentenaki");
        ExpectNear(Moved(anchored, 1, 0), FPoint(0, 0), STILL, "the anchor of Tentenaki2");
        const Oscillator& corner = held.GetOscillator(0, 4);
        ExpectNear(Moved(held, 0, 4), FPoint(corner.offsetX, 0.3f * corner.offsetY), 1e-4f, "a corner");
    }
}

// Crumbs: all four corners circle by shift, up and down as much as sideways.
TEST_F(MeshSpriteTest, CrumbsCircleEveryCornerByTheShift) {
    ObjectSmartPointer<Texture> picture = LoadPicture("crumbs", 32, 32);
    Kroshki crumbs(picture, 3.0f);
    for (int frame = 0; frame < 50; ++frame) {
        crumbs.Update(0.05f);
        for (int i = 0; i <= 1; ++i)
            for (int j = 0; j <= 1; ++j) EXPECT_NEAR(Moved(crumbs, i, j).Length(), 3.0f, 0.002f) << i << "," << j;
    }
    EXPECT_GT(crumbs.GetOscillator(0, 0).speedMin, 0.5f);
}

// The shadow's top edge follows the owner's two cycles; the frame time plays no part.
TEST_F(MeshSpriteTest, AShadowFollowsItsTwoSharedCyclesAndIgnoresTheFrameTime) {
    ObjectSmartPointer<Texture> picture = LoadPicture("shade", 64, 32);
    CyclicFloat a(4.0f), b(6.0f);
    a.SetCounter(1.0f);  // phase 0.25: a full swing sideways
    Shadow first(picture, &a, &b, 10.0f);
    Shadow second(picture, &a, &b, 4.0f);
    ExpectNear(Moved(first, 0, 1), FPoint(10, 0), 1e-4f, "built in place");
    first.Update(7.0f);
    ExpectNear(Moved(first, 1, 1), FPoint(10, 0), 1e-4f, "dt alone moves nothing");
    b.SetCounter(4.5f);  // phase 0.75: half a swing down
    first.Update(0.0f);
    second.Update(0.0f);
    for (int i = 0; i <= 1; ++i) {
        ExpectNear(Moved(first, i, 1), FPoint(10, -5), 1e-4f, "top edge");
        ExpectNear(Moved(second, i, 1), FPoint(4, -2), 1e-4f, "the other shadow of the owner");
        EXPECT_TRUE(Moved(first, i, 0) == FPoint(0, 0)) << "the bottom edge stays";
    }
}

// Mesh sprites draw their grid cell by cell from (x, y), and leave the matrix as they found it.
TEST_F(MeshSpriteTest, AMeshSpriteDrawsItsCellsFromItsPosition) {
    ObjectSmartPointer<Texture> picture = LoadPicture("weed", 32, 100);
    Waterplant plant(picture, 0.0f);
    plant.x = 200;
    plant.y = 40;
    plant.Draw();
    ASSERT_EQ(gpu->Draws().size(), 6u);
    const Box first = ScreenBox(gpu->Draws()[0]);
    EXPECT_NEAR(first.left, 200.0f, STILL);
    EXPECT_NEAR(first.bottom, 40.0f, STILL);
    const Box last = ScreenBox(gpu->Draws()[5]);
    EXPECT_NEAR(last.right, 232.0f, STILL);
    EXPECT_NEAR(last.top, 140.0f, STILL);
    EXPECT_EQ(Render::device.GetStackDepths().worldMatrix, 0u);
}

}  // namespace

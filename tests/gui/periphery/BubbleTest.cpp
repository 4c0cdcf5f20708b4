// The letter bubble of the game logo: its sizes, its mesh and oscillators, and how it is drawn
// at a show progress.
#include "gui/support/GuiTest.h"

#include "core/math/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/periphery/Bubble.h"

#include <algorithm>
#include <cmath>

namespace {

using Lines = std::vector<std::string>;

struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    void Add(const DrawnQuad& q) {
        left = std::min(left, q.left), bottom = std::min(bottom, q.bottom);
        right = std::max(right, q.right), top = std::max(top, q.top);
    }
};

class BubbleTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Math::seedRandom(5);
        const auto opaque = [](int, int) { return 0xFFFFFFFFu; };
        AddTexture("bottom", 64, 48, opaque);
        AddTexture("up", 64, 48, opaque);
        AddTexture("letter", 20, 30, opaque);
        AddTexture("odd", 63, 47, opaque);
    }
    static UsingPointer<Texture> Picture(const std::string& name) {
        if (name.empty()) return UsingPointer<Texture>();
        return UsingPointer<Texture>(resourceManager.GetTexture(name));
    }
    static Bubble Make(
        const std::string& bottom, const std::string& letter, const std::string& up, float radius = 4.0f) {
        return Bubble(Point(200, 100), Picture(bottom), radius, Point(0, 0), Picture(letter), Picture(up));
    }
    // The draws of one bubble at a progress.
    std::vector<DrawnQuad> Drawn(Bubble& bubble, float progress) {
        RenderDevice& device = Render::device;
        device.BeginScene();
        device.Begin2D();
        drawing.gpu->ClearRecord();
        bubble.Draw(progress);
        device.End2D();
        device.EndScene();
        return DrawnQuads();
    }
    // The box of the draws of one picture.
    Box Of(const std::vector<DrawnQuad>& quads, const std::string& picture) {
        Box box;
        for (const DrawnQuad& quad : quads)
            if (TextureName(quad.texture) == picture) box.Add(quad);
        return box;
    }
    Lines Order(const std::vector<DrawnQuad>& quads) {
        Lines names;
        for (const DrawnQuad& quad : quads)
            if (names.empty() || names.back() != TextureName(quad.texture)) names.push_back(TextureName(quad.texture));
        return names;
    }
};

// Every half is an integer half; the letter's centre stands at the letter offset from the
// bubble's centre.
TEST_F(BubbleTest, TheHalfSizeAndTheLetterPlaceComeFromThePictures) {
    Bubble bubble = Make("bottom", "letter", "");
    EXPECT_EQ(bubble._halfSize.x, 32);
    EXPECT_EQ(bubble._halfSize.y, 24);
    EXPECT_EQ(bubble._letterPosition.x, 22);
    EXPECT_EQ(bubble._letterPosition.y, 9);
    Bubble odd = Make("odd", "", "");
    EXPECT_EQ(odd._halfSize.x, 31);
    EXPECT_EQ(odd._halfSize.y, 23);
    EXPECT_EQ(odd._letterPosition.x, 31) << "without a letter it is the half size";
    Bubble offset(Point(0, 0), Picture("bottom"), 1.0f, Point(5, -3), Picture("letter"), Picture(""));
    EXPECT_EQ(offset._letterPosition.x, 27);
    EXPECT_EQ(offset._letterPosition.y, 6);
    // Copies share the mesh.
    Bubble copy = bubble;
    EXPECT_TRUE(copy._mesh.operator->() == bubble._mesh.operator->());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// From 0 to 1 the bubble grows from half to full size, fades in and rises into place (200 (cos(t
// - 1) - 1) units, inside the scaled frame); a progress out of [0, 1] draws like its end.
TEST_F(BubbleTest, TheProgressGrowsFadesAndRaisesTheBubble) {
    Bubble bubble = Make("bottom", "letter", "", 0.0f);
    bubble.Update(0.05f);
    struct Case {
        float progress;
        float scale, rise;
        int alpha;
    } cases[] = {
        {1.0f, 1.0f, 0.0f, 255},
        {2.0f, 1.0f, 0.0f, 255},
        {0.0f, 0.5f, 200 * (std::cos(-1.0f) - 1), 0},
        {-1.0f, 0.5f, 200 * (std::cos(-1.0f) - 1), 0},
        {0.5f, 0.75f, 200 * (std::cos(-0.5f) - 1), 127},
    };
    for (const Case& test : cases) {
        const std::vector<DrawnQuad> quads = Drawn(bubble, test.progress);
        const Box mesh = Of(quads, "bottom");
        const float centreY = 100 + test.scale * test.rise;
        EXPECT_NEAR(mesh.left, 200 - 32 * test.scale, 0.01) << test.progress;
        EXPECT_NEAR(mesh.right, 200 + 32 * test.scale, 0.01) << test.progress;
        EXPECT_NEAR(mesh.bottom, centreY - 24 * test.scale, 0.01) << test.progress;
        EXPECT_NEAR(mesh.top, centreY + 24 * test.scale, 0.01) << test.progress;
        // The letter: (22, 9) from the bubble picture's corner, unrotated with a radius of 0.
        const Box letter = Of(quads, "letter");
        EXPECT_NEAR(letter.left, 200 + (22 - 32) * test.scale, 0.01) << test.progress;
        EXPECT_NEAR(letter.bottom, centreY + (9 - 24) * test.scale, 0.01) << test.progress;
        for (const DrawnQuad& quad : quads) EXPECT_NEAR(quad.alpha(), test.alpha, 1) << test.progress;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(BubbleTest, TheLetterLiesBetweenTheBottomAndTheUpPicture) {
    struct Case {
        const char *bottom, *up;
        Lines order;
    } cases[] = {
        {"bottom", "up", {"bottom", "letter", "up"}},
        {"", "up", {"letter", "up"}},
        {"bottom", "", {"bottom", "letter"}},
    };
    for (const Case& test : cases) {
        Bubble bubble = Make(test.bottom, "letter", test.up);
        bubble.Update(0.05f);
        EXPECT_EQ(Order(Drawn(bubble, 1.0f)), test.order) << test.bottom << test.up;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Only the first two columns and rows of nodes move, each from its grid point by its
// oscillator's offset (mirrored in x in the first column); a radius of 0 leaves them on the grid.
TEST_F(BubbleTest, FourNodesWobbleAboutTheirGridPoints) {
    Bubble bubble = Make("bottom", "letter", "", 6.0f);
    for (int frame = 0; frame < 20; ++frame) bubble.Update(0.05f);
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            const FPoint moved = bubble._mesh->GetPosition(i, j) - bubble._mesh->GetGridPoint(i, j);
            if (i == 2 || j == 2) {
                EXPECT_EQ(moved, FPoint(0, 0)) << i << j;
                continue;
            }
            const Oscillator& o = bubble._nodeOscillators[i][j];
            const float side = i == 0 ? -1.0f : 1.0f;
            EXPECT_NEAR(moved.GetX(), side * o.offsetX, 1e-4) << i << j;
            EXPECT_NEAR(moved.GetY(), side * o.offsetY, 1e-4) << i << j;
            EXPECT_NEAR(std::hypot(o.offsetX, o.offsetY), 6.0f, 0.01) << i << j;
        }
    }

    Bubble still = Make("bottom", "letter", "", 0.0f);
    for (int frame = 0; frame < 20; ++frame) still.Update(0.05f);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            const FPoint moved = still._mesh->GetPosition(i, j) - still._mesh->GetGridPoint(i, j);
            EXPECT_LE(std::fabs(moved.GetX()), 0.001f) << i << j;
            EXPECT_LE(std::fabs(moved.GetY()), 0.001f) << i << j;
        }
    EXPECT_LE(std::fabs(still._letterOscillator.offsetX), 0.001f);
    EXPECT_LE(std::fabs(still._letterOscillator.offsetY), 0.001f);
}

// A step above 0.1 s moves no oscillator; without a letter its oscillator runs all the same.
TEST_F(BubbleTest, ALongStepHoldsTheBubbleStill) {
    Bubble bubble = Make("bottom", "", "", 6.0f);
    bubble.Update(0.05f);
    const float letterPhase = bubble._letterOscillator.phase;
    const FPoint node = bubble._mesh->GetPosition(1, 1);
    bubble.Update(0.2f);
    EXPECT_EQ(bubble._mesh->GetPosition(1, 1), node);
    EXPECT_EQ(bubble._letterOscillator.phase, letterPhase);
    bubble.Update(0.05f);
    EXPECT_NE(bubble._letterOscillator.phase, letterPhase);
}

// Without a bottom or an up picture there is no mesh: reported once, no node moves and only the
// letter is drawn. Pictures of two sizes report the mesh's check at every change of its picture.
TEST_F(BubbleTest, PicturesThatDoNotMakeAMeshAreReported) {
    Bubble bare = Make("", "letter", "");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
    EXPECT_EQ(bare._halfSize.x, 0);
    EXPECT_EQ(bare._letterPosition.x, -10);
    bare.Update(0.05f);
    EXPECT_EQ(Order(Drawn(bare, 1.0f)), (Lines{"letter"}));
    EXPECT_EQ(reports.Count(), 1u) << "the update moves no mesh";

    reports.Clear();
    Bubble mixed = Make("bottom", "", "odd");
    Drawn(mixed, 1.0f);
    EXPECT_EQ(reports.Count(), 1u);
    const std::vector<DrawnQuad> quads = Drawn(mixed, 1.0f);
    EXPECT_EQ(reports.Count(), 3u);
    EXPECT_EQ(Order(quads), (Lines{"bottom", "odd"}));
    EXPECT_TRUE(reports.Contains("_texture->GetRectangle().IsEqualToHW(texture->GetRectangle())"));
}

}  // namespace

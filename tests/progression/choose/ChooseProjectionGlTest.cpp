// The view of the tank choice screen's 3-D items: the perspective against hand-worked values,
// and the path transform putting an item's origin on its logical point at any depth, read back
// from OpenGL.
#include "core/math/ExactPositionSpline.h"
#include "core/math/Vector3.h"
#include "engine/files/SaveFolder.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "progression/choose/ChooseProjection.h"
#include "support/HiddenWindowDrawing.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// h = 100 tan 10 degrees: the near plane (at 100) spans -4h/3 .. 4h/3 by -h .. h.
TEST(ChooseProjection, IsAPerspectiveOfTwentyDegreesOverTheFourByThreeScreen) {
    const Matrix4 expected = Matrix4::PerspectiveOffCenterRH(-23.510f, 23.510f, -17.633f, 17.633f, 100.0f, 10000.0f);
    const Matrix4 narrow = ChooseProjection::Perspective(false, 1920, 1080);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(narrow.At(r, c), expected.At(r, c), 1e-3f) << r << "," << c;
    EXPECT_NEAR(narrow._11, 4.2535f, 1e-3f);  // 2 near / (right - left)
    EXPECT_NEAR(narrow._22, 5.6713f, 1e-3f);
    EXPECT_NEAR(ChooseProjection::EyeDistance(), 1701.4f, 0.1f);

    // A wide screen squeezes x by 800 H / (600 W), and only x.
    const Matrix4 wide = ChooseProjection::Perspective(true, 1920, 1080);
    EXPECT_NEAR(wide._11, narrow._11 * 0.75f, 1e-4f);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(wide.At(r, c), narrow.At(r, c)) << r << "," << c;
}

class ChooseProjectionGlTest : public ::testing::Test, protected HiddenWindowDrawing {
protected:
    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        store.Load();
        device.CreateDevice(nullptr, false);
        ASSERT_NE(gl, nullptr);
        device.BeginScene();
        device.Begin2D();
    }
    void TearDown() override {
        device.End2D();
        device.EndScene();
        device.Release();
        saveFolder = _previousFolder;
    }

    TempDir dir;
    TempStore store{dir.Path()};
    RenderDevice& device = Render::device;

private:
    std::string _previousFolder;
};

// A square 20 x depth units wide around the item's origin shows 20 logical units wide around
// (s.x, s.y), whatever the depth; turned about z it stays centred there.
TEST_F(ChooseProjectionGlTest, ThePathTransformPutsTheOriginOnItsLogicalPointAtEveryDepth) {
    struct Case {
        float x, y, depth, zAngle;
    } cases[] = {{200, 150, 0.5f, 0}, {400, 300, 1.0f, 0}, {620, 420, 2.0f, 30}};
    for (const Case& c : cases) {
        device.PushColor(Color(0, 0, 0));
        device.DrawRect(0, 0, 800, 600);
        device.PopColor();
        {
            ProjectionScope projection(device, ChooseProjection::Perspective(device));
            MatrixScope world(device);
            ExactPositionSpline s;
            s.x = c.x;
            s.y = c.y;
            s.depth = c.depth;
            s.zAngle = c.zAngle;
            ChooseProjection::ApplyPathTransform(device, s, c.depth);
            const Color white(255, 255, 255);
            device.DrawQuad(Vector3(-10, -10, 0), Vector3(10, -10, 0), Vector3(-10, 10, 0), Vector3(10, 10, 0), white,
                white, white, white, 0, 1, 0, 1);
        }
        const int x = int(c.x), y = int(c.y);
        EXPECT_EQ(At(x, y), kWhite) << c.depth;
        EXPECT_EQ(At(x - 6, y - 6), kWhite) << c.depth;
        EXPECT_EQ(At(x + 6, y + 6), kWhite) << c.depth;
        EXPECT_EQ(At(x - 16, y), kBlack) << c.depth;
        EXPECT_EQ(At(x + 16, y), kBlack) << c.depth;
        EXPECT_EQ(At(x, y + 16), kBlack) << c.depth;
    }
}

}  // namespace

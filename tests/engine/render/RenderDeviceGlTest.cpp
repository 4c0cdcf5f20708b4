#include "engine/render/RenderDevice.h"

#include "engine/render/BitmapFont.h"
#include "engine/render/RenderScopes.h"
#include "engine/render/OldTexture.h"
#include "engine/files/SaveFolder.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/images/ImageFixtures.h"
#include "support/HiddenWindowDrawing.h"
#include "support/PixelCompare.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// The program's render device on the OpenGL device of a hidden window: what the game's drawing
// model puts on the screen, pixel by pixel. Textures and fonts upload through the program's one
// device, so that is the one drawn with.
class RenderDeviceGlTest : public ::testing::Test, protected HiddenWindowDrawing {
protected:
    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        store.Load();  // the device reads "force pow2" from the store
    }

    void TearDown() override {
        device.Release();  // the context goes before its window
        saveFolder = _previousFolder;
    }

    void Start(bool fullScreen = false) {
        device.CreateDevice(nullptr, fullScreen);
        ASSERT_NE(gl, nullptr);
        device.SetColor(Color(255, 255, 255));
        device.BeginScene();
        device.Begin2D();
    }

    void Finish() {
        device.End2D();
        device.EndScene();
    }

    // An uploaded picture of pixels given as ARGB words, bottom row first, sampled point by point.
    void Upload(OldTexture& texture, int width, int height, const std::vector<uint32_t>& bottomRowFirst) {
        std::memcpy(SharedImageBuffer(), bottomRowFirst.data(), bottomRowFirst.size() * 4);
        texture.image.width = width;
        texture.image.height = height;
        texture.image.components = 4;
        texture.image.alphaChannel = true;
        texture._linearFilter = 0;
        device.UploadTexture(texture);
    }

    TempDir dir;
    TempStore store{dir.Path()};
    RenderDevice& device = Render::device;

private:
    std::string _previousFolder;
};

TEST_F(RenderDeviceGlTest, RectanglesCoverExactlyTheirPixelsOnce) {
    Start();
    // Added up, a pixel that both triangles of the strip covered would show twice the colour.
    device.SetAlphaBlend(true);
    device.SetBlendMode(BlendMode::Add);
    device.PushColor(Color(0x40, 0x40, 0x40));
    device.DrawRect(0, 0, 800, 600);
    device.PopColor();
    for (uint32_t pixel : gl->ReadPixels(0, 0, 800, 600)) ASSERT_EQ(pixel, 0xFF404040u);
    device.SetAlphaBlend(false);

    // Row 0 is the bottom of the screen.
    device.PushColor(Color(0, 0, 0));
    device.DrawRect(0, 0, 800, 600);
    device.PopColor();
    device.DrawRect(10, 20, 1, 1);
    EXPECT_EQ(At(10, 20), kWhite);
    EXPECT_EQ(gl->ReadPixel(10, 579), kWhite);
    for (auto [x, y] : {std::pair{9, 20}, {11, 20}, {10, 19}, {10, 21}}) EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
    Finish();
}

TEST_F(RenderDeviceGlTest, TexturedRectanglesShowThePictureUpright) {
    Start();
    OldTexture picture;
    Upload(picture, 1, 2, {kRed, 0xFF0000FF});  // bottom row red, top row blue
    device.BindTexture(picture);
    device.DrawTexturedRect(Rect(200, 100, 10, 20), 0, 1, 0, 1);
    EXPECT_EQ(At(205, 105), kRed);
    EXPECT_EQ(At(205, 115), 0xFF0000FFu);

    // The silhouette keeps the picture's shape and takes the colour from the current colour.
    OldTexture shape;
    Upload(shape, 2, 1, {0xFF00FF00, 0x0000FF00});  // left opaque green, right clear
    device.SetAlphaBlend(true);
    device.SetBlendMode(BlendMode::Alpha);
    device.PushColor(Color(255, 0, 0));
    device.BindTexture(shape);
    device.DrawTexturedRect(Rect(300, 100, 20, 10), 0, 1, 0, 1);
    EXPECT_EQ(At(305, 105), kBlack) << "bound plainly: green times red";
    device.BindTextureSilhouette(shape);
    device.DrawTexturedRect(Rect(300, 100, 20, 10), 0, 1, 0, 1);
    device.PopColor();
    EXPECT_EQ(At(305, 105), kRed);
    EXPECT_EQ(At(315, 105), kBlack) << "clear in the picture, clear on the screen";
    device.EnableTexture(false);
    Finish();
    device.ReleaseTexture(picture);
    device.ReleaseTexture(shape);
}

TEST_F(RenderDeviceGlTest, BlendModesAndTheStacksReachThePixels) {
    Start();
    const uint32_t background = 0xFF408000;
    struct Case {
        const char* what;
        BlendMode mode;
        float alpha;  // pushed when below 1
        Color color;  // pushed over white
        uint32_t expected;
    } cases[] = {
        // Alpha byte (int)(255 x 0.5) = 127 over the background.
        {"alpha blending at half", BlendMode::Alpha, 0.5f, Color(255, 255, 255), 0xFF9FBF7F},
        {"multiply", BlendMode::Multiply, 1.0f, Color(128, 128, 128), 0xFF204000},
        // The colour's alpha 128 becomes the alpha byte 128: half the colour is added.
        {"additive", BlendMode::Add, 1.0f, Color(255, 0, 128, 128), 0xFFC08040},
    };
    device.SetAlphaBlend(true);
    for (const Case& c : cases) {
        device.SetBlendMode(BlendMode::Alpha);
        device.PushColor(Color(0x40, 0x80, 0x00));
        device.DrawRect(0, 0, 10, 10);
        device.PopColor();
        EXPECT_EQ(At(5, 5), background);
        device.SetBlendMode(c.mode);
        if (c.alpha < 1) device.PushAlpha(c.alpha);
        device.PushColor(c.color);
        device.DrawRect(0, 0, 10, 10);
        device.PopColor();
        if (c.alpha < 1) device.PopAlpha();
        EXPECT_TRUE(Near(At(5, 5), c.expected)) << c.what << ": " << Hex(At(5, 5));
    }

    // A quad corner of alpha 255 under the full alpha draws 255 x 255 / 256 = 254.
    device.SetBlendMode(BlendMode::Alpha);
    const Color white(255, 255, 255, 255);
    device.DrawQuad(Vector3(20, 0, 0), Vector3(30, 0, 0), Vector3(20, 10, 0), Vector3(30, 10, 0), white, white, white,
        white, 0, 1, 0, 1);
    EXPECT_EQ(At(25, 5), 0xFFFEFEFEu);
    Finish();
}

TEST_F(RenderDeviceGlTest, FogCoversTheSceneByDepth) {
    Start();
    device.SetFogEnable(true);  // the start colour (1, 47, 141) from depth 0 to depth 1
    struct Case {
        float z;
        uint32_t expected;
    } cases[] = {
        {-1000, kWhite},       // depth 0: clear
        {0, 0xFF8097C6},       // depth 0.5, where the 2-D screen lies: half fog
        {999.9f, 0xFF012F8D},  // the far end: all fog
    };
    int x = 0;
    for (const Case& c : cases) {
        const float left = float(x), right = float(x + 10);
        device.DrawTexturedQuad(
            Vector3(left, 0, c.z), Vector3(right, 0, c.z), Vector3(left, 10, c.z), Vector3(right, 10, c.z), 0, 1, 0, 1);
        EXPECT_TRUE(Near(At(x + 5, 5), c.expected)) << c.z << ": " << Hex(At(x + 5, 5));
        x += 20;
    }
    device.SetFogEnable(false);
    device.DrawRect(100, 0, 10, 10);
    EXPECT_EQ(At(105, 5), kWhite);
    Finish();
}
TEST_F(RenderDeviceGlTest, PrintedTextShowsItsGlyphsInTheTextBox) {
    // A 64 x 32 font picture: glyph "A" opaque white at columns 10 .. 17, rows 7 .. 20 from the
    // bottom; "B" is declared but clear.
    std::vector<uint8_t> rows(64 * 32 * 4, 0);
    for (int top = 11; top <= 24; ++top)
        for (int x = 10; x < 18; ++x) std::memset(&rows[(size_t(top) * 64 + x) * 4], 255, 4);
    dir.Write("glyphs.png", fixtures::EncodeRgbaPng(64, 32, rows));
    dir.Write("glyphs.txt", "ascent = 10\ndescent = 4\nheight = 14\nxOffset = 0\nyOffset = 0\nnumChars = 2\n"
                            "char = 65; A = 1; B = 8; C = 1; x = 10; y = 20; \n"
                            "char = 66; A = 1; B = 8; C = 1; x = 30; y = 20; \n");
    Start();
    device.RegisterFont(BitmapFont("glyphs", 1, 10, dir.Path() + "/"));
    device.SetAlphaBlend(true);
    device.SetBlendMode(BlendMode::Alpha);
    device.SetCurrentFont("glyphs");

    // At scale 1 the glyph's picture covers x 101 .. 108 and y 200 .. 213 exactly.
    device.PrintString(100, 200, "A", 1.0f, 0, false);
    for (auto [x, y] : {std::pair{101, 200}, {108, 213}, {104, 206}}) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
    for (auto [x, y] : {std::pair{100, 206}, {109, 206}, {104, 199}, {104, 214}})
        EXPECT_EQ(At(x, y), kBlack) << x << "," << y;

    // Right-aligned at scale 2: "AB" (21 units as drawn) ends at x 400, so "A" (units 1 .. 9)
    // spans 360 .. 376 and 300 .. 328. Its edge pixels are filtered; the inner ones are whole.
    device.PrintString(400, 300, "AB", 2.0f, 1, false);
    for (auto [x, y] : {std::pair{362, 302}, {373, 325}}) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
    for (auto [x, y] : {std::pair{357, 310}, {380, 310}, {390, 310}, {370, 298}, {370, 330}})
        EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
    device.EnableTexture(false);
    Finish();
}

TEST_F(RenderDeviceGlTest, ClippingCutsAtTheRectangleEdges) {
    Start();
    device.PushMatrix();
    device.Translate(50, 0, 0);
    device.BeginClipping(Rect(50, 100, 50, 40), ClipEdges{true, true, true, true});  // x 100..150 on screen
    device.Translate(-50, 0, 0);  // the planes stay where they were set
    device.DrawRect(0, 0, 800, 600);
    device.EndClipping();
    device.PopMatrix();
    EXPECT_EQ(At(100, 100), kWhite);
    EXPECT_EQ(At(149, 139), kWhite);
    for (auto [x, y] : {std::pair{99, 120}, {150, 120}, {120, 99}, {120, 140}})
        EXPECT_EQ(At(x, y), kBlack) << x << "," << y;

    // One side only: everything right of the left edge.
    device.BeginClipping(Rect(300, 0, 10, 10), ClipEdges{true, false, false, false});
    device.DrawRect(0, 300, 800, 10);
    device.EndClipping();
    EXPECT_EQ(At(299, 305), kBlack);
    EXPECT_EQ(At(700, 305), kWhite);
    device.End2D();
    device.EndScene();
}

TEST_F(RenderDeviceGlTest, AWideFullScreenShowsBarsBesideTheGameArea) {
    Start(true);  // 1920 x 1080
    ASSERT_EQ(gl->Parameters().width, 1920);
    device.SetColor(Color(255, 255, 255));
    // Draw over the whole wide picture; End2D covers what lies beside the game area.
    device.DrawRect(-200, 0, 1200, 600);
    device.End2D();
    EXPECT_EQ(gl->ReadPixel(100, 540), kBlack);
    EXPECT_EQ(gl->ReadPixel(245, 540), kWhite);
    EXPECT_EQ(gl->ReadPixel(960, 540), kWhite);
    EXPECT_EQ(gl->ReadPixel(1675, 540), kWhite);
    EXPECT_EQ(gl->ReadPixel(1800, 540), kBlack);
    EXPECT_EQ(gl->ReadPixel(1919, 0), kBlack);
    device.EndScene();
}

TEST_F(RenderDeviceGlTest, AScreenCopyDrawnBackShowsTheScreen) {
    Start();
    device.DrawRect(0, 0, 800, 300);
    device.PushColor(Color(255, 0, 0));
    device.DrawRect(0, 300, 800, 300);
    device.PopColor();
    OldTexture copy;
    device.CopyScreenToTexture(&copy);
    device.PushColor(Color(0, 0, 0));
    device.DrawRect(0, 0, 800, 600);
    device.PopColor();
    // As a frozen background is drawn: v from 1 at the bottom to 0 at the top.
    device.BindTexture(copy);
    device.DrawTexturedRect(Rect(0, 0, 800, 600), 0, 1, 1, 0);
    EXPECT_EQ(At(400, 500), 0xFFFF0000u);
    EXPECT_EQ(At(400, 100), kWhite);
    device.End2D();
    device.EndScene();
    device.RemoveDefaultPoolTexture(&copy);
    device.ReleaseTexture(copy);
}

// Three-dimensional parts: a quad one unit from the eye per logical unit, seen through a
// perspective whose near plane spans the logical screen at a tenth of that distance.
TEST_F(RenderDeviceGlTest, PerspectiveDepthAndCullingGuardsDrawAndPutTheScreenBack) {
    Start();
    const Matrix4 flat = device.GetProjection();
    const Matrix4 perspective = Matrix4::PerspectiveOffCenterRH(-40, 40, -30, 30, 100, 10000);
    // Corners of a 100 x 100 square around the logical point (x, y), in the order of a strip:
    // with clockwise the first triangle turns clockwise on the screen.
    auto square = [this](float x, float y, float z, bool clockwise, const Color& c) {
        const float l = x - 400 - 50, r = x - 400 + 50, b = y - 300 - 50, t = y - 300 + 50;
        const Vector3 tl(l, t, z), tr(r, t, z), bl(l, b, z), br(r, b, z);
        if (clockwise)
            device.DrawQuad(tl, tr, bl, br, c, c, c, c, 0, 1, 0, 1);
        else
            device.DrawQuad(bl, br, tl, tr, c, c, c, c, 0, 1, 0, 1);
    };
    {
        ProjectionScope projection(device, perspective);
        CullScope cull(device, gpu::CullMode::Clockwise);
        EXPECT_EQ(device.GetProjection(), perspective);
        square(200, 300, -1000, true, Color(255, 255, 255));
        square(600, 300, -1000, false, Color(255, 255, 255));
        {
            // A near red square writes depth; a far green one behind it stays hidden.
            DepthScope depth(device, true, true);
            square(400, 450, -900, false, Color(255, 0, 0));
            square(400, 450, -1100, false, Color(0, 255, 0));
        }
        EXPECT_TRUE(device.IsDepthTest());
        EXPECT_FALSE(device.IsDepthWrite());
    }
    EXPECT_EQ(At(200, 300), kBlack) << "the clockwise side is culled";
    EXPECT_EQ(At(600, 300), kWhite) << "the other side shows, at the point the perspective puts it";
    EXPECT_EQ(At(600 + 40, 300), kWhite);
    EXPECT_EQ(At(600 + 60, 300), kBlack) << "50 units at a distance of 1000 are 50 logical units";
    EXPECT_EQ(At(400, 450), kRed);
    // The 2-D screen is back: its projection, no culling, and a rectangle lands where it says.
    EXPECT_EQ(device.GetProjection(), flat);
    EXPECT_EQ(device.GetCullMode(), gpu::CullMode::None);
    device.DrawRect(190, 100, 20, 20);
    EXPECT_EQ(At(200, 110), kWhite);
    Finish();
}

}  // namespace

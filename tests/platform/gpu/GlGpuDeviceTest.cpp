#include "ScreenQuads.h"
#include "platform/gpu/gl33/HiddenGlWindow.h"
#include "platform/gpu/gl33/TextureAtlas.h"
#include "platform/window/DisplayLoss.h"
#include "support/PixelCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace gpu;

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

#define EXPECT_PIXEL(actual, expected)                                                                                 \
    EXPECT_PRED2([](uint32_t a, uint32_t e) { return Near(a, e); }, actual, expected)                                  \
        << Hex(actual) << " vs " << Hex(expected)

class GlGpuDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        device = window.Device();
        device->SetTransform(TransformKind::Projection, ScreenProjection());
        device->SetCullMode(CullMode::None);
        device->SetDepthWrite(false);
        device->BeginScene();
        device->Clear(true, kBlack, true, 1);
    }

    void Rect(float x, float y, float w, float h, uint32_t color, float u1 = 0, float u2 = 1, float v1 = 0,
        float v2 = 1, float z = 0) {
        DrawQuad(*device, x, y, w, h, color, u1, u2, v1, v2, z);
    }

    // A scene of one colour over the whole screen, not yet presented.
    void WholeScene(uint32_t colour) {
        device->BeginScene();
        device->Clear(true, kBlack, true, 1);
        device->SetTexture(0);
        Rect(0, 0, 800, 600, colour);
        device->EndScene();
    }

    // The pixel whose bottom-left corner is the logical point (x, y).
    uint32_t At(int x, int y) { return device->ReadPixel(x, 599 - y); }

    // A texture from rows listed bottom row first.
    TextureHandle MakeTexture(int width, int height, const std::vector<uint32_t>& bottomRowFirst,
        TextureFormat format = TextureFormat::Argb8) {
        TextureHandle texture = device->CreateTexture(width, height, format, false);
        device->UpdateTexture(texture, 0, 0, width, height, bottomRowFirst.data(), width);
        return texture;
    }

    HiddenGlWindow window;
    GlGpuDevice* device = nullptr;
};

TEST_F(GlGpuDeviceTest, ClearFillsThePicture) {
    device->Clear(true, 0xFF336699, false, 1);
    for (auto pixel : device->ReadPixels(0, 0, 800, 600)) ASSERT_EQ(pixel, 0xFF336699u);
}

TEST_F(GlGpuDeviceTest, WholeLogicalCoordinatesFallOnPixelEdges) {
    Rect(0, 0, 800, 600, kRed);
    std::vector<uint32_t> all = device->ReadPixels(0, 0, 800, 600);
    for (auto pixel : all) ASSERT_EQ(pixel, kRed) << "the screen rectangle covers every pixel";

    device->Clear(true, kBlack, false, 1);
    Rect(10, 20, 1, 1, kWhite);  // exactly one pixel, counted from the bottom
    EXPECT_EQ(At(10, 20), kWhite);
    for (auto [x, y] : {std::pair{9, 20}, {11, 20}, {10, 19}, {10, 21}}) EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
}

TEST_F(GlGpuDeviceTest, TexturedQuadShowsThePictureTheRightWayUp) {
    // 2 x 2 picture, bottom row first: red, green / blue, white.
    TextureHandle texture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    device->SetTexture(texture);
    device->SetColorOp(TextureOp::Modulate);
    device->SetAlphaOp(TextureOp::Modulate);
    Rect(100, 100, 40, 40, kWhite);
    EXPECT_PIXEL(At(105, 105), kRed);
    EXPECT_PIXEL(At(135, 105), kGreen);
    EXPECT_PIXEL(At(105, 135), kBlue);
    EXPECT_PIXEL(At(135, 135), kWhite);
}

TEST_F(GlGpuDeviceTest, PartialUpdatesReplaceOnlyTheirBlock) {
    TextureHandle texture = MakeTexture(4, 4, std::vector<uint32_t>(16, kRed));
    // A 2 x 1 block at (1, 2) taken from a wider source row.
    uint32_t source[3] = {kGreen, kBlue, kWhite};
    device->UpdateTexture(texture, 1, 2, 2, 1, source, 3);
    device->SetTexture(texture);
    Rect(0, 0, 40, 40, kWhite);  // 10 units per texel
    EXPECT_PIXEL(At(15, 25), kGreen);
    EXPECT_PIXEL(At(25, 25), kBlue);
    EXPECT_PIXEL(At(35, 25), kRed);
    EXPECT_PIXEL(At(15, 15), kRed);
}

// Each channel times alpha / 255: what a colour leaves on black when blended by its own alpha.
uint32_t Premultiplied(uint32_t argb) {
    uint32_t a = argb >> 24, result = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) result |= (((argb >> shift) & 0xFF) * a / 255) << shift;
    return result;
}

TEST_F(GlGpuDeviceTest, StageOperationsCombineTextureAndVertexColour) {
    const uint32_t texel = 0x80604020, grey = 0xFF808080, translucentGrey = 0x40808080;
    TextureHandle texture = MakeTexture(1, 1, {texel});
    TextureHandle opaque = MakeTexture(1, 1, {texel}, TextureFormat::Xrgb8);
    struct Case {
        const char* what;
        TextureHandle texture;
        TextureOp colorOp;
        TextureArg arg1;
        TextureOp alphaOp;
        uint32_t diffuse, expected;
    } cases[] = {
        {"modulate", texture, TextureOp::Modulate, TextureArg::Texture, TextureOp::Modulate, grey, 0x80302010},
        {"modulate a translucent vertex", texture, TextureOp::Modulate, TextureArg::Texture, TextureOp::Modulate,
            translucentGrey, 0x20302010},
        {"add", texture, TextureOp::Add, TextureArg::Texture, TextureOp::Modulate, grey, 0x80E0C0A0},
        {"alpha of the vertex only", texture, TextureOp::Modulate, TextureArg::Texture, TextureOp::SelectArg2, grey,
            0xFF302010},
        {"alpha of the texture only", texture, TextureOp::Modulate, TextureArg::Texture, TextureOp::SelectArg1,
            translucentGrey, 0x80302010},
        {"silhouette: the colour is the vertex's", texture, TextureOp::Modulate, TextureArg::Diffuse,
            TextureOp::Modulate, grey, 0x80404040},
        {"a picture without alpha samples opaque", opaque, TextureOp::Modulate, TextureArg::Texture,
            TextureOp::Modulate, grey, 0xFF302010},
        {"no texture: the vertex colour whatever the operations", 0, TextureOp::Add, TextureArg::Texture,
            TextureOp::SelectArg1, translucentGrey, translucentGrey},
    };
    for (const Case& c : cases) {
        device->SetTexture(c.texture);
        device->SetColorOp(c.colorOp);
        device->SetColorArg1(c.arg1);
        device->SetAlphaOp(c.alphaOp);
        // The picture keeps no alpha: the colour shows unblended, the alpha through blending.
        device->Clear(true, kBlack, false, 1);
        device->SetAlphaBlend(false);
        Rect(0, 0, 10, 10, c.diffuse);
        device->SetAlphaBlend(true);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::Zero);
        Rect(20, 0, 10, 10, c.diffuse);
        EXPECT_TRUE(Near(At(5, 5), 0xFF000000 | c.expected)) << c.what << ": " << Hex(At(5, 5));
        EXPECT_TRUE(Near(At(25, 5), Premultiplied(c.expected))) << c.what << ", blended: " << Hex(At(25, 5));
    }
}

TEST_F(GlGpuDeviceTest, BlendModesMixWithThePicture) {
    const uint32_t background = 0xFF408000;
    struct Case {
        const char* what;
        bool blend;
        BlendFactor src, dest;
        uint32_t color, expected;
    } cases[] = {
        {"off: replaces", false, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, 0x80FFFFFF, 0xFFFFFFFF},
        {"alpha blending", true, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, 0x80FFFFFF, 0xFFA0C080},
        {"multiply", true, BlendFactor::DestColor, BlendFactor::Zero, 0xFF808080, 0xFF204000},
        {"additive", true, BlendFactor::SrcAlpha, BlendFactor::One, 0x80FF0080, 0xFFC08040},
    };
    for (const Case& c : cases) {
        device->Clear(true, background, false, 1);
        device->SetAlphaBlend(c.blend);
        device->SetBlendFunc(c.src, c.dest);
        Rect(0, 0, 10, 10, c.color);
        EXPECT_TRUE(Near(At(5, 5), c.expected)) << c.what << ": " << Hex(At(5, 5));
    }
}

TEST_F(GlGpuDeviceTest, ClipPlanesCutInWorldSpace) {
    // Keep x >= 100 after the world transform; the quad is moved there by the world matrix.
    const float keepRight[4] = {1, 0, 0, -100};
    const float keepBelow[4] = {0, -1, 0, 50};
    device->SetClipPlane(0, keepRight);
    device->SetClipPlane(1, keepBelow);
    device->SetTransform(TransformKind::World, Matrix4::Translation(50, 0, 0));
    device->SetClipPlaneMask(0b01);
    Rect(0, 0, 100, 100, kWhite);  // spans x 50 .. 150
    EXPECT_EQ(At(99, 10), kBlack);
    EXPECT_EQ(At(100, 10), kWhite);
    EXPECT_EQ(At(149, 70), kWhite);

    device->Clear(true, kBlack, false, 1);
    device->SetClipPlaneMask(0b11);
    Rect(0, 0, 100, 100, kWhite);
    EXPECT_EQ(At(120, 49), kWhite);
    EXPECT_EQ(At(120, 50), kBlack);
    EXPECT_EQ(At(99, 10), kBlack);

    device->Clear(true, kBlack, false, 1);
    device->SetClipPlaneMask(0);
    Rect(0, 0, 100, 100, kWhite);
    EXPECT_EQ(At(60, 90), kWhite) << "planes off, nothing is cut";
}

TEST_F(GlGpuDeviceTest, FogBlendsLinearlyOnDepth) {
    device->SetFogEnable(true);
    device->SetFogColor(0xFF0000FF);
    device->SetFogRange(0, 1);
    Rect(0, 0, 10, 10, 0xFFFF0000, 0, 1, 0, 1, 0);       // depth 0.5: half fog
    Rect(20, 0, 10, 10, 0xFFFF0000, 0, 1, 0, 1, -1000);  // depth 0: clear
    Rect(40, 0, 10, 10, 0xFFFF0000, 0, 1, 0, 1, 800);    // depth 0.9: mostly fog
    EXPECT_TRUE(Near(At(5, 5), 0xFF800080)) << Hex(At(5, 5));
    EXPECT_TRUE(Near(At(25, 5), kRed)) << Hex(At(25, 5));
    EXPECT_TRUE(Near(At(45, 5), 0xFF1A00E6, 3)) << Hex(At(45, 5));

    device->SetFogEnable(false);
    Rect(60, 0, 10, 10, kRed);
    EXPECT_EQ(At(65, 5), kRed);
}

// Sprites that differ only in their fog (a colour of their own, fog on or off), their pictures
// (a few, one without alpha) and where their colour comes from (the picture, or the vertex colour
// for a shadow), as the tank's fish draw their shadows and bodies, share one draw,
// and each shows the pixels it shows when sent out alone. A picture more than a draw can sample
// starts the next draw.
TEST_F(GlGpuDeviceTest, SpritesWithTheirOwnFogAndPicturesShareADrawAndKeepTheirPixels) {
    device->SetBatchTextures(4);  // as on a graphics card, whatever draws the tests
    TextureHandle textures[5];
    for (int t = 0; t < 5; ++t) {
        std::vector<uint32_t> pixels(16 * 16);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint32_t(40 + (i + 31 * t) % 200) << 24 | uint32_t((i + t) * 37 % 256) << 16 |
                        uint32_t(i * (11 + t) % 256) << 8 | uint32_t(255 - (i * (t + 1)) % 256);
        textures[t] = MakeTexture(16, 16, pixels, t == 2 ? TextureFormat::Xrgb8 : TextureFormat::Argb8);
    }
    device->SetTextureFilter(TextureFilter::Linear);
    device->SetAlphaBlend(true);
    device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    device->SetFogRange(0.2f, 0.9f);
    struct Sprite {
        bool fog;
        uint32_t fogColor;
        float z;
        int texture;
        bool shadow;
    };
    const Sprite sprites[] = {{true, 0xFF7FC8C8, 300, 0, true}, {false, 0xFF7FC8C8, 300, 1, false},
        {true, 0xFF102040, -200, 0, false}, {true, 0xFFFF0000, 800, 2, true}, {false, 0, 0, 3, false},
        {true, 0xFF00FF80, 450, 1, true}, {true, 0xFF00FF80, 100, 4, false}};
    auto draw = [&](float left, bool alone) {
        for (size_t i = 0; i < std::size(sprites); ++i) {
            device->SetTexture(textures[sprites[i].texture]);
            device->SetFogEnable(sprites[i].fog);
            device->SetFogColor(sprites[i].fogColor);
            device->SetColorArg1(sprites[i].shadow ? TextureArg::Diffuse : TextureArg::Texture);
            device->SetTransform(
                TransformKind::World, Matrix4::Multiply(Matrix4::Scaling(1 + 0.25f * float(i % 3), 1, 1),
                                          Matrix4::Translation(left + 25.0f * float(i), 200, sprites[i].z)));
            device->DrawRectangle(-30, -20, 30, 20, sprites[i].shadow ? 0xC0204060 : 0xFFFFFFFF, 0, 1, 0, 1);
            if (alone) device->EndScene();  // sends this sprite out as a draw of its own
        }
        device->SetFogEnable(false);
        device->SetColorArg1(TextureArg::Texture);
        device->SetTransform(TransformKind::World, Matrix4::Identity());
    };
    const uint64_t before = device->DrawCalls();
    draw(100, false);
    device->EndScene();
    EXPECT_EQ(device->DrawCalls() - before, 2u) << "the fifth picture starts a second draw";
    draw(400, true);
    const std::vector<uint32_t> gathered = device->ReadPixels(50, 330, 280, 140);
    const std::vector<uint32_t> alone = device->ReadPixels(350, 330, 280, 140);
    EXPECT_EQ(gathered, alone);
    EXPECT_TRUE(std::any_of(gathered.begin(), gathered.end(), [](uint32_t p) { return p != kBlack; }));
}

// Pictures on the atlas's pages draw the pixels their own textures draw: turned and scaled,
// filtered or not, with coordinates that reach a little past the edges as the drawing code's
// rounding lets them, beside neighbours on the page and at the page's own edges (strips of the
// largest width fill the first shelf to the page's right edge). A texel's coordinates on the page
// are rounded to the page's size (about 1 / 4096 of a texel), not the picture's: the weights of
// a linear lookup across and up may each round a step apart (a tolerance of 2, met in a few
// pixels of the scaled case), and a point lookup that falls on a texel's edge may take the other
// texel, so the point cases sample texel centres and quarters, where they are exact. Sprites of
// different pictures, rectangles and meshes, join one draw even when a batch samples a single
// texture.
TEST_F(GlGpuDeviceTest, PicturesOnTheAtlasDrawTheirOwnTexturesPixels) {
    device->SetBatchTextures(1);  // as on a software rasteriser
    struct Size {
        int width, height;
    };
    // Strips of the largest width first, filling the page's first shelf, the last one to the
    // page's right edge; the sprites below name the last four strips and the pictures after them
    // from 0 up.
    const int stripWidth = TextureAtlas::kLargestSide - 2 * TextureAtlas::kGutter;
    const int first = TextureAtlas::kPageSize / TextureAtlas::kLargestSide - 4;
    std::vector<Size> sizes(size_t(first) + 4, Size{stripWidth, 6});
    for (Size size : {Size{7, 5}, Size{16, 16}, Size{33, 20}, Size{1, 1}, Size{64, 3}}) sizes.push_back(size);
    std::vector<TextureHandle> own, placed;
    for (bool atlas : {false, true}) {
        device->SetTextureAtlas(atlas);
        for (size_t t = 0; t < std::size(sizes); ++t) {
            std::vector<uint32_t> pixels(size_t(sizes[t].width) * size_t(sizes[t].height));
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = uint32_t(60 + (i * 7 + t * 13) % 190) << 24 | uint32_t((i * 37 + t) % 256) << 16 |
                            uint32_t((i * 11 + 5 * t) % 256) << 8 | uint32_t(255 - (i * 29 + t) % 256);
            (atlas ? placed : own)
                .push_back(MakeTexture(sizes[t].width, sizes[t].height, pixels,
                    t == size_t(first + 5) ? TextureFormat::Xrgb8 : TextureFormat::Argb8));
        }
    }
    device->SetTextureAddress(TextureAddress::Clamp);
    device->SetAlphaBlend(true);
    device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    struct Sprite {
        int texture;
        float x, y, scaleX, scaleY, turn;
        float u1, u2, v1, v2;
    };
    const float past = 1.0f / 2048;  // what the drawing code lets a coordinate exceed its range by
    const Sprite scaled[] = {{3, 0, 40, 0.4f, 3.0f, 0.0f, 0, 1, 0, 1}, {0, 10, 70, 0.37f, 2.0f, 0.1f, 0, 1, 0, 1},
        {4, 30, 110, 5.3f, 4.1f, 0.0f, 0, 1, 0, 1}, {6, 200, 110, 0.61f, 0.73f, 0.0f, 0, 1, 0, 1},
        {6, 250, 100, 2.2f, 2.2f, -0.4f, 0.25f, 0.75f, 1, 0}, {7, 20, 180, 9.0f, 9.0f, 0.2f, 0, 1, 0, 1},
        {8, 100, 190, 3.1f, 7.0f, 0.0f, 1, 0, 0, 1}, {5, 90, 110, 1.0f, 1.0f, 0.0f, 0, 1, 0, 1},
        {5, 120, 110, 2.5f, 1.7f, 0.6f, -past, 1 + past, -past, 1 + past}};
    // Halves of the strips at one texel a pixel: the right one ends at the page's right edge.
    const Sprite whole[] = {{3, 0, 40, 0.5f, 2.0f, 0.0f, 0.5f, 1, 0, 1}, {1, 0, 60, 0.5f, 1.0f, 0.0f, 0, 0.5f, 0, 1},
        {4, 30, 110, 4.0f, 2.0f, 0.0f, 0, 1, 0, 1}, {6, 200, 110, 1.0f, 3.0f, 0.0f, 0, 1, 0, 1},
        {7, 20, 180, 9.0f, 9.0f, 0.0f, 0, 1, 0, 1}, {8, 100, 190, 2.0f, 7.0f, 0.0f, 1, 0, 0, 1},
        {5, 120, 110, 2.0f, 1.0f, 0.0f, 0, 1, 0, 1}};
    auto draw = [&](const Sprite* sprites, size_t count, const std::vector<TextureHandle>& textures, float left) {
        for (size_t i = 0; i < count; ++i) {
            const Sprite& s = sprites[i];
            device->SetTexture(textures[size_t(first + s.texture)]);
            device->SetTransform(TransformKind::World,
                Matrix4::Multiply(
                    Matrix4::Multiply(Matrix4::Scaling(s.scaleX, s.scaleY, 1), Matrix4::RotationAxis(0, 0, 1, s.turn)),
                    Matrix4::Translation(left + s.x, s.y, 0)));
            const float w = float(sizes[size_t(first + s.texture)].width),
                        h = float(sizes[size_t(first + s.texture)].height);
            if (i % 2 == 0) {
                device->DrawRectangle(0, 0, w, h, 0xFFFFFFFF, s.u1, s.u2, s.v1, s.v2);
                continue;
            }
            // Every other sprite as the triangles of a mesh.
            const Vertex corners[4] = {{0, 0, 0, 0xFFFFFFFF, s.u1, s.v1}, {w, 0, 0, 0xFFFFFFFF, s.u2, s.v1},
                {0, h, 0, 0xFFFFFFFF, s.u1, s.v2}, {w, h, 0, 0xFFFFFFFF, s.u2, s.v2}};
            const Vertex triangles[6] = {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]};
            device->Draw(PrimitiveType::TriangleList, triangles, 6);
        }
        device->SetTransform(TransformKind::World, Matrix4::Identity());
    };
    struct Case {
        const char* what;
        TextureFilter filter;
        const Sprite* sprites;
        size_t count;
        int tolerance;
    };
    const Case cases[] = {{"linear", TextureFilter::Linear, scaled, std::size(scaled), 2},
        {"point", TextureFilter::Point, whole, std::size(whole), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->Clear(true, kBlack, true, 1);
        device->SetTextureFilter(c.filter);
        draw(c.sprites, c.count, own, 0);
        device->EndScene();
        const uint64_t before = device->DrawCalls();
        draw(c.sprites, c.count, placed, 400);
        device->EndScene();
        EXPECT_EQ(device->DrawCalls() - before, 2u) << "the opaque picture has a page of its own";
        const std::vector<uint32_t> alone = device->ReadPixels(0, 300, 400, 300);
        const std::vector<uint32_t> shared = device->ReadPixels(400, 300, 400, 300);
        int apart = 0;
        for (size_t i = 0; i < alone.size(); ++i) apart += !Near(alone[i], shared[i], c.tolerance);
        EXPECT_EQ(apart, 0) << "of " << alone.size() << " pixels";
        EXPECT_GT(std::count_if(alone.begin(), alone.end(), [](uint32_t p) { return p != kBlack; }), 5000);
    }
}

// A picture's place on a page goes with it and a picture made later may take it, showing its own
// texels to its edges, also after an upload of a block at one edge (the gutter goes with it); a
// page goes with its last picture. A draw the page cannot serve (coordinates far past the edge)
// gets the picture a texture of its own, clamped as ever.
TEST_F(GlGpuDeviceTest, PlacesOnThePagesAreFreedAndTakenAgain) {
    device->SetTextureAddress(TextureAddress::Clamp);
    device->SetTextureFilter(TextureFilter::Linear);
    auto solid = [this](uint32_t color) { return MakeTexture(8, 8, std::vector<uint32_t>(64, color)); };
    // Eight texels drawn over 80 pixels: the outermost pixels sample the edge texels and the gutter.
    auto sprite = [this](TextureHandle texture, float x, float u2 = 1) {
        device->SetTexture(texture);
        device->DrawRectangle(x, 0, x + 80, 80, kWhite, 0, u2, 0, 1);
    };
    const TextureHandle red = solid(kRed), green = solid(kGreen), blue = solid(kBlue);
    sprite(red, 0);
    sprite(green, 100);
    sprite(blue, 200);
    device->ReleaseTexture(red);
    device->ReleaseTexture(blue);
    const TextureHandle white = solid(kWhite);
    const std::vector<uint32_t> column(8, kRed);
    device->UpdateTexture(white, 7, 0, 1, 8, column.data(), 1);
    device->Clear(true, kBlack, false, 1);
    sprite(white, 0);
    sprite(green, 100);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(0, 79), kWhite);
    EXPECT_EQ(At(79, 0), kRed) << "the updated edge and its gutter";
    EXPECT_EQ(At(79, 79), kRed);
    for (auto [x, y] : {std::pair{100, 0}, {179, 0}, {100, 79}, {179, 79}}) EXPECT_EQ(At(x, y), kGreen) << x;

    device->ReleaseTexture(white);
    device->ReleaseTexture(green);  // the page's last picture
    const TextureHandle again = solid(kBlue);
    sprite(again, 300);
    EXPECT_EQ(At(300, 0), kBlue);
    EXPECT_EQ(At(379, 79), kBlue);

    const std::vector<uint32_t> halves = {kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen};
    const TextureHandle wide = MakeTexture(8, 1, halves);
    device->SetTextureFilter(TextureFilter::Point);
    sprite(wide, 400, 2);  // u 0 .. 2: the second half repeats the last texel
    EXPECT_EQ(At(405, 5), kRed);
    EXPECT_EQ(At(435, 5), kGreen);
    EXPECT_EQ(At(475, 5), kGreen);
    sprite(wide, 500);  // drawn from its own texture from now on
    EXPECT_EQ(At(505, 5), kRed);
    EXPECT_EQ(At(575, 5), kGreen);
}

// A page's texture starts low and grows as its shelves fill: pictures placed before a growth and
// after it, drawn in a frame that waits from before the growth and after it, show their own texels.
TEST_F(GlGpuDeviceTest, PicturesKeepTheirPixelsWhileTheirPageGrows) {
    device->SetBatchTextures(1);
    device->SetTextureAddress(TextureAddress::Clamp);
    device->SetTextureFilter(TextureFilter::Point);
    auto texel = [](int picture, int x, int y) {
        return 0xFF000000u | uint32_t((x * 7 + picture * 31) & 255) << 16 |
               uint32_t((y * 5 + picture * 17) & 255) << 8 | uint32_t((x + y + picture * 3) & 255);
    };
    auto make = [&](int picture, int side) {
        std::vector<uint32_t> pixels(size_t(side) * size_t(side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) pixels[size_t(y) * size_t(side) + size_t(x)] = texel(picture, x, y);
        return MakeTexture(side, side, pixels);
    };
    // Draws the picture's texels [0, shown) square at one texel a pixel, its bottom-left at x, y.
    auto draw = [&](TextureHandle texture, int side, int shown, float x, float y) {
        device->SetTexture(texture);
        const float part = float(shown) / float(side);
        device->DrawRectangle(x, y, x + float(shown), y + float(shown), kWhite, 0, part, 0, part);
    };
    auto apart = [&](int picture, int shown, int x, int y) {
        const std::vector<uint32_t> rows = device->ReadPixels(x, 599 - (y + shown - 1), shown, shown);
        int wrong = 0;
        for (int row = 0; row < shown; ++row)
            for (int column = 0; column < shown; ++column)
                wrong += rows[size_t(row) * size_t(shown) + size_t(column)] != texel(picture, column, shown - 1 - row);
        return wrong;
    };
    const TextureHandle small = make(0, 16);
    draw(small, 16, 16, 0, 0);
    EXPECT_EQ(apart(0, 16, 0, 0), 0) << "from the page at its first height";
    // Large pictures: a shelf of them above the small one's, and one more on a shelf above that,
    // reach past the page's first height and past the height it grows to then.
    const int side = TextureAtlas::kLargestSide - 2 * TextureAtlas::kGutter;
    const int perShelf = TextureAtlas::kPageSize / TextureAtlas::kLargestSide;
    static_assert(TextureAtlas::kFirstHeight * TextureAtlas::kGrowth <= 2 * TextureAtlas::kLargestSide,
        "two shelves of large pictures above the small one's outgrow the page twice");
    std::vector<TextureHandle> large;
    for (int i = 0; i < perShelf; ++i) large.push_back(make(1 + i, side));
    draw(small, 16, 16, 20, 0);
    draw(large.front(), side, 200, 60, 0);
    EXPECT_EQ(apart(0, 16, 20, 0), 0) << "placed before the growth";
    EXPECT_EQ(apart(1, 200, 60, 0), 0) << "the picture the page grew for";
    // A draw that waits in the frame while the page grows again goes out after the growth.
    draw(small, 16, 16, 0, 20);
    const TextureHandle top = device->CreateTexture(side, side, TextureFormat::Argb8, false);
    const TextureHandle later = make(20, 16);
    std::vector<uint32_t> pixels(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels[size_t(y) * size_t(side) + size_t(x)] = texel(30, x, y);
    device->UpdateTexture(top, 0, 0, side, side, pixels.data(), side);
    draw(later, 16, 16, 20, 20);
    draw(top, side, 300, 300, 0);
    EXPECT_EQ(apart(0, 16, 0, 20), 0) << "waiting while the page grew";
    EXPECT_EQ(apart(20, 16, 20, 20), 0) << "placed after the growths";
    EXPECT_EQ(apart(30, 300, 300, 0), 0) << "the top shelf's";
    EXPECT_EQ(apart(0, 16, 0, 0), 0) << "drawn before, and still in the picture";
}

TEST_F(GlGpuDeviceTest, DepthTestKeepsTheNearerPicture) {
    device->SetDepthTest(true);
    device->SetDepthWrite(true);
    Rect(0, 0, 10, 10, kRed, 0, 1, 0, 1, -100);
    Rect(0, 0, 10, 10, kBlue, 0, 1, 0, 1, 100);  // farther: hidden
    EXPECT_EQ(At(5, 5), kRed);

    device->SetDepthTest(false);
    Rect(0, 0, 10, 10, kGreen, 0, 1, 0, 1, 100);
    EXPECT_EQ(At(5, 5), kGreen);

    // Beyond the depth range nothing is drawn.
    Rect(20, 0, 10, 10, kWhite, 0, 1, 0, 1, 1001);
    EXPECT_EQ(At(25, 5), kBlack);

    // A depth buffer cleared nearer than the far end still hides what lies behind it, even
    // when nothing writes depth.
    device->SetDepthTest(true);
    device->SetDepthWrite(false);
    device->Clear(false, 0, true, 0.5f);
    Rect(40, 0, 10, 10, kWhite, 0, 1, 0, 1, 400);   // depth 0.7
    Rect(60, 0, 10, 10, kWhite, 0, 1, 0, 1, -400);  // depth 0.3
    EXPECT_EQ(At(45, 5), kBlack);
    EXPECT_EQ(At(65, 5), kWhite);
}

TEST_F(GlGpuDeviceTest, CullingJudgesTheWindingAsSeenOnTheScreen) {
    // Top left, top right, bottom left: clockwise to the eye.
    const Vertex clockwise[3] = {{0, 100, 0, kWhite, 0, 0}, {100, 100, 0, kWhite, 0, 0}, {0, 0, 0, kWhite, 0, 0}};
    struct Case {
        CullMode mode;
        uint32_t expected;
    } cases[] = {{CullMode::None, kWhite}, {CullMode::Clockwise, kBlack}, {CullMode::CounterClockwise, kWhite}};
    for (const Case& c : cases) {
        device->Clear(true, kBlack, false, 1);
        device->SetCullMode(c.mode);
        device->Draw(PrimitiveType::TriangleList, clockwise, 3);
        EXPECT_EQ(At(10, 50), c.expected) << int(c.mode);
    }
}

TEST_F(GlGpuDeviceTest, FilterAddressAndTextureMatrixChangeTheSampling) {
    // 2 x 1 picture: black, white.
    TextureHandle texture = MakeTexture(2, 1, {kBlack, kWhite});
    device->SetTexture(texture);

    device->SetTextureAddress(TextureAddress::Wrap);
    Rect(0, 0, 40, 10, kWhite, 0, 2);  // u 0..2 shows the picture twice
    EXPECT_EQ(At(5, 5), kBlack);
    EXPECT_EQ(At(15, 5), kWhite);
    EXPECT_EQ(At(25, 5), kBlack);

    device->SetTextureAddress(TextureAddress::Clamp);
    Rect(0, 20, 40, 10, kWhite, 0, 2);  // beyond u 1 the edge texel repeats
    EXPECT_EQ(At(25, 25), kWhite);
    EXPECT_EQ(At(35, 25), kWhite);

    device->SetTextureFilter(TextureFilter::Linear);
    Rect(0, 40, 200, 10, kWhite);
    EXPECT_TRUE(Near(At(99, 45), 0xFF808080, 4)) << "linear: the middle is grey, " << Hex(At(99, 45));
    device->SetTextureFilter(TextureFilter::Point);

    // The texture matrix moves u by _31: (u + 0.5) samples the white texel first.
    Matrix4 shift = Matrix4::Identity();
    shift._31 = 0.5f;
    device->SetTransform(TransformKind::Texture, shift);
    device->SetTextureAddress(TextureAddress::Wrap);
    Rect(0, 60, 40, 10, kWhite);
    EXPECT_EQ(At(5, 65), kWhite);
    EXPECT_EQ(At(25, 65), kBlack);
}

TEST_F(GlGpuDeviceTest, ScreenCopyKeepsTheTopRowFirst) {
    Rect(0, 300, 800, 300, kRed);  // top half
    Rect(0, 0, 800, 300, kBlue);   // bottom half
    TextureHandle copy = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
    ASSERT_TRUE(device->CopyBackBufferToTexture(copy));

    // Drawn with v running from 1 at the bottom to 0 at the top, the copy shows the screen again.
    device->Clear(true, kBlack, false, 1);
    device->SetTexture(copy);
    Rect(0, 0, 800, 600, kWhite, 0, 1, 1, 0);
    EXPECT_EQ(At(400, 500), kRed);
    EXPECT_EQ(At(400, 100), kBlue);
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(799, 599), kRed);

    TextureHandle small = device->CreateTexture(80, 60, TextureFormat::Xrgb8, false);
    EXPECT_FALSE(device->CopyBackBufferToTexture(small)) << "the copy must be of the picture's size";

    TextureHandle second = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
    ASSERT_TRUE(device->CopyTexture(copy, second));
    device->Clear(true, kBlack, false, 1);
    device->SetTexture(second);
    Rect(0, 0, 800, 600, kWhite, 0, 1, 1, 0);
    EXPECT_EQ(At(400, 500), kRed);
    EXPECT_EQ(At(400, 100), kBlue);
}

TEST_F(GlGpuDeviceTest, VertexBuffersDrawTheirTriangles) {
    VertexBufferHandle buffer = device->CreateVertexBuffer(6);
    const Vertex quad[6] = {{0, 0, 0, kGreen, 0, 0}, {20, 0, 0, kGreen, 0, 0}, {0, 20, 0, kGreen, 0, 0},
        {20, 0, 0, kRed, 0, 0}, {40, 0, 0, kRed, 0, 0}, {20, 20, 0, kRed, 0, 0}};
    device->UploadVertexBuffer(buffer, quad, 6);
    device->DrawBuffer(PrimitiveType::TriangleList, buffer, 0, 3);
    EXPECT_EQ(At(5, 5), kGreen);
    EXPECT_EQ(At(25, 5), kBlack) << "only the first triangle";
    device->DrawBuffer(PrimitiveType::TriangleList, buffer, 0, 6);
    EXPECT_EQ(At(25, 5), kRed);

    // Drawing from memory between two buffer draws must not disturb the buffer's layout.
    Rect(100, 0, 10, 10, kWhite);
    device->Clear(true, kBlack, false, 1);
    device->DrawBuffer(PrimitiveType::TriangleList, buffer, 0, 6);
    EXPECT_EQ(At(5, 5), kGreen);
    device->ReleaseVertexBuffer(buffer);
}

// Particles drawn from a vertex buffer between two rectangles that share their texture: each
// draw takes the buffer's vertices as they were when it was made (the one buffer is filled anew
// by the next system of the frame), joins the batch under way like any other draw, and a frame
// held whole is dropped when it draws the same again, still kept for a copy of the screen.
TEST_F(GlGpuDeviceTest, VertexBufferDrawsJoinTheHeldFrame) {
    const TextureHandle texture = MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    // Turned quads as the particles write them: bottom-left, bottom-right, top-left twice over.
    auto particles = [](float x, float y, float shift, uint32_t color) {
        std::vector<Vertex> quads;
        for (int i = 0; i < 3; ++i) {
            const float cx = x + 60.5f * float(i) + shift, cy = y + 40.25f * float(i), a = 0.4f * float(i + 1);
            const float ax = 12 * std::cos(a), ay = 12 * std::sin(a), bx = -9 * std::sin(a), by = 9 * std::cos(a);
            const uint32_t c = color - uint32_t(i) * 0x20000000u;
            // Each quad inside one texel of its own: a pixel that samples on the line between two
            // texels may take either when drawn again into the device's own picture.
            const float u0 = 0.05f + 0.5f * float(i % 2), v0 = 0.05f + 0.5f * float(i / 2), u1 = u0 + 0.4f,
                        v1 = v0 + 0.4f;
            const Vertex bl{cx - ax - bx, cy - ay - by, 0, c, u0, v0}, br{cx + ax - bx, cy + ay - by, 0, c, u1, v0},
                tl{cx - ax + bx, cy - ay + by, 0, c, u0, v1}, tr{cx + ax + bx, cy + ay + by, 0, c, u1, v1};
            quads.insert(quads.end(), {bl, br, tl, br, tl, tr});
        }
        return quads;
    };
    const VertexBufferHandle buffer = device->CreateVertexBuffer(18);
    // fromBuffer: the particles from the buffer, else the same vertices from memory.
    auto scene = [&](float shift, bool fromBuffer) {
        device->BeginScene();
        device->Clear(true, kBlack, true, 1);
        device->SetTexture(texture);
        device->SetAlphaBlend(true);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        Rect(100, 100, 200, 200, 0x80FFFFFF);
        const std::vector<Vertex> first = particles(40, 60, shift, 0xE0FFC080);
        device->SetTransform(TransformKind::World, Matrix4::Translation(30, 20, 0));
        // The first quad lies apart, at the bottom left, and is not drawn.
        if (fromBuffer) {
            device->UploadVertexBuffer(buffer, first.data(), 18);
            device->DrawBuffer(PrimitiveType::TriangleList, buffer, 6, 12);
        } else {
            device->Draw(PrimitiveType::TriangleList, first.data() + 6, 12);
        }
        device->SetTransform(TransformKind::World, Matrix4::Identity());
        Rect(180, 150, 150, 150, 0x80FFFFFF);  // over the last particle
        // A second system, glowing, fills the same buffer after the first one's draw.
        const std::vector<Vertex> second = particles(220, 260, shift, 0xC080FFFF);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::One);
        if (fromBuffer) {
            device->UploadVertexBuffer(buffer, second.data(), 18);
            device->DrawBuffer(PrimitiveType::TriangleList, buffer, 0, 18);
        } else {
            device->Draw(PrimitiveType::TriangleList, second.data(), 18);
        }
        device->EndScene();
    };
    auto picture = [this] { return device->ReadPixels(40, 600 - 420, 440, 380); };

    scene(0, false);
    const std::vector<uint32_t> expected = picture();
    device->Present();
    scene(0, true);
    EXPECT_EQ(picture(), expected) << "the same picture as the same vertices drawn from memory";
    EXPECT_EQ(At(70, 80), kBlack) << "nothing of the quad before the first drawn";
    device->Present();

    const uint64_t shown = device->PresentedFrames();
    const uint64_t calls = device->DrawCalls();
    scene(0.5f, true);
    device->Present();
    EXPECT_EQ(device->PresentedFrames(), shown + 1) << "moved particles";
    EXPECT_EQ(device->DrawCalls() - calls, 2u) << "rectangles and particles in one draw, the glow in another";
    scene(0.5f, true);
    device->Present();
    EXPECT_EQ(device->PresentedFrames(), shown + 1) << "the same frame again";
    EXPECT_EQ(device->DrawCalls() - calls, 2u) << "GL saw nothing of it";

    // The frame dropped is on the screen still: a copy shows it as drawn.
    TextureHandle copy = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
    ASSERT_TRUE(device->CopyBackBufferToTexture(copy));
    scene(0.5f, false);
    const std::vector<uint32_t> moved = picture();
    device->Present();
    device->BeginScene();
    device->Clear(true, kBlack, true, 1);
    device->SetTexture(copy);
    device->SetAlphaBlend(false);
    Rect(0, 0, 800, 600, kWhite, 0, 1, 1, 0);
    EXPECT_EQ(picture(), moved);
    EXPECT_NE(moved, expected);
    device->ReleaseVertexBuffer(buffer);
}

TEST_F(GlGpuDeviceTest, GatheredDrawsKeepTheirOrderAndSeeTextureChanges) {
    // Two translucent quads over each other under one state: the later one lies on top.
    device->SetAlphaBlend(true);
    device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    Rect(0, 0, 10, 10, 0x80FF0000);
    Rect(0, 0, 10, 10, 0x800000FF);
    EXPECT_TRUE(Near(At(5, 5), 0xFF400080)) << Hex(At(5, 5));
    device->SetAlphaBlend(false);

    // A quad drawn before a texture changes shows the old picture.
    TextureHandle texture = MakeTexture(1, 1, {kRed});
    device->SetTexture(texture);
    Rect(20, 0, 10, 10, kWhite);
    const uint32_t green = kGreen;
    device->UpdateTexture(texture, 0, 0, 1, 1, &green, 1);
    Rect(40, 0, 10, 10, kWhite);
    EXPECT_EQ(At(25, 5), kRed);
    EXPECT_EQ(At(45, 5), kGreen);
}

TEST_F(GlGpuDeviceTest, BatchesStreamedPastTheBufferKeepTheirOwnVertices) {
    // Large batches, each ended by a state change, fill the buffer the gathered draws stream
    // through several times over before anything is read back. Each batch is mostly quads off
    // the screen and one quad of its own colour in its own place, so a batch drawn from the
    // wrong part of the buffer, or from bytes a later batch wrote, shows a wrong colour there.
    constexpr int kBatches = 12, kQuads = 9000;
    std::vector<Vertex> triangles;
    for (int b = 0; b < kBatches; ++b) {
        const uint32_t color = 0xFF000000u | uint32_t(20 * b + 10) << 16 | uint32_t(250 - 20 * b);
        triangles.clear();
        for (int q = 0; q < kQuads; ++q) {
            const float x = q == kQuads - 1 ? 10.0f * b : -100.0f, y = 0;
            const Vertex bl{x, y, 0, color, 0, 0}, br{x + 10, y, 0, color, 1, 0}, tl{x, y + 10, 0, color, 0, 1},
                tr{x + 10, y + 10, 0, color, 1, 1};
            triangles.insert(triangles.end(), {bl, br, tl, tl, br, tr});
        }
        device->SetAlphaBlend(b % 2 == 1);  // opaque colours: only the batches part
        device->Draw(PrimitiveType::TriangleList, triangles.data(), int(triangles.size()));
    }
    device->SetAlphaBlend(false);
    for (int b = 0; b < kBatches; ++b) {
        const uint32_t color = 0xFF000000u | uint32_t(20 * b + 10) << 16 | uint32_t(250 - 20 * b);
        EXPECT_EQ(At(10 * b + 5, 5), color) << "batch " << b;
    }
    EXPECT_EQ(At(10 * kBatches + 5, 5), kBlack);
}

TEST_F(GlGpuDeviceTest, ShownFramesStreamedRoundTheBuffersDrawTheirOwnVertices) {
    // Frames of many sprites, shown one after another, go round the buffers the gathered draws
    // stream through more than once. Each frame has one sprite of its own colour in its own
    // place among sprites off the screen: a frame drawn from another buffer, or from bytes
    // another frame wrote, shows a wrong colour in the row read as it is shown.
    constexpr int kFrames = 10, kQuads = 12000;
    auto colorOf = [](int frame) { return 0xFF000000u | uint32_t(20 * frame + 10) << 16 | uint32_t(250 - 20 * frame); };
    std::vector<std::vector<uint32_t>> rows;
    device->EndScene();
    device->Present();
    device->SetPresentObserver([&] { rows.push_back(device->ReadPixels(0, 594, 10 * kFrames, 1)); });
    for (int f = 0; f < kFrames; ++f) {
        device->BeginScene();
        device->Clear(true, kBlack, true, 1);
        for (int q = 0; q < kQuads; ++q) {
            const float x = q == kQuads / 2 ? 10.0f * f : -100.0f - q % 50;
            device->SetTransform(TransformKind::World, Matrix4::Translation(x, 0, 0));
            device->DrawRectangle(0, 0, 10, 10, colorOf(f), 0, 1, 0, 1);
        }
        device->EndScene();
        device->Present();
    }
    device->SetPresentObserver(nullptr);
    ASSERT_EQ(rows.size(), size_t(kFrames));
    for (int f = 0; f < kFrames; ++f)
        for (int g = 0; g < kFrames; ++g)
            EXPECT_EQ(rows[size_t(f)][size_t(10 * g + 5)], g == f ? colorOf(f) : kBlack)
                << "frame " << f << ", place " << g;
}

TEST_F(GlGpuDeviceTest, QuadsUnderTheirOwnTransformsGoOutAsOneDraw) {
    const uint64_t before = device->DrawCalls();
    for (int i = 0; i < 5; ++i) {
        device->SetTransform(TransformKind::World, Matrix4::Translation(100.0f + 20 * i, 50, 0));
        Rect(0, 0, 10, 10, kWhite);
    }
    // Doubled, then moved: x 300 .. 320, y 50 .. 70.
    device->SetTransform(
        TransformKind::World, Matrix4::Multiply(Matrix4::Scaling(2, 2, 1), Matrix4::Translation(300, 50, 0)));
    Rect(0, 0, 10, 10, kRed);
    // The clip planes still judge the moved positions: x >= 200 is kept of 190 .. 210.
    const float keepRight[4] = {1, 0, 0, -200};
    device->SetClipPlane(0, keepRight);
    device->SetClipPlaneMask(1);
    device->SetTransform(TransformKind::World, Matrix4::Translation(190, 100, 0));
    Rect(0, 0, 20, 10, kGreen);
    device->SetClipPlaneMask(0);
    device->SetTransform(TransformKind::World, Matrix4::Identity());

    EXPECT_EQ(At(105, 55), kWhite);
    EXPECT_EQ(At(115, 55), kBlack);
    EXPECT_EQ(At(185, 55), kWhite);
    EXPECT_EQ(At(300, 50), kRed);
    EXPECT_EQ(At(319, 69), kRed);
    EXPECT_EQ(At(320, 60), kBlack);
    EXPECT_EQ(At(199, 105), kBlack);
    EXPECT_EQ(At(200, 105), kGreen);
    // One draw for the transformed quads, one for the clipped one.
    EXPECT_EQ(device->DrawCalls() - before, 2u);
}

// The sprite path: rectangles under their own turned and moved worlds, drawn as rectangles, show
// the same pixels as the same corners drawn as strips, and join one draw while only the world
// and the colour change; a setter that changes nothing keeps the batch, one that changes
// something ends it.
TEST_F(GlGpuDeviceTest, RectanglesMatchTheirStripsAndShareADraw) {
    std::vector<uint32_t> pixels(64, kWhite);
    pixels[9] = kRed;
    const TextureHandle texture = MakeTexture(8, 8, pixels);
    device->SetTexture(texture);
    device->SetAlphaBlend(true);
    device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    auto place = [this](int i, float left) {
        Matrix4 world = Matrix4::Multiply(
            Matrix4::RotationAxis(0, 0, 1, 0.3f * float(i)), Matrix4::Translation(left + 60.0f * float(i), 300, 0));
        device->SetTransform(TransformKind::World, world);
    };
    const uint32_t colours[3] = {0xC0FF8040, 0x80FFFFFF, 0xFF40C0FF};
    const uint64_t before = device->DrawCalls();
    for (int i = 0; i < 3; ++i) {
        place(i, 100);
        device->SetTexture(texture);  // the same texture again: no change
        device->DrawRectangle(-20, -10, 20, 10, colours[i], 0, 1, 0, 1);
    }
    device->EndScene();  // sends the gathered draws
    EXPECT_EQ(device->DrawCalls() - before, 1u);
    for (int i = 0; i < 3; ++i) {
        place(i, 400);
        Rect(-20, -10, 40, 20, colours[i]);
    }
    device->SetTransform(TransformKind::World, Matrix4::Identity());
    const std::vector<uint32_t> rectangles = device->ReadPixels(60, 250, 220, 100);
    const std::vector<uint32_t> strips = device->ReadPixels(360, 250, 220, 100);
    EXPECT_EQ(rectangles, strips);

    device->SetTexture(texture);
    device->DrawRectangle(0, 0, 10, 10, kWhite, 0, 1, 0, 1);
    device->SetTextureFilter(TextureFilter::Linear);
    device->DrawRectangle(20, 0, 10, 10, kWhite, 0, 1, 0, 1);
    const uint64_t beforeFlush = device->DrawCalls();
    device->EndScene();  // sends the gathered draws
    EXPECT_EQ(device->DrawCalls() - beforeFlush, 1u) << "the filter change sent the first rectangle out";
}

TEST_F(GlGpuDeviceTest, LongStripsKeepTheWindingOfEveryTriangle) {
    // A zigzag strip of two quads; culling the other winding must leave no hole.
    const Vertex strip[6] = {{0, 0, 0, kWhite, 0, 0}, {0, 20, 0, kWhite, 0, 0}, {20, 0, 0, kWhite, 0, 0},
        {20, 20, 0, kWhite, 0, 0}, {40, 0, 0, kWhite, 0, 0}, {40, 20, 0, kWhite, 0, 0}};
    // The first triangle runs bottom-left, top-left, bottom-right: clockwise to the eye.
    device->SetCullMode(CullMode::CounterClockwise);
    device->Draw(PrimitiveType::TriangleStrip, strip, 6);
    for (auto [x, y] : {std::pair{2, 2}, {15, 15}, {25, 5}, {35, 15}}) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;

    device->Clear(true, kBlack, false, 1);
    device->SetCullMode(CullMode::Clockwise);
    device->Draw(PrimitiveType::TriangleStrip, strip, 6);
    for (auto [x, y] : {std::pair{2, 2}, {15, 15}, {25, 5}, {35, 15}}) EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
}

TEST_F(GlGpuDeviceTest, ResetResizesThePictureAndKeepsTextures) {
    TextureHandle texture = MakeTexture(1, 1, {kGreen});
    PresentParameters wide;
    wide.width = 1024;
    wide.height = 576;
    wide.windowed = false;
    ASSERT_TRUE(device->Reset(wide));
    device->BeginScene();
    device->Clear(true, kBlack, true, 1);
    device->SetTexture(texture);
    device->SetTransform(TransformKind::Projection, Matrix4::Identity());
    // The identity projection spans the whole picture.
    Rect(-2, -2, 4, 4, kWhite);
    std::vector<uint32_t> all = device->ReadPixels(0, 0, 1024, 576);
    EXPECT_EQ(all.size(), 1024u * 576u);
    EXPECT_EQ(all.front(), kGreen);
    EXPECT_EQ(all.back(), kGreen);
    EXPECT_EQ(device->Parameters().width, 1024);
    device->Present();
}

// A frame that draws what the last shown one did is dropped unseen, and the screen copy made
// after it still shows that picture; a texture changed between frames has the next one shown,
// with the new texture.
TEST_F(GlGpuDeviceTest, AFrameLikeTheLastShownIsNotShownAgain) {
    TextureHandle texture = MakeTexture(1, 1, {kGreen});
    auto frame = [&] {
        device->BeginScene();
        device->Clear(true, kBlack, true, 1);
        device->SetTexture(0);
        Rect(0, 300, 800, 300, kRed);
        device->SetTexture(texture);
        Rect(0, 0, 800, 300, kWhite);
        device->EndScene();
        device->Present();
    };
    device->EndScene();
    device->Present();
    const uint64_t shown = device->PresentedFrames();
    frame();
    EXPECT_EQ(device->PresentedFrames(), shown + 1);
    const uint64_t calls = device->DrawCalls();
    frame();
    EXPECT_EQ(device->PresentedFrames(), shown + 1) << "the same frame again";
    EXPECT_EQ(device->DrawCalls(), calls) << "GL saw nothing of it";

    TextureHandle copy = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
    ASSERT_TRUE(device->CopyBackBufferToTexture(copy));
    const uint32_t blue = kBlue;
    device->UpdateTexture(texture, 0, 0, 1, 1, &blue, 1);
    frame();
    EXPECT_EQ(device->PresentedFrames(), shown + 2) << "its texture changed";

    device->BeginScene();
    device->Clear(true, kBlack, true, 1);
    device->SetTexture(copy);
    Rect(0, 0, 800, 600, kWhite, 0, 1, 1, 0);
    EXPECT_EQ(At(400, 500), kRed);
    EXPECT_EQ(At(400, 100), kGreen) << "the copy holds the frame as it was shown";
    device->SetTexture(texture);
    Rect(0, 0, 10, 10, kWhite);
    EXPECT_EQ(At(5, 5), kBlue);
}

// Once the display server is gone nothing more is drawn: the GL driver lets the window's buffer
// go as it finds the connection dead, and the draws of the frames until the game's end wrote
// into freed memory.
TEST_F(GlGpuDeviceTest, AfterTheDisplayIsLostNothingMoreIsDrawn) {
    auto frame = [&](uint32_t colour) {
        WholeScene(colour);
        device->Present();
    };
    device->EndScene();
    device->Present();
    frame(kRed);
    const uint64_t calls = device->DrawCalls();
    windowing::NoteDisplayLost();
    frame(kGreen);
    TextureHandle copy = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
    EXPECT_FALSE(device->CopyBackBufferToTexture(copy));
    frame(kBlue);
    const uint64_t callsAfter = device->DrawCalls();
    windowing::ClearDisplayLoss();
    EXPECT_EQ(callsAfter, calls);
}

// Present and ReadPixels keep away from the window's buffer once the display is lost, not only
// the draws: a frame is no longer shown (nothing reaches the observer that sees each frame shown),
// and a read gives empty rows where the picture was read back before.
TEST_F(GlGpuDeviceTest, AfterTheDisplayIsLostNoFrameIsShownAndNothingIsReadBack) {
    int shown = 0;
    device->SetPresentObserver([&shown] { ++shown; });
    device->EndScene();
    device->Present();
    WholeScene(kRed);
    device->Present();
    const int shownBefore = shown;
    const uint64_t keptBefore = device->FramesKept();
    WholeScene(kBlue);
    const std::vector<uint32_t> readBefore = device->ReadPixels(0, 0, 4, 4);
    windowing::NoteDisplayLost();
    const std::vector<uint32_t> readAfter = device->ReadPixels(0, 0, 4, 4);
    device->Present();
    WholeScene(kGreen);
    device->Present();
    const int shownAfter = shown;
    const uint64_t keptAfter = device->FramesKept();
    windowing::ClearDisplayLoss();
    device->SetPresentObserver(nullptr);
    EXPECT_GT(shownBefore, 0);
    EXPECT_EQ(shownAfter, shownBefore);
    EXPECT_EQ(keptAfter, keptBefore);
    EXPECT_EQ(readBefore, std::vector<uint32_t>(16, kBlue));
    EXPECT_EQ(readAfter, std::vector<uint32_t>(16, 0u));
}

// An upload changes the frames that draw the texture, and no other: a loading screen that
// uploads pictures it does not show between its frames presents no frame like the last.
TEST_F(GlGpuDeviceTest, AnUploadShowsAFrameOnlyWhenTheFrameDrawsTheTexture) {
    struct Case {
        const char* what;
        bool drawsUploaded;
        bool shown;
    };
    const Case cases[] = {
        {"the frame draws the changed texture", true, true},
        {"the frame draws another texture", false, false},
    };
    device->SetBatchTextures(4);
    device->EndScene();
    device->Present();
    // Pictures of their own textures (wrapping) and pictures on a page of the atlas (clamped).
    for (TextureAddress address : {TextureAddress::Wrap, TextureAddress::Clamp})
        for (const Case& c : cases) {
            SCOPED_TRACE(address == TextureAddress::Clamp ? "on a page" : "a texture of its own");
            device->SetTextureAddress(address);
            SCOPED_TRACE(c.what);
            const TextureHandle shownTexture = MakeTexture(1, 1, {kGreen});
            const TextureHandle uploaded = c.drawsUploaded ? shownTexture : MakeTexture(1, 1, {kGreen});
            const TextureHandle corner = MakeTexture(1, 1, {kRed});
            auto frame = [&] {
                device->BeginScene();
                device->Clear(true, kBlack, true, 1);
                // The texture is the second of the frame's batch.
                device->SetTexture(corner);
                Rect(0, 0, 10, 10, kWhite);
                device->SetTexture(shownTexture);
                Rect(20, 20, 760, 560, kWhite);
                device->EndScene();
                device->Present();
            };
            frame();
            const uint64_t shown = device->PresentedFrames();
            const uint32_t blue = kBlue;
            device->UpdateTexture(uploaded, 0, 0, 1, 1, &blue, 1);
            frame();
            EXPECT_EQ(device->PresentedFrames(), shown + (c.shown ? 1 : 0));
            frame();
            EXPECT_EQ(device->PresentedFrames(), shown + (c.shown ? 1 : 0)) << "nothing changed since";
            // What is on the screen is the texture as the frame draws it now.
            TextureHandle copy = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
            ASSERT_TRUE(device->CopyBackBufferToTexture(copy));
            device->BeginScene();
            device->Clear(true, kBlack, true, 1);
            device->SetTexture(copy);
            Rect(0, 0, 800, 600, kWhite, 0, 1, 1, 0);
            EXPECT_EQ(At(400, 300), c.drawsUploaded ? kBlue : kGreen);
            device->EndScene();
            device->Present();
            for (TextureHandle t : {copy, shownTexture, uploaded, corner}) device->ReleaseTexture(t);
        }
}

// Shown frames are not copied into the device's own picture: a copy of the screen made between
// frames has the last shown one drawn again there. It shows that frame as it was shown when a
// texture it drew changed or went after it, or a frame like it was dropped since.
TEST_F(GlGpuDeviceTest, TheLastFrameIsKeptOnlyForACopyOfTheScreen) {
    struct Case {
        const char* what;
        std::function<void(TextureHandle texture, const std::function<void()>& frame)> between;
    };
    const uint32_t blue = kBlue;
    const Case cases[] = {
        {"nothing", [](TextureHandle, const std::function<void()>&) {}},
        {"its texture changed",
            [this, &blue](TextureHandle texture, const std::function<void()>&) {
                device->UpdateTexture(texture, 0, 0, 1, 1, &blue, 1);
            }},
        {"its texture released",
            [this](TextureHandle texture, const std::function<void()>&) { device->ReleaseTexture(texture); }},
        {"the same frame again", [](TextureHandle, const std::function<void()>& frame) { frame(); }},
    };
    device->EndScene();
    device->Present();
    // Pictures of their own textures (wrapping) and pictures on a page of the atlas (clamped).
    for (TextureAddress address : {TextureAddress::Wrap, TextureAddress::Clamp})
        for (const Case& c : cases) {
            SCOPED_TRACE(address == TextureAddress::Clamp ? "on a page" : "a texture of its own");
            device->SetTextureAddress(address);
            SCOPED_TRACE(c.what);
            TextureHandle texture = MakeTexture(1, 1, {kGreen});
            uint32_t top = kWhite;
            auto frame = [&] {
                device->BeginScene();
                device->Clear(true, kBlack, true, 1);
                device->SetTexture(0);
                Rect(0, 300, 800, 300, top);
                device->SetTexture(texture);
                Rect(0, 0, 800, 300, kWhite);
                device->EndScene();
                device->Present();
            };
            const uint64_t shown = device->PresentedFrames(), kept = device->FramesKept();
            for (uint32_t color : {kWhite, kBlue, kRed}) {
                top = color;
                frame();
            }
            EXPECT_EQ(device->PresentedFrames(), shown + 3);
            EXPECT_EQ(device->FramesKept(), kept) << "a plain frame is not copied";

            c.between(texture, frame);
            TextureHandle copy = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
            ASSERT_TRUE(device->CopyBackBufferToTexture(copy));
            EXPECT_EQ(device->FramesKept(), kept + 1);
            device->BeginScene();
            device->Clear(true, kBlack, true, 1);
            device->SetTexture(copy);
            Rect(0, 0, 800, 600, kWhite, 0, 1, 1, 0);
            EXPECT_EQ(At(400, 500), kRed);
            EXPECT_EQ(At(400, 100), kGreen) << "the copy holds the frame as it was shown";
            device->EndScene();
            device->Present();
            device->ReleaseTexture(copy);
            device->ReleaseTexture(texture);
        }
}

// The device remembers the GL names of textures it drew; a released texture's handle draws
// untextured, and textures made after it draw their own pictures.
TEST_F(GlGpuDeviceTest, AReleasedTexturesHandleDrawsWithoutATexture) {
    const TextureHandle red = MakeTexture(1, 1, {kRed});
    device->SetTexture(red);
    Rect(0, 0, 10, 10, kWhite);
    EXPECT_EQ(At(5, 5), kRed);
    device->ReleaseTexture(red);
    Rect(20, 0, 10, 10, kBlue);
    EXPECT_EQ(At(25, 5), kBlue) << "the vertex colour alone";
    for (uint32_t color : {kGreen, kWhite}) {
        const TextureHandle texture = MakeTexture(1, 1, {color});
        device->SetTexture(texture);
        Rect(40, 0, 10, 10, kWhite);
        EXPECT_EQ(At(45, 5), color);
    }
}

TEST_F(GlGpuDeviceTest, TextureMemoryIsCountedAndBadSizesRefused) {
    uint64_t before = device->AvailableTextureMemory();
    TextureHandle texture = device->CreateTexture(256, 128, TextureFormat::Argb8, false);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(before - device->AvailableTextureMemory(), 256u * 128u * 4u);
    device->ReleaseTexture(texture);
    EXPECT_EQ(device->AvailableTextureMemory(), before);
    EXPECT_EQ(device->CreateTexture(0, 10, TextureFormat::Argb8, false), 0u);
    EXPECT_EQ(device->CreateTexture(device->Caps().maxTextureWidth + 1, 1, TextureFormat::Argb8, false), 0u);
    EXPECT_GE(device->Caps().maxClipPlanes, kMaxClipPlanes);
    EXPECT_GE(device->Caps().maxTextureWidth, 1024);
    EXPECT_FALSE(device->Caps().pow2Only);
}

}  // namespace

// A screen whose lower layers stand still under moving sprites, as the tank's background, plants
// and panels under its fish: the device draws those layers once and copies them into the frames
// after, and every presented picture is the one drawn whole, bit for bit, through blending that
// reads the picture, clip planes, fog, a batch that gathers still and moving sprites, depth
// written above the still layers, and whatever changes the still layers between frames.
TEST_F(GlGpuDeviceTest, StillLowerLayersAreDrawnOnceAndThePicturesStayTheSame) {
    std::vector<uint32_t> pattern(8 * 8);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = uint32_t(60 + i * 3) << 24 | uint32_t(i * 29 % 256) << 16 | uint32_t(i * 53 % 256) << 8 |
                     uint32_t(255 - i * 7 % 256);
    const TextureHandle ground = MakeTexture(8, 8, pattern, TextureFormat::Xrgb8);
    const TextureHandle plant = MakeTexture(8, 8, pattern);
    const TextureHandle fish = MakeTexture(1, 1, {0xC0FFA040});
    device->EndScene();
    device->Present();

    // Drawn whole, a frame takes nine draws: five of still layers, the plant's batch, which
    // gathers the plant and a moving sprite, and three of sprites above.
    // Wrapping pictures have textures of their own; clamped ones are drawn from the atlas's
    // pages, where the batch names the page only and an upload to one picture must still end
    // the copy of the still layers drawn from it.
    TextureAddress address = TextureAddress::Wrap;
    auto frame = [&](int moved, float plantX) {
        device->BeginScene();
        device->SetTextureAddress(address);
        device->Clear(true, 0xFF203040, true, 1);
        device->SetTextureFilter(TextureFilter::Linear);
        device->SetAlphaBlend(false);
        device->SetTexture(ground);
        Rect(0, 0, 800, 600, kWhite);
        device->SetTexture(0);
        device->SetAlphaBlend(true);
        device->SetBlendFunc(BlendFactor::DestColor, BlendFactor::Zero);
        Rect(50, 50, 300, 200, 0xFF80C0FF);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::One);
        Rect(200, 100, 300, 300, 0x8040FF20);
        const float keepRight[4] = {1, 0, 0, -420};
        device->SetClipPlane(0, keepRight);
        device->SetClipPlaneMask(1);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        Rect(380, 300, 200, 200, 0xA0FF2080);
        device->SetClipPlaneMask(0);
        device->SetFogEnable(true);
        device->SetFogColor(0xFF103050);
        device->SetFogRange(0.2f, 0.9f);
        Rect(600, 50, 150, 400, 0xC0FFFFFF, 0, 1, 0, 1, 400);
        device->SetFogEnable(false);
        device->SetTexture(plant);
        Rect(plantX, 350, 200, 150, kWhite);
        // Above: a moving sprite in the plant's batch, then sprites that write and test depth.
        Rect(30.0f + 37 * moved, 380, 90, 60, 0xFFFF8080);
        device->SetTexture(fish);
        device->SetBlendFunc(BlendFactor::DestColor, BlendFactor::Zero);
        Rect(100.0f + 23 * moved, 120, 120, 80, kWhite);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        device->SetDepthTest(true);
        device->SetDepthWrite(true);
        Rect(300.0f + 11 * moved, 200, 100, 100, kWhite, 0, 1, 0, 1, -100);
        device->SetTexture(0);
        Rect(280.0f + 11 * moved, 180, 100, 100, 0xFF00FF00, 0, 1, 0, 1, 100);
        device->SetDepthTest(false);
        device->SetDepthWrite(false);
        device->EndScene();
        device->Present();
    };

    std::vector<uint32_t> picture;
    device->SetPresentObserver([&] { picture = device->ReadPixels(0, 0, 800, 600); });
    // The sprites move little enough for later frames to be drawn within their damage, which
    // would draw every step; the still layers are measured apart from that.
    device->SetPartialRedraw(false);
    struct Shown {
        std::vector<uint32_t> picture;
        uint64_t draws;
    };
    auto run = [&](bool stillLayers, const std::function<void(int)>& before) {
        device->SetStillLayers(stillLayers);
        std::vector<Shown> shown;
        float plantX = 520;
        for (int i = 0; i < 8; ++i) {
            if (i == 4) plantX = before ? plantX : 500;
            if (before) before(i);
            const uint64_t draws = device->DrawCalls(), frames = device->PresentedFrames();
            frame(i, plantX);
            EXPECT_EQ(device->PresentedFrames(), frames + 1) << "frame " << i;
            shown.push_back({picture, device->DrawCalls() - draws});
        }
        return shown;
    };

    struct Case {
        const char* what;
        // Called before every frame; null moves a still layer before frame 4.
        std::function<void(int)> before;
        // Draws of each frame with the still layers drawn once. Three frames alike have them
        // drawn into their picture (10 draws: the plant's batch goes out in two), then each frame
        // copies them and draws the rest (4). A change under the moving sprites has the frame
        // drawn whole; the still layers are drawn once again when they have stood still for
        // three frames, first those under the plant, then with the plant once it stands.
        uint64_t draws[8];
    };
    const uint32_t changed[64] = {};
    const Case cases[] = {
        {"a still layer moves", nullptr, {9, 9, 10, 4, 9, 9, 4, 10}},
        {"an upload to a still layer's texture",
            [&](int i) {
                if (i == 4) device->UpdateTexture(plant, 2, 2, 4, 4, changed, 8);
            },
            {9, 9, 10, 4, 9, 9, 4, 10}},
        {"a new picture size",
            [&](int i) {
                if (i != 4) return;
                PresentParameters parameters = device->Parameters();
                device->Reset(parameters);
            },
            {9, 9, 10, 4, 9, 9, 10, 4}},
    };
    for (TextureAddress each : {TextureAddress::Wrap, TextureAddress::Clamp})
        for (const Case& c : cases) {
            address = each;
            SCOPED_TRACE(std::string(c.what) + (each == TextureAddress::Clamp ? ", pictures on the atlas" : ""));
            device->UpdateTexture(plant, 0, 0, 8, 8, pattern.data(), 8);
            const std::vector<Shown> whole = run(false, c.before);
            device->UpdateTexture(plant, 0, 0, 8, 8, pattern.data(), 8);
            const std::vector<Shown> still = run(true, c.before);
            for (size_t i = 0; i < whole.size(); ++i) {
                ASSERT_EQ(whole[i].picture.size(), 800u * 600u);
                EXPECT_TRUE(whole[i].picture == still[i].picture) << "frame " << i;
                EXPECT_EQ(whole[i].draws, 9u) << "frame " << i;
                EXPECT_EQ(still[i].draws, c.draws[i]) << "frame " << i;
            }
        }
    device->SetPresentObserver(nullptr);
}

// A frame that differs from the last shown one in a small block is drawn over that frame within
// the block, and shows the picture the whole frame would: what changed (a head's next picture, a
// sprite moved away from where it was, one put in or taken out, a colour) and nothing else. A
// large change, a frame alike (not shown at all) and an upload to a texture the frame draws have
// it drawn whole.
TEST_F(GlGpuDeviceTest, ASmallChangeIsDrawnOverTheLastFrameAndShowsTheSamePicture) {
    std::vector<uint32_t> pattern(16 * 16);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = 0xFF000000u | uint32_t(i * 37 % 256) << 16 | uint32_t(i * 11 % 256) << 8 | uint32_t(i * 5 % 256);
    const TextureHandle ground = MakeTexture(16, 16, pattern, TextureFormat::Xrgb8);
    const TextureHandle heads = MakeTexture(16, 16, pattern);
    device->EndScene();
    device->Present();

    struct Frame {
        uint32_t clear;
        int head;          // which quarter of the heads' picture the head shows
        float spriteX;     // a blended sprite that may move
        bool upload;       // the heads' picture gets new texels before the frame
        bool lid = false;  // an eyelid over the head, in the head's batch
    };
    auto draw = [&](const Frame& f) {
        if (f.upload) device->UpdateTexture(heads, 0, 0, 16, 16, pattern.data(), 16);
        device->BeginScene();
        device->Clear(true, f.clear, true, 1);
        device->SetTextureFilter(TextureFilter::Linear);
        device->SetAlphaBlend(false);
        device->SetTexture(ground);
        Rect(0, 0, 800, 600, kWhite);
        device->SetAlphaBlend(true);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        device->SetTexture(heads);
        const float u = 0.5f * float(f.head % 2), v = 0.5f * float(f.head / 2);
        Rect(500, 300, 160, 128, 0xE0FFFFFF, u, u + 0.5f, v, v + 0.5f);
        if (f.lid) Rect(530, 350, 100, 30, 0xFFFFFFFF, 0, 0.25f, 0, 0.25f);
        device->SetTexture(0);
        Rect(f.spriteX, 250, 60, 40, 0x80FF4020);
        Rect(100, 450, 300, 30, 0xFF2040FF);
        device->EndScene();
        device->Present();
    };
    const uint32_t base = 0xFF203040;
    struct Step {
        const char* what;
        Frame frame;
        bool shown;
        bool partial;
    };
    // The first small change is drawn whole into the device's own picture, which keeps it for the
    // next; a large change goes back to drawing whole.
    const Step steps[] = {
        {"the first frame", {base, 0, 100, false}, true, false},
        {"the head changes", {base, 1, 100, false}, true, false},
        {"it changes again", {base, 2, 100, false}, true, true},
        {"the sprite moves away", {base, 2, 440, false}, true, true},
        {"the same frame again", {base, 2, 440, false}, false, false},
        {"the head and the sprite", {base, 3, 400, false}, true, true},
        // The frame before the upload is kept for it, so the frame after it has its picture.
        {"an upload to the head's picture", {base, 0, 400, true}, true, false},
        {"the head after it", {base, 1, 400, false}, true, true},
        {"the clear's colour", {0xFF000000, 1, 400, false}, true, false},
        {"a small change after it", {0xFF000000, 2, 400, false}, true, false},
        {"and the next", {0xFF000000, 3, 400, false}, true, true},
        {"an eyelid is put in", {0xFF000000, 3, 400, false, true}, true, true},
        {"and taken out", {0xFF000000, 3, 400, false, false}, true, true},
        {"the sprite moves out of the picture", {0xFF000000, 3, 900, false}, true, true},
        // Nothing to draw: the damage is empty, and GL must take it without an error.
        {"and further out", {0xFF000000, 3, 1000, false}, true, true},
    };
    std::vector<uint32_t> picture;
    device->SetPresentObserver([&] { picture = device->ReadPixels(0, 0, 800, 600); });
    std::vector<std::vector<uint32_t>> pictures[2];
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "drawn within the damage" : "drawn whole");
        device->SetPartialRedraw(on);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const uint64_t shown = device->PresentedFrames(), partial = device->PartialFrames();
            picture.clear();
            draw(step.frame);
            EXPECT_EQ(device->PresentedFrames() - shown, step.shown ? 1u : 0u);
            EXPECT_EQ(device->PartialFrames() - partial, on && step.partial ? 1u : 0u);
            pictures[on].push_back(picture);
        }
    }
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        EXPECT_EQ(pictures[1][i].size(), steps[i].shown ? 800u * 600u : 0u);
        EXPECT_TRUE(pictures[0][i] == pictures[1][i]);
    }

    // Between frames, a copy of the screen holds the frame drawn last, within its damage.
    device->SetPresentObserver(nullptr);
    TextureHandle copy = device->CreateTexture(800, 600, TextureFormat::Xrgb8, false);
    ASSERT_TRUE(device->CopyBackBufferToTexture(copy));
    device->BeginScene();
    device->Clear(true, kBlack, true, 1);
    device->SetAlphaBlend(false);
    device->SetTexture(copy);
    Rect(0, 0, 800, 600, kWhite, 0, 1, 1, 0);
    const std::vector<uint32_t> copied = device->ReadPixels(0, 0, 800, 600);
    EXPECT_TRUE(copied == pictures[1].back());
    device->EndScene();
    device->Present();
    device->ReleaseTexture(copy);
}

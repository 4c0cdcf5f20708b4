/*
 * Drives the recording device through the device calls and reads back what it keeps: each draw
 * with its vertices and a copy of the state at that moment, the ordered frame events, textures as
 * byte arrays in their pixel layout, a texture-memory budget and the state, pipeline and world
 * version counters. Each test makes its own device, so no case sees another's state.
 */
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace gpu;
using Recording = RecordingGpuDevice;

// Fields go x, y, z, colour, u, v; the second vertex has u 1, which the first test reads back.
const Vertex kTriangle[3] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {1, 0, 0, 0xFFFFFFFF, 1, 0}, {0, 1, 0, 0xFFFFFFFF, 0, 1}};

// The second draw changes only the blend factors and the texture. Its record must show those
// changes while the first record keeps the values it had when drawn.
TEST(RecordingGpuDeviceTest, EachDrawKeepsItsVerticesAndTheStateOfThatMoment) {
    Recording device;
    device.SetAlphaBlend(true);
    device.SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::One);
    device.SetTexture(7);
    device.SetColorOp(TextureOp::Add);
    device.SetTransform(TransformKind::World, Matrix4::Translation(5, 0, 0));
    device.Draw(PrimitiveType::TriangleStrip, kTriangle, 3);

    device.SetBlendFunc(BlendFactor::DestColor, BlendFactor::Zero);
    device.SetTexture(0);
    device.Draw(PrimitiveType::TriangleList, kTriangle, 3);

    ASSERT_EQ(device.Draws().size(), 2u);
    const auto& first = device.Draws()[0];
    EXPECT_EQ(first.type, PrimitiveType::TriangleStrip);
    ASSERT_EQ(first.vertices.size(), 3u);
    EXPECT_EQ(first.vertices[1].u, 1);
    EXPECT_EQ(first.state.destBlend, BlendFactor::One);
    EXPECT_EQ(first.state.texture, 7u);
    EXPECT_EQ(first.state.colorOp, TextureOp::Add);
    EXPECT_EQ(first.state.Transform(TransformKind::World)._41, 5);
    EXPECT_EQ(device.Draws()[1].state.srcBlend, BlendFactor::DestColor);
    EXPECT_EQ(device.Draws()[1].state.texture, 0u);
}

// Planes 0 to 5 are accepted. A mask of 0xFF keeps only its low six bits, 0x3F.
TEST(RecordingGpuDeviceTest, ClipPlanesOutsideTheSixAreRefused) {
    Recording device;
    const float plane[4] = {1, 2, 3, 4};
    EXPECT_TRUE(device.SetClipPlane(5, plane));
    EXPECT_FALSE(device.SetClipPlane(6, plane));
    EXPECT_FALSE(device.SetClipPlane(-1, plane));
    EXPECT_EQ(device.State().clipPlanes[5][3], 4);
    device.SetClipPlaneMask(0xFF);
    EXPECT_EQ(device.State().clipPlaneMask, 0x3Fu);
}

// The origin is moved to x 1 and then scaled to 2. If the scaling ran first, the result would be
// 1.
TEST(RecordingGpuDeviceTest, MultiplyTransformAppliesTheNewMatrixFirst) {
    Recording device;
    device.SetTransform(TransformKind::World, Matrix4::Scaling(2, 2, 2));
    device.MultiplyTransform(TransformKind::World, Matrix4::Translation(1, 0, 0));
    float out[3];
    device.GetTransform(TransformKind::World).TransformPoint(0, 0, 0, out);
    EXPECT_EQ(out[0], 2);  // moved by 1, then doubled
}

// The products worked out for translations, turns and scalings give, cell for cell, the full
// product they stand for, from a starting matrix that is neither 2-D nor affine.
TEST(RecordingGpuDeviceTest, ShapedProductsEqualTheFullProduct) {
    Matrix4 start = Matrix4::Multiply(Matrix4::RotationAxis(1, 2, 3, 0.7f), Matrix4::Translation(5, -3, 2));
    // Nonzero _14 and _34 make the last column other than 0, 0, 0, 1, so a shaped product that
    // assumes an affine start would give different cells.
    start._14 = 0.25f;
    start._34 = -1.5f;
    struct Case {
        const char* name;
        Matrix4 full;
        void (*shaped)(Recording&);
    };
    const Case cases[] = {
        {"translate", Matrix4::Translation(3.5f, -7.25f, 0.5f),
            [](Recording& d) { d.TranslateTransform(TransformKind::World, 3.5f, -7.25f, 0.5f); }},
        {"turn in the plane", Matrix4::RotationAxis(0, 0, 1, 2.3f),
            [](Recording& d) { d.RotateTransform(TransformKind::World, 0, 0, 1, 2.3f); }},
        {"turn about another axis", Matrix4::RotationAxis(0.3f, -1, 2, -1.1f),
            [](Recording& d) { d.RotateTransform(TransformKind::World, 0.3f, -1, 2, -1.1f); }},
        {"scale", Matrix4::Scaling(2, -0.5f, 3),
            [](Recording& d) { d.ScaleTransform(TransformKind::World, 2, -0.5f, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording device;
        device.SetTransform(TransformKind::World, start);
        c.shaped(device);
        // The new transform goes first, as MultiplyTransform does it. Cells are compared with
        // EXPECT_EQ, so the shaped products must match the full product exactly, not just closely.
        const Matrix4 expected = Matrix4::Multiply(c.full, start);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(device.GetTransform(TransformKind::World).At(r, col), expected.At(r, col));
    }
}

// The state version moves with every change but that of the world transform, and only with a
// change: a backend trusts an unchanged version to mean an unchanged state. The pipeline version
// moves with the same changes less those of the parts a backend's vertices may carry (the
// texture, the fog switch and colour, colour argument 1): a backend trusts it to mean that the
// rest of the state is as it was.
TEST(RecordingGpuDeviceTest, StateVersionMovesWithEveryRealChange) {
    struct Case {
        const char* name;
        void (*step)(Recording&);
        bool moves;
        bool pipelineMoves;
    };
    const Case cases[] = {
        {"texture", [](Recording& d) { d.SetTexture(7); }, true, false},
        {"same texture", [](Recording& d) { d.SetTexture(0); }, false, false},
        {"fog switch", [](Recording& d) { d.SetFogEnable(true); }, true, false},
        {"fog colour", [](Recording& d) { d.SetFogColor(0x123456); }, true, false},
        {"colour argument 1", [](Recording& d) { d.SetColorArg1(TextureArg::Diffuse); }, true, false},
        {"blend", [](Recording& d) { d.SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::One); }, true, true},
        {"filter", [](Recording& d) { d.SetTextureFilter(TextureFilter::Linear); }, true, true},
        {"address", [](Recording& d) { d.SetTextureAddress(TextureAddress::Clamp); }, true, true},
        {"fog range", [](Recording& d) { d.SetFogRange(0.2f, 1); }, true, true},
        {"clip plane",
            [](Recording& d) {
                const float p[4] = {1, 0, 0, 0};
                d.SetClipPlane(2, p);
            },
            true, true},
        {"same clip plane",
            [](Recording& d) {
                // All zeros counts as no change, so a fresh device's plane 2 must already be all
                // zeros; the identity projection and texture 0 play the same part in their cases.
                const float p[4] = {0, 0, 0, 0};
                d.SetClipPlane(2, p);
            },
            false, false},
        {"projection", [](Recording& d) { d.SetTransform(TransformKind::Projection, Matrix4::Scaling(2, 2, 2)); }, true,
            true},
        {"same projection", [](Recording& d) { d.SetTransform(TransformKind::Projection, Matrix4::Identity()); }, false,
            false},
        {"texture matrix turned", [](Recording& d) { d.RotateTransform(TransformKind::Texture, 0, 0, 1, 1); }, true,
            true},
        {"world", [](Recording& d) { d.TranslateTransform(TransformKind::World, 1, 2, 0); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording device;
        const uint64_t state = device.StateVersion(), world = device.WorldVersion(),
                       pipeline = device.PipelineVersion();
        c.step(device);
        EXPECT_EQ(device.StateVersion() != state, c.moves);
        EXPECT_EQ(device.PipelineVersion() != pipeline, c.pipelineMoves);
        // Only the world case checks the world counter, since that change is the one the state
        // version does not follow.
        if (std::string(c.name) == "world") {
            EXPECT_NE(device.WorldVersion(), world);
        }
    }
}

// A rectangle is the strip of its four corners to a backend that draws it no other way.
TEST(RecordingGpuDeviceTest, ARectangleIsTheStripOfItsCorners) {
    Recording device;
    // The arguments are the corners (1, 2) and (3, 4), then u from 0.25 to 0.75 and v from 0.5 to
    // 1. The strip runs top-left, top-right, bottom-left, bottom-right.
    device.DrawRectangle(1, 2, 3, 4, 0x80FF0000, 0.25f, 0.75f, 0.5f, 1);
    ASSERT_EQ(device.Draws().size(), 1u);
    const auto& draw = device.Draws()[0];
    EXPECT_EQ(draw.type, PrimitiveType::TriangleStrip);
    const Vertex expected[4] = {{1, 2, 0, 0x80FF0000, 0.25f, 0.5f}, {3, 2, 0, 0x80FF0000, 0.75f, 0.5f},
        {1, 4, 0, 0x80FF0000, 0.25f, 1}, {3, 4, 0, 0x80FF0000, 0.75f, 1}};
    ASSERT_EQ(draw.vertices.size(), 4u);
    // memcmp compares every byte of each Vertex, so even a float of -0 where 0 is expected fails
    // the check.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(&draw.vertices[i], &expected[i], sizeof(Vertex)), 0) << i;
}

TEST(RecordingGpuDeviceTest, TextureUpdatesWriteOnlyTheirBlockInsideTheTexture) {
    Recording device;
    TextureHandle texture = device.CreateTexture(4, 2, TextureFormat::Argb8, false);
    ASSERT_NE(texture, 0u);
    // A 3 x 2 block from a source with rows of 5 pixels, placed at (2, 0): its last column and
    // the source's spare columns fall outside.
    uint32_t source[10];
    for (uint32_t i = 0; i < 10; ++i) source[i] = 0xFF000000u | i;
    // Source row 0 goes to x 2 and 3 as values 0 and 1. Row 1 starts at source index 5, the source
    // stride, so it writes 5 and 6. Column x 4 falls outside the texture and is dropped, and x 1
    // stays 0.
    device.UpdateTexture(texture, 2, 0, 3, 2, source, 5);

    const auto* record = device.Texture(texture);
    ASSERT_NE(record, nullptr);
    auto pixel = [record](int x, int y) {
        uint32_t value;
        // Pixels are 4 bytes each with rows of width * 4 bytes, so (x, y) starts at byte (y *
        // width + x) * 4.
        std::memcpy(&value, &record->pixels[(y * record->width + x) * 4], 4);
        return value;
    };
    EXPECT_EQ(pixel(1, 0), 0u);
    EXPECT_EQ(pixel(2, 0), 0xFF000000u);
    EXPECT_EQ(pixel(3, 0), 0xFF000001u);
    EXPECT_EQ(pixel(2, 1), 0xFF000005u);
    EXPECT_EQ(pixel(3, 1), 0xFF000006u);
}

TEST(RecordingGpuDeviceTest, TextureMemoryFollowsCreationAndRelease) {
    Recording device;
    device.SetTextureMemory(1000);
    // 16 x 16 x 4 bytes is 1024, more than the 1000 budget, so creation fails and returns the
    // handle 0.
    EXPECT_EQ(device.CreateTexture(16, 16, TextureFormat::Argb8, false), 0u) << "1024 bytes do not fit";
    TextureHandle small = device.CreateTexture(10, 10, TextureFormat::Xrgb8, false);
    ASSERT_NE(small, 0u);
    // The Xrgb8 texture also takes 4 bytes a pixel: 10 x 10 x 4 is 400, leaving 600.
    EXPECT_EQ(device.AvailableTextureMemory(), 600u);
    device.ReleaseTexture(small);
    EXPECT_EQ(device.AvailableTextureMemory(), 1000u);
    EXPECT_EQ(device.Texture(small), nullptr);
    device.ReleaseTexture(small);  // a second release is harmless
    EXPECT_EQ(device.AvailableTextureMemory(), 1000u);
    // A texture with a zero side is refused even though it takes no memory.
    EXPECT_EQ(device.CreateTexture(0, 4, TextureFormat::Argb8, false), 0u);
}

TEST(RecordingGpuDeviceTest, CopiesNeedMatchingSizes) {
    Recording device;
    TextureHandle screen = device.CreateTexture(800, 600, TextureFormat::Xrgb8, false);
    TextureHandle small = device.CreateTexture(8, 8, TextureFormat::Argb8, false);
    TextureHandle other = device.CreateTexture(8, 8, TextureFormat::Argb8, false);
    // Only the 800 x 600 texture takes a copy of the back buffer, the 8 x 8 one does not, so the
    // back buffer copy requires the back buffer's size. Texture-to-texture copies likewise need
    // equal sizes.
    EXPECT_TRUE(device.CopyBackBufferToTexture(screen));
    EXPECT_FALSE(device.CopyBackBufferToTexture(small));

    uint32_t red[64];
    for (auto& p : red) p = 0xFFFF0000;
    device.UpdateTexture(small, 0, 0, 8, 8, red, 8);
    EXPECT_TRUE(device.CopyTexture(small, other));
    EXPECT_EQ(device.Texture(other)->pixels, device.Texture(small)->pixels);
    EXPECT_FALSE(device.CopyTexture(small, screen));
}

TEST(RecordingGpuDeviceTest, BufferDrawsRecordTheDrawnRangeOnly) {
    Recording device;
    VertexBufferHandle buffer = device.CreateVertexBuffer(6);
    Vertex six[6] = {};
    for (int i = 0; i < 6; ++i) six[i].x = float(i);
    device.UploadVertexBuffer(buffer, six, 6);
    // The draw asks for 10 vertices from index 3 of a six-vertex buffer. Only indices 3 to 5 are
    // recorded, so the range is cut at the buffer's end.
    device.DrawBuffer(PrimitiveType::TriangleList, buffer, 3, 10);
    ASSERT_EQ(device.Draws().size(), 1u);
    ASSERT_EQ(device.Draws()[0].vertices.size(), 3u);
    EXPECT_EQ(device.Draws()[0].vertices[0].x, 3);
    EXPECT_EQ(device.Draws()[0].buffer, buffer);

    device.ReleaseVertexBuffer(buffer);
    // After release the handle draws nothing and adds no record, rather than failing.
    device.DrawBuffer(PrimitiveType::TriangleList, buffer, 0, 3);
    EXPECT_EQ(device.Draws().size(), 1u) << "a released buffer draws nothing";
}

// A frame is told apart by the vertices a buffer draw takes, not by the uploads: the same
// vertices uploaded again draw the same frame, one vertex moved draws another.
TEST(RecordingGpuDeviceTest, BufferDrawsAreToldApartByTheirVertices) {
    Recording device;
    VertexBufferHandle buffer = device.CreateVertexBuffer(6);
    Vertex six[6] = {};
    for (int i = 0; i < 6; ++i) six[i].x = float(i);
    auto frame = [&] {
        device.UploadVertexBuffer(buffer, six, 6);
        device.DrawBuffer(PrimitiveType::TriangleList, buffer, 3, 3);
        device.Present();
        // PresentedFrames counts frames that differ from the one before, so an unchanged frame
        // leaves the count where it was.
        return device.PresentedFrames();
    };
    const uint64_t first = frame();
    EXPECT_EQ(frame(), first) << "the same vertices uploaded again";
    six[1].y = 1;
    // Vertex 1 lies outside the drawn range 3 to 5, so changing it makes no new frame. Vertex 4
    // lies inside, so the last frame adds one.
    EXPECT_EQ(frame(), first) << "a vertex that is not drawn";
    six[4].color = 1;
    EXPECT_EQ(frame(), first + 1) << "a drawn vertex changed";
}

TEST(RecordingGpuDeviceTest, WithRecordingOffNothingAccumulates) {
    Recording device;
    device.SetRecording(false);
    device.BeginScene();
    device.Clear(true, 0xFF000000, true, 1);
    device.Draw(PrimitiveType::TriangleList, kTriangle, 3);
    TextureHandle texture = device.CreateTexture(256, 256, TextureFormat::Argb8, false);
    // Creation still hands out a handle and the texture record exists, but no pixels are kept for
    // it.
    EXPECT_NE(texture, 0u);
    EXPECT_TRUE(device.Draws().empty());
    EXPECT_TRUE(device.Events().empty());
    EXPECT_TRUE(device.Texture(texture)->pixels.empty());
}

TEST(RecordingGpuDeviceTest, FrameEventsKeepTheirOrderAndClearValues) {
    Recording device;
    device.BeginScene();
    device.Clear(true, 0xFF102030, true, 1);
    device.EndScene();
    device.Present();
    const auto& events = device.Events();
    // The four events are BeginScene, Clear, EndScene and Present. EndScene at index 2 is counted
    // but its fields are not checked.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Recording::EventKind::BeginScene);
    EXPECT_EQ(events[1].kind, Recording::EventKind::Clear);
    EXPECT_EQ(events[1].argb, 0xFF102030u);
    EXPECT_TRUE(events[1].clearDepth);
    EXPECT_EQ(events[3].kind, Recording::EventKind::Present);
}

}  // namespace

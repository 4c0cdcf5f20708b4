/*
 * Drives the program's RenderDevice against a recording GPU device. The fixture supplies the
 * desktop size, the device capabilities and a switch that refuses creation, and after each call
 * the tests read back the recorded state, transforms, draws and events. Start leaves the device
 * created and already in 2-D mode, while Create only creates it, so tests that need the frame
 * calls make them themselves. Reports raised by the device's checks are captured and matched by
 * their condition text. The groups cover creation and the wide screen, blend and fog state, the
 * colour, alpha, matrix and clip stacks, drawing, textures and vertex buffers.
 */
#include "support/RenderDeviceFixture.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "engine/render/OldTexture.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/render/VertexBuffer.h"

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using gpu::BlendFactor;
using gpu::RecordingGpuDevice;
using gpu::TransformKind;

// ------------------------------------------------------------------ creation and display

TEST_F(RenderDeviceTest, CreationChoosesThePictureSizeAndSetsTheFixedStates) {
    // A full screen counts as wide only by its desktop shape: 1920 x 1080 is about 1.78 and is
    // used at full size, while 1280 x 1024 is 1.25 and falls back to 800 x 600.
    struct Case {
        bool fullScreen;
        int desktopWidth, desktopHeight, width, height;
    } cases[] = {
        {false, 1920, 1080, 800, 600},   // a window is always 800 x 600
        {true, 1920, 1080, 1920, 1080},  // a wide full screen draws at the screen's size
        {true, 1280, 1024, 800, 600},    // 1.25 is not wide
    };
    for (const Case& c : cases) {
        RenderDevice fresh;
        desktopWidth = c.desktopWidth;
        desktopHeight = c.desktopHeight;
        fresh.CreateDevice(nullptr, c.fullScreen);
        ASSERT_NE(gpu, nullptr);
        EXPECT_EQ(gpu->Parameters().width, c.width);
        EXPECT_EQ(gpu->Parameters().height, c.height);
        EXPECT_EQ(gpu->Parameters().windowed, !c.fullScreen);
        EXPECT_TRUE(fresh.IsDeviceCreated());
        // Creation leaves these fixed states: no culling, a depth test without depth writes, and
        // fog off with its range 0 to 1 and its colour set.
        const gpu::GpuState& state = gpu->State();
        EXPECT_EQ(state.cull, gpu::CullMode::None);
        EXPECT_TRUE(state.depthTest);
        EXPECT_FALSE(state.depthWrite);
        EXPECT_FALSE(state.fog);
        EXPECT_EQ(state.fogStart, 0.0f);
        EXPECT_EQ(state.fogEnd, 1.0f);
        EXPECT_EQ(state.fogColor, 0xFF012F8Du);
        // Each fresh device is released so the next case creates anew, and createdCalls counts one
        // per case.
        fresh.Release();
    }
    EXPECT_EQ(createdCalls, 3);
}

// When the fixture refuses the device, the failure is reported with its error name and no device
// exists.
TEST_F(RenderDeviceTest, ADeviceThatCannotBeMadeIsReported) {
    refuseDevice = true;
    CapturedReports reports;
    device.CreateDevice(nullptr, true);
    EXPECT_TRUE(reports.Contains("Error: CreateDevice returned D3DERR_NOTAVAILABLE"));
    EXPECT_FALSE(device.IsDeviceCreated());
    EXPECT_FALSE(device.HasDevice());
    EXPECT_EQ(createdCalls, 0);
    // Nothing may break while there is no device.
    device.BeginScene();
    device.Begin2D();
    device.DrawRect(0, 0, 10, 10);
    device.End2D();
    device.EndScene();
    EXPECT_FALSE(device.IsDeviceLost());
}

// The result is pow2 when the device allows only power-of-two sides without the conditional
// exception, or when the store forces it. The forcing line is logged only when the store changes
// the answer, so the case where the device already requires pow2 logs none.
TEST_F(RenderDeviceTest, PowerOfTwoTexturesFollowTheDeviceAndTheStore) {
    struct Case {
        bool pow2Only, conditional, force, expected, forcingLogged;
    } cases[] = {
        {false, false, false, false, false},
        {true, false, false, true, false},
        {true, true, false, false, false},
        {false, false, true, true, true},
        {true, false, true, true, false},
    };
    for (const Case& c : cases) {
        RenderDevice fresh;
        caps.pow2Only = c.pow2Only;
        caps.conditionalNonPow2 = c.conditional;
        PermanentStorage::SetGlobalBool("force pow2", c.force);
        // The log is removed before each creation, so the search finds only this case's lines.
        std::remove((dir.Path() + "/log.htm").c_str());
        fresh.CreateDevice(nullptr, false);
        EXPECT_EQ(fresh.IsPow2(), c.expected);
        std::string log = LogText();
        EXPECT_NE(log.find(std::string("Textures pow2: ") + (c.pow2Only ? "true" : "false") +
                           ". Conditional non-pow2: " + (c.conditional ? "true" : "false")),
            std::string::npos)
            << log;
        EXPECT_EQ(log.find("Forcing pow2 by Storage") != std::string::npos, c.forcingLogged);
    }
}

// On a 1920 x 1080 full screen the 4:3 game area is 1080 x 4 / 3 = 1440 wide, centred at (1920 -
// 1440) / 2 = 240. Every narrower, windowed or zero-sized desktop keeps the plain 800 x 600 area
// at the origin.
TEST_F(RenderDeviceTest, WideScreensKeepTheGameAreaCentred) {
    struct Case {
        bool fullScreen;
        int width, height;
        bool wide;
        int x, areaWidth, areaHeight;
    } cases[] = {
        {false, 1920, 1080, false, 0, 800, 600},
        {true, 1920, 1080, true, 240, 1440, 1080},
        {true, 1280, 1024, false, 0, 800, 600},
        {true, 0, 0, false, 0, 800, 600},
    };
    for (const Case& c : cases) {
        RenderDevice fresh;
        desktopWidth = c.width;
        desktopHeight = c.height;
        fresh.CreateDevice(nullptr, c.fullScreen);
        EXPECT_EQ(fresh.IsWideScreen(), c.wide) << c.width;
        Rect r = fresh.GetScreenRect();
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.width, c.areaWidth);
        EXPECT_EQ(r.height, c.areaHeight);
    }
}

TEST_F(RenderDeviceTest, TwoDimensionalModeMapsTheLogicalScreen) {
    // Start has already entered 2-D mode, so this is the 2-D projection.
    Start();
    const Matrix4& p = gpu->GetTransform(TransformKind::Projection);
    // Logical x from 0 to 800 and y from 0 to 600 span the picture, shifted by half a pixel.
    float out[3];
    // The half-pixel shift moves x by +0.5 and y by -0.5; logical depth 0 maps to 0.5 and depth
    // 1000 to 1.
    p.TransformPoint(0.5f, -0.5f, 0, out);
    EXPECT_FLOAT_EQ(out[0], -1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    p.TransformPoint(800.5f, 599.5f, 1000, out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity());

    // A second Begin2D reports its guard. The first End2D in a window draws nothing, and a further
    // End2D, already out of 2-D mode, reports too.
    CapturedReports reports;
    device.Begin2D();
    EXPECT_TRUE(Reported(reports, "!_isIn2DMode"));
    device.End2D();
    EXPECT_TRUE(gpu->Draws().empty()) << "a window has no side bars";
    device.End2D();
    EXPECT_TRUE(Reported(reports, "_isIn2DMode"));
}

TEST_F(RenderDeviceTest, AWideFullScreenGetsBlackBarsBesideTheGameArea) {
    // The logical width is 600 x 1920 / 1080 = 1066.67 units, so the x scale is 2 over that width.
    Start(true);  // 1920 x 1080: 1066.67 logical units wide
    EXPECT_NEAR(gpu->GetTransform(TransformKind::Projection)._11, 2.0f / 1066.6666f, 1e-7f);
    OldTexture texture;
    texture._tex = 42;
    device.BindTexture(texture);
    // End2D fills the (1066.67 - 800) / 2 = 133.3 units on each side with a black untextured
    // rectangle, taken outward to -134 .. 0 and 800 .. 934. The bound texture and the white colour
    // are restored afterwards.
    device.End2D();
    ASSERT_EQ(gpu->Draws().size(), 2u);
    const auto& left = gpu->Draws()[0];
    const auto& right = gpu->Draws()[1];
    EXPECT_EQ(left.vertices[0].x, -134);
    EXPECT_EQ(left.vertices[1].x, 0);
    EXPECT_EQ(right.vertices[0].x, 800);
    EXPECT_EQ(right.vertices[1].x, 934);
    EXPECT_EQ(left.vertices[2].y, 600);
    EXPECT_EQ(left.vertices[0].color, 0xFF000000u);
    EXPECT_EQ(left.state.texture, 0u) << "the bars are untextured";
    EXPECT_EQ(gpu->State().texture, 42u) << "the bound texture comes back";
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
}

TEST_F(RenderDeviceTest, SwitchingModesRecomputesTheLogicalScreen) {
    // Each switch must leave the device usable and rebuild the 2-D projection: full screen gives
    // the wide 1066.67 logical units, and the window gives 800.
    Create();  // in a window on a 1920 x 1080 desktop
    struct Step {
        bool windowed;
        int width;
        float logicalWidth;
    } steps[] = {{false, 1920, 1066.6666f}, {true, 800, 800}, {false, 1920, 1066.6666f}};
    for (const Step& s : steps) {
        device.SetWindowed(s.windowed);
        EXPECT_FALSE(device.IsDeviceLost());
        EXPECT_EQ(gpu->Parameters().width, s.width);
        EXPECT_EQ(device.IsWideScreen(), !s.windowed);
        device.BeginScene();
        device.Begin2D();
        EXPECT_NEAR(gpu->GetTransform(TransformKind::Projection)._11, 2.0f / s.logicalWidth, 1e-7f) << s.windowed;
        device.End2D();
        device.EndScene();
    }
}

TEST_F(RenderDeviceTest, ResetReleasesScreenCopiesAndRestoresTheDevice) {
    CapturedReports reports;
    device.Reset();  // before creation: nothing
    EXPECT_EQ(reports.Count(), 0u);

    // A screen copy lands in the default pool and an upload does not; the world matrix is moved so
    // that its restoration can be seen.
    Create();
    OldTexture copy, managed;
    copy.image.width = managed.image.width = 4;
    copy.image.height = managed.image.height = 4;
    device.CopyScreenToTexture(&copy);
    device.UploadTexture(managed);
    ASSERT_NE(copy._tex, 0u);
    gpu->SetTransform(TransformKind::World, Matrix4::Translation(3, 0, 0));

    gpu->SetStatus(gpu::DeviceStatus::Lost);
    EXPECT_TRUE(device.IsDeviceLost());
    gpu->SetStatus(gpu::DeviceStatus::NeedsReset);
    EXPECT_FALSE(device.IsDeviceLost());  // reset on the way

    // The reset dropped the default-pool copy's handle but kept the copy in the set, while the
    // managed upload kept its device texture. The world transform and the fog colour are back at
    // their creation values.
    EXPECT_EQ(copy._tex, 0u);
    EXPECT_NE(managed._tex, 0u);
    EXPECT_NE(gpu->Texture(managed._tex), nullptr) << "managed textures survive";
    EXPECT_TRUE(device.IsDefaultPoolTexture(&copy)) << "the set keeps its members";
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity());
    EXPECT_EQ(gpu->State().fogColor, 0xFF012F8Du);

    // A 2560 x 1080 desktop is also wide, so the full screen takes its whole width.
    desktopWidth = 2560;
    desktopHeight = 1080;
    device.SetWindowed(false);
    EXPECT_EQ(gpu->Parameters().width, 2560);
    EXPECT_FALSE(gpu->Parameters().windowed);
    device.RemoveDefaultPoolTexture(&copy);
    device.RemoveDefaultPoolTexture(&copy);  // absent: nothing
    EXPECT_EQ(device.GetDefaultPoolTextureCount(), 0u);
}

// 512 x 1024 pixels at four bytes make 2 MiB, counted from creation; releasing the texture brings
// the count back to 0.
TEST_F(RenderDeviceTest, UsedVideoMemoryCountsWholeMebibytesSinceCreation) {
    Create();
    OldTexture texture;
    texture.image.width = 512;
    texture.image.height = 1024;  // 2 MiB
    device.UploadTexture(texture);
    EXPECT_EQ(device.GetUsedVideoMemory(), 2u);
    device.ReleaseTexture(texture);
    EXPECT_EQ(device.GetUsedVideoMemory(), 0u);
}

// ------------------------------------------------------------------ state

TEST_F(RenderDeviceTest, BlendModesSetTheirFactors) {
    // Each mode sets its matching source and destination factors in the device state; alpha
    // blending and fog are switches of their own.
    Start();
    struct Case {
        BlendMode mode;
        BlendFactor src, dest;
    } cases[] = {
        {BlendMode::Multiply, BlendFactor::DestColor, BlendFactor::Zero},
        {BlendMode::Add, BlendFactor::SrcAlpha, BlendFactor::One},
        {BlendMode::Alpha, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
    };
    for (const Case& c : cases) {
        device.SetBlendMode(c.mode);
        EXPECT_EQ(device.GetBlendMode(), c.mode);
        EXPECT_EQ(gpu->State().srcBlend, c.src) << int(c.mode);
        EXPECT_EQ(gpu->State().destBlend, c.dest) << int(c.mode);
    }
    device.SetAlphaBlend(true);
    EXPECT_TRUE(device.IsAlphaBlend());
    EXPECT_TRUE(gpu->State().alphaBlend);
    device.SetFogEnable(true);
    device.SetFogColor(Color(10, 20, 30));
    EXPECT_TRUE(gpu->State().fog);
    EXPECT_EQ(device.GetFogColor(), Color(10, 20, 30));
}

// The alpha stack multiplies each pushed factor into the current alpha and clamps the result to 0
// .. 1, so 1.7 gives 1 and -0.2 gives 0. The colour's alpha byte is int(255 x alpha), so 0.5 gives
// 127.
TEST_F(RenderDeviceTest, AlphaStackMultipliesAndClamps) {
    Start();
    struct Case {
        float factor;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {1.7f, 1.0f}, {-0.2f, 0.0f}};
    for (const Case& c : cases) {
        device.PushAlpha(c.factor);
        EXPECT_FLOAT_EQ(device.GetAlpha(), c.expected);
        EXPECT_EQ(device.GetColor() >> 24, uint32_t(int(255 * c.expected)));
        device.PopAlpha();
        EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
    }

    // Nested halves make 0.25, whose byte int(63.75) is 63; popping one of them returns the byte
    // to 127.
    device.PushAlpha(0.5f);
    device.PushAlpha(0.5f);
    EXPECT_FLOAT_EQ(device.GetAlpha(), 0.25f);
    EXPECT_EQ(device.GetColor() >> 24, 63u);
    device.PopAlpha();
    EXPECT_EQ(device.GetColor() >> 24, 127u);
    device.PopAlpha();

    CapturedReports reports;
    device.PopAlpha();  // only the base entry is left
    EXPECT_TRUE(Reported(reports, "!_alphaStack.empty()"));
    // Popping the base entry reports, and it leaves the stack depth and the white colour as they
    // were.
    EXPECT_EQ(device.GetStackDepths().alpha, 0u);
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
}

// An opaque colour replaces the current colour without touching the alpha stack, so popping it
// leaves the alpha depth at 0.
TEST_F(RenderDeviceTest, NestedColoursReplaceTheColourAndMultiplyTheAlpha) {
    Start();
    device.PushColor(Color(255, 0, 0));  // opaque: no alpha pushed
    EXPECT_EQ(device.GetStackDepths().alpha, 0u);
    EXPECT_EQ(device.GetColor(), 0xFFFF0000u);
    device.PopColor();
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(device.GetStackDepths().alpha, 0u);

    // A translucent colour pushes its own alpha, 128 / 255 here, times the current 0.5. Popping it
    // returns the colour to white at the outer alpha byte 127, which is 0x7F.
    device.PushAlpha(0.5f);
    device.PushColor(Color(0, 0, 255, 128));
    const float expected = 0.5f * (128 * 0.003921569f);
    EXPECT_FLOAT_EQ(device.GetAlpha(), expected);
    EXPECT_EQ(device.GetColor(), (uint32_t(int(255 * expected)) << 24) | 0x0000FFu);
    device.PopColor();
    EXPECT_EQ(device.GetColor(), 0x7FFFFFFFu);
    device.PopAlpha();
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);

    // Setting a colour while an alpha is pushed is reported, and so is a colour pop with nothing
    // pushed.
    CapturedReports reports;
    device.PushAlpha(0.5f);
    device.SetColor(Color(1, 2, 3));
    EXPECT_TRUE(Reported(reports, "_alphaStack.size() == 1"));
    device.PopAlpha();
    device.PopColor();
    EXPECT_TRUE(Reported(reports, "!_colorStack.empty()"));
}

// The stacks keep their first entries in the device and the rest apart: nesting past that point
// and back must give every colour and alpha back in order.
TEST_F(RenderDeviceTest, DeeplyNestedColoursComeBackInOrder) {
    Start();
    constexpr int kDepth = 80;
    std::vector<uint32_t> seen;
    // Every third colour is opaque and the rest have alpha 254, so the alpha stack grows alongside
    // the colour stack.
    for (int i = 0; i < kDepth; ++i) {
        device.PushColor(Color(uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), i % 3 == 0 ? 255 : 254));
        seen.push_back(device.GetColor());
    }
    EXPECT_EQ(device.GetStackDepths().color, size_t(kDepth));
    for (int i = kDepth - 1; i >= 0; --i) {
        EXPECT_EQ(device.GetColor(), seen[size_t(i)]) << i;
        device.PopColor();
    }
    // After all 80 pops the colour is white and no alpha entry is left over.
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(device.GetStackDepths().alpha, 0u);
}

// The frame ends with a colour, a world matrix, a texture matrix and a clip still pushed. This
// gives one report per stack, six in all, counting the alpha and _alphaUseStack entries the
// translucent colour added.
TEST_F(RenderDeviceTest, AFrameWithUnbalancedPushesIsReportedOnceAndPutBack) {
    Create();
    const ClipEdges all{true, true, true, true};
    CapturedReports reports;
    device.BeginScene();
    device.Begin2D();
    device.PushColor(Color(1, 2, 3, 4));
    device.PushMatrix();
    device.Translate(7, 0, 0);
    device.SetMatrixMode(1);
    device.PushMatrix();
    device.ScaleUniform(2);
    device.SetMatrixMode(0);
    device.BeginClipping(Rect(0, 0, 10, 10), all);
    device.End2D();
    device.EndScene();
    const char* stacks[] = {"_alphaStack.size() == 1", "_colorStack.size() == 0", "_alphaUseStack.size() == 0",
        "_worldMatrixStack.size() == 0", "_textureMatrixStack.size() == 0", "_clipPlanesStack.size() == 0"};
    for (const char* stack : stacks) EXPECT_TRUE(Reported(reports, stack)) << stack;
    EXPECT_EQ(reports.Count(), 6u) << "one report per stack";
    // A frame opens with a clear to opaque black at depth 1 and closes with a present.
    const auto& events = gpu->Events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0].kind, RecordingGpuDevice::EventKind::Clear);
    EXPECT_EQ(events[0].argb, 0xFF000000u);
    EXPECT_EQ(events[0].depth, 1.0f);
    EXPECT_EQ(events.back().kind, RecordingGpuDevice::EventKind::Present);

    // Put back as they were before the first push: the next frame starts balanced and quiet.
    const RenderDevice::StackDepths depths = device.GetStackDepths();
    EXPECT_EQ(depths.color + depths.alpha + depths.worldMatrix + depths.textureMatrix + depths.clip, 0u);
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(device.GetClipPlaneCount(), 0);
    reports.Clear();
    gpu->ClearRecord();
    // The next frame draws with identity world and texture matrices, no clip planes and exactly
    // the colour set, and it raises no report.
    device.BeginScene();
    device.Begin2D();
    device.SetColor(Color(9, 9, 9));
    device.DrawRect(0, 0, 10, 10);
    device.End2D();
    device.EndScene();
    EXPECT_EQ(reports.Count(), 0u);
    ASSERT_EQ(gpu->Draws().size(), 1u);
    const gpu::GpuState& drawn = gpu->Draws()[0].state;
    EXPECT_EQ(gpu->Draws()[0].vertices[0].color, 0xFF090909u);
    EXPECT_EQ(drawn.Transform(TransformKind::World), Matrix4::Identity());
    EXPECT_EQ(drawn.Transform(TransformKind::Texture), Matrix4::Identity());
    EXPECT_EQ(drawn.clipPlaneMask, 0u);

    // A push between frames is reported by the next frame's start, once, and not again at its end.
    device.PushAlpha(0.5f);
    device.BeginScene();
    EXPECT_TRUE(Reported(reports, "_alphaStack.size() == 1"));
    EXPECT_EQ(reports.Count(), 1u);
    device.EndScene();
    EXPECT_EQ(reports.Count(), 1u);

    // A colour set with an alpha of its own is no imbalance: frames keep it.
    device.SetColor(Color(9, 9, 9, 128));
    device.BeginScene();
    device.EndScene();
    // The alpha-128 colour survives both frame calls and raises nothing new.
    EXPECT_EQ(device.GetColor(), 0x80090909u);
    EXPECT_EQ(reports.Count(), 1u);
    device.SetColor(Color(9, 9, 9));

    // Inside a catch scope the first report throws, with the stacks already back in place.
    bool caught = false;
    try {
        AssertionCatchScope scope;
        device.BeginScene();
        device.PushColor(Color(1, 2, 3, 4));
        device.EndScene();
    } catch (const AssertionFailedException&) {
        caught = true;
    }
    // The throw came from the frame's check after the stacks had already returned to their base,
    // so the colour set before the push is back in place.
    EXPECT_TRUE(caught);
    EXPECT_EQ(device.GetStackDepths().alpha + device.GetStackDepths().color, 0u);
    EXPECT_EQ(device.GetColor(), 0xFF090909u) << "the colour set before the push";
}

// ------------------------------------------------------------------ drawing

TEST_F(RenderDeviceTest, RectanglesAreStripsInTheCurrentColour) {
    // Each rectangle is a four-corner strip at (x, y), (x + w, y), (x, y + h), (x + w, y + h),
    // each corner in the current colour. For example, 10, 20, 30, 40 gives x 10 and 40 with y 20
    // and 60.
    Start();
    device.SetColor(Color(1, 2, 3, 255));
    device.DrawRect(10, 20, 30, 40);
    device.DrawTexturedRect(Rect(0, 0, 8, 8), 0.1f, 0.9f, 0.2f, 0.8f);
    device.DrawTexturedRect(0, 0, 300, 5, 0.5859375f, 0.625f);
    device.DrawTexturedTriangle(0, 0, 10, 0, 0, 10, 0, 0, 1, 0, 0, 1);
    ASSERT_EQ(gpu->Draws().size(), 4u);

    const auto& rect = gpu->Draws()[0].vertices;
    ASSERT_EQ(rect.size(), 4u);
    const float corners[4][4] = {{10, 20, 0, 0}, {40, 20, 1, 0}, {10, 60, 0, 1}, {40, 60, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rect[i].x, corners[i][0]);
        EXPECT_EQ(rect[i].y, corners[i][1]);
        EXPECT_EQ(rect[i].z, 0);
        EXPECT_EQ(rect[i].u, corners[i][2]);
        EXPECT_EQ(rect[i].v, corners[i][3]);
        EXPECT_EQ(rect[i].color, 0xFF010203u);
    }
    // With a Rect and four texture values, corner 1 takes the second u and the first v, and corner
    // 2 takes the first u and the second v. The six-argument form puts its two values at corner 3,
    // and the triangle is a three-vertex strip.
    const auto& textured = gpu->Draws()[1].vertices;
    EXPECT_FLOAT_EQ(textured[1].u, 0.9f);
    EXPECT_FLOAT_EQ(textured[1].v, 0.2f);
    EXPECT_FLOAT_EQ(textured[2].u, 0.1f);
    EXPECT_FLOAT_EQ(textured[2].v, 0.8f);
    EXPECT_FLOAT_EQ(gpu->Draws()[2].vertices[3].u, 0.5859375f);
    EXPECT_FLOAT_EQ(gpu->Draws()[2].vertices[3].v, 0.625f);
    EXPECT_EQ(gpu->Draws()[3].vertices.size(), 3u);
    EXPECT_EQ(gpu->Draws()[3].type, gpu::PrimitiveType::TriangleStrip);
}

// Each corner keeps its own colour, and its alpha byte is the corner alpha times the current alpha
// byte over 256: 255 x 255 / 256 = 254, 128 x 255 / 256 = 127, and 0 stays 0.
TEST_F(RenderDeviceTest, QuadCornersCarryTheirColourTimesTheCurrentAlpha) {
    Start();
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0), p3(1, 1, 5);
    device.DrawQuad(p0, p1, p2, p3, Color(255, 0, 0, 255), Color(0, 255, 0, 128), Color(0, 0, 255, 0),
        Color(9, 9, 9, 255), 0, 1, 0, 1);
    device.PushAlpha(0.5f);
    device.DrawQuad(p0, p1, p2, p3, Color(255, 0, 0, 255), Color(0, 255, 0, 128), Color(0, 0, 255, 0),
        Color(9, 9, 9, 255), 0, 1, 0, 1);
    device.DrawTexturedQuad(p0, p1, p2, p3, 0, 1, 0, 1);
    device.PopAlpha();
    ASSERT_EQ(gpu->Draws().size(), 3u);
    const auto& opaque = gpu->Draws()[0].vertices;
    EXPECT_EQ(opaque[0].color, 0xFEFF0000u) << "255 x 255 / 256 is 254";
    EXPECT_EQ(opaque[1].color, 0x7F00FF00u);
    EXPECT_EQ(opaque[2].color, 0x000000FFu);
    EXPECT_EQ(opaque[3].z, 5);
    const auto& half = gpu->Draws()[1].vertices;
    // Under a pushed half the current byte is 127, so an opaque corner becomes 255 x 127 / 256 =
    // 126, and the textured quad takes the current white at 0x7F.
    EXPECT_EQ(half[0].color >> 24, 255u * 127u / 256u);
    EXPECT_EQ(gpu->Draws()[2].vertices[0].color, 0x7FFFFFFFu);
}

// ------------------------------------------------------------------ matrices

TEST_F(RenderDeviceTest, WorldMatricesApplyTheLastOperationFirst) {
    // The three calls build one world matrix in which the last call acts on a point first.
    Start();
    device.PushMatrix();
    device.Translate(100, 0, 0);
    device.ScaleUniform(2);
    device.Rotate(Vector3(0, 0, 1), 90);
    float out[3];
    gpu->GetTransform(TransformKind::World).TransformPoint(1, 0, 0, out);
    // Rotated to (0, 1), doubled to (0, 2), moved to (100, 2).
    EXPECT_NEAR(out[0], 100, 1e-4);
    EXPECT_NEAR(out[1], 2, 1e-4);
    // The scale made after the check is also undone by the pop, which returns the identity.
    device.Scale(1, 3, 1);
    device.PopMatrix();
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity());

    CapturedReports reports;
    // A pop with nothing pushed reports, and LoadIdentity still resets the world matrix.
    device.PopMatrix();
    EXPECT_TRUE(Reported(reports, "!_currentMatrixStack->empty()"));
    device.LoadIdentity();
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity());
}

TEST_F(RenderDeviceTest, TextureMatricesMoveAndScaleTextureCoordinates) {
    Start();
    device.SetMatrixMode(1);
    device.ScaleUniform(3);
    device.Translate(0.25f, 0.5f, 0);  // replaces the scale
    Matrix4 m = gpu->GetTransform(TransformKind::Texture);
    EXPECT_EQ(m._11, 1);
    EXPECT_EQ(m._31, 0.25f);
    EXPECT_EQ(m._32, 0.5f);
    device.ScaleUniform(2);  // keeps the move
    m = gpu->GetTransform(TransformKind::Texture);
    // The uniform scale sets _11, _22 and _44 to 2 while the offsets in _31 and _32 stay.
    EXPECT_EQ(m._11, 2);
    EXPECT_EQ(m._22, 2);
    EXPECT_EQ(m._44, 2);
    EXPECT_EQ(m._31, 0.25f);
    EXPECT_EQ(m._32, 0.5f);
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity()) << "the world is untouched";
    // Push, LoadIdentity and pop on the texture stack give the scaled matrix back.
    device.PushMatrix();
    device.LoadIdentity();
    device.PopMatrix();
    EXPECT_EQ(gpu->GetTransform(TransformKind::Texture)._11, 2);
    device.SetMatrixMode(0);

    CapturedReports reports;
    // Mode 2 is reported. Translate in that mode is reported too and does not move the world.
    device.SetMatrixMode(2);
    EXPECT_TRUE(Reported(reports, "false"));
    reports.Clear();
    device.Translate(5, 5, 5);
    EXPECT_TRUE(Reported(reports, "false"));
    EXPECT_EQ(gpu->GetTransform(TransformKind::World), Matrix4::Identity());
    device.PushMatrix();  // on no stack
    EXPECT_EQ(device.GetStackDepths().worldMatrix + device.GetStackDepths().textureMatrix, 0u);
    device.SetMatrixMode(0);
}

// ------------------------------------------------------------------ clipping

// Whether (x, y) lies on the kept side of every enabled plane.
bool Inside(const gpu::GpuState& state, float x, float y) {
    // Each set bit of the mask selects a plane a, b, c, d. A point at z 0 is kept when a x + b y +
    // d is at least 0, so one negative plane rejects it.
    for (int i = 0; i < gpu::kMaxClipPlanes; ++i) {
        if (!((state.clipPlaneMask >> i) & 1)) continue;
        const float* p = state.clipPlanes[i];
        if (p[0] * x + p[1] * y + p[3] < 0) return false;
    }
    return true;
}

// The planes follow the world matrix in force when clipping begins. Moved by 50, the rectangle
// spans x 150 .. 250, so 199 is in and 149 out; mirrored, it spans -200 .. -100, so -150 is in and
// 150 out. Each case sets four planes, mask 0xF, and ends with none.
TEST_F(RenderDeviceTest, ClippingKeepsTheRectangleAsDrawn) {
    Start();
    const ClipEdges all{true, true, true, true};
    struct Case {
        const char* what;
        Matrix4 world;
        float insideX, insideY, outsideX, outsideY;
    } cases[] = {
        {"plain", Matrix4::Identity(), 150, 120, 99, 120},
        {"moved", Matrix4::Translation(50, 0, 0), 199, 120, 149, 120},
        {"mirrored", Matrix4::Scaling(-1, 1, 1), -150, 120, 150, 120},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        gpu->SetTransform(TransformKind::World, c.world);
        device.BeginClipping(Rect(100, 100, 100, 50), all);
        EXPECT_EQ(device.GetClipPlaneCount(), 4) << c.what;
        EXPECT_EQ(gpu->State().clipPlaneMask, 0xFu) << c.what;
        EXPECT_TRUE(Inside(gpu->State(), c.insideX, c.insideY)) << c.what;
        EXPECT_FALSE(Inside(gpu->State(), c.outsideX, c.outsideY)) << c.what;
        device.EndClipping();
        EXPECT_EQ(gpu->State().clipPlaneMask, 0u);
        EXPECT_EQ(reports.Count(), 0u) << c.what;
    }
}

TEST_F(RenderDeviceTest, ClippingsNestAndReportWhatTheyCannotDo) {
    Start();
    const ClipEdges all{true, true, true, true}, leftRight{true, false, true, false}, none{false, false, false, false};
    // The outer rectangle takes planes 0 to 3 and the inner left and right pair takes 4 and 5,
    // mask 0x3F. So x 160 lies past the inner right edge at 150, and y 310 lies past the outer top
    // at 300.
    device.BeginClipping(Rect(0, 0, 400, 300), all);
    device.BeginClipping(Rect(100, 0, 50, 300), leftRight);
    EXPECT_EQ(gpu->State().clipPlaneMask, 0x3Fu);
    EXPECT_FALSE(Inside(gpu->State(), 160, 10)) << "the inner pair cuts";
    EXPECT_FALSE(Inside(gpu->State(), 120, 310)) << "the outer top still cuts";
    EXPECT_TRUE(Inside(gpu->State(), 120, 10));
    device.EndClipping();
    EXPECT_EQ(device.GetClipPlaneCount(), 4);
    EXPECT_EQ(gpu->State().clipPlaneMask, 0xFu);

    CapturedReports reports;
    device.BeginClipping(Rect(0, 0, 10, 10), all);  // planes 7 and 8 do not exist
    EXPECT_TRUE(Reported(reports, "_nClipPlanes < MAX_CLIP_PLANES"));
    // The planes that fit are kept, so the count stops at 6, and two EndClipping calls take it
    // back to 0.
    EXPECT_EQ(device.GetClipPlaneCount(), 6);
    device.EndClipping();
    device.EndClipping();
    EXPECT_EQ(device.GetClipPlaneCount(), 0);

    reports.Clear();
    // A clip with no edges adds no plane and fails the stack's bounds check; the second
    // EndClipping finds the stack empty and reports.
    device.BeginClipping(Rect(0, 0, 10, 10), none);
    EXPECT_TRUE(
        Reported(reports, "_clipPlanesStack.top() < _nClipPlanes && _nClipPlanes <= _clipPlanesStack.top() + 4"));
    device.EndClipping();
    device.EndClipping();
    EXPECT_TRUE(Reported(reports, "_clipPlanesStack.size() > 0"));

    reports.Clear();
    // A world that scales x and y to 0 collapses the rectangle, and each of its four planes fails
    // its side check, one report per plane.
    gpu->SetTransform(TransformKind::World, Matrix4::Scaling(0, 0, 1));
    device.BeginClipping(Rect(0, 0, 10, 10), all);
    EXPECT_EQ(reports.Count(), 4u) << "each plane of a collapsed rectangle";
    EXPECT_TRUE(Reported(reports, "plane[0] * x + plane[1] * y + plane[2] * z + plane[3] > 0"));
    device.EndClipping();

    reports.Clear();
    // A translated view is reported once for the whole clip.
    gpu->SetTransform(TransformKind::View, Matrix4::Translation(1, 0, 0));
    gpu->SetTransform(TransformKind::World, Matrix4::Identity());
    device.BeginClipping(Rect(0, 0, 10, 10), all);
    EXPECT_TRUE(Reported(reports, "view._41 == 0"));
    EXPECT_EQ(reports.Count(), 1u);
    device.EndClipping();

    reports.Clear();
    // A rectangle of width 0 is reported.
    device.BeginClipping(Rect(0, 0, 0, 10), all);
    EXPECT_TRUE(Reported(reports, "window.width > 0"));
    device.EndClipping();
}

// ------------------------------------------------------------------ textures

TEST_F(RenderDeviceTest, UploadCopiesTheSharedImageBuffer) {
    // UploadTexture reads its pixels from the shared image buffer. 4 x 2 pixels of 4 components
    // are 32 bytes, stored as Argb8 because the image has alpha.
    Create();
    uint8_t* buffer = SharedImageBuffer();
    for (int i = 0; i < 4 * 2 * 4; ++i) buffer[i] = uint8_t(i);
    OldTexture texture;
    texture.image.width = 4;
    texture.image.height = 2;
    texture.image.components = 4;
    texture.image.alphaChannel = true;
    device.UploadTexture(texture);
    const auto* record = gpu->Texture(texture._tex);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->format, gpu::TextureFormat::Argb8);
    EXPECT_FALSE(record->dynamic);
    ASSERT_EQ(record->pixels.size(), 32u);
    EXPECT_EQ(0, std::memcmp(record->pixels.data(), buffer, 32));

    // UpdateDynamicTexture copies the buffer again, so the changed first byte reaches the device.
    buffer[0] = 200;
    device.UpdateDynamicTexture(texture);
    EXPECT_EQ(gpu->Texture(texture._tex)->pixels[0], 200);

    // Without an alpha channel the format is Xrgb8.
    OldTexture opaque;
    opaque.image.width = opaque.image.height = 2;
    device.UploadTexture(opaque);
    EXPECT_EQ(gpu->Texture(opaque._tex)->format, gpu::TextureFormat::Xrgb8);

    // Release frees the handle held before and sets the texture's own handle to 0.
    const gpu::TextureHandle handle = texture._tex;
    device.ReleaseTexture(texture);
    EXPECT_EQ(texture._tex, 0u);
    EXPECT_EQ(gpu->Texture(handle), nullptr);
}

// Refilling a texture by upload, screen copy or texture copy frees its previous device texture
// first: the handle changes, the old one is gone and the live count does not grow.
TEST_F(RenderDeviceTest, ASecondUploadOrCopyFreesTheFirstDeviceTexture) {
    Start();
    OldTexture source;
    source.image.width = source.image.height = 8;
    device.UploadTexture(source);
    struct Case {
        const char* what;
        std::function<void(OldTexture&)> fill;
    } cases[] = {
        {"upload", [this](OldTexture& t) { device.UploadTexture(t); }},
        {"screen copy", [this](OldTexture& t) { device.CopyScreenToTexture(&t); }},
        {"texture copy", [this, &source](OldTexture& t) { device.CopyScreenToTexture(&t, &source); }},
    };
    for (const Case& c : cases) {
        OldTexture texture;
        texture.image.width = texture.image.height = 4;
        c.fill(texture);
        const gpu::TextureHandle first = texture._tex;
        ASSERT_NE(first, 0u) << c.what;
        const size_t live = gpu->LiveTextureCount();
        c.fill(texture);
        EXPECT_NE(texture._tex, 0u) << c.what;
        EXPECT_NE(texture._tex, first) << c.what;
        EXPECT_EQ(gpu->Texture(first), nullptr) << c.what << ": the first handle is freed";
        EXPECT_EQ(gpu->LiveTextureCount(), live) << c.what;
        device.ReleaseTexture(texture);
        // Removal also takes copies out of the default pool; for the upload case it finds nothing
        // and does nothing.
        device.RemoveDefaultPoolTexture(&texture);
    }
}

TEST_F(RenderDeviceTest, APictureLargerThanTheSharedBufferIsNotUploaded) {
    Create();
    // The device limits are raised, so the size check against the shared buffer is what refuses
    // the picture.
    caps.maxTextureWidth = caps.maxTextureHeight = 8192;
    gpu->MutableCaps() = caps;
    OldTexture huge;
    huge.image.width = 4096;
    huge.image.height = 1024;  // twice what the shared buffer holds
    CapturedReports reports;
    device.UploadTexture(huge);
    EXPECT_TRUE(reports.Contains("cannot be uploaded"));
    EXPECT_EQ(huge._tex, 0u);
    // A handle is forced in so that the update path meets the oversize picture too.
    huge._tex = 1;
    device.UpdateDynamicTexture(huge);  // nothing is read past the buffer either
}

TEST_F(RenderDeviceTest, DynamicTexturesNeedTheDevicesSupport) {
    // A dynamic texture is made dynamic only when the caps allow it; otherwise a plain texture is
    // made and the texture's flag is cleared.
    for (bool supported : {true, false}) {
        RenderDevice fresh;
        caps.dynamicTextures = supported;
        fresh.CreateDevice(nullptr, false);
        OldTexture video;
        video._dynamicTexture = true;
        video.image.width = 64;
        video.image.height = 32;
        fresh.UploadTexture(video);
        ASSERT_NE(gpu->Texture(video._tex), nullptr);
        EXPECT_EQ(gpu->Texture(video._tex)->dynamic, supported);
        EXPECT_EQ(video._dynamicTexture, supported);
    }
}

TEST_F(RenderDeviceTest, BindingSetsTheStageFromTheTextureFlags) {
    Start();
    // Flags map by value: linear 1 gives linear filtering and 0 gives point; clamp 1 clamps while
    // 0 and 2 wrap; modulate 1 multiplies and 0 adds. The alpha is always modulated, and the
    // colour comes from the texture.
    struct Case {
        int linear, clamp, modulate;
        gpu::TextureFilter filter;
        gpu::TextureAddress address;
        gpu::TextureOp colorOp;
    } cases[] = {
        {1, 1, 1, gpu::TextureFilter::Linear, gpu::TextureAddress::Clamp, gpu::TextureOp::Modulate},
        {0, 0, 0, gpu::TextureFilter::Point, gpu::TextureAddress::Wrap, gpu::TextureOp::Add},
        {1, 2, 1, gpu::TextureFilter::Linear, gpu::TextureAddress::Wrap, gpu::TextureOp::Modulate},
    };
    OldTexture texture;
    texture._tex = 9;
    for (const Case& c : cases) {
        texture._linearFilter = c.linear;
        texture._clamp = c.clamp;
        texture._modulate = c.modulate;
        device.BindTexture(texture);
        const gpu::GpuState& s = gpu->State();
        EXPECT_EQ(s.texture, 9u);
        EXPECT_EQ(s.filter, c.filter);
        EXPECT_EQ(s.address, c.address);
        EXPECT_EQ(s.colorOp, c.colorOp);
        EXPECT_EQ(s.colorArg1, gpu::TextureArg::Texture);
        EXPECT_EQ(s.alphaOp, gpu::TextureOp::Modulate);
    }

    // The silhouette keeps the address and the operation and takes the colour from the vertices.
    OldTexture other;
    other._tex = 10;
    other._clamp = 1;
    // Although other asks to clamp, the silhouette keeps the wrap address set by the last case.
    device.BindTextureSilhouette(other);
    EXPECT_EQ(gpu->State().texture, 10u);
    EXPECT_EQ(gpu->State().colorArg1, gpu::TextureArg::Diffuse);
    EXPECT_EQ(gpu->State().address, gpu::TextureAddress::Wrap);

    // Disabling unbinds the texture, and enabling binds the last one again.
    device.EnableTexture(false);
    EXPECT_EQ(gpu->State().texture, 0u);
    device.EnableTexture(true);
    EXPECT_EQ(gpu->State().texture, 10u);
}

TEST_F(RenderDeviceTest, ScreenCopiesGoIntoTheDefaultPool) {
    Start();
    OldTexture copy;
    // A plain screen copy is 800 wide and opaque Xrgb8, and it joins the default pool by itself;
    // adding it again keeps one entry.
    device.CopyScreenToTexture(&copy);
    ASSERT_NE(copy._tex, 0u);
    EXPECT_EQ(gpu->Texture(copy._tex)->width, 800);
    EXPECT_EQ(gpu->Texture(copy._tex)->format, gpu::TextureFormat::Xrgb8);
    EXPECT_EQ(gpu->Events().back().kind, RecordingGpuDevice::EventKind::CopyBackBuffer);
    EXPECT_TRUE(device.IsDefaultPoolTexture(&copy));
    device.AddDefaultPoolTexture(&copy);
    EXPECT_EQ(device.GetDefaultPoolTextureCount(), 1u);

    // From another texture: its size, and the format follows the destination's alpha.
    OldTexture source, second;
    source.image.width = 16;
    source.image.height = 8;
    device.UploadTexture(source);
    second.image.alphaChannel = true;
    // Copying from a texture takes the source's size, 16 wide, and gives Argb8 because the
    // destination has alpha.
    device.CopyScreenToTexture(&second, &source);
    EXPECT_EQ(gpu->Texture(second._tex)->width, 16);
    EXPECT_EQ(gpu->Texture(second._tex)->format, gpu::TextureFormat::Argb8);
    EXPECT_EQ(gpu->Events().back().kind, RecordingGpuDevice::EventKind::CopyTexture);

    CapturedReports reports;
    OldTexture dynamic;
    dynamic._dynamicTexture = true;
    // A dynamic destination is reported.
    device.CopyScreenToTexture(&dynamic);
    EXPECT_TRUE(Reported(reports, "!tex->_dynamicTexture"));

    // A source without a device texture is reported instead of being read.
    reports.Clear();
    OldTexture empty, third;
    empty.image.width = empty.image.height = 4;
    device.CopyScreenToTexture(&third, &empty);
    EXPECT_TRUE(Reported(reports, "tex2->_tex->GetSurfaceLevel(0, &lpSrcSurface) == D3D_OK"));
}

TEST_F(RenderDeviceTest, VertexBuffersDrawWholeTrianglesOfWhatTheyHold) {
    // The buffers work through the program's one render device.
    Render::device.CreateDevice(nullptr, false);
    ASSERT_NE(gpu, nullptr);
    VertexBuffer particles;
    particles.Create(12);
    ASSERT_NE(particles._deviceBuffer, 0u);
    EXPECT_EQ(particles._vertexData.size(), 12u);
    for (int i = 0; i < 12; ++i) particles._vertexData[i].x = float(i);

    particles._vertexCount = 7;  // two whole triangles and a spare vertex
    particles.Upload();
    particles.Draw();
    ASSERT_EQ(gpu->Draws().size(), 1u);
    EXPECT_EQ(gpu->Draws()[0].type, gpu::PrimitiveType::TriangleList);
    EXPECT_EQ(gpu->Draws()[0].vertices.size(), 6u);
    EXPECT_EQ(gpu->Draws()[0].vertices[5].x, 5);

    // A count beyond the buffer is cut to it instead of reading past the memory copy.
    particles._vertexCount = 30;
    particles.Upload();
    particles.Draw();
    ASSERT_EQ(gpu->Draws().size(), 2u);
    // 12 is already a multiple of three, so all twelve are drawn and the device buffer holds them.
    EXPECT_EQ(gpu->Draws()[1].vertices.size(), 12u);
    EXPECT_EQ(gpu->Buffer(particles._deviceBuffer)->at(11).x, 11);
    Render::device.Release();

    VertexBuffer orphan;  // no device: nothing is made or drawn
    orphan.Create(6);
    orphan.Upload();
    orphan.Draw();
    EXPECT_EQ(orphan._deviceBuffer, 0u);
}

// Each side is checked for a power of two by n & (n - 1) == 0, so 100 fails and is reported while
// 64 passes.
TEST_F(RenderDeviceTest, OldTexturesUploadOnlyPowerOfTwoSides) {
    CapturedReports reports;
    OldTexture texture;
    texture.image.width = 100;
    texture.image.height = 64;
    texture.Upload();
    EXPECT_TRUE(Reported(reports, "image.width > 0 && (image.width & (image.width - 1)) == 0"));
    EXPECT_FALSE(Reported(reports, "image.height > 0 && (image.height & (image.height - 1)) == 0"));
}

}  // namespace

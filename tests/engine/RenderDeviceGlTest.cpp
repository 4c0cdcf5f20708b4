#include "engine/RenderDevice.h"

#include "engine/OldTexture.h"
#include "engine/SaveFolder.h"
#include "platform/gpu/gl33/HiddenGlWindow.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// The render device on the OpenGL device of a hidden window: what the game's drawing model
// puts on the screen, pixel by pixel.
class RenderDeviceGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        RenderDeviceHooks hooks;
        hooks.createDevice = [this](void*, const gpu::PresentParameters& parameters, std::string*) {
            gl = window.Device();
            gl->Reset(parameters);
            return std::unique_ptr<gpu::GpuDevice>(window.TakeDevice());
        };
        hooks.desktopSize = [this](int* w, int* h) {
            *w = desktopWidth;
            *h = desktopHeight;
            return true;
        };
        RenderDevice::SetHooks(hooks);
    }

    void TearDown() override {
        device.Release();   // the context goes before its window
        RenderDevice::SetHooks(RenderDeviceHooks());
        saveFolder = _previousFolder;
    }

    void Start(bool fullScreen = false) {
        device.CreateDevice(nullptr, fullScreen);
        ASSERT_NE(gl, nullptr);
        device.BeginScene();
        device.Begin2D();
    }

    // The pixel whose bottom-left corner is the logical point (x, y) on an 800 x 600 picture.
    uint32_t At(int x, int y) { return gl->ReadPixel(x, 599 - y); }

    TempDir dir;
    HiddenGlWindow window;
    RenderDevice device;
    gpu::GlGpuDevice* gl = nullptr;
    int desktopWidth = 1920, desktopHeight = 1080;

private:
    std::string _previousFolder;
};

TEST_F(RenderDeviceGlTest, RectanglesCoverExactlyTheirPixels) {
    Start();
    device.SetColor(Color(255, 0, 0));
    device.DrawRect(0, 0, 800, 600);
    for (uint32_t pixel : gl->ReadPixels(0, 0, 800, 600)) ASSERT_EQ(pixel, 0xFFFF0000u);

    device.SetColor(Color(255, 255, 255));
    device.PushColor(Color(0, 0, 0));
    device.DrawRect(0, 0, 800, 600);
    device.PopColor();
    device.DrawRect(10, 20, 1, 1);
    EXPECT_EQ(At(10, 20), kWhite);
    for (auto [x, y] : {std::pair{9, 20}, {11, 20}, {10, 19}, {10, 21}}) EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
    device.End2D();
    device.EndScene();
}

TEST_F(RenderDeviceGlTest, ClippingCutsAtTheRectangleEdges) {
    Start();
    device.PushMatrix();
    device.Translate(50, 0, 0);
    device.BeginClipping(Rect(50, 100, 50, 40), ClipEdges{true, true, true, true});   // x 100..150 on screen
    device.Translate(-50, 0, 0);   // the planes stay where they were set
    device.DrawRect(0, 0, 800, 600);
    device.EndClipping();
    device.PopMatrix();
    EXPECT_EQ(At(100, 100), kWhite);
    EXPECT_EQ(At(149, 139), kWhite);
    for (auto [x, y] : {std::pair{99, 120}, {150, 120}, {120, 99}, {120, 140}}) EXPECT_EQ(At(x, y), kBlack) << x << "," << y;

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
    Start(true);   // 1920 x 1080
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

}  // namespace

// The OpenGL device on a window of a real X server: what reaches the screen, read back from the
// server, when frames that change little are shown by sending only their damage.
#include "ScreenQuads.h"
#include "platform/gpu/gl33/GlGpuDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Last: Xlib's macros (None, Status, Bool) would change the names of the headers above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#undef None  // CullMode::None

namespace {

using namespace gpu;

constexpr int kWidth = 800, kHeight = 600;

class GlGpuDeviceX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (the test runs under with-xvfb.sh)";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("device", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
        display = info.info.x11.display;
        xWindow = info.info.x11.window;
        PresentParameters parameters;
        parameters.width = kWidth;
        parameters.height = kHeight;
        std::string error;
        device = GlGpuDevice::Create(window, parameters, &error);
        ASSERT_NE(device, nullptr) << error;
        device->SetTransform(TransformKind::Projection, ScreenProjection());
        device->SetCullMode(CullMode::None);
        device->SetDepthWrite(false);
        // The server's picture can be read once it shows the window; the deadline only keeps a
        // broken run from hanging.
        const Uint32 deadline = SDL_GetTicks() + 30000;
        XWindowAttributes attributes{};
        while (XGetWindowAttributes(display, xWindow, &attributes) && attributes.map_state != IsViewable &&
               SDL_GetTicks() < deadline) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            SDL_Delay(5);
        }
        ASSERT_EQ(attributes.map_state, IsViewable) << "the window was never shown";
    }

    void TearDown() override {
        device.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // What the server shows in the window, as ARGB words with opaque alpha, rows from the top.
    std::vector<uint32_t> Screen() {
        XSync(display, False);
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        XImage* image = XGetImage(display, xWindow, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (image == nullptr) return {};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + size_t(x)] = 0xFF000000u | uint32_t(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    void Rect(
        float x, float y, float w, float h, uint32_t color, float u1 = 0, float u2 = 1, float v1 = 0, float v2 = 1) {
        DrawQuad(*device, x, y, w, h, color, u1, u2, v1, v2);
    }

    SDL_Window* window = nullptr;
    Display* display = nullptr;
    ::Window xWindow = 0;
    std::unique_ptr<GlGpuDevice> device;
};

// A head whose picture changes and a sprite that moves over a textured ground: each frame the
// screen shows the frame drawn, whether it was swapped or only its damage was sent; a frame the
// window must show again (an expose) is sent whole.
TEST_F(GlGpuDeviceX11Test, TheScreenShowsEveryFrameWhenOnlyTheDamageIsSent) {
    std::vector<uint32_t> pattern(16 * 16);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = 0xFF000000u | uint32_t(i * 37 % 256) << 16 | uint32_t(i * 11 % 256) << 8 | uint32_t(i * 5 % 256);
    const TextureHandle ground = device->CreateTexture(16, 16, TextureFormat::Xrgb8, false);
    device->UpdateTexture(ground, 0, 0, 16, 16, pattern.data(), 16);
    const TextureHandle heads = device->CreateTexture(16, 16, TextureFormat::Argb8, false);
    device->UpdateTexture(heads, 0, 0, 16, 16, pattern.data(), 16);

    std::vector<uint32_t> drawn;
    device->SetPresentObserver([&] { drawn = device->ReadPixels(0, 0, kWidth, kHeight); });
    auto frame = [&](int head, float spriteX) {
        device->BeginScene();
        device->Clear(true, 0xFF203040, true, 1);
        device->SetTextureFilter(TextureFilter::Linear);
        device->SetAlphaBlend(false);
        device->SetTexture(ground);
        Rect(0, 0, kWidth, kHeight, 0xFFFFFFFF);
        device->SetAlphaBlend(true);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        device->SetTexture(heads);
        const float u = 0.5f * float(head % 2), v = 0.5f * float(head / 2 % 2);
        Rect(500, 300, 160, 128, 0xE0FFFFFF, u, u + 0.5f, v, v + 0.5f);
        device->SetTexture(0);
        Rect(spriteX, 250, 60, 40, 0x80FF4020);
        device->EndScene();
        device->Present();
    };
    const struct {
        int head;
        float spriteX;
        bool expose;
    } frames[] = {{0, 100, false}, {1, 100, false}, {2, 100, false}, {3, 440, false}, {0, 400, false}, {0, 400, true},
        {1, 400, false}, {2, 430, false}};
    const uint64_t blocks = device->BlocksShown();
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (frames[i].expose) device->RequestPresent();
        drawn.clear();
        frame(frames[i].head, frames[i].spriteX);
        ASSERT_EQ(drawn.size(), size_t(kWidth) * kHeight);
        EXPECT_TRUE(Screen() == drawn);
    }
    // Two frames shown whole first (the first small change is drawn whole, kept in the back
    // buffer), then only damage; the expose is swapped, and the frame after it starts again.
    EXPECT_GE(device->BlocksShown() - blocks, 4u) << "no frame was shown by sending its damage";
}

}  // namespace

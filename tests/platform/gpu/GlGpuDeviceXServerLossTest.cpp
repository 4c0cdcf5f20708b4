// The OpenGL device on a window of an X server that goes between two frames (a logout), before
// anything has read from the dead connection: the game hears of it only inside the GL driver,
// whose software path asks for the window's size again before it draws after a swap.
#include "ScreenQuads.h"
#include "platform/gpu/gl33/GlGpuDevice.h"
#include "platform/window/DisplayLoss.h"
#include "platform/window/sdl/SdlXFailures.h"
#include "support/BoundedChild.h"
#include "support/OwnXServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

// Last: Xlib's macros (None, Status, Bool) would change the names of the headers above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#undef None  // CullMode::None

namespace {

using namespace gpu;

constexpr int kPictureWidth = 800, kPictureHeight = 600;

// The window's size as the driver's own request about it answers now, through the definition
// the driver is bound to; a request that fails and answers nothing leaves the marks.
std::string WindowSizeAsTheDriverAsks(Display* display, ::Window window) {
    using Query = int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    const auto query = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "XGetGeometry"));
    constexpr unsigned kMark = 0xDEADBEEF;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = kMark, height = kMark, border = kMark, depth = kMark;
    query(display, window, &root, &x, &y, &width, &height, &border, &depth);
    return std::to_string(width) + " x " + std::to_string(height);
}

// Runs in a child of its own: the server's going leaves SDL and the driver on a dead connection
// for the rest of the process. Says whether the device heard of the loss, and the window's size
// as the driver sees it afterwards; a crash answers "(crashed)".
std::string DrawAcrossTheServersGoing() {
    OwnXServer server;
    if (server.Display().empty()) return "Xvfb did not start";
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The driver draws on this thread, not in threads of its own: what it does after the loss
    // happens within the device's calls.
    setenv("LP_NUM_THREADS", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("SDL video: ") + SDL_GetError();
    SDL_Window* window =
        SDL_CreateWindow("device", 0, 0, kPictureWidth, kPictureHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return std::string("window: ") + SDL_GetError();
    // As the game's window device guards its connection: the loss is noted and the call returns.
    windowing::GuardXConnections();
    windowing::GuardXConnection(info.info.x11.display);
    PresentParameters parameters;
    parameters.width = kPictureWidth;
    parameters.height = kPictureHeight;
    std::string error;
    std::unique_ptr<GlGpuDevice> device = GlGpuDevice::Create(window, parameters, &error);
    if (!device) return "device: " + error;
    device->SetTransform(TransformKind::Projection, ScreenProjection());
    device->SetCullMode(CullMode::None);
    device->SetDepthWrite(false);
    std::vector<TextureHandle> textures;
    for (uint32_t colour : {0xFFC02020u, 0xFF20C020u, 0xFF2020C0u}) {
        textures.push_back(device->CreateTexture(16, 16, TextureFormat::Xrgb8, false));
        const std::vector<uint32_t> pixels(16 * 16, colour);
        device->UpdateTexture(textures.back(), 0, 0, 16, 16, pixels.data(), 16);
    }
    // A still background of two layers, which the device soon draws once and copies into the
    // window at the start of each frame, and a large panel that moves: each frame is drawn whole
    // and swapped, and the copy is the first thing drawn into the window after a swap.
    auto frame = [&](int number) {
        device->BeginScene();
        device->Clear(true, 0xFF102030, true, 1);
        device->SetTexture(textures[0]);
        DrawQuad(*device, 0, 0, kPictureWidth, kPictureHeight, 0xFFFFFFFF);
        device->SetTexture(textures[1]);
        DrawQuad(*device, 100, 50, 600, 500, 0x80FFFFFF);
        device->SetTexture(textures[2]);
        DrawQuad(*device, float(number % 2 * 300), 0, 500, kPictureHeight, 0xFFFFFFFF);
        device->EndScene();
        device->Present();
    };
    for (int number = 0; number < 6; ++number) frame(number);
    const uint64_t copies = device->StillLayerCopies();
    server.End();
    for (int number = 6; number < 9; ++number) frame(number);
    const bool heard = windowing::IsDisplayLost();
    // The shutdown: the textures go, then the device.
    for (TextureHandle texture : textures) device->ReleaseTexture(texture);
    device.reset();
    if (copies == 0) return "the still layers were never copied into the window";
    return std::string(heard ? "the loss heard" : "the loss not heard") + "; the window " +
           WindowSizeAsTheDriverAsks(info.info.x11.display, info.info.x11.window);
}

// The driver used what its failed request left for the window's size, made the window's buffers
// over at that size and drew into them far past their memory. Now a failed request answers the
// window's last size: the driver keeps its buffers, and the frames, the textures' release and the
// device's end pass without a fault.
TEST(GlGpuDeviceXServerLoss, TheFramesAndTheShutdownAfterTheServerWentBetweenTwoFramesPassCleanly) {
    EXPECT_EQ(RunInBoundedChild(&DrawAcrossTheServersGoing), "the loss heard; the window 800 x 600");
}

}  // namespace

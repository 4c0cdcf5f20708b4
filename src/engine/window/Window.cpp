#include "engine/window/Window.h"

#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/report/ReportError.h"
#include "engine/images/BgraRows.h"
#include "engine/files/FileUtils.h"
#include "engine/images/Image.h"
#include "engine/images/ImageLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/images/SharedImageBuffer.h"
#include "platform/window/WindowSystem.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

Window* current = nullptr;

// The program's icon lies in the game folder beside the cursor pictures. It is decoration: a
// game folder without one gets the desktop's default picture and no report.
const char* const kIconFile = "textures/icon.png";

void SetIconFromFile(windowing::NativeWindow& native, const std::string& path) {
    if (!utils::FileExists(path)) return;
    Image image;
    ImageLoader::Load(image, path);
    if (image.width <= 0 || image.height <= 0 || image.components != 4) return;
    // The decoder leaves blue, green, red, alpha with the bottom row first; the desktop wants
    // red first and the top row first.
    const unsigned char* pixels = SharedImageBuffer();
    const size_t rowBytes = size_t(image.width) * 4;
    std::vector<unsigned char> rgba(rowBytes * size_t(image.height));
    for (int row = 0; row < image.height; ++row) {
        unsigned char* to = rgba.data() + size_t(row) * rowBytes;
        std::memcpy(to, pixels + size_t(image.height - 1 - row) * rowBytes, rowBytes);
        BgraRows::SwapRedAndBlue(to, image.width);
    }
    native.SetIcon(image.width, image.height, rgba.data());
}

}  // namespace

Window* Window::Current() { return current; }

Window::Window(int /*nCmdShow*/, bool fullScreen_, const std::string& title) : fullScreen(fullScreen_) {
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    if (!system) {
        REPORT_ERROR("No window system is installed");
        return;
    }
    int width = 0, height = 0;
    if (system->GetDesktopSize(&width, &height)) {
        desktopWidth = width;
        desktopHeight = height;
    }
    // A display that cannot hold the window gets the game in full screen; so does one of just
    // the window's size, where the frame would push the client area off the screen.
    const bool tooSmall = desktopWidth < kClientWidth || desktopHeight < kClientHeight ||
                          (desktopWidth == kClientWidth && desktopHeight == kClientHeight);
    if (desktopWidth > 0 && desktopHeight > 0 && tooSmall) fullScreen = true;
    const bool exactly800 = desktopWidth == kClientWidth && !fullScreen;

    std::string error;
    _native = system->CreateGameWindow(title, fullScreen, &error);
    if (!_native) {
        REPORT_ERROR("CreateWindowEx failed: " + error);
        return;
    }
    SetIconFromFile(*_native, kIconFile);
    if (!fullScreen) PlaceWindowed(exactly800);
    current = this;

    try {
        AssertionCatchScope scope;
        Render::device.CreateDevice(_native->Handle(), fullScreen);
    } catch (AssertionFailedException&) {
        current = nullptr;
        _native.reset();
        throw;
    }
    _native->Show();
}

Window::~Window() {
    if (current == this) current = nullptr;
}

void Window::PlaceWindowed(bool exactly800) {
    if (!_native) return;
    // The client area starts at the screen's top edge on a display exactly 800 wide (the frame's
    // caption lies above it); otherwise the window is centred on the display.
    if (exactly800)
        _native->SetClientPosition(0, 0);
    else if (desktopWidth > 0 && desktopHeight > 0)
        _native->SetClientPosition(desktopWidth / 2 - kClientWidth / 2, desktopHeight / 2 - kClientHeight / 2);
}

void Window::SwitchToFullscreen() {
    if (fullScreen || !_native) return;
    // A display that refuses leaves the window as it was, and says so through IsFullscreen.
    if (!_native->SetFullScreen(true)) return;
    fullScreen = true;
    _native->BringToFront();
    Render::device.SetWindowed(false);
}

void Window::SwitchToWindowed() {
    if (!fullScreen || !_native) return;
    if (!_native->SetFullScreen(false)) return;
    fullScreen = false;
    _native->BringToFront();
    Render::device.SetWindowed(true);
    int width = 0, height = 0;
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    const bool exactly800 = system && system->GetDesktopSize(&width, &height) && width == kClientWidth;
    PlaceWindowed(exactly800);
}

void Window::FollowClientSize() {
    if (fullScreen && _native) Render::device.Reset();
}

bool Window::IsCursorInClientArea() const { return _native && _native->IsCursorInClientArea(); }

void Window::BringToFront() {
    if (_native) _native->BringToFront();
}

void Window::ClientToPicture(int* x, int* y) const {
    if (!_native) return;
    int width = 0, height = 0;
    _native->GetClientSize(&width, &height);
    const int pictureWidth = Render::device.GetPresentParameters().width;
    const int pictureHeight = Render::device.GetPresentParameters().height;
    if (width > 0 && width != pictureWidth) *x = int(int64_t(*x) * pictureWidth / width);
    if (height > 0 && height != pictureHeight) *y = int(int64_t(*y) * pictureHeight / height);
}

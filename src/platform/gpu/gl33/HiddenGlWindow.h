#pragma once
#include "platform/gpu/gl33/GlGpuDevice.h"

#include <memory>
#include <string>

// A hidden window with the OpenGL device on it, for tests and tools that draw without a screen.
// Unless the environment chooses a video driver, SDL's offscreen driver is used, which needs no
// X server.
class HiddenGlWindow {
public:
    explicit HiddenGlWindow(int width = 800, int height = 600);
    ~HiddenGlWindow();
    HiddenGlWindow(const HiddenGlWindow&) = delete;
    HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;

    // nullptr when no device could be made; Error() says why.
    gpu::GlGpuDevice* Device() const { return _device.get(); }
    const std::string& Error() const { return _error; }
    // Hands the device to an owner that lets it go before this window goes.
    std::unique_ptr<gpu::GlGpuDevice> TakeDevice() { return std::move(_device); }

private:
    struct SDL_Window* _window = nullptr;
    std::unique_ptr<gpu::GlGpuDevice> _device;
    std::string _error;
};

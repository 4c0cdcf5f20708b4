#pragma once
// The drawing fixture for pixel tests: the render device over the OpenGL device of a hidden window.
#include "engine/render/RenderDevice.h"
#include "platform/gpu/gl33/HiddenGlWindow.h"

#include <cstdint>
#include <memory>
#include <string>

// The render device's hooks for as long as this lives: the first device created is the hidden
// window's OpenGL device (gl), with the desktop size chosen by the test. The owner releases the
// device before this goes, since the context must go before its window.
class HiddenWindowDrawing {
public:
    HiddenWindowDrawing() {
        RenderDeviceHooks hooks;
        hooks.createDevice = [this](void*, const gpu::PresentParameters& parameters, std::string*) {
            gl = window.Device();
            if (gl != nullptr) gl->Reset(parameters);
            return std::unique_ptr<gpu::GpuDevice>(window.TakeDevice());
        };
        hooks.desktopSize = [this](int* w, int* h) {
            *w = desktopWidth;
            *h = desktopHeight;
            return true;
        };
        RenderDevice::SetHooks(hooks);
    }
    ~HiddenWindowDrawing() { RenderDevice::SetHooks(RenderDeviceHooks()); }
    HiddenWindowDrawing(const HiddenWindowDrawing&) = delete;
    HiddenWindowDrawing& operator=(const HiddenWindowDrawing&) = delete;

    // The pixel whose bottom-left corner is the logical point (x, y) on an 800 x 600 picture.
    uint32_t At(int x, int y) const { return gl->ReadPixel(x, 599 - y); }

    HiddenGlWindow window;
    gpu::GlGpuDevice* gl = nullptr;
    int desktopWidth = 1920, desktopHeight = 1080;
};

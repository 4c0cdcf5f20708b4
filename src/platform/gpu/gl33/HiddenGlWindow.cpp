#include "platform/gpu/gl33/HiddenGlWindow.h"

#include <SDL.h>

HiddenGlWindow::HiddenGlWindow(int width, int height) {
    // A hint gives way to the SDL_VIDEODRIVER variable, so a caller can still pick X11.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Video starts once and stays for the process: under X, connecting anew for every window
    // now and then finds the display "not available".
    static bool videoStarted = false;
    if (!videoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    videoStarted = true;
    _window = SDL_CreateWindow("hidden", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) {
        _error = std::string("SDL window: ") + SDL_GetError();
        return;
    }
    gpu::PresentParameters parameters;
    parameters.width = width;
    parameters.height = height;
    _device = gpu::GlGpuDevice::Create(_window, parameters, &_error);
}

HiddenGlWindow::~HiddenGlWindow() {
    _device.reset();  // the context goes before its window
    if (_window) SDL_DestroyWindow(_window);
}

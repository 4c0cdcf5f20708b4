// HostPicture on SDL's X11 driver: the picture goes to the window through SDL's window surface
// (plain X image transfers): no OpenGL is loaded for it, and no drawing context is left on a
// window the game draws into next.
#include "platform/window/HostWindow.h"
#include "platform/window/sdl/SdlHostWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

namespace windowing {

namespace {

// The host may destroy its window at any moment; what SDL still asks of it then fails, and the
// default X error handler would end the program instead of letting the preview see it gone.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class SdlHostPicture final : public HostPicture {
public:
    explicit SdlHostPicture(SDL_Window* window) : _window(window) {}
    ~SdlHostPicture() override {
        if (_picture) SDL_FreeSurface(_picture);
        SDL_DestroyWindow(_window);  // a foreign window stays as it is
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Show(int width, int height, const unsigned char* rgb) override {
        if (_picture) SDL_FreeSurface(_picture);
        _pixels.assign(rgb, rgb + size_t(width) * size_t(height) * 3);
        _picture =
            SDL_CreateRGBSurfaceWithFormatFrom(_pixels.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
        Draw();
    }

    bool Serve(int milliseconds) override {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, milliseconds)) return !_gone;
        do {
            if (event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED))
                _dirty = true;
            if (event.type == SDL_SYSWMEVENT && event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
                const XEvent& x = event.syswm.msg->msg.x11.event;
                if (x.type == DestroyNotify) _gone = true;
                if (x.type == ConfigureNotify || x.type == Expose) _dirty = true;
            }
        } while (SDL_PollEvent(&event));
        if (_dirty && !_gone) Draw();
        return !_gone;
    }

private:
    void Draw() {
        _dirty = false;
        if (!_picture) return;
        // The surface follows the window's size: SDL makes it anew after a change.
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        if (!surface) return;
        // Stretching works between surfaces of one pixel format.
        SDL_Surface* converted = SDL_ConvertSurface(_picture, surface->format, 0);
        if (!converted) return;
        SDL_BlitScaled(converted, nullptr, surface, nullptr);
        SDL_FreeSurface(converted);
        SDL_UpdateWindowSurface(_window);
    }

    SDL_Window* _window;
    std::vector<unsigned char> _pixels;
    SDL_Surface* _picture = nullptr;
    bool _dirty = false;
    bool _gone = false;
};

}  // namespace

std::unique_ptr<HostPicture> HostPicture::Open(unsigned long windowId, std::string* error) {
    if (!PrepareHostVideo(false, error)) return nullptr;
    // The window surface goes to the X server as images: a drawing context made for it would
    // stay on the window the game is about to draw into.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The program that shows the picture watches terminations itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL keeps the handler it finds at start and puts it back when it closes its connection: the
    // requests still queued then (the host's window may be gone) must not meet the default one.
    XSetErrorHandler(&IgnoreXError);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    XSetErrorHandler(&IgnoreXError);
    SDL_Window* window = WrapHostWindow(windowId, error);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlHostPicture>(window);
}

}  // namespace windowing

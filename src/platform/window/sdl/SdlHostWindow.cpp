#include "platform/window/sdl/SdlHostWindow.h"

#include "platform/window/HostWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace windowing {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

int lastXError = 0;
int NoteXError(Display*, XErrorEvent* event) {
    lastXError = event->error_code;
    return 0;
}

// Asks a connection of its own whether the window exists and is not the root: the default X
// error handler would end the whole program on a window that does not exist. Its depth in *depth.
bool CheckWindow(unsigned long id, int* depth, std::string* error) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        *error = "cannot connect to the X display " + std::string(std::getenv("DISPLAY"));
        return false;
    }
    lastXError = 0;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(&NoteXError);
    XWindowAttributes attributes{};
    const Status found = XGetWindowAttributes(display, ::Window(id), &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    const bool exists = found != 0 && lastXError == 0;
    const bool root = exists && attributes.root == ::Window(id);
    *depth = attributes.depth;
    XCloseDisplay(display);
    if (!exists) *error = "the X window " + std::to_string(id) + " does not exist";
    if (root) *error = "the X window " + std::to_string(id) + " is the root window, which is not drawn on";
    return exists && !root;
}

}  // namespace

bool PrepareHostVideo(bool withOpenGL, std::string* error) {
    if (!IsSet("DISPLAY")) {
        *error = IsSet("WAYLAND_DISPLAY") ? "there is no X display: Wayland desktops host no screensaver windows"
                                          : "there is no X display (DISPLAY is not set)";
        return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, withOpenGL ? "1" : "0");
    return true;
}

SDL_Window* WrapHostWindow(unsigned long id, std::string* error) {
    int depth = 0;
    if (!CheckWindow(id, &depth, error)) return nullptr;
    // A drawing context presents its pictures in the pixel format of its configuration, and the X
    // server refuses them on a window of another depth: a window of the 32-bit visual (alpha
    // beside the colours, as XScreenSaver makes one when it has no OpenGL visual to ask for)
    // needs a configuration with alpha. The game's picture reaches it opaque.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, depth == 32 ? 8 : 0);
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(id));
    if (!window) {
        *error = std::string("SDL cannot take up the X window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // Event masks are kept per connection: the host's own stay as they are.
        XWindowAttributes attributes{};
        XGetWindowAttributes(info.info.x11.display, ::Window(id), &attributes);
        XSelectInput(
            info.info.x11.display, ::Window(id), attributes.your_event_mask | StructureNotifyMask | ExposureMask);
    }
    return window;
}

}  // namespace windowing

#include "platform/window/sdl/SdlHostWindow.h"

#include "platform/window/HostWindow.h"
#include "platform/window/sdl/SdlXFailures.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace windowing {

namespace {

// The host's window, kept with the SDL window of the game's inner window inside it.
constexpr const char* kHostParentKey = "corvala-dovra.host-parent";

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
// error handler would end the whole program on a window that does not exist.
bool CheckWindow(unsigned long id, std::string* error) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        *error = "cannot connect to the X display " + std::string(std::getenv("DISPLAY"));
        return false;
    }
    GuardXConnection(display);
    lastXError = 0;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(&NoteXError);
    XWindowAttributes attributes{};
    const Status found = XGetWindowAttributes(display, ::Window(id), &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    const bool exists = found != 0 && lastXError == 0;
    const bool root = exists && attributes.root == ::Window(id);
    XCloseDisplay(display);
    if (!exists) *error = "the X window " + std::to_string(id) + " does not exist";
    if (root) *error = "the X window " + std::to_string(id) + " is the root window, which is not drawn on";
    return exists && !root;
}

// A drawing context presents its pictures in the depth of its configuration, and the X server
// refuses them on a window of another depth (BadMatch): XScreenSaver, without an OpenGL visual to
// ask for, makes its window of the 32-bit visual (alpha beside the colours), and the driver's
// first configuration is of the screen's own. The game then draws into a window of the screen's
// own visual inside the host's, covering it; it follows the host's size (FollowHostParent). The
// inner window is made on a connection of its own that stays open until the program ends, which
// takes the window with it.
::Window InnerWindowOfDefaultVisual(unsigned long id, std::string* error) {
    static Display* keeper = nullptr;
    if (!keeper) {
        keeper = XOpenDisplay(nullptr);
        GuardXConnection(keeper);
    }
    if (!keeper) {
        *error = "cannot connect to the X display " + std::string(std::getenv("DISPLAY"));
        return 0;
    }
    lastXError = 0;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(&NoteXError);
    XWindowAttributes host{};
    ::Window inner = 0;
    if (XGetWindowAttributes(keeper, ::Window(id), &host) &&
        host.depth == DefaultDepth(keeper, DefaultScreen(keeper)) &&
        host.visual == DefaultVisual(keeper, DefaultScreen(keeper))) {
        // The host's window is of the screen's own visual already.
        XSetErrorHandler(previous);
        return ::Window(id);
    }
    if (lastXError == 0) {
        const int screen = DefaultScreen(keeper);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = BlackPixel(keeper, screen);
        attributes.border_pixel = 0;
        attributes.colormap = DefaultColormap(keeper, screen);
        inner = XCreateWindow(keeper, ::Window(id), 0, 0, unsigned(host.width > 0 ? host.width : 1),
            unsigned(host.height > 0 ? host.height : 1), 0, DefaultDepth(keeper, screen), InputOutput,
            DefaultVisual(keeper, screen), CWBackPixel | CWBorderPixel | CWColormap, &attributes);
        XMapWindow(keeper, inner);
    }
    XSync(keeper, False);
    XSetErrorHandler(previous);
    if (lastXError != 0 || inner == 0) {
        *error = "cannot make a window of the screen's visual inside the X window " + std::to_string(id) +
                 " (its depth is " + std::to_string(host.depth) + ")";
        return 0;
    }
    return inner;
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

void FollowHostParent(SDL_Window* window, unsigned long configured, int width, int height) {
    const unsigned long parent = reinterpret_cast<unsigned long>(SDL_GetWindowData(window, kHostParentKey));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (parent == 0 || configured != parent || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XResizeWindow(info.info.x11.display, info.info.x11.window, unsigned(width), unsigned(height));
    XFlush(info.info.x11.display);
}

SDL_Window* WrapHostWindow(unsigned long id, std::string* error, bool forOpenGL) {
    if (!CheckWindow(id, error)) return nullptr;
    ::Window target = ::Window(id);
    if (forOpenGL) {
        target = InnerWindowOfDefaultVisual(id, error);
        if (target == 0) return nullptr;
    }
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(target));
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
        if (target != ::Window(id)) {
            XSelectInput(info.info.x11.display, target, StructureNotifyMask | ExposureMask);
            SDL_SetWindowData(window, kHostParentKey, reinterpret_cast<void*>(id));
        }
    }
    return window;
}

}  // namespace windowing

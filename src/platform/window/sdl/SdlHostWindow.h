#pragma once
#include <string>

struct SDL_Window;

// Taking up a window a screensaver host owns, on SDL's X11 driver.
namespace windowing {

// Before SDL's video starts: the X11 driver is the only one that can draw into another program's
// window, whatever the environment asks for; false, with the reason, when there is no X display.
// withOpenGL: the window is taken up with the OpenGL flag (SDL's foreign-window hint), so the
// drawing device can make its context on it; without it SDL loads no OpenGL at all.
bool PrepareHostVideo(bool withOpenGL, std::string* error);

// Wraps the host's window in an SDL window (SDL's foreign-window creation) and asks the X server
// for its size, exposure and destruction notices. nullptr, with the reason, when the window does
// not exist or is the real root window. SDL never hides, moves or destroys a window it did not
// make. forOpenGL: the window a drawing context is made for; when the host's window is not of the
// screen's own visual (XScreenSaver's 32-bit one), the SDL window is one of that visual made inside
// it and covering it, which the drawing context can present into.
SDL_Window* WrapHostWindow(unsigned long id, std::string* error, bool forOpenGL = false);

// For an inner window (above): the host's window `configured` changed its size to width x
// height, and the inner window follows. Anything else is left alone.
void FollowHostParent(SDL_Window* window, unsigned long configured, int width, int height);

}  // namespace windowing

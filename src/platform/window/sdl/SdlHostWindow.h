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
// make.
SDL_Window* WrapHostWindow(unsigned long id, std::string* error);

}  // namespace windowing

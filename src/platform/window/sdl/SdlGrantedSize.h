#pragma once
#include <SDL.h>

// The size the display server really gave a game window. SDL records the size it asked for (the
// desktop's, on a full-screen request) as the window's size at once, and where no window manager
// carries the request out, or a tiling one refuses it, the window keeps its old size and SDL
// never learns otherwise. The window device reads the real size back after each change of mode
// and follows the server's own size notices; the drawing device presents into what it holds.
namespace windowing {

struct GrantedSize {
    int width = 0;
    int height = 0;
    // The window is a host's (a screensaver's): the picture keeps its shape, with black bars.
    bool fitWithBars = false;
};

// The name the game window's GrantedSize is kept under (SDL_SetWindowData).
constexpr const char* kGrantedSizeKey = "corvala-dovra.granted-size";

// The window's drawable size as granted; SDL's own figure for a window without a read-back
// (another video driver, a window the game device did not make).
inline void GetGrantedDrawableSize(SDL_Window* window, int* width, int* height) {
    const auto* granted = static_cast<const GrantedSize*>(SDL_GetWindowData(window, kGrantedSizeKey));
    if (granted && granted->width > 0 && granted->height > 0) {
        *width = granted->width;
        *height = granted->height;
        return;
    }
    SDL_GL_GetDrawableSize(window, width, height);
}

// True when the picture must keep its shape in the window (a host's window).
inline bool IsFittedWithBars(SDL_Window* window) {
    const auto* granted = static_cast<const GrantedSize*>(SDL_GetWindowData(window, kGrantedSizeKey));
    return granted && granted->fitWithBars;
}

}  // namespace windowing

#pragma once
// The reference renderer some benchmarks draw with: SDL_Renderer's OpenGL backend, batching, no
// vertical sync.
#include <SDL.h>

namespace benchsupport {

// Asks for that renderer before it is made. The backend asks for a 2.1 context; asked so
// beforehand, it keeps the window instead of making it anew under the game's context.
inline void AskForSdlGlRenderer() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

}  // namespace benchsupport

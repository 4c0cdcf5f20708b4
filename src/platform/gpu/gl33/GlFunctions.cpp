/*
 * Fills each function pointer of GlFunctions by asking SDL for the address of "gl" plus its name
 * from CD_GL_FUNCTIONS, in list order. It needs the GL library loaded and a context current, which
 * Create sets up before calling Load.
 */
#include "platform/gpu/gl33/GlFunctions.h"

#include <SDL2/SDL.h>

namespace gpu {

bool GlFunctions::Load(const char** missing) {
// For each entry the adjacent literals join: X(PFNGLCLEARPROC, Clear) asks for "glClear" and
// stores the result in the member Clear. It returns at the first null, so members after it in the
// list stay null.
#define CD_GL_LOAD(type, name)                                                                                         \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                                  \
    if (name == nullptr) {                                                                                             \
        if (missing) *missing = "gl" #name;                                                                            \
        return false;                                                                                                  \
    }
    CD_GL_FUNCTIONS(CD_GL_LOAD)
#undef CD_GL_LOAD
    return true;
}

}  // namespace gpu

/*
 * Find looks up the GLX functions through SDL's GL loader and keeps them only when the video
 * driver is X11, a GLX display is current, and that display's extension string names
 * GLX_MESA_copy_sub_buffer. Show then asks for the current display and drawable at each call and
 * copies the block.
 */
#include "platform/gpu/gl33/WindowSubCopy.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace gpu {

void WindowSubCopy::Find() {
    // Cleared first, so a failed search leaves Available() false even after an earlier success.
    _copy = nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    using ExtensionsFunction = const char* (*)(void* display, int screen);
    using ScreenFunction = int (*)(void* display);
    auto display = reinterpret_cast<DisplayFunction>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<DrawableFunction>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto extensions = reinterpret_cast<ExtensionsFunction>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    // Xlib is loaded by SDL's X11 driver.
    auto screen = reinterpret_cast<ScreenFunction>(dlsym(RTLD_DEFAULT, "XDefaultScreen"));
    // A context of EGL on X11 has no GLX display.
    void* current = display ? display() : nullptr;
    // A single missing function ends the search before any of them is called.
    if (current == nullptr || drawable == nullptr || extensions == nullptr || copy == nullptr || screen == nullptr)
        return;
    const char* names = extensions(current, screen(current));
    if (names == nullptr || std::strstr(names, "GLX_MESA_copy_sub_buffer") == nullptr) return;
    _copy = copy;
    _display = display;
    _drawable = drawable;
}

void WindowSubCopy::Show(int left, int bottom, int width, int height) const {
    // An empty or negative block sends nothing to the window.
    if (_copy == nullptr || width <= 0 || height <= 0) return;
    _copy(_display(), _drawable(), left, bottom, width, height);
}

}  // namespace gpu

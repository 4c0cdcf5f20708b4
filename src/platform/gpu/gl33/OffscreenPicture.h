#pragma once
#include "platform/gpu/gl33/GlFunctions.h"

namespace gpu {

// A picture of the device's own shape drawn into apart from the screen and copied onto it pixel
// for pixel: 8-bit colour without alpha, as the picture the device draws into, so blending over
// it gives the same bytes, and a 16-bit depth buffer for draws that test depth.
class OffscreenPicture {
public:
    // Makes the picture, or makes it anew at another size; false when GL cannot draw into it.
    bool Prepare(GlFunctions& gl, int width, int height);
    // Binds it for drawing (the viewport is the caller's: the same size as its own picture).
    void Bind(GlFunctions& gl) const { gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }
    // Copies its colour onto the framebuffer, which then stays bound for drawing.
    void CopyTo(GlFunctions& gl, GLuint framebuffer) const;
    void Release(GlFunctions& gl);

private:
    GLuint _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
    bool _complete = false;
};

}  // namespace gpu

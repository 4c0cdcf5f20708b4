/*
 * Keeps one framebuffer with a colour and a depth renderbuffer. Prepare makes or resizes them and
 * leaves the framebuffer bound, Bind draws into it, CopyTo blits its colour onto another
 * framebuffer, and Release gives the names back so the next Prepare makes them anew.
 */
#include "platform/gpu/gl33/OffscreenPicture.h"

namespace gpu {

bool OffscreenPicture::Prepare(GlFunctions& gl, int width, int height) {
    // At the same size nothing is touched and the framebuffer is not bound; the earlier answer is
    // returned.
    if (_framebuffer != 0 && width == _width && height == _height) return _complete;
    if (_framebuffer == 0) {
        gl.GenFramebuffers(1, &_framebuffer);
        gl.GenRenderbuffers(1, &_color);
        gl.GenRenderbuffers(1, &_depth);
    }
    _width = width;
    _height = height;
    gl.BindRenderbuffer(GL_RENDERBUFFER, _color);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, _depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    // Kept so that later calls at this size answer without asking GL.
    _complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return _complete;
}

void OffscreenPicture::CopyTo(GlFunctions& gl, GLuint framebuffer) const {
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl.BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding both the read and the draw target leaves later reads and draws on the destination.
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void OffscreenPicture::Release(GlFunctions& gl) {
    if (_framebuffer == 0) return;
    gl.DeleteFramebuffers(1, &_framebuffer);
    gl.DeleteRenderbuffers(1, &_color);
    gl.DeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _complete = false;
}

}  // namespace gpu

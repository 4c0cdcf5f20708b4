#pragma once
#include "platform/gpu/gl33/GlFunctions.h"

#include <cstddef>

namespace gpu {

// The buffers the gathered draws stream through: each frame's vertices and indices are written
// one behind the other, without waiting for the GPU, into the buffer under way; a full buffer is
// fenced and the next one of the ring taken, after its own fence (set a few frames before)
// has passed. The buffers keep their storage: a buffer given fresh storage whenever it fills
// makes the driver hand out new memory, and every byte written there first costs the kernel a
// page fault (a third of the processor's time of a frame of many small sprites).
class StreamRing {
public:
    static constexpr int kBuffers = 3;

    // Takes the ring's buffers from GL; bytes is each one's usual size.
    void Create(GlFunctions& gl, std::ptrdiff_t bytes);
    void Release(GlFunctions& gl);

    // Room for bytes at an offset that is a whole multiple of align into the buffer it returns,
    // mapped for writing at *mapped (nullptr when GL would not map it: then write with
    // BufferSubData). Close the writing with Unmap before drawing.
    GLuint Reserve(GlFunctions& gl, std::ptrdiff_t bytes, std::ptrdiff_t align, std::ptrdiff_t* offset, void** mapped);
    void Unmap(GlFunctions& gl);

private:
    struct Buffer {
        GLuint name = 0;
        std::ptrdiff_t capacity = 0;
        GLsync fence = nullptr;
    };
    // Moves on to the next buffer of the ring, one that holds at least bytes.
    void Advance(GlFunctions& gl, std::ptrdiff_t bytes);

    Buffer _buffers[kBuffers];
    int _current = 0;
    std::ptrdiff_t _offset = 0;
    std::ptrdiff_t _usual = 0;
    bool _mapped = false;
};

}  // namespace gpu

#include "platform/gpu/gl33/StreamRing.h"

#include <algorithm>

namespace gpu {

void StreamRing::Create(GlFunctions& gl, std::ptrdiff_t bytes) {
    _usual = bytes;
    for (Buffer& buffer : _buffers) gl.GenBuffers(1, &buffer.name);
    _current = 0;
    _offset = 0;
}

void StreamRing::Release(GlFunctions& gl) {
    for (Buffer& buffer : _buffers) {
        if (buffer.fence) gl.DeleteSync(buffer.fence);
        if (buffer.name) gl.DeleteBuffers(1, &buffer.name);
        buffer = Buffer{};
    }
}

void StreamRing::Advance(GlFunctions& gl, std::ptrdiff_t bytes) {
    Buffer& full = _buffers[_current];
    if (full.capacity != 0) {
        if (full.fence) gl.DeleteSync(full.fence);
        full.fence = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    _current = (_current + 1) % kBuffers;
    Buffer& next = _buffers[_current];
    if (next.fence) {
        // The draws that read this buffer were sent two buffers ago: nearly always done by now.
        gl.ClientWaitSync(next.fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(10) * 1000 * 1000 * 1000);
        gl.DeleteSync(next.fence);
        next.fence = nullptr;
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, next.name);
    // A frame larger than the usual buffer gets a store of its own size, which goes back to the
    // usual size the next time the buffer is taken for less.
    const std::ptrdiff_t wanted = std::max(_usual, bytes);
    if (next.capacity != wanted) {
        next.capacity = wanted;
        gl.BufferData(GL_ARRAY_BUFFER, next.capacity, nullptr, GL_STREAM_DRAW);
    }
    _offset = 0;
}

GLuint StreamRing::Reserve(
    GlFunctions& gl, std::ptrdiff_t bytes, std::ptrdiff_t align, std::ptrdiff_t* offset, void** mapped) {
    std::ptrdiff_t start = (_offset + align - 1) / align * align;
    if (start + bytes > _buffers[_current].capacity) {
        Advance(gl, bytes);
        start = 0;
    }
    const Buffer& buffer = _buffers[_current];
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer.name);
    // No draw still to be done reads these bytes (the fence said so), so the driver need not wait.
    *mapped = gl.MapBufferRange(GL_ARRAY_BUFFER, start, bytes, GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    _mapped = *mapped != nullptr;
    _offset = start + bytes;
    *offset = start;
    return buffer.name;
}

void StreamRing::Unmap(GlFunctions& gl) {
    if (!_mapped) return;
    gl.UnmapBuffer(GL_ARRAY_BUFFER);
    _mapped = false;
}

}  // namespace gpu

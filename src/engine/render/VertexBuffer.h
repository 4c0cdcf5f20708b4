#pragma once
#include "platform/gpu/GpuTypes.h"

#include <vector>

// A device vertex buffer with its memory copy: filled in memory, uploaded, drawn as a triangle
// list. The device buffer lives until the device goes; the object never releases it.
class VertexBuffer {
public:
    VertexBuffer() = default;

    // Sets the vertex count, sizes the memory copy (contents undefined until filled) and makes the
    // device buffer.
    void Create(int count);
    void Upload();
    void Draw();

    gpu::VertexBufferHandle _deviceBuffer = 0;
    int _vertexCount = 0;  // vertices to upload and draw; a multiple of 3 for drawing
    int _capacity = 0;     // vertices the device buffer holds
    std::vector<gpu::Vertex> _vertexData;
};

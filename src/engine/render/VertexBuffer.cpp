/*
 * Creates, uploads and draws a vertex buffer through the global render device.
 */
#include "engine/render/VertexBuffer.h"

#include "engine/render/RenderDevice.h"

void VertexBuffer::Create(int count) {
    _vertexCount = count;
    _vertexData.resize(count > 0 ? size_t(count) : 0);
    Render::device.CreateVertexBuffer(count, &_deviceBuffer);
    // If no device buffer was made (the handle is still 0), capacity stays 0.
    _capacity = _deviceBuffer ? count : 0;
}

void VertexBuffer::Upload() { Render::device.UploadVertexBuffer(*this); }

void VertexBuffer::Draw() { Render::device.DrawVertexBuffer(*this); }

#pragma once
#include "platform/gpu/GpuState.h"

#include <string>

namespace gpu {

// The drawing device under the render device: a fixed-function pipeline with one texture stage.
//
// Conventions every backend keeps:
// - Positions go through world, view and projection (row vectors: v * W * V * P). The projection
//   yields depth 0 (near) .. 1 (far); what falls outside that range is clipped.
// - Pixel centres sit on whole screen coordinates: a projection that maps the logical point
//   (x, y) to screen pixel (x - 0.5, ...) lets whole logical coordinates fall on pixel edges.
// - Textures hold blue, green, red, alpha bytes; row 0 is v = 0. Pictures are stored bottom row
//   first, so v = 0 is the bottom of a picture. A screen copy is the exception: its row 0 is the
//   top of the screen.
// - Without a texture on stage 0 the colour and alpha of a draw are the vertex colour's, whatever
//   the stage operations say.
// The state setters only record the state; backends apply it when something is drawn.
class GpuDevice {
public:
    virtual ~GpuDevice() = default;

    // --- device ---
    virtual const GpuCaps& Caps() const = 0;
    virtual DeviceStatus Status() = 0;
    // Resizes the picture drawn into; every texture and vertex buffer survives.
    virtual bool Reset(const PresentParameters& parameters) = 0;
    virtual PresentParameters Parameters() const = 0;
    // Bytes the device can still give to textures; falls as textures are created.
    virtual uint64_t AvailableTextureMemory() const = 0;

    // --- frame ---
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    // Clears the whole picture, unaffected by clip planes and blending. color is ARGB.
    virtual void Clear(bool color, uint32_t argb, bool depth, float depthValue) = 0;
    // Shows the finished picture.
    virtual void Present() = 0;

    // --- textures ---
    // A texture of that size, contents undefined until updated; 0 when it cannot be made.
    virtual TextureHandle CreateTexture(int width, int height, TextureFormat format, bool dynamic) = 0;
    // Writes a width x height block at (x, y). pixels holds rows of sourceRowPixels pixels,
    // 4 bytes each, the first row going to texture row y.
    virtual void UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const void* pixels,
                               int sourceRowPixels) = 0;
    virtual void ReleaseTexture(TextureHandle texture) = 0;
    // Copies the picture drawn so far into the texture, which must be of the picture's size;
    // the top row of the screen becomes texture row 0.
    virtual bool CopyBackBufferToTexture(TextureHandle destination) = 0;
    // Copies one texture into another of the same size.
    virtual bool CopyTexture(TextureHandle source, TextureHandle destination) = 0;

    // --- vertex buffers ---
    virtual VertexBufferHandle CreateVertexBuffer(int vertexCount) = 0;
    virtual void UploadVertexBuffer(VertexBufferHandle buffer, const Vertex* vertices, int count) = 0;
    virtual void ReleaseVertexBuffer(VertexBufferHandle buffer) = 0;

    // --- drawing, with the current state ---
    virtual void Draw(PrimitiveType type, const Vertex* vertices, int count) = 0;
    virtual void DrawBuffer(PrimitiveType type, VertexBufferHandle buffer, int first, int count) = 0;

    // --- state ---
    const GpuState& State() const { return _state; }

    void SetAlphaBlend(bool enable) { _state.alphaBlend = enable; }
    void SetBlendFunc(BlendFactor src, BlendFactor dest) {
        _state.srcBlend = src;
        _state.destBlend = dest;
    }
    void SetDepthTest(bool enable) { _state.depthTest = enable; }
    void SetDepthWrite(bool enable) { _state.depthWrite = enable; }
    void SetCullMode(CullMode mode) { _state.cull = mode; }

    void SetFogEnable(bool enable) { _state.fog = enable; }
    void SetFogColor(uint32_t argb) { _state.fogColor = argb; }
    void SetFogRange(float start, float end) {
        _state.fogStart = start;
        _state.fogEnd = end;
    }

    // Returns false (and changes nothing) for an index outside 0 .. kMaxClipPlanes - 1.
    bool SetClipPlane(int index, const float plane[4]);
    // Bit i enables plane i; bits beyond the planes are ignored.
    void SetClipPlaneMask(uint32_t mask) { _state.clipPlaneMask = mask & ((1u << kMaxClipPlanes) - 1); }

    void SetTexture(TextureHandle texture) { _state.texture = texture; }
    void SetTextureFilter(TextureFilter filter) { _state.filter = filter; }
    void SetTextureAddress(TextureAddress address) { _state.address = address; }
    void SetColorOp(TextureOp op) { _state.colorOp = op; }
    void SetColorArg1(TextureArg arg) { _state.colorArg1 = arg; }
    void SetAlphaOp(TextureOp op) { _state.alphaOp = op; }

    void SetTransform(TransformKind kind, const Matrix4& m) { _state.transforms[static_cast<int>(kind)] = m; }
    const Matrix4& GetTransform(TransformKind kind) const { return _state.Transform(kind); }
    // m applies first, then the transform in place.
    void MultiplyTransform(TransformKind kind, const Matrix4& m) {
        SetTransform(kind, Matrix4::Multiply(m, GetTransform(kind)));
    }

protected:
    GpuState _state;
};

}  // namespace gpu

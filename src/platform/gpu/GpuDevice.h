#pragma once
#include "platform/gpu/FrameFingerprint.h"
#include "platform/gpu/GpuState.h"

#include <cmath>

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
    // Frames a second of the display the picture is shown on, as creation or the last reset
    // found it; 0 when unknown.
    virtual int DisplayRefreshRate() const { return 0; }

    // --- frame ---
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    // Clears the whole picture, unaffected by clip planes and blending. color is ARGB.
    virtual void Clear(bool color, uint32_t argb, bool depth, float depthValue) = 0;
    // Shows the finished picture, unless its draw stream is the last shown frame's and nothing
    // asked for the screen since: then the frame's work is dropped and the screen keeps the
    // same picture. Game time is none of its business.
    virtual void Present() = 0;
    // Shows the next frame even if it draws what the last shown one did: the window lost its
    // picture (an expose) or something changed that the draw stream does not tell.
    void RequestPresent() { _frame.MarkChanged(); }
    // Frames Present has shown.
    uint64_t PresentedFrames() const { return _frame.ShownFrames(); }

    // --- textures ---
    // A texture of that size, contents undefined until updated; 0 when it cannot be made.
    virtual TextureHandle CreateTexture(int width, int height, TextureFormat format, bool dynamic) = 0;
    // Writes a width x height block at (x, y). pixels holds rows of sourceRowPixels pixels,
    // 4 bytes each, the first row going to texture row y.
    virtual void UpdateTexture(
        TextureHandle texture, int x, int y, int width, int height, const void* pixels, int sourceRowPixels) = 0;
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
    // The strip (x0, y0), (x1, y0), (x0, y1), (x1, y1) at depth 0, all in the colour argb, with
    // the texture coordinates (u1, v1), (u2, v1), (u1, v2), (u2, v2): the rectangle of the 2-D
    // drawing code. A backend may draw it without building the vertices first.
    virtual void DrawRectangle(
        float x0, float y0, float x1, float y1, uint32_t argb, float u1, float u2, float v1, float v2) {
        const Vertex quad[4] = {
            {x0, y0, 0, argb, u1, v1}, {x1, y0, 0, argb, u2, v1}, {x0, y1, 0, argb, u1, v2}, {x1, y1, 0, argb, u2, v2}};
        Draw(PrimitiveType::TriangleStrip, quad, 4);
    }
    virtual void DrawBuffer(PrimitiveType type, VertexBufferHandle buffer, int first, int count) = 0;

    // --- state ---
    const GpuState& State() const { return _state; }
    // Moves on whenever a setter changes anything but the world transform, so a backend tells
    // an unchanged state by one comparison instead of comparing the whole state.
    uint64_t StateVersion() const { return _stateVersion; }
    // Moves on whenever the world transform is set or changed.
    uint64_t WorldVersion() const { return _worldVersion; }
    // Moves on whenever a setter changes a part of the state other than the world transform, the
    // texture, the fog switch and colour and colour argument 1: a backend that carries those in
    // its vertices tells by one comparison that a draw's state still suits its batch, where
    // nearly every sprite binds a texture of its own and so moves the state version.
    uint64_t PipelineVersion() const { return _pipelineVersion; }

    void SetAlphaBlend(bool enable) { Change(_state.alphaBlend, enable); }
    void SetBlendFunc(BlendFactor src, BlendFactor dest) {
        Change(_state.srcBlend, src);
        Change(_state.destBlend, dest);
    }
    void SetDepthTest(bool enable) { Change(_state.depthTest, enable); }
    void SetDepthWrite(bool enable) { Change(_state.depthWrite, enable); }
    void SetCullMode(CullMode mode) { Change(_state.cull, mode); }

    void SetFogEnable(bool enable) { ChangeCarried(_state.fog, enable); }
    void SetFogColor(uint32_t argb) { ChangeCarried(_state.fogColor, argb); }
    void SetFogRange(float start, float end) {
        Change(_state.fogStart, start);
        Change(_state.fogEnd, end);
    }

    // Returns false (and changes nothing) for an index outside 0 .. kMaxClipPlanes - 1.
    bool SetClipPlane(int index, const float plane[4]);
    // Bit i enables plane i; bits beyond the planes are ignored.
    void SetClipPlaneMask(uint32_t mask) { Change(_state.clipPlaneMask, mask & ((1u << kMaxClipPlanes) - 1)); }

    void SetTexture(TextureHandle texture) { ChangeCarried(_state.texture, texture); }
    void SetTextureFilter(TextureFilter filter) { Change(_state.filter, filter); }
    void SetTextureAddress(TextureAddress address) { Change(_state.address, address); }
    void SetColorOp(TextureOp op) { Change(_state.colorOp, op); }
    void SetColorArg1(TextureArg arg) { ChangeCarried(_state.colorArg1, arg); }
    void SetAlphaOp(TextureOp op) { Change(_state.alphaOp, op); }

    void SetTransform(TransformKind kind, const Matrix4& m) {
        // The world changes with nearly every draw of the 2-D screen and is not compared.
        if (kind == TransformKind::World) {
            ++_worldVersion;
            _state.transforms[static_cast<int>(kind)] = m;
            return;
        }
        SetOtherTransform(kind, m);
    }
    const Matrix4& GetTransform(TransformKind kind) const { return _state.Transform(kind); }
    // m applies first, then the transform in place.
    void MultiplyTransform(TransformKind kind, const Matrix4& m) {
        SetTransform(kind, Matrix4::Multiply(m, GetTransform(kind)));
    }
    // The same as MultiplyTransform with Matrix4::Translation, RotationAxis or Scaling, with the
    // product worked out for the shape of those matrices: the 2-D drawing code moves, turns and
    // scales every sprite, and a full 4x4 product there is mostly multiplications by 0 and 1.
    // Each is Matrix4::Multiply(m, current) with the terms that multiply by m's zeros left out
    // and its ones taken as they are; the remaining terms are added in the same order, so the
    // results are the same numbers. The two of every sprite are defined here, to compile into
    // the caller.
    void TranslateTransform(TransformKind kind, float x, float y, float z) {
        Matrix4& t = MutableTransform(kind);
        // Only the fourth row changes: (x, y, z, 1) times the matrix.
        const float r41 = x * t._11 + y * t._21 + z * t._31 + t._41;
        const float r42 = x * t._12 + y * t._22 + z * t._32 + t._42;
        const float r43 = x * t._13 + y * t._23 + z * t._33 + t._43;
        const float r44 = x * t._14 + y * t._24 + z * t._34 + t._44;
        t._41 = r41;
        t._42 = r42;
        t._43 = r43;
        t._44 = r44;
    }
    void RotateTransform(TransformKind kind, float axisX, float axisY, float axisZ, float radians) {
        if (axisX != 0 || axisY != 0 || axisZ != 1) {
            RotateAboutAxis(kind, axisX, axisY, axisZ, radians);
            return;
        }
        // A turn in the screen's plane, the 2-D case. RotationAxis gives (c, s, 0 / -s, c, 0 /
        // 0, 0, (1 - c) + c) here (the last need not be exactly 1), so only the first two rows
        // mix and the third is scaled.
        float s, c;
        ::sincosf(radians, &s, &c);
        const float m33 = (1 - c) + c;
        Matrix4& t = MutableTransform(kind);
        const float r1[4] = {t._11, t._12, t._13, t._14}, r2[4] = {t._21, t._22, t._23, t._24};
        t._11 = c * r1[0] + s * r2[0], t._12 = c * r1[1] + s * r2[1];
        t._13 = c * r1[2] + s * r2[2], t._14 = c * r1[3] + s * r2[3];
        t._21 = -s * r1[0] + c * r2[0], t._22 = -s * r1[1] + c * r2[1];
        t._23 = -s * r1[2] + c * r2[2], t._24 = -s * r1[3] + c * r2[3];
        t._31 *= m33, t._32 *= m33, t._33 *= m33, t._34 *= m33;
    }
    void ScaleTransform(TransformKind kind, float x, float y, float z);

protected:
    void SetOtherTransform(TransformKind kind, const Matrix4& m);
    void RotateAboutAxis(TransformKind kind, float axisX, float axisY, float axisZ, float radians);
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        ++_stateVersion;
        ++_pipelineVersion;
    }
    // A change of a part that a backend's vertices may carry (see PipelineVersion).
    template <class T>
    void ChangeCarried(T& field, T value) {
        if (field == value) return;
        field = value;
        ++_stateVersion;
    }
    Matrix4& MutableTransform(TransformKind kind) {
        if (kind == TransformKind::World) {
            ++_worldVersion;
        } else {
            ++_stateVersion;
            ++_pipelineVersion;
        }
        return _state.transforms[static_cast<int>(kind)];
    }

    GpuState _state;
    // The frame being drawn, kept by the backends.
    FrameFingerprint _frame;
    uint64_t _stateVersion = 1;
    uint64_t _worldVersion = 1;
    uint64_t _pipelineVersion = 1;
};

}  // namespace gpu

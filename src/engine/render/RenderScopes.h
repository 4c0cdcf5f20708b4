#pragma once
#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "engine/render/RenderDevice.h"

// Guards for the render device's stacks and its switched states (blend mode, texturing, the
// projection, depth and culling of three-dimensional parts): each
// pushes or switches when it is made and pops or switches back when it goes, so a Draw that
// returns early (or is left by a thrown report) cannot leave a stack unbalanced or a state on.
//
//   void Overlay::Draw() {
//       ColorScope black(device, Color(0, 0, 0, 255));
//       AlphaScope half(device, 0.5f);
//       if (nothingToCover) return;   // both pop here
//       device.DrawRect(0, 0, 800, 600);
//   }
//
// A guard's pop that fails its check (someone popped its entry by hand) is logged and goes no
// further: a destructor may not throw, even inside a catch scope. Guards are neither copied nor
// moved, and they end in the reverse order of their making, as their scopes do.

// PushColor on construction, PopColor on destruction.
class ColorScope {
public:
    ColorScope(RenderDevice& device, const Color& color);
    ~ColorScope();
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;

private:
    RenderDevice& _device;
};

// PushAlpha on construction, PopAlpha on destruction.
class AlphaScope {
public:
    AlphaScope(RenderDevice& device, float factor);
    ~AlphaScope();
    AlphaScope(const AlphaScope&) = delete;
    AlphaScope& operator=(const AlphaScope&) = delete;

private:
    RenderDevice& _device;
};

// PushMatrix of the current matrix mode on construction; on destruction PopMatrix of that same
// mode, whatever mode is current then (the mode in force is kept). Without a device nothing is
// pushed and nothing is popped.
class MatrixScope {
public:
    explicit MatrixScope(RenderDevice& device);
    ~MatrixScope();
    MatrixScope(const MatrixScope&) = delete;
    MatrixScope& operator=(const MatrixScope&) = delete;

private:
    RenderDevice& _device;
    int _mode;
    bool _pushed;
};

// BeginClipping on construction, EndClipping on destruction. Without a device nothing is pushed
// and nothing is popped.
class ClipScope {
public:
    ClipScope(RenderDevice& device, const Rect& window, ClipEdges edges);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    RenderDevice& _device;
    bool _pushed;
};

// SetBlendMode on construction; on destruction the frame's blend mode, Alpha, comes back (what
// every draw may count on finding, whatever mode it found itself).
class BlendScope {
public:
    BlendScope(RenderDevice& device, BlendMode mode);
    ~BlendScope();
    BlendScope(const BlendScope&) = delete;
    BlendScope& operator=(const BlendScope&) = delete;

private:
    RenderDevice& _device;
};

// EnableTexture(false) on construction, for flat colour rectangles; EnableTexture(true) on
// destruction, which binds the device's last bound texture again.
class TextureOffScope {
public:
    explicit TextureOffScope(RenderDevice& device);
    ~TextureOffScope();
    TextureOffScope(const TextureOffScope&) = delete;
    TextureOffScope& operator=(const TextureOffScope&) = delete;

private:
    RenderDevice& _device;
};

// The projection of a three-dimensional part on construction; the projection found then comes
// back on destruction, so the 2-D screen's own survives an early return.
class ProjectionScope {
public:
    ProjectionScope(RenderDevice& device, const Matrix4& projection);
    ~ProjectionScope();
    ProjectionScope(const ProjectionScope&) = delete;
    ProjectionScope& operator=(const ProjectionScope&) = delete;

private:
    RenderDevice& _device;
    Matrix4 _previous;
};

// The depth test and depth writing on construction; both as found come back on destruction.
class DepthScope {
public:
    DepthScope(RenderDevice& device, bool test, bool write);
    ~DepthScope();
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    RenderDevice& _device;
    bool _test;
    bool _write;
};

// The cull mode on construction; the mode found comes back on destruction.
class CullScope {
public:
    CullScope(RenderDevice& device, gpu::CullMode mode);
    ~CullScope();
    CullScope(const CullScope&) = delete;
    CullScope& operator=(const CullScope&) = delete;

private:
    RenderDevice& _device;
    gpu::CullMode _previous;
};

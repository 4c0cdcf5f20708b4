/*
 * Scope guards over the render device: each constructor pushes or switches a state and its
 * destructor undoes it. The matrix and clip guards read the device's stack depth before and after
 * their push, and pop only when it grew, so a refused push is never popped; the colour and alpha
 * guards always pop. The projection, depth and cull guards record the state they found and write
 * it back, while the blend and texture guards restore fixed values.
 */
#include "engine/render/RenderScopes.h"

namespace {

// Runs a guard's pop. Its failed check is in the log already; the exception it throws inside a
// catch scope must not leave a destructor.
template <typename Pop>
void PopQuietly(Pop pop) noexcept {
    // Every exception is swallowed here, since each caller is a destructor.
    try {
        pop();
    } catch (...) {
    }
}

}  // namespace

ColorScope::ColorScope(RenderDevice& device, const Color& color) : _device(device) { _device.PushColor(color); }

ColorScope::~ColorScope() {
    PopQuietly([this] { _device.PopColor(); });
}

AlphaScope::AlphaScope(RenderDevice& device, float factor) : _device(device) { _device.PushAlpha(factor); }

AlphaScope::~AlphaScope() {
    PopQuietly([this] { _device.PopAlpha(); });
}

MatrixScope::MatrixScope(RenderDevice& device) : _device(device), _mode(device.GetMatrixMode()) {
    const auto depth = [this] {
        const RenderDevice::StackDepths d = _device.GetStackDepths();
        // _mode was read in the initializer, before the push; mode 1 selects the texture matrix
        // stack, and any other mode selects the world matrix stack.
        return _mode == 1 ? d.textureMatrix : d.worldMatrix;
    };
    const size_t before = depth();
    _device.PushMatrix();
    _pushed = depth() > before;
}

MatrixScope::~MatrixScope() {
    if (!_pushed) return;
    PopQuietly([this] {
        const int current = _device.GetMatrixMode();
        // Example: a guard made in mode 1 and destroyed while mode 0 is current switches to 1,
        // pops the texture matrix, then switches back to 0.
        if (current != _mode) _device.SetMatrixMode(_mode);
        _device.PopMatrix();
        if (current != _mode) _device.SetMatrixMode(current);
    });
}

ClipScope::ClipScope(RenderDevice& device, const Rect& window, ClipEdges edges) : _device(device) {
    const size_t before = _device.GetStackDepths().clip;
    _device.BeginClipping(window, edges);
    _pushed = _device.GetStackDepths().clip > before;
}

ClipScope::~ClipScope() {
    if (_pushed) PopQuietly([this] { _device.EndClipping(); });
}

BlendScope::BlendScope(RenderDevice& device, BlendMode mode) : _device(device) { _device.SetBlendMode(mode); }

BlendScope::~BlendScope() { _device.SetBlendMode(BlendMode::Alpha); }

TextureOffScope::TextureOffScope(RenderDevice& device) : _device(device) { _device.EnableTexture(false); }

TextureOffScope::~TextureOffScope() { _device.EnableTexture(true); }

ProjectionScope::ProjectionScope(RenderDevice& device, const Matrix4& projection)
    : _device(device), _previous(device.GetProjection()) {
    _device.SetProjection(projection);
}

ProjectionScope::~ProjectionScope() { _device.SetProjection(_previous); }

DepthScope::DepthScope(RenderDevice& device, bool test, bool write)
    : _device(device), _test(device.IsDepthTest()), _write(device.IsDepthWrite()) {
    _device.SetDepthTest(test);
    _device.SetDepthWrite(write);
}

DepthScope::~DepthScope() {
    _device.SetDepthTest(_test);
    _device.SetDepthWrite(_write);
}

CullScope::CullScope(RenderDevice& device, gpu::CullMode mode) : _device(device), _previous(device.GetCullMode()) {
    _device.SetCullMode(mode);
}

CullScope::~CullScope() { _device.SetCullMode(_previous); }

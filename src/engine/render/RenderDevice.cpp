/*
 * Drives one gpu::GpuDevice, made through installable hooks, as the global Render::device: it
 * mirrors drawing state, keeps push stacks for colour, alpha, transforms and clip planes, and
 * draws rectangles, quads, triangles and vertex buffers. CreateDevice must come first; until then,
 * and after Release, calls only record state or return. BeginScene and EndScene frame each frame,
 * and both first undo any stack push left open. OldTexture pictures are filled from the shared
 * image buffer, and screen copies are listed so a device reset can release them. Drawing uses 600
 * logical units of height and 800 of width, more on a wide full screen.
 */
#include "engine/render/RenderDevice.h"

#include "core/storage/PermanentStorage.h"
#include "core/report/ReportError.h"
#include "engine/files/Log.h"
#include "engine/render/OldTexture.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/render/RenderScopes.h"
#include "engine/render/VertexBuffer.h"

#include <algorithm>

#include <cmath>

namespace Render {
// The single device the drawing code reaches by name; OldTexture::Upload calls into it.
RenderDevice device;
}

namespace {

using gpu::TransformKind;

// A function-local static exists on first use, whatever order globals start in; SetHooks replaces
// the whole set at once.
RenderDeviceHooks& HookStore() {
    static RenderDeviceHooks hooks;
    return hooks;
}

// A failed check whose text names the device call as the drawing code has always reported it.
const char* TrueFalse(bool value) { return value ? "true" : "false"; }

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kStartFogColor = 0xFF012F8D;  // opaque (1, 47, 141)

gpu::Vertex MakeVertex(float x, float y, float z, uint32_t color, float u, float v) {
    return gpu::Vertex{x, y, z, color, u, v};
}

// Points p with value a*x + b*y + d > 0 towards the corner (x, y) of the rectangle.
void OrientPlane(float plane[4], float x, float y) {
    // The clip corners lie in the z = 0 plane, so only x and y count; negating all four
    // coefficients keeps the same line but swaps which side is positive.
    const float z = 0;
    if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] < 0)
        for (int i = 0; i < 4; ++i) plane[i] = -plane[i];
    // Fails when the corner lies on the line itself, as when the world matrix squashes the
    // rectangle to zero area, since no flip can make 0 positive.
    ASSERT(plane[0] * x + plane[1] * y + plane[2] * z + plane[3] > 0);
}

}  // namespace

void RenderDevice::SetHooks(RenderDeviceHooks hooks) { HookStore() = std::move(hooks); }
const RenderDeviceHooks& RenderDevice::Hooks() { return HookStore(); }

// Matrix mode 0 is the world stack; the alpha stack starts with one base entry of full opacity
// that BalanceStacks and GetStackDepths treat as its floor.
RenderDevice::RenderDevice() {
    _currentMatrixStack = &_worldMatrixStack;
    _matrixMode = 0;
    _alphaStack.push(AlphaEntry{1.0f, 255});
    _color = 0xFFFFFFFF;
    _boundTexture = 0;
    _isDeviceCreated = false;
}

// ---------------------------------------------------------------- life cycle

void RenderDevice::ReadScreenSize() {
    int width = 0, height = 0;
    // Without a desktopSize hook, or when it fails, the screen size keeps its previous value.
    if (Hooks().desktopSize && Hooks().desktopSize(&width, &height)) {
        _screenWidth = width;
        _screenHeight = height;
    }
}

bool RenderDevice::IsWideFullScreen() const {
    // Wide means full screen and an aspect above 1.4: 1920x1080 gives 1.78 and counts, 1280x1024
    // gives 1.25 and does not. The zero tests keep the division away from a size never read.
    return !_isWindowed && _screenWidth != 0 && _screenHeight != 0 && float(_screenWidth) / float(_screenHeight) > 1.4f;
}

float RenderDevice::LogicalWidth() const {
    // Height is always 600 logical units and width follows the aspect: 1920x1080 gives 1920 * 600
    // / 1080 = 1066.7, any other case 800.
    return IsWideFullScreen() ? float(_screenWidth) * 600.0f / float(_screenHeight) : 800.0f;
}

void RenderDevice::CreateDevice(void* hWnd, bool fullScreen) {
    _hWnd = hWnd;
    ReadScreenSize();
    const bool windowed = !fullScreen;
    // Must be set before IsWideFullScreen below, which reads it.
    _isWindowed = windowed;
    // The back buffer is 800x600 unless the screen is wide and full, where it takes the desktop
    // resolution.
    int width = 800, height = 600;
    if (IsWideFullScreen()) {
        width = _screenWidth;
        height = _screenHeight;
    }
    InitPresentParameters(windowed, width, height);

    // Kept as the message when no createDevice hook is installed; the hook may overwrite it
    // through the pointer.
    std::string error = "no drawing device is installed";
    std::unique_ptr<gpu::GpuDevice> created;
    if (Hooks().createDevice) created = Hooks().createDevice(hWnd, _presentParameters, &error);
    if (!created) {
        Log::WriteError("Drawing device: " + error);
        // The hook's own message has already gone to the log; the reported text is the one the
        // drawing code has always used.
        REPORT_ERROR("CreateDevice returned D3DERR_NOTAVAILABLE");
        return;
    }
    // _ownedDevice holds the device and _gpuDevice is the plain pointer every call tests; Release
    // clears both together.
    _ownedDevice = std::move(created);
    _gpuDevice = _ownedDevice.get();
    // The baseline GetUsedVideoMemory measures against.
    _startTextureMemory = _gpuDevice->AvailableTextureMemory();
    SetupDevice();
    if (Hooks().deviceCreated) Hooks().deviceCreated();
    // Set last, so Reset does nothing while creation is unfinished or has failed.
    _isDeviceCreated = true;
}

void RenderDevice::SetupDevice() {
    // CHECK_AS reports a failed condition and yields false, so setup stops here without a device.
    if (!CHECK_AS(_gpuDevice != NULL, "_d3dDevice != NULL")) return;
    const gpu::GpuCaps& d3dCaps = _gpuDevice->Caps();
    CHECK_AS(d3dCaps.maxClipPlanes >= MAX_CLIP_PLANES, "d3dCaps.MaxUserClipPlanes >= MAX_CLIP_PLANES");

    Log::Write(std::string("Textures pow2: ") + TrueFalse(d3dCaps.pow2Only) +
               ". Conditional non-pow2: " + TrueFalse(d3dCaps.conditionalNonPow2));
    // Power-of-two textures are needed only when the device demands them with no conditional
    // exception; the stored setting can force this on but never off.
    _isPow2 = d3dCaps.pow2Only && !d3dCaps.conditionalNonPow2;
    if (PermanentStorage::GetGlobalBoolOrDef("force pow2", false) && !_isPow2) {
        Log::Write("Forcing pow2 by Storage");
        _isPow2 = true;
    }
    const int maxTextureWidth = d3dCaps.maxTextureWidth, maxTextureHeight = d3dCaps.maxTextureHeight;
    ASSERT(maxTextureWidth >= 1024 && maxTextureHeight >= 1024);

    // SetupDevice runs after creation and after each reset, so these defaults hold at both: no
    // culling, depth test on, depth write off, fog off over range 0 to 1 in the start colour.
    SetCullMode(gpu::CullMode::None);
    SetDepthTest(true);
    SetDepthWrite(false);
    _gpuDevice->SetFogEnable(false);
    _gpuDevice->SetFogRange(0.0f, 1.0f);
    _gpuDevice->SetFogColor(kStartFogColor);
}

bool RenderDevice::IsDeviceLost() {
    if (!_gpuDevice) return false;
    // Lost yields true; NeedsReset resets in place and yields false.
    switch (_gpuDevice->Status()) {
        case gpu::DeviceStatus::Lost:
            return true;
        case gpu::DeviceStatus::NeedsReset:
            Reset();
            return false;
        case gpu::DeviceStatus::Ready:
            return false;
    }
    // Reached only by a status value outside the three listed.
    return false;
}

void RenderDevice::Reset() {
    // Before CreateDevice has finished there is nothing to reset.
    if (!_isDeviceCreated) return;
    ResetDevice();
}

void RenderDevice::SetWindowed(bool windowed) {
    _isWindowed = windowed;
    // Runs even before a device exists: ResetDevice then records the present parameters and
    // returns.
    ResetDevice();
}

void RenderDevice::ResetDevice() {
    // Screen copies live in device memory that a reset takes away; their owners copy again.
    for (OldTexture* tex : _defaultPoolTextures) ReleaseTexture(*tex);
    // Read again so a changed desktop resolution gives the new back buffer size.
    ReadScreenSize();
    if (IsWideFullScreen())
        InitPresentParameters(_isWindowed, _screenWidth, _screenHeight);
    else
        InitPresentParameters(_isWindowed, 800, 600);
    if (!_gpuDevice) return;
    _gpuDevice->Reset(_presentParameters);  // a device that cannot be reset says so at the next frame
    // Setup restores the default states; world, projection and texture transforms go back to
    // identity, while the view is left as it was.
    SetupDevice();
    _gpuDevice->SetTransform(TransformKind::World, Matrix4::Identity());
    _gpuDevice->SetTransform(TransformKind::Projection, Matrix4::Identity());
    _gpuDevice->SetTransform(TransformKind::Texture, Matrix4::Identity());
}

void RenderDevice::Release() {
    // Cleared with its owner so every guarded call stops reaching the freed device.
    _gpuDevice = nullptr;
    _ownedDevice.reset();
    _isDeviceCreated = false;
}

void RenderDevice::InitPresentParameters(bool windowed, int width, int height) {
    _presentParameters.width = width;
    _presentParameters.height = height;
    _presentParameters.windowed = windowed;
}

void RenderDevice::BeginScene() {
    // Run before the clear, so state left by last frame is restored first; the clear then fills
    // colour with opaque black and depth with 1.0.
    BalanceStacks();  // pushes left open between frames
    if (!_gpuDevice) return;
    _gpuDevice->Clear(true, kOpaqueBlack, true, 1.0f);
    _gpuDevice->BeginScene();
}

void RenderDevice::EndScene() {
    BalanceStacks();
    if (!_gpuDevice) return;
    _gpuDevice->EndScene();
    _gpuDevice->Present();
}

RenderDevice::StackDepths RenderDevice::GetStackDepths() const {
    // The base alpha entry is left out of the count, so a balanced device reports every depth as
    // 0.
    return StackDepths{_colorStack.size(), _alphaStack.size() - 1, _worldMatrixStack.size(), _textureMatrixStack.size(),
        _clipPlanesStack.size()};
}

// A push without its pop (an early return between them, a forgotten pop) would otherwise stay
// for good: every later frame would draw in the wrong colour, transform or clip and report again.
// So the stacks go back to their base first, and each one that was off is reported once. The
// reports come last: inside a catch scope the first one throws, and the device is sound by then.
void RenderDevice::BalanceStacks() {
    // Taken before any restoring, since restoring empties the stacks and the checks at the end
    // need what was found.
    const bool alphaOff = _alphaStack.size() != 1, colorOff = !_colorStack.empty(),
               alphaUseOff = !_alphaUseStack.empty(), worldOff = !_worldMatrixStack.empty(),
               textureOff = !_textureMatrixStack.empty(), clipOff = !_clipPlanesStack.empty();

    // The colour before the first push and, when alpha was pushed, the base alpha: what the
    // missing pops would have left.
    for (; !_colorStack.empty(); _colorStack.pop()) _color = _colorStack.top();
    while (!_alphaUseStack.empty()) _alphaUseStack.pop();
    if (alphaOff) {
        while (_alphaStack.size() > 1) _alphaStack.pop();
        // An alpha stack emptied by extra pops gets its base entry back.
        if (_alphaStack.empty()) _alphaStack.push(AlphaEntry{1.0f, 255});
        // Only the alpha byte changes: colour 0x80FF0000 with base byte 255 becomes 0xFFFF0000.
        _color = (_color & 0x00FFFFFF) | (uint32_t(_alphaStack.top().byte & 0xFF) << 24);
    }

    // The transforms before the first push.
    const struct {
        RenderStack<Matrix4>* stack;
        TransformKind kind;
    } matrices[] = {{&_worldMatrixStack, TransformKind::World}, {&_textureMatrixStack, TransformKind::Texture}};
    for (const auto& m : matrices) {
        // bottom() is the transform saved by the first push, the one in force before it; the stack
        // is emptied even when there is no device to tell.
        if (!m.stack->empty() && _gpuDevice) _gpuDevice->SetTransform(m.kind, m.stack->bottom());
        m.stack->clear();
    }

    // As with colour, _nClipPlanes ends at the count saved by the first BeginClipping.
    for (; !_clipPlanesStack.empty(); _clipPlanesStack.pop()) _nClipPlanes = _clipPlanesStack.top();
    // The mask sets the low _nClipPlanes bits: 2 planes gives binary 11, 0 gives 0 and turns all
    // off.
    if (clipOff && _gpuDevice) _gpuDevice->SetClipPlaneMask((1u << _nClipPlanes) - 1);

    CHECK_AS(!alphaOff, "_alphaStack.size() == 1");
    CHECK_AS(!colorOff, "_colorStack.size() == 0");
    CHECK_AS(!alphaUseOff, "_alphaUseStack.size() == 0");
    CHECK_AS(!worldOff, "_worldMatrixStack.size() == 0");
    CHECK_AS(!textureOff, "_textureMatrixStack.size() == 0");
    CHECK_AS(!clipOff, "_clipPlanesStack.size() == 0");
}

void RenderDevice::Begin2D() {
    // 2D mode does not nest; End2D must come between two calls.
    ASSERT(!_isIn2DMode);
    const float W = LogicalWidth();
    Matrix4 projection = Matrix4::Zero();
    // With W = 800, x = 0 lands at -801/800 and x = 800 at 799/800, the range -1 to 1 moved by
    // half a unit. With W = 1066.7 the 0 to 800 area spans about -0.751 to 0.749, centred, leaving
    // room either side for the bars End2D draws.
    projection._11 = 2.0f / W;
    // y = 0 lands at -599/600 and y = 600 at 601/600, the same half-unit shift, with y growing
    // upward.
    projection._22 = 2.0f / 600.0f;
    // Depth is 0.0005 z + 0.5: z = 0 gives 0.5, z = 1000 gives 1 and z = -1000 gives 0.
    projection._33 = 0.0005f;
    projection._41 = -801.0f / W;
    projection._42 = -599.0f / 600.0f;
    projection._43 = 0.5f;
    projection._44 = 1.0f;
    if (_gpuDevice) {
        _gpuDevice->SetTransform(TransformKind::Projection, projection);
        _gpuDevice->SetTransform(TransformKind::World, Matrix4::Identity());
        _gpuDevice->SetTransform(TransformKind::View, Matrix4::Identity());
    }
    _isIn2DMode = true;
}

void RenderDevice::End2D() {
    ASSERT(_isIn2DMode);
    _isIn2DMode = false;
    if (!IsWideFullScreen() || !_gpuDevice) return;
    // Black bars over the parts of a wide screen beside the 4:3 game area.
    const int side = int(LogicalWidth() - 800.0f) / 2;
    // Texture off so the bars are flat colour; the recorded bound texture is set again afterwards
    // so later drawing keeps it.
    _gpuDevice->SetTexture(0);
    {
        ColorScope black(*this, Color(0, 0, 0, 255));
        // The left bar runs from -1 - side to 0 and the right from 800 to 801 + side; the extra
        // unit on each covers the half-unit shift of the projection so no strip stays uncovered at
        // the screen edges.
        DrawRect(-1 - side, 0, side + 1, 600);
        DrawRect(800, 0, side + 1, 600);
    }
    _gpuDevice->SetTexture(_boundTexture);
}

bool RenderDevice::IsWideScreen() const {
    if (_isWindowed) return false;
    return _screenWidth != 0 && _screenHeight != 0 && float(_screenWidth) / float(_screenHeight) > 1.4f;
}

Rect RenderDevice::GetScreenRect() const {
    if (!IsWideScreen()) return Rect(0, 0, 800, 600);
    // A 4:3 area centred in screen pixels: 1920x1080 gives width int(1440.0) = 1440 and x = 480 /
    // 2 = 240.
    const int width = int(_screenHeight * 1.3333334f);
    return Rect(int(_screenWidth - _screenHeight * 1.3333334f) / 2, 0, width, _screenHeight);
}

unsigned int RenderDevice::GetUsedVideoMemory() const {
    if (!_gpuDevice) return 0;
    uint64_t available = _gpuDevice->AvailableTextureMemory();
    // Memory taken since creation, in MiB by the shift of 20: 512 MiB free at start and 384 now
    // gives 128. More free than at start gives 0.
    return available >= _startTextureMemory ? 0 : unsigned((_startTextureMemory - available) >> 20);
}

// ---------------------------------------------------------------- state

void RenderDevice::SetBlendMode(BlendMode mode) {
    _blendMode = mode;
    if (!_gpuDevice) return;
    // Alpha mixes source over destination by source alpha; Multiply scales the destination by the
    // source colour; Add adds source colour weighted by its alpha.
    switch (mode) {
        case BlendMode::Alpha:
            _gpuDevice->SetBlendFunc(gpu::BlendFactor::SrcAlpha, gpu::BlendFactor::InvSrcAlpha);
            break;
        case BlendMode::Multiply:
            _gpuDevice->SetBlendFunc(gpu::BlendFactor::DestColor, gpu::BlendFactor::Zero);
            break;
        case BlendMode::Add:
            _gpuDevice->SetBlendFunc(gpu::BlendFactor::SrcAlpha, gpu::BlendFactor::One);
            break;
    }
}

void RenderDevice::SetAlphaBlend(bool enable) {
    _isAlphaBlend = enable;
    if (_gpuDevice) _gpuDevice->SetAlphaBlend(enable);
}

void RenderDevice::EnableTexture(bool enable) {
    // Enabling sets again whatever BindTexture last recorded; disabling leaves the record as it
    // is.
    if (_gpuDevice) _gpuDevice->SetTexture(enable ? _boundTexture : 0);
}

void RenderDevice::SetFogEnable(bool enable) {
    _isFogEnabled = enable;
    if (_gpuDevice) _gpuDevice->SetFogEnable(enable);
}

void RenderDevice::SetFogColor(const Color& color) {
    if (_gpuDevice) _gpuDevice->SetFogColor(color.ToArgb());
}

Color RenderDevice::GetFogColor() const {
    // Without a device this reports the start colour, since SetFogColor records nothing of its
    // own.
    uint32_t argb = _gpuDevice ? _gpuDevice->State().fogColor : kStartFogColor;
    // Unpacks ARGB: red from bits 16 to 23, green 8 to 15, blue 0 to 7, alpha 24 to 31.
    return Color(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
}

void RenderDevice::SetColor(const Color& color) {
    // Allowed only with every stack at its base, since a later pop or BalanceStacks would
    // overwrite the colour set here.
    ASSERT(_alphaStack.size() == 1);
    ASSERT(_colorStack.size() == 0);
    ASSERT(_alphaUseStack.size() == 0);
    _color = color.ToArgb();
}

// ---------------------------------------------------------------- matrices

void RenderDevice::SetMatrixMode(int mode) {
    // 0 selects the world stack and 1 the texture stack; any other value asserts, is still stored
    // in _matrixMode, and leaves the stack as it was.
    if (mode == 0)
        _currentMatrixStack = &_worldMatrixStack;
    else if (mode == 1)
        _currentMatrixStack = &_textureMatrixStack;
    else
        ASSERT(false);
    _matrixMode = mode;
}

void RenderDevice::LoadIdentity() {
    TransformKind kind = TransformKind::World;
    // _gpuDevice is used straight after a true result, with no separate check here.
    if (CurrentTransform(&kind)) _gpuDevice->SetTransform(kind, Matrix4::Identity());
}

void RenderDevice::LoadMatrix(const Matrix4& m) {
    TransformKind kind = TransformKind::World;
    if (CurrentTransform(&kind)) _gpuDevice->SetTransform(kind, m);
}

void RenderDevice::ScaleUniform(float s) {
    TransformKind kind = TransformKind::World;
    if (!CurrentTransform(&kind)) return;
    // A world transform is scaled on top of what it already holds.
    if (kind == TransformKind::World) {
        _gpuDevice->ScaleTransform(kind, s, s, s);
        return;
    }
    // In texture mode the matrix is rebuilt: s on the diagonal, _44 included, and only the 2D
    // offset terms _31 and _32 kept. Offset (0.25, 0.5) with s = 2 gives diagonal 2, _31 = 0.25,
    // _32 = 0.5; rotation or earlier scale is dropped.
    const Matrix4 current = _gpuDevice->GetTransform(kind);
    Matrix4 m = Matrix4::Zero();
    m._11 = m._22 = m._33 = m._44 = s;
    m._31 = current._31;
    m._32 = current._32;
    _gpuDevice->SetTransform(kind, m);
}

void RenderDevice::Scale(float x, float y, float z) {
    TransformKind kind = TransformKind::World;
    if (CurrentTransform(&kind)) _gpuDevice->ScaleTransform(kind, x, y, z);
}

// ---------------------------------------------------------------- three-dimensional drawing

Matrix4 RenderDevice::GetProjection() const {
    // Identity when there is no device.
    return _gpuDevice ? _gpuDevice->GetTransform(TransformKind::Projection) : Matrix4::Identity();
}

void RenderDevice::SetProjection(const Matrix4& projection) {
    if (_gpuDevice) _gpuDevice->SetTransform(TransformKind::Projection, projection);
}

void RenderDevice::SetDepthTest(bool enable) {
    _isDepthTest = enable;
    if (_gpuDevice) _gpuDevice->SetDepthTest(enable);
}

void RenderDevice::SetDepthWrite(bool enable) {
    _isDepthWrite = enable;
    if (_gpuDevice) _gpuDevice->SetDepthWrite(enable);
}

void RenderDevice::SetCullMode(gpu::CullMode mode) {
    _cullMode = mode;
    if (_gpuDevice) _gpuDevice->SetCullMode(mode);
}

// ---------------------------------------------------------------- clipping

void RenderDevice::BeginClipping(const Rect& window, ClipEdges edges) {
    ASSERT(window.width > 0);
    ASSERT(window.height > 0);
    if (!_gpuDevice) return;
    // The planes are built from corners moved only by the world matrix, so the view is asserted to
    // be identity.
    const Matrix4& view = _gpuDevice->GetTransform(TransformKind::View);
    ASSERT(view._11 == 1);
    ASSERT(view._12 == 0);
    ASSERT(view._13 == 0);
    ASSERT(view._14 == 0);
    ASSERT(view._21 == 0);
    ASSERT(view._22 == 1);
    ASSERT(view._23 == 0);
    ASSERT(view._24 == 0);
    ASSERT(view._31 == 0);
    ASSERT(view._32 == 0);
    ASSERT(view._33 == 1);
    ASSERT(view._34 == 0);
    ASSERT(view._41 == 0);
    ASSERT(view._42 == 0);
    ASSERT(view._43 == 0);
    ASSERT(view._44 == 1);

    const Matrix4& m = _gpuDevice->GetTransform(TransformKind::World);
    struct Corner {
        float X, Y;
    };
    auto transform = [&m](float x, float y) {
        // Row vectors: x' = x * _11 + y * _21 + _41; z is taken as 0 and dropped.
        return Corner{x * m._11 + y * m._21 + m._41, x * m._12 + y * m._22 + m._42};
    };
    const float x = float(window.x), y = float(window.y), w = float(window.width), h = float(window.height);
    // A, B, C, D run (x, y), (x, y + h), (x + w, y + h), (x + w, y): around the rectangle, so each
    // pair below is one edge.
    const Corner A = transform(x, y), B = transform(x, y + h), C = transform(x + w, y + h), D = transform(x + w, y);
    // The line through P and Q as a x + b y + d = 0. P = (0, 0), Q = (0, 10) gives (10, 0, 0, 0),
    // zero all along x = 0.
    auto side = [](Corner P, Corner Q, float plane[4]) {
        plane[0] = Q.Y - P.Y;
        plane[1] = P.X - Q.X;
        plane[2] = 0;
        plane[3] = Q.X * P.Y - Q.Y * P.X;
    };
    float plane12[4], plane23[4], plane34[4], plane41[4];
    side(A, B, plane12);
    side(B, C, plane23);
    side(C, D, plane34);
    side(D, A, plane41);
    // Each plane is turned so the corner across from its edge gives a positive value, whatever the
    // winding or a mirroring world matrix, so the inside is on the positive side of all four.
    OrientPlane(plane12, C.X, C.Y);
    OrientPlane(plane23, D.X, D.Y);
    OrientPlane(plane34, A.X, A.Y);
    OrientPlane(plane41, B.X, B.Y);

    // The count before this call, so EndClipping or BalanceStacks can go back to it.
    _clipPlanesStack.push(_nClipPlanes);
    const struct {
        bool on;
        const float* plane;
    } sides[4] = {{edges.left, plane12}, {edges.top, plane23}, {edges.right, plane34}, {edges.bottom, plane41}};
    for (const auto& s : sides) {
        if (!s.on) continue;
        // A plane beyond the limit is reported and skipped; the other sides still go on.
        if (!CHECK(_nClipPlanes < MAX_CLIP_PLANES)) continue;
        _gpuDevice->SetClipPlane(_nClipPlanes, s.plane);
        ++_nClipPlanes;
    }
    // Asserts this call added at least one plane and at most four.
    ASSERT(_clipPlanesStack.top() < _nClipPlanes && _nClipPlanes <= _clipPlanesStack.top() + 4);
    // Nested clips add to the outer ones: an outer call with two planes and an inner with four
    // give the low six bits.
    _gpuDevice->SetClipPlaneMask((1u << _nClipPlanes) - 1);
}

void RenderDevice::EndClipping() {
    // An EndClipping with no BeginClipping open is reported and changes nothing.
    if (!CHECK(_clipPlanesStack.size() > 0)) return;
    ASSERT(_clipPlanesStack.top() < _nClipPlanes && _nClipPlanes <= _clipPlanesStack.top() + 4);
    // The inner call's planes drop out of the mask though they stay set on the device.
    _nClipPlanes = _clipPlanesStack.top();
    _clipPlanesStack.pop();
    if (_gpuDevice) _gpuDevice->SetClipPlaneMask((1u << _nClipPlanes) - 1);
}

// ---------------------------------------------------------------- drawing

void RenderDevice::DrawRect(int x, int y, int width, int height) { DrawTexturedRect(x, y, width, height, 1.0f, 1.0f); }

void RenderDevice::DrawTexturedRect(int x, int y, int width, int height, float uMax, float vMax) {
    // Texture coordinates run from 0 to uMax and 0 to vMax; DrawRect passes 1 and 1, the whole
    // texture once.
    DrawTexturedRect(Rect(x, y, width, height), 0.0f, uMax, 0.0f, vMax);
}

void RenderDevice::DrawQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, const Color& c0,
    const Color& c1, const Color& c2, const Color& c3, float u1, float u2, float v1, float v2) {
    // Each corner keeps its own red, green and blue; its alpha is scaled by the current colour's:
    // 255 with 128 gives 127, and 255 with 255 gives 254.
    const uint32_t alpha = _color >> 24;
    auto corner = [alpha](
                      const Color& c) { return (c.ToArgb() & 0x00FFFFFF) | ((uint32_t(c.alpha) * alpha / 256) << 24); };
    // Strip order: p0 and p1 share v1, p2 and p3 share v2, so the triangles are p0 p1 p2 and p1 p2
    // p3, and p3 sits diagonally from p0.
    const gpu::Vertex quad[4] = {MakeVertex(p0.x, p0.y, p0.z, corner(c0), u1, v1),
        MakeVertex(p1.x, p1.y, p1.z, corner(c1), u2, v1), MakeVertex(p2.x, p2.y, p2.z, corner(c2), u1, v2),
        MakeVertex(p3.x, p3.y, p3.z, corner(c3), u2, v2)};
    DrawStrip(quad, 4);
}

void RenderDevice::DrawTexturedQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
    float u1, float u2, float v1, float v2) {
    // Every corner takes the current colour whole, alpha included.
    const gpu::Vertex quad[4] = {MakeVertex(p0.x, p0.y, p0.z, _color, u1, v1),
        MakeVertex(p1.x, p1.y, p1.z, _color, u2, v1), MakeVertex(p2.x, p2.y, p2.z, _color, u1, v2),
        MakeVertex(p3.x, p3.y, p3.z, _color, u2, v2)};
    DrawStrip(quad, 4);
}

void RenderDevice::DrawTexturedTriangle(float x0, float y0, float x1, float y1, float x2, float y2, float u0, float v0,
    float u1, float v1, float u2, float v2) {
    // z is 0: a flat triangle in the 2D plane.
    const gpu::Vertex triangle[3] = {MakeVertex(x0, y0, 0, _color, u0, v0), MakeVertex(x1, y1, 0, _color, u1, v1),
        MakeVertex(x2, y2, 0, _color, u2, v2)};
    DrawStrip(triangle, 3);
}

// ---------------------------------------------------------------- vertex buffers

void RenderDevice::CreateVertexBuffer(int count, gpu::VertexBufferHandle* buffer) {
    // A null out-pointer does nothing; without a device the handle becomes 0.
    if (!buffer) return;
    *buffer = _gpuDevice ? _gpuDevice->CreateVertexBuffer(count) : 0;
}

void RenderDevice::UploadVertexBuffer(VertexBuffer& buffer) {
    if (!_gpuDevice || !buffer._deviceBuffer) return;
    // A count beyond the memory copy or the device buffer is cut to what both hold.
    const int count = std::min({buffer._vertexCount, int(buffer._vertexData.size()), buffer._capacity});
    if (count > 0) _gpuDevice->UploadVertexBuffer(buffer._deviceBuffer, buffer._vertexData.data(), count);
}

void RenderDevice::DrawVertexBuffer(const VertexBuffer& buffer) {
    if (!_gpuDevice || !buffer._deviceBuffer) return;
    // Only whole triangles are drawn: 10 vertices draw 9, and 2 draw nothing.
    const int count = std::min(buffer._vertexCount, buffer._capacity) / 3 * 3;
    if (count > 0) _gpuDevice->DrawBuffer(gpu::PrimitiveType::TriangleList, buffer._deviceBuffer, 0, count);
}

// ---------------------------------------------------------------- textures

void RenderDevice::UploadTexture(OldTexture& tex) {
    if (!_gpuDevice) return;
    const int width = tex.image.width, height = tex.image.height;
    // The pixels come from the shared buffer, which holds no larger picture.
    if (width <= 0 || height <= 0 || int64_t(width) * height > MAX_SQUARE) {
        REPORT_ERROR("Texture size " + std::to_string(width) + "x" + std::to_string(height) + " cannot be uploaded");
        return;
    }
    // An alpha channel picks ARGB; otherwise XRGB, where the alpha byte is ignored.
    const gpu::TextureFormat texFormat = tex.image.alphaChannel ? gpu::TextureFormat::Argb8 : gpu::TextureFormat::Xrgb8;
    // A texture uploaded again (a picture reloaded, a composed text redone) gives its old device
    // texture back first; overwriting the handle would leak its video memory.
    ReleaseTexture(tex);
    // A dynamic texture falls back to an ordinary one when the device cannot make them, and the
    // flag is cleared so later code treats it as static.
    if (tex._dynamicTexture && _gpuDevice->Caps().dynamicTextures) {
        tex._tex = _gpuDevice->CreateTexture(width, height, texFormat, true);
    } else if (tex._dynamicTexture) {
        tex._tex = _gpuDevice->CreateTexture(width, height, texFormat, false);
        tex._dynamicTexture = false;
    } else {
        tex._tex = _gpuDevice->CreateTexture(width, height, texFormat, false);
        CHECK_AS(tex._tex != 0,
            "_d3dDevice->CreateTexture(tex->image.width, tex->image.height, 1, 0, texFormat, D3DPOOL_MANAGED, "
            "&tex->_tex) == D3D_OK");
    }
    // Skipped when creation failed, leaving _tex 0; the pixels come from the shared buffer, rows
    // taken as width long.
    if (tex._tex) _gpuDevice->UpdateTexture(tex._tex, 0, 0, width, height, SharedImageBuffer(), width);
}

void RenderDevice::UpdateDynamicTexture(OldTexture& tex) {
    const int width = tex.image.width, height = tex.image.height;
    // The same size limits as upload; before the first upload (_tex 0) nothing happens. The
    // texture is not made again, so the image must keep the size it was uploaded with.
    if (!_gpuDevice || !tex._tex || width <= 0 || height <= 0 || int64_t(width) * height > MAX_SQUARE) return;
    _gpuDevice->UpdateTexture(tex._tex, 0, 0, width, height, SharedImageBuffer(), width);
}

void RenderDevice::BindTexture(const OldTexture& tex) {
    // Recorded even without a device, so EnableTexture and End2D can set it again.
    _boundTexture = tex._tex;
    if (!_gpuDevice) return;
    _gpuDevice->SetTexture(tex._tex);
    // Clamp only when _clamp is exactly 1, while the other flags count any nonzero value as set.
    _gpuDevice->SetTextureAddress(tex._clamp == 1 ? gpu::TextureAddress::Clamp : gpu::TextureAddress::Wrap);
    _gpuDevice->SetTextureFilter(tex._linearFilter ? gpu::TextureFilter::Linear : gpu::TextureFilter::Point);
    // The texel is the first colour argument, combined by the op _modulate selects; alpha is
    // always modulated.
    _gpuDevice->SetColorArg1(gpu::TextureArg::Texture);
    _gpuDevice->SetAlphaOp(gpu::TextureOp::Modulate);
    _gpuDevice->SetColorOp(tex._modulate ? gpu::TextureOp::Modulate : gpu::TextureOp::Add);
}

void RenderDevice::BindTextureSilhouette(const OldTexture& tex) {
    _boundTexture = tex._tex;
    if (!_gpuDevice) return;
    _gpuDevice->SetTexture(tex._tex);
    _gpuDevice->SetTextureFilter(tex._linearFilter ? gpu::TextureFilter::Linear : gpu::TextureFilter::Point);
    // The vertex colour replaces the texel colour while alpha still comes through modulation: the
    // texture's shape in the current colour. Address mode and colour op stay as the last bind left
    // them.
    _gpuDevice->SetColorArg1(gpu::TextureArg::Diffuse);
    _gpuDevice->SetAlphaOp(gpu::TextureOp::Modulate);
}

void RenderDevice::ReleaseTexture(OldTexture& tex) {
    // Zero means nothing to release; the handle is cleared even without a device, so a second call
    // does nothing.
    if (!tex._tex) return;
    if (_gpuDevice) _gpuDevice->ReleaseTexture(tex._tex);
    tex._tex = 0;
}

void RenderDevice::CopyScreenToTexture(OldTexture* tex, OldTexture* tex2) {
    if (!tex || !_gpuDevice) return;
    // ARGB only for a copy from a second texture into a picture with an alpha channel; screen
    // copies are XRGB.
    const gpu::TextureFormat texFormat =
        tex2 == nullptr || !tex->image.alphaChannel ? gpu::TextureFormat::Xrgb8 : gpu::TextureFormat::Argb8;
    ASSERT(!tex->_dynamicTexture);
    int w, h;
    // Size from tex2 when given; else the whole screen on a wide full screen, else GetScreenRect,
    // which is 800x600 there.
    if (tex2) {
        w = tex2->image.width;
        h = tex2->image.height;
    } else if (IsWideScreen()) {
        w = _screenWidth;
        h = _screenHeight;
    } else {
        w = GetScreenRect().width;
        h = GetScreenRect().height;
    }
    ReleaseTexture(*tex);  // a second copy into the same texture frees the first
    tex->_tex = _gpuDevice->CreateTexture(w, h, texFormat, false);
    CHECK_AS(tex->_tex != 0, "_d3dDevice->CreateTexture(w, h, 1, 0, texFormat, D3DPOOL_DEFAULT, &tex->_tex) == D3D_OK");
    if (tex->_tex) {
        CHECK_AS(!tex2 || tex2->_tex != 0, "tex2->_tex->GetSurfaceLevel(0, &lpSrcSurface) == D3D_OK");
        const bool copied =
            tex2 ? _gpuDevice->CopyTexture(tex2->_tex, tex->_tex) : _gpuDevice->CopyBackBufferToTexture(tex->_tex);
        CHECK_AS(copied, "_d3dDevice->CopyRects(lpSrcSurface, NULL, 0, lpDestSurface, NULL) == D3D_OK");
    }
    // Listed even when creation failed; the set holds the plain pointer, which ResetDevice
    // dereferences, until RemoveDefaultPoolTexture takes it out.
    AddDefaultPoolTexture(tex);
}

void RenderDevice::AddDefaultPoolTexture(OldTexture* tex) { _defaultPoolTextures.insert(tex); }

void RenderDevice::RemoveDefaultPoolTexture(OldTexture* tex) { _defaultPoolTextures.erase(tex); }

bool RenderDevice::IsDefaultPoolTexture(const OldTexture* tex) const {
    // The set holds non-const pointers; count only compares them.
    return _defaultPoolTextures.count(const_cast<OldTexture*>(tex)) != 0;
}

// ---------------------------------------------------------------- native textures

gpu::TextureHandle RenderDevice::CreateDeviceTexture(int width, int height, gpu::TextureFormat format) {
    // Textures managed by handle outside OldTexture; 0 when there is no device.
    return _gpuDevice ? _gpuDevice->CreateTexture(width, height, format, false) : 0;
}

void RenderDevice::UpdateDeviceTexture(gpu::TextureHandle texture, int width, int height, const void* pixels) {
    if (_gpuDevice && texture) _gpuDevice->UpdateTexture(texture, 0, 0, width, height, pixels, width);
}

void RenderDevice::ReleaseDeviceTexture(gpu::TextureHandle texture) {
    if (!_gpuDevice || !texture) return;
    // Unbound first, so _boundTexture never keeps a released handle that EnableTexture or End2D
    // would set again.
    if (_boundTexture == texture) UnbindTexture();
    _gpuDevice->ReleaseTexture(texture);
}

void RenderDevice::BindDeviceTexture(gpu::TextureHandle texture, gpu::TextureArg colorArg1) {
    // Only the texture and its colour argument are set; filter, addressing and ops are left to the
    // setters below.
    _boundTexture = texture;
    if (!_gpuDevice) return;
    _gpuDevice->SetTexture(texture);
    _gpuDevice->SetColorArg1(colorArg1);
}

void RenderDevice::UnbindTexture() {
    _boundTexture = 0;
    if (_gpuDevice) _gpuDevice->SetTexture(0);
}

void RenderDevice::SetTextureFilter(gpu::TextureFilter filter) {
    if (_gpuDevice) _gpuDevice->SetTextureFilter(filter);
}

void RenderDevice::SetTextureAddress(gpu::TextureAddress address) {
    if (_gpuDevice) _gpuDevice->SetTextureAddress(address);
}

void RenderDevice::SetTextureOps(gpu::TextureOp colorOp, gpu::TextureOp alphaOp) {
    if (!_gpuDevice) return;
    _gpuDevice->SetColorOp(colorOp);
    _gpuDevice->SetAlphaOp(alphaOp);
}

#pragma once
#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DeviceFont.h"
#include "engine/render/RecentReports.h"
#include "engine/render/RenderStack.h"
#include "platform/gpu/GpuDevice.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BitmapFont;
class OldTexture;
class VertexBuffer;

// Which sides of a rectangle clip: one 4-byte record in the order left, top, right, bottom.
struct ClipEdges {
    bool left;
    bool top;
    bool right;
    bool bottom;
};
static_assert(sizeof(ClipEdges) == 4, "the edges travel as one 4-byte record");

// What the render device needs from the layers around it, installed by them: the window layer
// makes the drawing device for its window and knows the desktop size; the particle system makes
// its shared buffer once a device exists.
struct RenderDeviceHooks {
    std::function<std::unique_ptr<gpu::GpuDevice>(
        void* window, const gpu::PresentParameters& parameters, std::string* error)>
        createDevice;
    std::function<bool(int* width, int* height)> desktopSize;  // false: not known
    std::function<void()> deviceCreated;
};

// The one object through which the game draws: the two-dimensional model on top of the drawing
// device (a logical screen 800 units wide and 600 high, origin at the bottom left), with the
// current colour, the alpha and colour stacks, the matrix stacks, rectangular clipping by user
// clip planes, blend modes, fog, immediate drawing and the older textures' device side.
// Its state is private: other parts read it through the queries below and change it only through
// its operations, so the stacks stay in step with the drawing device. Drawing code brackets its
// changes with the guards of RenderScopes.h; a frame that leaves a stack unbalanced is reported
// once at its end (or at the next BeginScene) and put back.
class RenderDevice {
public:
    static constexpr int MAX_CLIP_PLANES = 6;

    RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    static void SetHooks(RenderDeviceHooks hooks);
    static const RenderDeviceHooks& Hooks();

    // --- life cycle and display ---
    // window is the window layer's own handle, passed on to the device factory.
    void CreateDevice(void* hWnd, bool fullScreen);
    void SetupDevice();
    bool IsDeviceLost();
    void Reset();
    void SetWindowed(bool windowed);
    // Lets the drawing device go; call it before the window goes, since the device's context
    // lives on the window.
    void Release();
    void InitPresentParameters(bool windowed, int width, int height);
    void BeginScene();
    // Ends the frame and shows it, unless it draws what the last shown frame did.
    void EndScene();
    // Shows the next frame even if it draws what the last shown one did: the window lost its
    // picture.
    void RequestPresent() {
        if (_gpuDevice) _gpuDevice->RequestPresent();
    }
    void Begin2D();
    void End2D();
    bool IsWideScreen() const;
    Rect GetScreenRect() const;
    unsigned int GetUsedVideoMemory() const;
    bool IsPow2() const { return _isPow2; }
    // Frames a second of the display the game is shown on; 0 when unknown or without a device.
    int GetDisplayRefreshRate() const { return _gpuDevice ? _gpuDevice->DisplayRefreshRate() : 0; }

    // --- state ---
    void SetBlendMode(BlendMode mode);
    void SetAlphaBlend(bool enable);
    void EnableTexture(bool enable);
    void SetFogEnable(bool enable);
    void SetFogColor(const Color& color);
    Color GetFogColor() const;
    void SetColor(const Color& color);
    void PushColor(const Color& color);
    void PopColor();
    void PushAlpha(float factor);
    void PopAlpha();

    // --- matrices: mode 0 the world matrix, 1 the texture matrix ---
    void SetMatrixMode(int mode);
    void PushMatrix();
    void PopMatrix();
    void LoadIdentity();
    // Replaces the current matrix (a view built with Matrix4::LookAtRH, say).
    void LoadMatrix(const Matrix4& m);
    void Translate(float x, float y, float z);
    void Rotate(const Vector3& axis, float angle);  // degrees
    void ScaleUniform(float s);
    void Scale(float x, float y, float z);

    // --- three-dimensional drawing: the projection, the depth buffer and culling ---
    // The items of the tank choice screen draw models under a projection of their own and put
    // the 2-D one back afterwards; these touch the drawing device's state only, no stack.
    // Without a device the projection reads as the identity and setting it does nothing.
    Matrix4 GetProjection() const;
    void SetProjection(const Matrix4& projection);
    // The depth test (depth less than or equal passes) and whether drawing writes depth.
    void SetDepthTest(bool enable);
    void SetDepthWrite(bool enable);
    // Which winding, as seen on the screen, is not drawn.
    void SetCullMode(gpu::CullMode mode);
    bool IsDepthTest() const { return _isDepthTest; }
    bool IsDepthWrite() const { return _isDepthWrite; }
    gpu::CullMode GetCullMode() const { return _cullMode; }

    // --- clipping ---
    void BeginClipping(const Rect& window, ClipEdges edges);
    void EndClipping();

    // --- drawing ---
    void DrawRect(int x, int y, int width, int height);
    void DrawTexturedRect(const Rect& r, float u1, float u2, float v1, float v2);
    void DrawTexturedRect(int x, int y, int width, int height, float uMax, float vMax);
    void DrawQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, const Color& c0,
        const Color& c1, const Color& c2, const Color& c3, float u1, float u2, float v1, float v2);
    void DrawTexturedQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u1,
        float u2, float v1, float v2);
    void DrawTexturedTriangle(float x0, float y0, float x1, float y1, float x2, float y2, float u0, float v0, float u1,
        float v1, float u2, float v2);

    // --- vertex buffers ---
    void CreateVertexBuffer(int count, gpu::VertexBufferHandle* buffer);
    void UploadVertexBuffer(VertexBuffer& buffer);
    void DrawVertexBuffer(const VertexBuffer& buffer);

    // --- textures of the older kind ---
    void UploadTexture(OldTexture& tex);
    void UpdateDynamicTexture(OldTexture& tex);
    void BindTexture(const OldTexture& tex);
    void BindTextureSilhouette(const OldTexture& tex);
    void ReleaseTexture(OldTexture& tex);
    void CopyScreenToTexture(OldTexture* tex, OldTexture* tex2 = nullptr);
    void AddDefaultPoolTexture(OldTexture* tex);
    void RemoveDefaultPoolTexture(OldTexture* tex);

    // --- fonts and text ---
    void RegisterFont(const BitmapFont& font);
    void AliasFont(const std::string& newName, const std::string& oldName);
    bool DoesFontExist(const std::string& name) const;
    void SetCurrentFont(const std::string& name);
    int GetFontHeight(const std::string& name);
    int GetFontStringWidth(const std::string& text, const std::string& name);
    int GetStringWidth(const std::string& text, const DeviceFont& font);
    // One box (left x, right x, 0, height) per drawn glyph.
    void GetGlyphBoxes(const std::string& text, const std::string& name, std::vector<float>& boxes);
    // align: 0 left, 1 right, 2 centre; centre: (x, y) is the middle of the line, not its bottom.
    void PrintString(const FPoint& position, const std::string& text, float scale, int align, bool centre);
    void PrintString(int x, int y, const std::string& text, float scale, int align, bool centre);
    void PrintString(const Point& position, const std::string& text, float scale, int align, bool centre);

    // --- native textures: the texture owns its device texture, the device makes and binds it ---
    // 0 without a device or when the device cannot make it.
    gpu::TextureHandle CreateDeviceTexture(int width, int height, gpu::TextureFormat format);
    void UpdateDeviceTexture(gpu::TextureHandle texture, int width, int height, const void* pixels);
    // A bound texture is unbound first, so no stage keeps a released texture.
    void ReleaseDeviceTexture(gpu::TextureHandle texture);
    // Sets the texture on stage 0 as the bound texture, its colour from colorArg1.
    void BindDeviceTexture(gpu::TextureHandle texture, gpu::TextureArg colorArg1);
    void UnbindTexture();
    void SetTextureFilter(gpu::TextureFilter filter);
    void SetTextureAddress(gpu::TextureAddress address);
    void SetTextureOps(gpu::TextureOp colorOp, gpu::TextureOp alphaOp);

    // --- what other parts read ---
    // Depths of the stacks above their base: all 0 between frames and around balanced drawing.
    struct StackDepths {
        size_t color, alpha, worldMatrix, textureMatrix, clip;
    };
    StackDepths GetStackDepths() const;
    // True from CreateDevice to Release: drawing reaches a device.
    bool HasDevice() const { return _gpuDevice != nullptr; }
    bool IsDeviceCreated() const { return _isDeviceCreated; }
    bool IsWindowed() const { return _isWindowed; }
    const gpu::PresentParameters& GetPresentParameters() const { return _presentParameters; }
    bool IsAlphaBlend() const { return _isAlphaBlend; }
    BlendMode GetBlendMode() const { return _blendMode; }
    bool IsFogEnabled() const { return _isFogEnabled; }
    uint32_t GetColor() const { return _color; }  // ARGB with the current alpha
    float GetAlpha() const { return _alphaStack.top().value; }
    int GetMatrixMode() const { return _matrixMode; }
    int GetClipPlaneCount() const { return _nClipPlanes; }
    gpu::TextureHandle GetBoundTexture() const { return _boundTexture; }
    bool IsDefaultPoolTexture(const OldTexture* tex) const;
    size_t GetDefaultPoolTextureCount() const { return _defaultPoolTextures.size(); }
    // Null when no font has the name (not reported).
    const DeviceFont* GetFont(const std::string& name) const;
    const DeviceFont* GetCurrentFont() const { return _currentFont; }
    // Forgets every font and the current one: for a second start of the game in one process
    // (a test program), whose start file registers the same fonts again.
    void ForgetFonts();

private:
    // The platform drawing device; null before CreateDevice and after Release.
    gpu::GpuDevice* _gpuDevice = nullptr;

    bool _isWindowed = true;
    gpu::PresentParameters _presentParameters;
    bool _isDeviceCreated = false;
    void* _hWnd = nullptr;
    bool _isAlphaBlend = false;
    BlendMode _blendMode = BlendMode::Alpha;
    int _screenWidth = 0;
    int _screenHeight = 0;
    uint64_t _startTextureMemory = 0;
    RenderStack<Matrix4> _worldMatrixStack;
    RenderStack<Matrix4> _textureMatrixStack;
    RenderStack<Matrix4>* _currentMatrixStack = nullptr;
    int _matrixMode = 0;
    uint32_t _color = 0xFFFFFFFF;  // ARGB
    gpu::TextureHandle _boundTexture = 0;
    // An alpha of the stack with its byte, (int)(value * 255).
    struct AlphaEntry {
        float value;
        int byte;
    };
    RenderStack<AlphaEntry> _alphaStack;
    RenderStack<uint32_t> _colorStack;
    // Whether each colour pushed an alpha too (0 or 1; not a bool, whose stores the compiler must
    // assume to change any other member).
    RenderStack<int> _alphaUseStack;
    bool _isIn2DMode = false;
    int _nClipPlanes = 0;
    RenderStack<int> _clipPlanesStack;
    bool _isPow2 = false;
    std::set<OldTexture*> _defaultPoolTextures;
    bool _isFogEnabled = false;
    // What SetupDevice puts on the drawing device, kept so that it reads back without one.
    bool _isDepthTest = true;
    bool _isDepthWrite = false;
    gpu::CullMode _cullMode = gpu::CullMode::None;
    int _stringQuadCount = 0;
    int _stringWidth = 0;
    gpu::Vertex _stringBufferData[2000] = {};
    DeviceFont* _currentFont = nullptr;
    std::map<std::string, DeviceFont> _fonts;
    // The last name found and its font: text looks up the same few names many times a frame.
    // Every change to the fonts drops it.
    mutable std::string _lastFontName;
    mutable DeviceFont* _lastFont = nullptr;

    // The texts cut to the text buffer lately, so each is reported once and not every frame.
    RecentReports _cutTexts;

    // Calls glyph(info, pen) for every glyph the font draws while it answers true, and returns
    // the pen where the walk ended; stop (when given) is set to the byte of the glyph it was
    // refused at, or the text's size.
    template <typename GlyphVisitor>
    int WalkText(const std::string& text, const DeviceFont& font, GlyphVisitor glyph, size_t* stop = nullptr);
    // A text cut at the byte cut, the buffer being full: reported once for the text.
    void ReportCutText(const std::string& text, size_t cut);
    DeviceFont* FindFont(const std::string& name);
    // Null when no font has the name; not reported.
    DeviceFont* LookUpFont(const std::string& name) const;
    void ForgetLastFont() const;
    void BuildString(const std::string& text);

    void ReadScreenSize();
    void ResetDevice();
    bool IsWideFullScreen() const;
    float LogicalWidth() const;
    // The transform the matrix operations act on; false (reported) in an unknown mode.
    bool CurrentTransform(gpu::TransformKind* kind);
    void DrawStrip(const gpu::Vertex* vertices, int count);
    uint32_t PushAlphaOnto(float factor, uint32_t color);
    uint32_t PopAlphaFrom(uint32_t color);
    // Puts every stack back on its base and then reports each that was not there.
    void BalanceStacks();

    std::unique_ptr<gpu::GpuDevice> _ownedDevice;
};

namespace Render {
extern RenderDevice device;
}

// The operations drawing code calls for every sprite, defined here so that they compile into the
// caller: a sprite pushes and pops a colour and a matrix, moves, turns and draws one quad, and a
// call apiece would cost about as much as the work.

// The colour and alpha operations work on the colour in a local and store it once: the
// alpha is its top byte, and a byte stored into it and the whole word read back at once would
// cost a stall of the processor on every sprite.

// Pushes the alpha times factor and gives color with that alpha; color itself when the stack is
// broken (reported). Each entry keeps its alpha byte beside the alpha, so the check that the
// colour carries the alpha on top compares two bytes.
inline uint32_t RenderDevice::PushAlphaOnto(float factor, uint32_t color) {
    if (factor < 0.0f) factor = 0.0f;
    if (factor > 1.0f) factor = 1.0f;
    if (!CHECK(!_alphaStack.empty())) return color;
    const AlphaEntry old = _alphaStack.top();
    const int oldIntAlpha = int(color >> 24);
    ASSERT(0.0f <= old.value && old.value <= 1.0f);
    CHECK_AS(oldIntAlpha == old.byte, "oldIntAlpha == (int)(255 * oldFloatAlpha)");
    const float newFloatAlpha = old.value * factor;
    ASSERT(0.0f <= newFloatAlpha && newFloatAlpha <= 1.0f);
    const int newIntAlpha = (int)(newFloatAlpha * 255);
    ASSERT(0 <= newIntAlpha && newIntAlpha <= 255);
    AlphaEntry& entry = _alphaStack.push_slot();
    entry.value = newFloatAlpha;
    entry.byte = newIntAlpha;
    return (color & 0x00FFFFFF) | (uint32_t(newIntAlpha & 0xFF) << 24);
}

// Pops the alpha and gives color with the alpha below it; color itself when nothing is popped.
inline uint32_t RenderDevice::PopAlphaFrom(uint32_t color) {
    if (!CHECK(!_alphaStack.empty())) return color;
    const AlphaEntry old = _alphaStack.top();
    const int oldIntAlpha = int(color >> 24);
    ASSERT(0.0f <= old.value && old.value <= 1.0f);
    CHECK_AS(oldIntAlpha == old.byte, "oldIntAlpha == (int)(255 * oldFloatAlpha)");
    // The base entry is never consumed: popping it is reported as the empty stack it would leave.
    if (_alphaStack.size() == 1) {
        ReportError("Assertion failed", "!_alphaStack.empty()", __FILE__, __LINE__);
        return color;
    }
    _alphaStack.pop();
    const AlphaEntry below = _alphaStack.top();
    ASSERT(0.0f <= below.value && below.value <= 1.0f);
    return (color & 0x00FFFFFF) | (uint32_t(below.byte & 0xFF) << 24);
}

inline void RenderDevice::PushAlpha(float factor) { _color = PushAlphaOnto(factor, _color); }

inline void RenderDevice::PopAlpha() { _color = PopAlphaFrom(_color); }

inline void RenderDevice::PushColor(const Color& color) {
    uint32_t current = _color;
    bool pushedAlpha = false;
    if (color.alpha != 255) {
        current = PushAlphaOnto(color.alpha * 0.003921569f, current);
        pushedAlpha = true;
    }
    _colorStack.push(current);
    _alphaUseStack.push(pushedAlpha ? 1 : 0);
    _color = (current & 0xFF000000) | (color.ToArgb() & 0x00FFFFFF);
}

inline void RenderDevice::PopColor() {
    if (!CHECK(!_colorStack.empty())) return;
    uint32_t restored = _colorStack.top();
    _colorStack.pop();
    if (CHECK(!_alphaUseStack.empty())) {
        if (_alphaUseStack.top() != 0) restored = PopAlphaFrom(restored);
        _alphaUseStack.pop();
    }
    _color = restored;
}

inline bool RenderDevice::CurrentTransform(gpu::TransformKind* kind) {
    if (_matrixMode == 0) {
        *kind = gpu::TransformKind::World;
    } else if (_matrixMode == 1) {
        *kind = gpu::TransformKind::Texture;
    } else {
        ASSERT(false);
        return false;
    }
    return _gpuDevice != nullptr;
}

inline void RenderDevice::PushMatrix() {
    gpu::TransformKind kind = gpu::TransformKind::World;
    if (!CurrentTransform(&kind)) return;
    _currentMatrixStack->push(_gpuDevice->GetTransform(kind));
}

inline void RenderDevice::PopMatrix() {
    gpu::TransformKind kind = gpu::TransformKind::World;
    if (!CurrentTransform(&kind)) return;
    if (!CHECK(!_currentMatrixStack->empty())) return;
    _gpuDevice->SetTransform(kind, _currentMatrixStack->top());
    _currentMatrixStack->pop();
}

inline void RenderDevice::Translate(float x, float y, float z) {
    gpu::TransformKind kind = gpu::TransformKind::World;
    if (!CurrentTransform(&kind)) return;
    if (kind == gpu::TransformKind::World) {
        _gpuDevice->TranslateTransform(kind, x, y, z);
        return;
    }
    // Texture coordinates are (u, v, 1): the move sits in the third row and replaces any scale.
    Matrix4 m = Matrix4::Identity();
    m._31 = x;
    m._32 = y;
    _gpuDevice->SetTransform(kind, m);
}

inline void RenderDevice::Rotate(const Vector3& axis, float angle) {
    gpu::TransformKind kind = gpu::TransformKind::World;
    if (!CurrentTransform(&kind)) return;
    _gpuDevice->RotateTransform(kind, axis.x, axis.y, axis.z, angle * 0.017453292f);
}

inline void RenderDevice::DrawStrip(const gpu::Vertex* vertices, int count) {
    if (_gpuDevice) _gpuDevice->Draw(gpu::PrimitiveType::TriangleStrip, vertices, count);
}

inline void RenderDevice::DrawTexturedRect(const Rect& r, float u1, float u2, float v1, float v2) {
    const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.width), y1 = float(r.y + r.height);
    if (_gpuDevice) _gpuDevice->DrawRectangle(x0, y0, x1, y1, _color, u1, u2, v1, v2);
}

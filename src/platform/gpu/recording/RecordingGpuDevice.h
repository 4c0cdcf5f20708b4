#pragma once
#include "platform/gpu/GpuDevice.h"

#include <map>
#include <vector>

namespace gpu {

// A device that draws nothing and remembers what it was asked: every draw with its vertices and
// the whole state at that moment, the frame events, and the textures and buffers with their
// contents. Headless tests of drawing code read it; with recording off it is the device of last
// resort (nothing accumulates).
class RecordingGpuDevice : public GpuDevice {
public:
    struct DrawCall {
        PrimitiveType type;
        std::vector<Vertex> vertices;
        VertexBufferHandle buffer;  // 0 for a draw from memory
        GpuState state;
    };

    enum class EventKind { BeginScene, EndScene, Clear, Present, Reset, CopyBackBuffer, CopyTexture };
    struct Event {
        EventKind kind;
        uint32_t argb = 0;  // Clear
        float depth = 0;    // Clear
        bool clearColor = false, clearDepth = false;
        TextureHandle texture = 0;  // CopyBackBuffer, CopyTexture (destination)
    };

    struct TextureRecord {
        int width, height;
        TextureFormat format;
        bool dynamic;
        std::vector<uint8_t> pixels;  // width * height * 4 bytes, row 0 first
        int updates = 0;
    };

    RecordingGpuDevice();

    // Settings a test may change to walk other paths of the code above.
    GpuCaps& MutableCaps() { return _caps; }
    void SetStatus(DeviceStatus status) { _status = status; }
    void SetRecording(bool on) { _recording = on; }
    void SetTextureMemory(uint64_t bytes) { _memoryBudget = bytes; }

    const std::vector<DrawCall>& Draws() const { return _draws; }
    const std::vector<Event>& Events() const { return _events; }
    void ClearRecord();
    // nullptr for a released or unknown handle.
    const TextureRecord* Texture(TextureHandle texture) const;
    size_t LiveTextureCount() const { return _textures.size(); }
    const std::vector<Vertex>* Buffer(VertexBufferHandle buffer) const;

    const GpuCaps& Caps() const override { return _caps; }
    DeviceStatus Status() override { return _status; }
    bool Reset(const PresentParameters& parameters) override;
    PresentParameters Parameters() const override { return _parameters; }
    uint64_t AvailableTextureMemory() const override;

    void BeginScene() override;
    void EndScene() override;
    void Clear(bool color, uint32_t argb, bool depth, float depthValue) override;
    void Present() override;

    TextureHandle CreateTexture(int width, int height, TextureFormat format, bool dynamic) override;
    void UpdateTexture(
        TextureHandle texture, int x, int y, int width, int height, const void* pixels, int sourceRowPixels) override;
    void ReleaseTexture(TextureHandle texture) override;
    bool CopyBackBufferToTexture(TextureHandle destination) override;
    bool CopyTexture(TextureHandle source, TextureHandle destination) override;

    VertexBufferHandle CreateVertexBuffer(int vertexCount) override;
    void UploadVertexBuffer(VertexBufferHandle buffer, const Vertex* vertices, int count) override;
    void ReleaseVertexBuffer(VertexBufferHandle buffer) override;

    void Draw(PrimitiveType type, const Vertex* vertices, int count) override;
    void DrawBuffer(PrimitiveType type, VertexBufferHandle buffer, int first, int count) override;

private:
    void Record(const Event& event);
    // The drawn texture's contents go into the frame's fingerprint: a frame that draws a texture
    // changed since differs from the last shown one, a texture it does not draw changes nothing.
    void AddDrawnTexture();

    GpuCaps _caps;
    DeviceStatus _status = DeviceStatus::Ready;
    PresentParameters _parameters;
    bool _recording = true;
    uint64_t _memoryBudget = 256ull << 20;
    uint64_t _textureBytes = 0;
    uint32_t _nextHandle = 1;
    std::map<TextureHandle, TextureRecord> _textures;
    std::map<VertexBufferHandle, std::vector<Vertex>> _buffers;
    std::vector<DrawCall> _draws;
    std::vector<Event> _events;
};

}  // namespace gpu

/*
 * The device keeps maps of textures and vertex buffers whose handles come from one counter. Each
 * call feeds _frame with what it would put on screen, and while recording is on it also appends
 * draw calls and events. Present records its event only when _frame.EndFrame() returns true. Reset
 * and the two copies call MarkChanged, because they alter what could be shown without a draw whose
 * bytes the fingerprint takes.
 */
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <algorithm>
#include <cstring>

namespace gpu {

RecordingGpuDevice::RecordingGpuDevice() = default;

// Only the log is dropped: textures, buffers and the handle counter stay.
void RecordingGpuDevice::ClearRecord() {
    _draws.clear();
    _events.clear();
}

const RecordingGpuDevice::TextureRecord* RecordingGpuDevice::Texture(TextureHandle texture) const {
    auto i = _textures.find(texture);
    return i == _textures.end() ? nullptr : &i->second;
}

const std::vector<Vertex>* RecordingGpuDevice::Buffer(VertexBufferHandle buffer) const {
    auto i = _buffers.find(buffer);
    return i == _buffers.end() ? nullptr : &i->second;
}

void RecordingGpuDevice::AddDrawnTexture() {
    // Handles are never given twice, so a handle and its count of updates tell its contents.
    auto i = _textures.find(_state.texture);
    if (i != _textures.end()) _frame.AddWord(uint64_t(i->second.updates));
}

void RecordingGpuDevice::Record(const Event& event) {
    if (_recording) _events.push_back(event);
}

// Reset always succeeds and sets the status back to Ready.
bool RecordingGpuDevice::Reset(const PresentParameters& parameters) {
    _parameters = parameters;
    _status = DeviceStatus::Ready;
    _frame.MarkChanged();
    Record(Event{EventKind::Reset});
    return true;
}

// The budget less the bytes of live textures, floored at 0, so a budget set below them by
// SetTextureMemory (300 MiB in use, 256 MiB budget) gives 0 rather than wrapping round.
uint64_t RecordingGpuDevice::AvailableTextureMemory() const {
    return _textureBytes >= _memoryBudget ? 0 : _memoryBudget - _textureBytes;
}

void RecordingGpuDevice::BeginScene() { Record(Event{EventKind::BeginScene}); }
void RecordingGpuDevice::EndScene() { Record(Event{EventKind::EndScene}); }
void RecordingGpuDevice::Present() {
    if (_frame.EndFrame()) Record(Event{EventKind::Present});
}

void RecordingGpuDevice::Clear(bool color, uint32_t argb, bool depth, float depthValue) {
    // Bit 0 is the colour flag, bit 1 the depth flag, bits 32 to 63 the colour: a colour-only
    // clear to 0xFF000000 gives 0xFF00000000000001.
    _frame.AddWord(uint64_t(color) | uint64_t(depth) << 1 | uint64_t(argb) << 32);
    _frame.AddFloat(depthValue);
    Event event{EventKind::Clear};
    event.clearColor = color;
    event.argb = argb;
    event.clearDepth = depth;
    event.depth = depthValue;
    Record(event);
}

TextureHandle RecordingGpuDevice::CreateTexture(int width, int height, TextureFormat format, bool dynamic) {
    // A refused texture gets handle 0; the counter starts at 1, so no live texture has it.
    if (width <= 0 || height <= 0 || width > _caps.maxTextureWidth || height > _caps.maxTextureHeight) return 0;
    // Every format is charged 4 bytes a texel, so 512 x 512 costs 1 MiB.
    uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
    if (bytes > AvailableTextureMemory()) return 0;
    // The same counter numbers vertex buffers, so a texture and a buffer never share a handle.
    TextureHandle handle = _nextHandle++;
    TextureRecord record{width, height, format, dynamic, {}, 0};
    // Only a recording device keeps pixels; the fallback device must stay small.
    if (_recording) record.pixels.assign(bytes, 0);
    _textures.emplace(handle, std::move(record));
    _textureBytes += bytes;
    return handle;
}

void RecordingGpuDevice::UpdateTexture(
    TextureHandle texture, int x, int y, int width, int height, const void* pixels, int sourceRowPixels) {
    auto i = _textures.find(texture);
    if (i == _textures.end() || pixels == nullptr) return;
    TextureRecord& record = i->second;
    // The frame changes only if it draws the texture (see AddDrawnTexture).
    ++record.updates;
    // A texture made while recording was off has no pixels; only its update count moves.
    if (record.pixels.empty()) return;
    // Only the part inside the texture is written.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // For example, x = -2 and width 10 on a texture 4 wide writes columns 0 to 3, read from source
    // columns 2 to 5.
    int x1 = std::min(x + width, record.width), y1 = std::min(y + height, record.height);
    auto source = static_cast<const uint8_t*>(pixels);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column)
            std::memcpy(&record.pixels[(size_t(row) * record.width + column) * 4],
                source + (size_t(row - y) * sourceRowPixels + (column - x)) * 4, 4);
}

void RecordingGpuDevice::ReleaseTexture(TextureHandle texture) {
    auto i = _textures.find(texture);
    if (i == _textures.end()) return;
    // Gives back exactly the bytes charged at creation; an unknown handle is ignored.
    _textureBytes -= uint64_t(i->second.width) * uint64_t(i->second.height) * 4;
    _textures.erase(i);
}

bool RecordingGpuDevice::CopyBackBufferToTexture(TextureHandle destination) {
    const TextureRecord* record = Texture(destination);
    // Only a texture of the size set by the last Reset is accepted; no pixels change, as this
    // device has no back buffer.
    if (!record || record->width != _parameters.width || record->height != _parameters.height) return false;
    _frame.MarkChanged();
    Event event{EventKind::CopyBackBuffer};
    event.texture = destination;
    Record(event);
    return true;
}

bool RecordingGpuDevice::CopyTexture(TextureHandle source, TextureHandle destination) {
    auto from = _textures.find(source), to = _textures.find(destination);
    if (from == _textures.end() || to == _textures.end() || from->second.width != to->second.width ||
        from->second.height != to->second.height)
        return false;
    // The whole pixel vector is copied, so a source without pixels leaves the destination without
    // them; the update count is left as it was.
    to->second.pixels = from->second.pixels;
    _frame.MarkChanged();
    Event event{EventKind::CopyTexture};
    event.texture = destination;
    Record(event);
    return true;
}

VertexBufferHandle RecordingGpuDevice::CreateVertexBuffer(int vertexCount) {
    if (vertexCount <= 0) return 0;
    VertexBufferHandle handle = _nextHandle++;
    // The new vertices start value-initialised.
    _buffers[handle].resize(size_t(vertexCount));
    return handle;
}

void RecordingGpuDevice::UploadVertexBuffer(VertexBufferHandle buffer, const Vertex* vertices, int count) {
    auto i = _buffers.find(buffer);
    if (i == _buffers.end() || vertices == nullptr || count <= 0) return;
    // An upload longer than the buffer is cut to its size; a shorter one overwrites only the first
    // vertices.
    size_t n = std::min(size_t(count), i->second.size());
    // New contents change the frame once they are drawn: the draw's fingerprint takes them.
    std::copy(vertices, vertices + n, i->second.begin());
}

void RecordingGpuDevice::ReleaseVertexBuffer(VertexBufferHandle buffer) { _buffers.erase(buffer); }

void RecordingGpuDevice::Draw(PrimitiveType type, const Vertex* vertices, int count) {
    // The fingerprint takes, in order, the state, the drawn texture's update count, the type and
    // count, and the vertex bytes.
    if (vertices == nullptr || count <= 0) return;
    _frame.AddState(_state);
    AddDrawnTexture();
    // The type goes in the high 32 bits, the count in the low.
    _frame.AddWord(uint64_t(type) << 32 | uint32_t(count));
    _frame.AddBytes(vertices, size_t(count) * sizeof(Vertex));
    // The fingerprint is fed even when recording is off, so Present still knows whether the frame
    // changed.
    if (!_recording) return;
    _draws.push_back(DrawCall{type, std::vector<Vertex>(vertices, vertices + count), 0, _state});
}

void RecordingGpuDevice::DrawBuffer(PrimitiveType type, VertexBufferHandle buffer, int first, int count) {
    auto i = _buffers.find(buffer);
    if (i == _buffers.end() || first < 0 || count <= 0) return;
    // The range is clamped to the buffer: first 8 and count 5 on 10 vertices draw vertices 8 and
    // 9.
    size_t begin = std::min(size_t(first), i->second.size());
    size_t end = std::min(begin + size_t(count), i->second.size());
    // The vertices drawn, as for a draw from memory: the frame is told apart by what it draws.
    _frame.AddState(_state);
    AddDrawnTexture();
    _frame.AddWord(uint64_t(type) << 32 | uint32_t(end - begin));
    _frame.AddBytes(i->second.data() + begin, (end - begin) * sizeof(Vertex));
    if (!_recording) return;
    _draws.push_back(
        DrawCall{type, std::vector<Vertex>(i->second.begin() + begin, i->second.begin() + end), buffer, _state});
}

}  // namespace gpu

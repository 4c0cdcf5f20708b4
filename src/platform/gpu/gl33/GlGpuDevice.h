#pragma once
#include "platform/gpu/GpuDevice.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace gpu {

// The device on OpenGL 3.3 core. It draws into a picture of its own (colour without alpha and a
// 16-bit depth buffer) of the size the present parameters give, and Present scales that picture
// onto the window. One shader source does the work of the fixed pipeline (the transforms, the
// stage-0 operations, linear fog on depth and the user clip planes), built into one small
// program per combination of stage operations, fog, clipping and the number of textures a batch
// samples; the fog switch and colour and which of a batch's few textures a draw samples travel in
// the vertices, so draws that differ only in them share a batch. Small pictures share large
// textures (TextureAtlas), so sprites drawn from different pictures still share one. It never
// loses its device.
// Draws under the same state are gathered into one GL draw, in their order; anything that could
// tell the difference (another state, a texture change, a read-back, a copy, a clear, Present)
// closes the gathered draws first. A vertex buffer is kept in memory and its draws are gathered
// like draws from memory. A frame's clears and batches wait until Present, which drops them when
// the frame draws what the last shown one did (see GpuDevice::Present). A different affine world
// transform does not part them: their positions are moved on the CPU instead. A frame that
// changes little from the last shown one is drawn into the device's own picture and copied to
// the window, and the next such frame only within its damage over it (see FrameDamage); on a
// software rasteriser under X11 it is drawn into the window itself and only its damage is sent to
// the screen (WindowSubCopy).
class GlGpuDevice : public GpuDevice {
public:
    // Makes an OpenGL 3.3 core context on the window, which the window layer created with the
    // OpenGL flag, and the device on it. nullptr, with the reason in error, when that fails.
    static std::unique_ptr<GlGpuDevice> Create(
        SDL_Window* window, const PresentParameters& parameters, std::string* error);
    ~GlGpuDevice() override;
    GlGpuDevice(const GlGpuDevice&) = delete;
    GlGpuDevice& operator=(const GlGpuDevice&) = delete;

    // The picture drawn so far, as ARGB words, rows from the top of the screen.
    std::vector<uint32_t> ReadPixels(int x, int yFromTop, int width, int height);
    uint32_t ReadPixel(int x, int yFromTop);
    // "OpenGL version | renderer", for the log.
    std::string Description() const;
    // GL draw calls issued since creation, for measuring how well draws are gathered.
    uint64_t DrawCalls() const;
    // The batches closed since creation by what closed them ("texture 12 blend 3 other 40": a
    // draw's texture, world or state part the batch could not take, or a clear, a read-back, the
    // end of the scene), for finding what still parts the draws.
    std::string BatchBreaks() const;
    // Shown frames put into the device's own picture for a screen copy (see Impl::betweenFrames).
    uint64_t FramesKept() const;
    // The device made last and still there, for measurements that count what it does (the
    // render device keeps its drawing device to itself); nullptr when there is none.
    static GlGpuDevice* Newest();
    // The textures one batch may sample, 1 to 4: 4 on a graphics card, 1 on a software
    // rasteriser, where every texture more costs every pixel of the batch; tests and
    // measurements choose.
    void SetBatchTextures(int count);
    // Whether textures made from now on may share the atlas's pages (on unless switched off), so
    // tests and measurements can draw the same pictures from textures of their own.
    void SetTextureAtlas(bool on);
    // Called by Present for every frame it shows, just before the swap, while the picture can
    // still be read back (ReadPixels): measurements of what the player sees hook in here.
    void SetPresentObserver(std::function<void()> observer);
    // Whether a screen's still lower layers are drawn once and copied into later frames (on by
    // default), for comparing the pictures and measuring.
    void SetStillLayers(bool on);
    // Frames that started with a copy of their still lower layers.
    uint64_t StillLayerCopies() const;
    // Whether a frame that differs from the last shown one in a small block only is drawn over
    // that frame within the block (on by default), for comparing the pictures and measuring.
    void SetPartialRedraw(bool on);
    // Frames drawn that way.
    uint64_t PartialFrames() const;
    // Frames shown by sending a block of the window to the screen instead of a swap (see
    // WindowSubCopy): on a software rasteriser under X11.
    uint64_t BlocksShown() const;

    const GpuCaps& Caps() const override;
    DeviceStatus Status() override { return DeviceStatus::Ready; }
    bool Reset(const PresentParameters& parameters) override;
    PresentParameters Parameters() const override;
    uint64_t AvailableTextureMemory() const override;
    int DisplayRefreshRate() const override;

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
    void DrawRectangle(
        float x0, float y0, float x1, float y1, uint32_t argb, float u1, float u2, float v1, float v2) override;
    void DrawBuffer(PrimitiveType type, VertexBufferHandle buffer, int first, int count) override;

private:
    struct Impl;
    explicit GlGpuDevice(std::unique_ptr<Impl> impl);
    // Sets GL up for a draw under state; false when its program cannot be built (nothing is drawn).
    bool ApplyState(const GpuState& state, const TextureHandle* textures, int textureCount);
    // Closes the batch under way: it waits while the frame holds, else it goes out.
    void Flush();
    // Sends what waits, in order, with one write of the stream buffer; keep makes it the shown
    // frame that can be drawn again, and stillLayers lets it start with its still lower layers.
    void SendHeld(bool keep, bool stillLayers = true);
    // Sends the steps that wait, or those of the shown frame, with their arrays, with one write
    // of the stream buffer; whole says the steps are a frame from its clear to Present.
    void SendSteps(bool shown, bool whole = false);
    // Before a whole frame's steps: draws its still lower layers once, or copies them as drawn
    // before (see FramePrefixCache); returns the first step to draw as usual, and in skipIndices
    // the indices of that step the layers drew.
    size_t SendStillLayers(std::ptrdiff_t vertexOffset, std::ptrdiff_t indexOffset, size_t* skipIndices);
    // Between frames, draws the last shown frame again into the device's own picture, unless
    // that holds it already or it cannot be drawn again.
    void KeepShownFrame();
    // Before a texture's contents change or it goes: the shown frame that draws it is kept
    // first, and the next frames are copied at Present.
    void ShownTextureChanging(TextureHandle texture);
    // Sends what waits when GL must see the frame so far; the frame holds no more.
    void SendNow();
    // Sends the gathered draws when the next draw cannot join them, and opens a batch under the
    // current state.
    void StartBatch(bool moveOnCpu);
    // Finds what the draw under way samples (Impl::drawTexture) when the state's texture is on a
    // page: true when the page serves the draw, whose coordinates lie within those bounds, and
    // the frame then tells the picture; otherwise the picture gets a texture of its own.
    bool PickTexture(float uMin, float uMax, float vMin, float vMax);
    // Whether the current state draws as the open batch's, the world, the fog and the texture
    // left aside; the texture then has its slot in the batch (Impl::lastSlot).
    bool SameBatchState();

    std::unique_ptr<Impl> _impl;
};

// The factory the render device's hooks take: window is the SDL window.
std::unique_ptr<GpuDevice> CreateGlGpuDevice(void* window, const PresentParameters& parameters, std::string* error);

}  // namespace gpu

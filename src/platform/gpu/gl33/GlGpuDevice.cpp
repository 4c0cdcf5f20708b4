#include "platform/gpu/gl33/GlGpuDevice.h"

#include "platform/gpu/gl33/FrameDamage.h"
#include "platform/gpu/gl33/FramePrefixCache.h"
#include "platform/gpu/gl33/GlFunctions.h"
#include "platform/gpu/gl33/GlShaders.h"
#include "platform/gpu/gl33/OffscreenPicture.h"
#include "platform/gpu/gl33/StreamRing.h"
#include "platform/gpu/gl33/TextureAtlas.h"
#include "platform/gpu/gl33/WindowSubCopy.h"
#include "platform/system/LoadedLibraries.h"
#include "platform/thread/WaitingOn.h"
#include "platform/window/DisplayLoss.h"
#include "platform/window/sdl/SdlGrantedSize.h"

#include <SDL.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace gpu {

namespace {

// GL cannot tell how much memory a texture may still take; the device counts against a budget
// so that the texture memory used since creation can still be told.
constexpr uint64_t kTextureBudget = 1ull << 30;

struct TextureInfo {
    GLuint name = 0;  // 0 while the picture is on a page of the atlas
    int width = 0, height = 0;
    // Moves on with every change of the contents (see GlGpuDevice::Impl::nextContents).
    uint64_t contents = 0;
    bool opaque = false;
    // The picture's place on a page of the atlas, held until it is released; placed while its
    // texels are drawn from there (a draw the page cannot serve gives it a texture of its own).
    AtlasPlace place;
    bool placed = false;
    // The page's coordinates of the picture's (u, v): u * scale[0] + offset[0], v * scale[1] +
    // offset[1]; and how far outside 0 .. 1 a coordinate may lie and still sample only the
    // picture's gutter.
    float scale[2] = {1, 1}, offset[2] = {0, 0}, margin[2] = {0, 0};
    bool page = false;  // a page of the atlas itself
    // A page's coordinates are the full page's; what the vertex stage multiplies them by up to
    // sample its texture while it is lower (see TextureAtlas::PageStretch).
    float stretch = 1;
    // A page's contents as the still layers see them: moves on whenever one of its pictures is
    // written. The page's own number stays, so that a frame's fingerprint changes only with the
    // pictures the frame draws (see GlGpuDevice::PickTexture), but a copy of still layers drawn
    // from the page must not outlive a picture written there.
    uint64_t pageWritten = 0;

    static TextureInfo Of(GLuint name, int width, int height, uint64_t contents) {
        TextureInfo info;
        info.name = name;
        info.width = width;
        info.height = height;
        info.contents = contents;
        return info;
    }
};

// The largest rectangle of the picture's shape inside the window, centred (GL's corners: left,
// bottom, right, top).
void FitWithBars(
    int pictureWidth, int pictureHeight, int width, int height, int* left, int* bottom, int* right, int* top) {
    int fittedWidth = width, fittedHeight = height;
    if (int64_t(width) * pictureHeight > int64_t(height) * pictureWidth)
        fittedWidth = int(int64_t(height) * pictureWidth / pictureHeight);
    else
        fittedHeight = int(int64_t(width) * pictureHeight / pictureWidth);
    *left = (width - fittedWidth) / 2;
    *bottom = (height - fittedHeight) / 2;
    *right = *left + fittedWidth;
    *top = *bottom + fittedHeight;
}

GLenum ToGl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestColor:
            return GL_DST_COLOR;
    }
    return GL_ONE;
}

int ToShader(TextureOp op) {
    switch (op) {
        case TextureOp::SelectArg1:
            return 0;
        case TextureOp::SelectArg2:
            return 1;
        case TextureOp::Modulate:
            return 2;
        case TextureOp::Add:
            return 3;
    }
    return 2;
}

// The shader switches a state needs, as the key of its program: bit 0 textured, bits 1-2 the
// colour operation, 3-4 the alpha operation, 5 argument 1 from the vertex colour, 6 fog (some
// vertex of the batch is fogged), 7 clipping, 8-9 the textures of the batch less one. Without a
// texture the stage switches do not matter and stay 0. Bit 5 stays 0: each vertex says where
// colour argument 1 comes from (GlVertex::sampling).
uint32_t ProgramKey(const GpuState& s, bool textured, int textures = 1) {
    uint32_t key = 0;
    if (textured)
        key =
            1u | uint32_t(ToShader(s.colorOp)) << 1 | uint32_t(ToShader(s.alphaOp)) << 3 | uint32_t(textures - 1) << 8;
    if (s.fog) key |= 1u << 6;
    if (s.clipPlaneMask != 0) key |= 1u << 7;
    return key;
}

// A vertex as the batches keep it: the drawing code's vertex, the fog of its draw (an ARGB word
// read as the colour is: the fog colour, alpha 255 where the draw was fogged, else all 0), and a
// word whose lowest byte says which of the batch's textures it samples and whose next byte
// whether colour argument 1 is its colour (1) or the texture (0). Every fish sets a fog colour of
// its own, switches fog on and off around its body and draws its shadow (its picture's alpha in
// the vertex colour) and its body from two pictures; with these in the vertices a run of fish
// still shares a batch. Every byte here is written, fingerprinted and copied out for every
// vertex of a frame, so the per-draw parts are kept to a word each.
struct GlVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
    uint32_t fog;
    uint32_t sampling;
};
static_assert(sizeof(GlVertex) == 32, "the attribute offsets assume packed fields");

// The sampling word of a vertex (see GlVertex).
uint32_t SamplingWord(int slot, bool arg1FromColor) { return uint32_t(slot) | uint32_t(arg1FromColor) << 8; }

// The most textures one batch may sample, each on a texture unit of its own: a few are enough to
// join a sprite's pictures to its neighbours'. A graphics card runs only the lookup a pixel
// takes; Mesa's software rasterisers run every lookup of the program for every pixel (four
// textures took about 2.4 times the time of one on llvmpipe, many large sprites, same draws),
// and they spend little on a draw, so there a batch keeps to one texture (see Create).
constexpr int kBatchTextures = 4;
static_assert(kBatchTextures <= FramePrefixCache::kMaxTextures, "the still layers compare every texture of a batch");

// Whether the renderer is one of Mesa's software rasterisers.
bool IsSoftwareRasteriser(const char* renderer) {
    if (renderer == nullptr) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(renderer, name) != nullptr) return true;
    return false;
}

// More than this many waiting vertices go out at once.
constexpr size_t kBatchVertices = 1 << 16;
// Each buffer of the stream's ring holds this many bytes (a larger frame gets a larger one): a full
// batch of vertices with a quad's indices for each.
constexpr GLsizeiptr kStreamBytes = GLsizeiptr(kBatchVertices * (sizeof(GlVertex) + 6 * sizeof(uint32_t)));

// Whether a world transform keeps w = 1, so that it can be applied to the positions on the CPU.
bool IsAffine(const Matrix4& m) { return m._14 == 0 && m._24 == 0 && m._34 == 0 && m._44 == 1; }

// Draws from memory waiting to go out: their vertices, and their triangles as indices into them,
// so a quad's four corners are sent (and shaded) once each. The arrays hold the batches of a
// frame that wait (see GlGpuDevice::Impl::held), then the open batch that draws still join,
// from openVertex and openIndex on; the indices count from the start of the arrays. The arrays
// keep their memory from frame to frame and are written in place.
struct Batch {
    std::vector<GlVertex> vertices;
    std::vector<uint32_t> indices;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    size_t openVertex = 0;
    size_t openIndex = 0;

    // Whether the open batch is empty.
    bool Empty() const { return vertexCount == openVertex; }
    size_t OpenVertices() const { return vertexCount - openVertex; }
    // Closes the open batch; the next draw opens another.
    void Close() {
        openVertex = vertexCount;
        openIndex = indexCount;
    }
    void Clear() { vertexCount = indexCount = openVertex = openIndex = 0; }
    GlVertex* AddVertices(size_t count) {
        if (vertexCount + count > vertices.size()) vertices.resize(std::max(vertices.size() * 2, vertexCount + count));
        GlVertex* added = vertices.data() + vertexCount;
        vertexCount += count;
        return added;
    }
    uint32_t* AddIndices(size_t count) {
        if (indexCount + count > indices.size()) indices.resize(std::max(indices.size() * 2, indexCount + count));
        uint32_t* added = indices.data() + indexCount;
        indexCount += count;
        return added;
    }

    // Appends a draw: its vertices, moved through an affine world transform when one is given,
    // with the draw's fog (see GlVertex), and its triangles. Strip triangles keep the winding GL
    // gives them.
    void Append(PrimitiveType type, const Vertex* v, int count, const Matrix4* world, uint32_t fog, uint32_t sampling,
        const TextureInfo* page) {
        if (type == PrimitiveType::TriangleList) count = count / 3 * 3;
        const uint32_t base = uint32_t(vertexCount);
        GlVertex* out = AddVertices(size_t(count));
        for (int i = 0; i < count; ++i) {
            if (world == nullptr) {
                out[i].x = v[i].x;
                out[i].y = v[i].y;
                out[i].z = v[i].z;
            } else {
                const Matrix4& m = *world;
                const float x = v[i].x, y = v[i].y, z = v[i].z;
                out[i].x = x * m._11 + y * m._21 + z * m._31 + m._41;
                out[i].y = x * m._12 + y * m._22 + z * m._32 + m._42;
                out[i].z = x * m._13 + y * m._23 + z * m._33 + m._43;
            }
            out[i].color = v[i].color;
            out[i].u = page ? v[i].u * page->scale[0] + page->offset[0] : v[i].u;
            out[i].v = page ? v[i].v * page->scale[1] + page->offset[1] : v[i].v;
            out[i].fog = fog;
            out[i].sampling = sampling;
        }
        if (type == PrimitiveType::TriangleList) {
            uint32_t* index = AddIndices(size_t(count));
            for (int i = 0; i < count; ++i) index[i] = base + uint32_t(i);
            return;
        }
        uint32_t* index = AddIndices(size_t(count - 2) * 3);
        for (uint32_t i = 0; i + 2 < uint32_t(count); ++i, index += 3) {
            const uint32_t odd = i % 2;
            index[0] = base + i + odd;
            index[1] = base + i + 1 - odd;
            index[2] = base + i + 2;
        }
    }

    // The draw of nearly every sprite: a rectangle (see GpuDevice::DrawRectangle) under an affine
    // world. Each corner is x * row 1 + y * row 2 + z * row 3 + row 4 of the matrix, the sums
    // made in the order of Append's, four columns at a time; the corners share their products.
    void AppendRectangle(float x0, float y0, float x1, float y1, uint32_t argb, float u1, float u2, float v1, float v2,
        const Matrix4& m, uint32_t fog, uint32_t sampling, const TextureInfo* page) {
        if (page) {
            u1 = u1 * page->scale[0] + page->offset[0];
            u2 = u2 * page->scale[0] + page->offset[0];
            v1 = v1 * page->scale[1] + page->offset[1];
            v2 = v2 * page->scale[1] + page->offset[1];
        }
        const uint32_t base = uint32_t(vertexCount);
        GlVertex* out = AddVertices(4);
        const float us[4] = {u1, u2, u1, u2}, vs[4] = {v1, v1, v2, v2};
#ifdef __SSE2__
        const __m128 row1 = _mm_loadu_ps(&m._11), row2 = _mm_loadu_ps(&m._21), row4 = _mm_loadu_ps(&m._41);
        const __m128 depth = _mm_mul_ps(_mm_setzero_ps(), _mm_loadu_ps(&m._31));
        const __m128 across[2] = {_mm_mul_ps(_mm_set1_ps(x0), row1), _mm_mul_ps(_mm_set1_ps(x1), row1)};
        const __m128 up[2] = {_mm_mul_ps(_mm_set1_ps(y0), row2), _mm_mul_ps(_mm_set1_ps(y1), row2)};
        for (int i = 0; i < 4; ++i) {
            const __m128 p = _mm_add_ps(_mm_add_ps(_mm_add_ps(across[i & 1], up[i >> 1]), depth), row4);
            // x, y, z and a fourth word that the colour then overwrites.
            _mm_storeu_ps(&out[i].x, p);
            out[i].color = argb;
            out[i].u = us[i];
            out[i].v = vs[i];
            out[i].fog = fog;
            out[i].sampling = sampling;
        }
#else
        const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) {
            const float x = xs[i], y = ys[i], z = 0;
            out[i] = GlVertex{x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                x * m._13 + y * m._23 + z * m._33 + m._43, argb, us[i], vs[i], fog, sampling};
        }
#endif
        uint32_t* index = AddIndices(6);
        index[0] = base;
        index[1] = base + 1;
        index[2] = base + 2;
        index[3] = base + 2;
        index[4] = base + 1;
        index[5] = base + 3;
    }
};

// Whether a draw under now could join a batch opened under batch as far as the state goes: all
// but the fog switch and colour and colour argument 1 (the vertices carry them), the texture (the
// batch's textures are found apart) and the world transform (checked apart) are the same. Every fish changes its fog
// and its texture, so the state version moves between fish whose draws differ in nothing else.
bool SameButFogTextureAndWorld(const GpuState& now, const GpuState& batch) {
    if (now.alphaBlend != batch.alphaBlend || now.srcBlend != batch.srcBlend || now.destBlend != batch.destBlend ||
        now.depthTest != batch.depthTest || now.depthWrite != batch.depthWrite || now.cull != batch.cull ||
        now.fogStart != batch.fogStart || now.fogEnd != batch.fogEnd || now.clipPlaneMask != batch.clipPlaneMask ||
        now.filter != batch.filter || now.address != batch.address || now.colorOp != batch.colorOp ||
        now.alphaOp != batch.alphaOp)
        return false;
    if (std::memcmp(now.clipPlanes, batch.clipPlanes, sizeof now.clipPlanes) != 0) return false;
    for (TransformKind kind : {TransformKind::View, TransformKind::Projection, TransformKind::Texture})
        if (now.Transform(kind) != batch.Transform(kind)) return false;
    return true;
}

// What ended a batch, counted for measurements of what parts the batches (GlGpuDevice::BatchBreaks):
// a draw's texture the batch could not take, its world, a part of the state, a full batch, or
// anything else that sends the gathered draws (a clear, the end of the scene, a read-back).
enum BreakReason {
    kBreakTexture,
    kBreakWorld,
    kBreakBlend,
    kBreakDepth,
    kBreakCull,
    kBreakFogRange,
    kBreakClip,
    kBreakSampling,
    kBreakStage,
    kBreakMatrices,
    kBreakFull,
    kBreakOther,
    kBreakReasons
};
const char* const kBreakNames[kBreakReasons] = {"texture", "world", "blend", "depth", "cull", "fog-range", "clip",
    "sampling", "stage", "matrices", "full", "other"};

// Which part of the state parts a draw under now from a batch under batch; the texture when none.
BreakReason StateBreak(const GpuState& now, const GpuState& batch) {
    if (now.alphaBlend != batch.alphaBlend || now.srcBlend != batch.srcBlend || now.destBlend != batch.destBlend)
        return kBreakBlend;
    if (now.depthTest != batch.depthTest || now.depthWrite != batch.depthWrite) return kBreakDepth;
    if (now.cull != batch.cull) return kBreakCull;
    if (now.fogStart != batch.fogStart || now.fogEnd != batch.fogEnd) return kBreakFogRange;
    if (now.clipPlaneMask != batch.clipPlaneMask ||
        std::memcmp(now.clipPlanes, batch.clipPlanes, sizeof now.clipPlanes))
        return kBreakClip;
    if (now.filter != batch.filter || now.address != batch.address) return kBreakSampling;
    if (now.colorOp != batch.colorOp || now.alphaOp != batch.alphaOp) return kBreakStage;
    if (!SameButFogTextureAndWorld(now, batch)) return kBreakMatrices;
    return kBreakTexture;
}

// Whether a draw's colour argument 1 is its vertex colour, as its vertices carry it (GlVertex::sampling).
bool Arg1FromColor(const GpuState& s) { return s.colorArg1 == TextureArg::Diffuse; }

void ToFloats(const Matrix4& m, float out[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r * 4 + c] = m.At(r, c);
}

}  // namespace

struct GlGpuDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlFunctions gl;
    GpuCaps caps;
    PresentParameters parameters;

    GLuint vao = 0, sampler = 0;
    GLuint backFramebuffer = 0, backColor = 0, backDepth = 0;
    GLuint readFramebuffer = 0, drawFramebuffer = 0;
    // While the window's drawable has the picture's size the device draws straight into the
    // window, which saves copying every frame through the picture of its own; the picture of its
    // own is used while the window must show it scaled. The window can hold the picture only
    // with 8-bit colour, no alpha (read back as opaque like the picture's) and a depth buffer.
    bool windowCanHoldPicture = false;
    bool direct = false;
    int refreshRate = 0;  // of the window's display, read at creation and reset

    void ReadRefreshRate() {
        SDL_DisplayMode mode;
        refreshRate = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
    }

    // GL keeps no back buffer after a swap, yet a screen copy made between frames (a screen
    // built in an update) must show the last frame. Copying every shown frame into the device's
    // own picture costs a full-window copy per frame, and a copy of the screen is rare; so the
    // device keeps the last shown frame's clears and batches (shown) and, when a copy asks for
    // the frame, draws them again into its own picture. A frame that was not held whole until
    // Present (a read-back, a texture change in the middle) cannot be drawn
    // again, nor can one whose textures change after it was shown: those are copied at Present.
    // Between Present and the first clear or draw of the next frame.
    bool betweenFrames = false;
    // The device's own picture holds the last shown frame.
    bool ownHoldsShown = false;
    // A texture the shown frame draws changed after it was shown: the next frames are copied at
    // Present, until one goes by with no such change.
    bool shownTextureChanged = false;
    // Shown frames put into the device's own picture, by a copy at Present or drawn again.
    uint64_t framesKept = 0;
    std::function<void()> presentObserver;

    std::unordered_map<uint32_t, TextureInfo> textures;
    // The GL names of recently drawn textures by handle, one slot per handle modulo the size: a
    // frame switches texture at nearly every batch, and a look-up in the map (a division and a
    // node far away in memory) cost more than the rest of the state's upkeep. Handle 0 (no
    // texture) has name 0, as every empty slot says.
    struct NameSlot {
        TextureHandle handle = 0;
        GLuint name = 0;
        uint64_t contents = 0;
        TextureInfo* info = nullptr;  // the map's node, which stays where it is until erased
    };
    static constexpr size_t kNameSlots = 256;
    NameSlot textureNames[kNameSlots];

    NameSlot& TextureSlot(TextureHandle handle) {
        NameSlot& slot = textureNames[handle % kNameSlots];
        if (slot.handle != handle) {
            auto i = textures.find(handle);
            slot = i == textures.end() ? NameSlot{handle, 0u, 0u, nullptr}
                                       : NameSlot{handle, i->second.name, i->second.contents, &i->second};
        }
        return slot;
    }
    GLuint TextureName(TextureHandle handle) { return TextureSlot(handle).name; }
    bool TexturePlaced(TextureHandle handle) {
        if (handle == 0) return false;
        const TextureInfo* info = TextureSlot(handle).info;
        return info != nullptr && info->placed;
    }
    // The contents a draw with the texture shows now: a frame's fingerprint takes it, so that a
    // frame tells a changed texture it draws from the same texture unchanged, and a texture it
    // does not draw changes nothing of it.
    uint64_t TextureContents(TextureHandle handle) { return handle == 0 ? 0 : TextureSlot(handle).contents; }
    // The contents the still layers compare (see TextureInfo::pageWritten).
    uint64_t StillContents(TextureHandle handle) {
        if (handle == 0) return 0;
        const NameSlot& slot = TextureSlot(handle);
        return slot.info != nullptr && slot.info->page ? slot.info->pageWritten : slot.contents;
    }
    // A placed picture on the page was written.
    void PageWritten(int page) {
        auto i = textures.find(pageHandles[size_t(page)]);
        if (i != textures.end()) i->second.pageWritten = nextContents++;
    }
    // A texture's new contents: numbers never given before, so a texture made under a released
    // one's handle slot cannot pass for it.
    uint64_t nextContents = 1;
    void ContentsChanged(TextureInfo& info, TextureHandle handle) {
        info.contents = nextContents++;
        ForgetTextureName(handle);
    }
    // A texture made or released: its handle's slot no longer tells.
    void ForgetTextureName(TextureHandle handle) { textureNames[handle % kNameSlots] = NameSlot{}; }
    // Small pictures share the atlas's pages (see TextureAtlas); each page is a texture of the
    // device's own, under a handle of its own (pageHandles, by page), and draws of a placed picture
    // sample its page, their coordinates moved there. Off, new textures get textures of their own.
    std::unique_ptr<TextureAtlas> atlas;
    bool atlasOn = true;
    std::vector<TextureHandle> pageHandles;
    // The texture the draw under way samples: the state's, or the page its picture is on.
    TextureHandle drawTexture = 0;
    // The placed pictures the frame that waits, and the last shown frame, draw (in the order of
    // their first draws after another picture); their batches name only the pages.
    std::vector<TextureHandle> heldPlaced, shownPlaced;
    TextureHandle lastPlaced = 0;
    // Whether the state lets a placed picture be drawn from its page, worked out again when the
    // pipeline version moves (the address and the texture matrix are of its parts): the page's
    // edges are no picture's, so a wrapping lookup or one moved by the texture matrix needs the
    // picture's own texture.
    uint64_t pageStateVersion = 0;
    bool pageState = false;
    bool StateSuitsPage(const GpuState& s, uint64_t version) {
        if (version != pageStateVersion) {
            pageStateVersion = version;
            pageState =
                s.address == TextureAddress::Clamp && s.Transform(TransformKind::Texture) == Matrix4::Identity();
        }
        return pageState;
    }
    static bool InsideMargins(const TextureInfo& info, float uMin, float uMax, float vMin, float vMax) {
        return uMin >= -info.margin[0] && uMax <= 1 + info.margin[0] && vMin >= -info.margin[1] &&
               vMax <= 1 + info.margin[1];
    }

    // Puts a picture on a page of the atlas; false when it has no place there.
    bool PlaceInAtlas(int width, int height, bool opaque, TextureInfo* info) {
        AtlasPlace place;
        if (!atlasOn || !atlas || !atlas->Place(width, height, opaque, &place)) return false;
        if (pageHandles.size() <= size_t(place.page)) pageHandles.resize(size_t(place.page) + 1, 0);
        if (pageHandles[size_t(place.page)] == 0) {
            const TextureHandle page = nextHandle++;
            TextureInfo pageInfo = TextureInfo::Of(
                atlas->PageName(place.page), atlas->PageSize(), atlas->PageHeight(place.page), nextContents++);
            pageInfo.page = true;
            pageInfo.pageWritten = pageInfo.contents;
            pageInfo.stretch = atlas->PageStretch(place.page);
            textures[page] = pageInfo;
            ForgetTextureName(page);
            pageHandles[size_t(place.page)] = page;
        }
        PageMaybeGrown(place.page);
        const float side = float(atlas->PageSize());
        info->place = place;
        info->placed = true;
        // A power of two: the page's coordinates are the picture's texel positions, scaled exactly.
        info->scale[0] = float(width) / side;
        info->scale[1] = float(height) / side;
        info->offset[0] = float(place.x) / side;
        info->offset[1] = float(place.y) / side;
        // A linear lookup up to one texel and a half past the edge reads the gutter only.
        info->margin[0] = 1.0f / float(width);
        info->margin[1] = 1.0f / float(height);
        return true;
    }
    // A page that grew has a texture of another name and height, its rows copied there: the
    // pictures on it and the coordinates of every frame keep what they were (both are the full
    // page's), so its contents number stays and frames drawn from it before still compare equal;
    // the batches name it by handle and find the new texture when they go out.
    void PageMaybeGrown(int page) {
        const TextureHandle handle = pageHandles[size_t(page)];
        TextureInfo& info = textures[handle];
        const GLuint name = atlas->PageName(page);
        if (info.name == name) return;
        for (GLuint& bound : boundTextures)
            if (bound == info.name) bound = 0;
        info.name = name;
        info.height = atlas->PageHeight(page);
        info.stretch = atlas->PageStretch(page);
        ForgetTextureName(handle);
    }
    // Gives the picture's place back; its page goes with its last picture.
    void FreePlace(TextureInfo& info) {
        if (info.place.page < 0 || !atlas) return;
        const int page = info.place.page;
        info.place.page = -1;
        info.placed = false;
        const GLuint deleted = atlas->Free(AtlasPlaceOf(info, page));
        if (deleted == 0) return;
        for (GLuint& bound : boundTextures)
            if (bound == deleted) bound = 0;
        const TextureHandle handle = pageHandles[size_t(page)];
        textures.erase(handle);
        ForgetTextureName(handle);
        pageHandles[size_t(page)] = 0;
    }
    static AtlasPlace AtlasPlaceOf(const TextureInfo& info, int page) {
        AtlasPlace place = info.place;
        place.page = page;
        return place;
    }
    // A placed picture that a draw needs apart gets a texture of its own, its texels copied from
    // the page; its place stays taken until it is released, as frames made before may draw it
    // from there again. False when GL cannot make the texture.
    bool GiveOwnTexture(TextureHandle handle, TextureInfo& info) {
        if (!info.placed) return true;
        GLuint name = 0;
        gl.GenTextures(1, &name);
        BindTexture(name);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, info.width, info.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        if (info.opaque) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        if (gl.GetError() != GL_NO_ERROR ||
            !Blit(atlas->PageName(info.place.page), name, info.width, info.height, false, info.place.x, info.place.y)) {
            BindTexture(0);
            gl.DeleteTextures(1, &name);
            return false;
        }
        info.name = name;
        info.placed = false;
        ForgetTextureName(handle);
        return true;
    }

    // Vertex buffers live in memory only: their draws join the frame's batches, which copy the
    // vertices, so GL never reads a buffer of its own.
    std::unordered_map<uint32_t, std::vector<Vertex>> buffers;
    uint32_t nextHandle = 1;
    uint64_t textureBytes = 0;

    // One program per combination of the shader switches (see GlShaders.h), built when first
    // needed. Each keeps its own uniforms, and what they hold, so that a draw uploads only what
    // differs from the program's last draw.
    struct Program {
        GLuint name = 0;
        GLint world = -1, viewProjection = -1, textureMatrix = -1, clipPlanes = -1, clipPlaneMask = -1;
        GLint pixelOffset = -1, fogRange = -1, stretch = -1;
        GpuState uploaded;
        bool uploadedValid = false;
        float uploadedOffset[2] = {0, 0};
        float uploadedStretch[kBatchTextures] = {};
    };
    std::unordered_map<uint32_t, Program> programs;
    // The program found last and its key; the map's nodes stay where they are.
    uint32_t lastProgramKey = 0;
    Program* lastProgram = nullptr;
    GLuint usedProgram = 0;
    float pixelOffset[2] = {0, 0};  // half a pixel of the picture, in clip units

    // What GL holds now outside the programs, so that a draw changes only what differs.
    GpuState applied;
    bool appliedValid = false;
    // The texture bound on each unit; unit 0 is the active one between draws.
    GLuint boundTextures[kBatchTextures] = {};
    GLuint attribBuffer = 0;
    bool loaded = false;  // every entry point was found

    // Draws from memory waiting to go out together, as an indexed triangle list, and their state.
    // Under an affine world transform the positions are moved on the CPU and the batch's world is
    // the identity, so quads that differ only in their transform still go out as one draw. The
    // state is known unchanged while the device's state version is the batch's (and, for a batch
    // that carries its world, the world version too).
    Batch batch;
    // A step of the frame that waits: a clear, or a closed batch of draws (its indices).
    struct Step {
        bool clear = false;
        bool clearColor = false, clearDepth = false;
        uint32_t argb = 0;
        float depthValue = 1.0f;
        GpuState state;
        // The textures the batch samples, the first the state's.
        TextureHandle textures[kBatchTextures] = {};
        int textureCount = 0;
        size_t firstIndex = 0, indexCount = 0;
    };
    // While a frame holds, its clears and batches wait here until Present: a frame that draws
    // what the last shown one did is then dropped without GL ever seeing it, and one that is
    // shown goes out with one write of the stream buffer. Whatever GL must see at once (a
    // texture change, a read-back, a copy) sends what waits and ends holding until the next
    // frame.
    std::vector<Step> held;
    bool holding = true;
    // The last shown frame's steps, with their vertices and indices (the firsts of the steps
    // count into these); valid while it can be drawn again.
    std::vector<Step> shown;
    std::vector<GlVertex> shownVertices;
    std::vector<uint32_t> shownIndices;
    size_t shownVertexCount = 0, shownIndexCount = 0;
    bool shownValid = false;
    GpuState batchState;
    uint64_t batchVersion = 0;
    // The pipeline version (see GpuDevice::PipelineVersion) under which the state was last found
    // to suit the open batch: while it holds, only the texture's slot is looked for.
    uint64_t batchPipelineVersion = 0;
    uint64_t batchWorldVersion = 0;
    bool batchMovedOnCpu = false;
    // Some draw of the open batch is fogged: the batch goes out with the fog program.
    bool batchFogged = false;
    // The textures the open batch samples (the first is its state's), and the slot of the last
    // draw's, which a draw under an unchanged state samples too.
    TextureHandle batchTextures[kBatchTextures] = {};
    int batchTextureCount = 0;
    int lastSlot = 0;
    // The textures a batch may take, at most kBatchTextures (see there).
    int batchTextureLimit = kBatchTextures;

    // The slot of the texture in the open batch, taken now if need be; -1 when the batch cannot
    // sample it. A batch without a texture (or with a released one's handle, which draws without
    // one) takes no other.
    int SlotOf(TextureHandle texture) {
        for (int i = 0; i < batchTextureCount; ++i)
            if (batchTextures[i] == texture) return i;
        if (batchTextureCount >= batchTextureLimit || TextureName(texture) == 0 || TextureName(batchTextures[0]) == 0)
            return -1;
        batchTextures[batchTextureCount] = texture;
        return batchTextureCount++;
    }
    uint64_t drawCalls = 0;
    uint64_t breaks[kBreakReasons] = {};
    BreakReason breakReason = kBreakOther;  // of the next Flush

    // A screen's still lower layers, drawn once into a picture of their own (see FramePrefixCache).
    FramePrefixCache stillLayers;
    OffscreenPicture stillPicture;
    bool stillLayersOn = true;
    uint64_t stillLayerCopies = 0;

    // The frame that waits and the last shown frame, as the still layers and the damage compare
    // them (DescribeHeld); the shown frame's steps point into shown and shownIndices and keep the
    // contents its textures had when it was shown.
    std::vector<FrameStep> heldSteps, shownSteps;
    // A frame that differs from the last shown one in a small block (a blinking head) is drawn
    // into the device's own picture, which keeps it, and copied to the window; while the frames
    // go on changing that little, each is drawn over the last only within its damage (see
    // FrameDamage). drawOwn: the last shown frame was such a frame.
    bool partialOn = true;
    bool drawOwn = false;
    uint64_t partialFrames = 0;
    // On a software rasteriser, where the window system can show a block of the window without a
    // swap, such frames are drawn straight into the window instead, and only their damage is sent
    // to the screen: the copy of the whole picture and the swap's are what such a frame cost.
    // windowHoldsShown: the window's back buffer still holds the last shown frame (it was shown by
    // such a copy and nothing was drawn into it since).
    WindowSubCopy subCopy;
    bool windowHoldsShown = false;
    uint64_t blocksShown = 0;

    void DescribeHeld() {
        heldSteps.resize(held.size());
        for (size_t i = 0; i < held.size(); ++i) {
            const Step& from = held[i];
            FrameStep& to = heldSteps[i];
            to.clear = from.clear;
            to.clearColor = from.clearColor;
            to.clearDepth = from.clearDepth;
            to.argb = from.argb;
            to.depthValue = from.depthValue;
            to.state = &from.state;
            to.textureCount = from.textureCount;
            for (int t = 0; t < from.textureCount; ++t) {
                to.textures[t] = from.textures[t];
                to.contents[t] = StillContents(from.textures[t]);
            }
            to.indices = batch.indices.data() + from.firstIndex;
            to.indexCount = from.indexCount;
        }
    }

    // The block where the frame that waits can differ from the last shown one, when it is small
    // enough to be drawn alone over that frame (a quarter of the picture at most).
    bool SmallDamage(PixelRect* damage) {
        if (!partialOn || !shownValid) return false;
        const FrameDamage::Frame before{&shownSteps, shownVertices.data(), sizeof(GlVertex)};
        const FrameDamage::Frame now{&heldSteps, batch.vertices.data(), sizeof(GlVertex)};
        const long long area = static_cast<long long>(parameters.width) * parameters.height;
        return FrameDamage::Find(before, now, parameters.width, parameters.height, area / 4, damage);
    }

    // The fog word of a draw (see GlVertex).
    uint32_t FogOf(const GpuState& s) {
        batchFogged = batchFogged || s.fog;
        return s.fog ? 0xFF000000u | (s.fogColor & 0xFFFFFFu) : 0u;
    }

    // A depth buffer that holds only a clear value of 1 or more passes every fragment that the
    // depth range lets through, so while nothing writes depth the test is left to GL undone:
    // the software rasteriser then reads no depth at all for the 2-D screen.
    bool depthClearOnly = false;
    bool depthTestOn = false;  // what GL does now
    // A depth clear waits until a draw lets GL test depth: the 2-D screen clears depth every frame
    // but never reads it, and clearing a buffer nobody reads costs the rasteriser a full pass.
    bool depthClearPending = false;
    float pendingDepth = 1.0f;

    void ClearPendingDepth() {
        if (!depthClearPending) return;
        depthClearPending = false;
        gl.ClearDepth(pendingDepth);
        gl.DepthMask(GL_TRUE);  // a clear obeys the write mask
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        if (appliedValid) gl.DepthMask(applied.depthWrite ? GL_TRUE : GL_FALSE);
    }

    ~Impl() {
        if (!context) return;
        if (!windowing::IsDisplayLost()) SDL_GL_MakeCurrent(window, context);
        if (loaded) {
            atlas.reset();  // deletes the pages
            for (auto& t : textures)
                if (!t.second.page) gl.DeleteTextures(1, &t.second.name);
            gl.DeleteFramebuffers(1, &backFramebuffer);
            gl.DeleteFramebuffers(1, &readFramebuffer);
            gl.DeleteFramebuffers(1, &drawFramebuffer);
            gl.DeleteRenderbuffers(1, &backColor);
            gl.DeleteRenderbuffers(1, &backDepth);
            stillPicture.Release(gl);
            gl.DeleteSamplers(1, &sampler);
            stream.Release(gl);
            gl.DeleteVertexArrays(1, &vao);
            for (auto& p : programs) gl.DeleteProgram(p.second.name);
        }
        // Letting the context go speaks to the display server, which may have gone.
        if (!windowing::IsDisplayLost()) SDL_GL_DeleteContext(context);
    }

    GLuint Compile(GLenum kind, const std::string& header, const char* body, std::string* error) {
        GLuint shader = gl.CreateShader(kind);
        const char* sources[2] = {header.c_str(), body};
        gl.ShaderSource(shader, 2, sources, nullptr);
        gl.CompileShader(shader);
        GLint ok = 0;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
            *error = std::string("shader compilation failed: ") + log;
            gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // The program of a key (see ProgramKey), built on first use; nullptr when it cannot be built.
    Program* GetProgram(uint32_t key, std::string* error) {
        // A frame's steps mostly take the program of the step before.
        if (lastProgram != nullptr && lastProgramKey == key) return lastProgram;
        auto found = programs.find(key);
        if (found != programs.end() && found->second.name) {
            lastProgramKey = key;
            lastProgram = &found->second;
        }
        if (found != programs.end()) return found->second.name ? &found->second : nullptr;
        Program& program = programs[key];  // a failed build stays empty and is not tried again
        std::string header = "#version 330 core\n";
        const struct {
            const char* name;
            uint32_t value;
        } switches[] = {{"TEXTURED", key & 1}, {"COLOR_OP", (key >> 1) & 3}, {"ALPHA_OP", (key >> 3) & 3},
            {"FOG", (key >> 6) & 1}, {"CLIPPING", (key >> 7) & 1}, {"TEXTURES", ((key >> 8) & 3) + 1}};
        for (const auto& sw : switches)
            header += "#define " + std::string(sw.name) + " " + std::to_string(sw.value) + "\n";
        GLuint vertex = Compile(GL_VERTEX_SHADER, header, kVertexShader, error);
        if (!vertex) return nullptr;
        GLuint fragment = Compile(GL_FRAGMENT_SHADER, header, kFragmentShader, error);
        if (!fragment) {
            gl.DeleteShader(vertex);
            return nullptr;
        }
        GLuint name = gl.CreateProgram();
        gl.AttachShader(name, vertex);
        gl.AttachShader(name, fragment);
        gl.BindFragDataLocation(name, 0, "fragColor");
        gl.LinkProgram(name);
        gl.DeleteShader(vertex);
        gl.DeleteShader(fragment);
        GLint ok = 0;
        gl.GetProgramiv(name, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetProgramInfoLog(name, sizeof log, nullptr, log);
            *error = std::string("shader link failed: ") + log;
            gl.DeleteProgram(name);
            return nullptr;
        }
        program.name = name;
        UseProgram(name);
        program.world = gl.GetUniformLocation(name, "uWorld");
        program.viewProjection = gl.GetUniformLocation(name, "uViewProjection");
        program.textureMatrix = gl.GetUniformLocation(name, "uTextureMatrix");
        program.clipPlanes = gl.GetUniformLocation(name, "uClipPlanes");
        program.clipPlaneMask = gl.GetUniformLocation(name, "uClipPlaneMask");
        program.pixelOffset = gl.GetUniformLocation(name, "uPixelOffset");
        program.fogRange = gl.GetUniformLocation(name, "uFogRange");
        program.stretch = gl.GetUniformLocation(name, "uStretch");
        gl.Uniform1i(gl.GetUniformLocation(name, "uTexture"), 0);
        for (int unit = 1; unit < kBatchTextures; ++unit)
            gl.Uniform1i(gl.GetUniformLocation(name, ("uTexture" + std::to_string(unit)).c_str()), unit);
        return &program;
    }

    void UseProgram(GLuint name) {
        if (usedProgram == name) return;
        gl.UseProgram(name);
        usedProgram = name;
    }

    // The picture the device draws into, replaced at every size change.
    bool BuildBackBuffer(std::string* error) {
        depthClearOnly = false;  // a new depth buffer holds nothing known
        depthClearPending = false;
        ownHoldsShown = false;  // nor does the new picture
        shownValid = false;     // and the last frame was drawn at the old size
        drawOwn = false;
        windowHoldsShown = false;
        stillLayers.Forget();
        if (!backFramebuffer) {
            gl.GenFramebuffers(1, &backFramebuffer);
            gl.GenRenderbuffers(1, &backColor);
            gl.GenRenderbuffers(1, &backDepth);
        }
        gl.BindRenderbuffer(GL_RENDERBUFFER, backColor);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, parameters.width, parameters.height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, backDepth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, parameters.width, parameters.height);
        gl.BindFramebuffer(GL_FRAMEBUFFER, backFramebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backColor);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, backDepth);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (error) *error = "the back buffer is incomplete";
            return false;
        }
        direct = WindowFits();
        UseBackBuffer();
        pixelOffset[0] = 1.0f / parameters.width;
        pixelOffset[1] = -1.0f / parameters.height;
        return true;
    }

    GLuint PictureFramebuffer() const { return direct ? 0 : backFramebuffer; }
    // Where the picture drawn so far is, or the last frame between frames.
    GLuint FrameFramebuffer() const { return betweenFrames && ownHoldsShown ? backFramebuffer : PictureFramebuffer(); }

    // Whether a step of the shown frame draws with the texture.
    bool ShownUses(TextureHandle texture) const {
        for (const Step& step : shown)
            if (!step.clear)
                for (int i = 0; i < step.textureCount; ++i)
                    if (step.textures[i] == texture) return true;
        return std::find(shownPlaced.begin(), shownPlaced.end(), texture) != shownPlaced.end();
    }

    bool WindowFits() const {
        int width = 0, height = 0;
        // The size the server gave the window, not the one SDL asked for: a full screen that
        // was not granted must not be drawn as if it were (scaled up and cut off).
        windowing::GetGrantedDrawableSize(window, &width, &height);
        return windowCanHoldPicture && width == parameters.width && height == parameters.height;
    }

    // Moves the picture between the window and the device's own buffer, or only where the next
    // draws go when nothing is drawn yet that must go along; the depth that was only cleared is
    // cleared again in the new place when needed, other depth is not carried.
    void DrawDirectly(bool on, bool carryPicture = true) {
        if (windowing::IsDisplayLost()) {
            // The display server went: the GL driver lets the window's buffer go as it finds the
            // connection dead, while draws queued for it may still be carried out (as the textures
            // go in the shutdown). Nothing is drawn into it or read from it again.
            on = false;
            carryPicture = false;
        }
        if (on == direct) return;
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, PictureFramebuffer());
        direct = on;
        if (carryPicture) windowHoldsShown = false;
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, PictureFramebuffer());
        if (carryPicture)
            gl.BlitFramebuffer(0, 0, parameters.width, parameters.height, 0, 0, parameters.width, parameters.height,
                GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (depthClearOnly) depthClearPending = true;
        UseBackBuffer();
    }

    // The frame that waits is dropped unseen; the next begins.
    void DropHeldFrame() {
        held.clear();
        batch.Clear();
        heldPlaced.clear();
        lastPlaced = 0;
        holding = true;
        betweenFrames = true;
    }

    void UseBackBuffer() {
        gl.BindFramebuffer(GL_FRAMEBUFFER, PictureFramebuffer());
        gl.Viewport(0, 0, parameters.width, parameters.height);
    }

    void BindTexture(GLuint name, int unit = 0) {
        if (boundTextures[unit] == name) return;
        if (unit != 0) gl.ActiveTexture(GL_TEXTURE0 + GLenum(unit));
        gl.BindTexture(GL_TEXTURE_2D, name);
        if (unit != 0) gl.ActiveTexture(GL_TEXTURE0);
        boundTextures[unit] = name;
    }

    // Gathered draws go into the stream one behind the other (see StreamRing). The vertices and
    // their indices go in one mapping of one buffer, which is the vertex array's and the element
    // array's alike.
    StreamRing stream;

    // Writes the arrays into the stream: the vertices at vertexOffset (a whole number of
    // vertices into the buffer), the indices after them.
    void WriteArrays(const GlVertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
        GLintptr* vertexOffset, GLintptr* indexOffset) {
        const GLsizeiptr vertexBytes = GLsizeiptr(vertexCount * sizeof(GlVertex));
        const GLsizeiptr indexBytes = GLsizeiptr(indexCount * sizeof(uint32_t));
        GLintptr start = 0;
        void* mapped = nullptr;
        const GLuint buffer = stream.Reserve(gl, vertexBytes + indexBytes, GLintptr(sizeof(GlVertex)), &start, &mapped);
        if (mapped) {
            std::memcpy(mapped, vertices, size_t(vertexBytes));
            std::memcpy(static_cast<char*>(mapped) + vertexBytes, indices, size_t(indexBytes));
            stream.Unmap(gl);
        } else {
            gl.BufferSubData(GL_ARRAY_BUFFER, start, vertexBytes, vertices);
            gl.BufferSubData(GL_ARRAY_BUFFER, start + vertexBytes, indexBytes, indices);
        }
        PointAttributesAt(buffer);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        *vertexOffset = start;
        *indexOffset = start + vertexBytes;
    }

    // Draws the indices of a closed batch from the stream, as written by WriteArrays.
    void DrawIndices(GLintptr vertexOffset, GLintptr indexOffset, size_t first, size_t count) {
        gl.DrawElementsBaseVertex(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(indexOffset + GLintptr(first * sizeof(uint32_t))),
            GLint(vertexOffset / GLintptr(sizeof(GlVertex))));
    }

    void DoClear(const Step& step) {
        GLbitfield mask = 0;
        if (step.clearColor) {
            const uint32_t argb = step.argb;
            gl.ClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                (argb >> 24) / 255.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (step.clearDepth) {
            depthClearOnly = step.depthValue >= 1.0f;
            depthClearPending = true;
            pendingDepth = step.depthValue;
        }
        if (mask) gl.Clear(mask);
    }

    void PointAttributesAt(GLuint buffer) {
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        if (attribBuffer == buffer) return;
        attribBuffer = buffer;
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(0));
        // ARGB words lie in memory as blue, green, red, alpha bytes, which GL_BGRA reads as such.
        gl.VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
            reinterpret_cast<void*>(offsetof(GlVertex, color)));
        gl.VertexAttribPointer(
            2, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, u)));
        gl.VertexAttribPointer(
            3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, fog)));
        // Whole numbers, read as the floats they are.
        gl.VertexAttribPointer(
            4, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, sampling)));
        gl.VertexAttribPointer(5, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(GlVertex),
            reinterpret_cast<void*>(offsetof(GlVertex, sampling) + 1));
    }

    // Blits between the picture or textures, from (sourceX, sourceY) of the source; leaves the back
    // buffer bound for drawing.
    bool Blit(GLuint sourceTexture, GLuint destinationTexture, int width, int height, bool flip, int sourceX = 0,
        int sourceY = 0) {
        if (sourceTexture) {
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
            gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sourceTexture, 0);
        } else {
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, FrameFramebuffer());
        }
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
        gl.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, destinationTexture, 0);
        bool ok = gl.CheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                  gl.CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (ok)
            gl.BlitFramebuffer(sourceX, sourceY, sourceX + width, sourceY + height, 0, flip ? height : 0, width,
                flip ? 0 : height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        if (sourceTexture) {
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
            gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        }
        UseBackBuffer();
        return ok;
    }
};

std::unique_ptr<GlGpuDevice> GlGpuDevice::Create(
    SDL_Window* window, const PresentParameters& parameters, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (!window) {
        *error = "no window";
        return nullptr;
    }
    if (parameters.width <= 0 || parameters.height <= 0) {
        *error = "the picture size must be positive";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->parameters = parameters;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl->context = SDL_GL_CreateContext(window);
    if (!impl->context) {
        *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, impl->context);
    // The driver the context loaded stays until exit, with what it keeps (see the header).
    platform::KeepLoadedLibrariesUntilExit();
    const char* missing = nullptr;
    GlFunctions& gl = impl->gl;
    if (!gl.Load(&missing)) {
        *error = std::string("OpenGL function missing: ") + (missing ? missing : "?");
        return nullptr;
    }
    impl->loaded = true;
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        *error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    // The two programs of every frame (untextured, textured and modulated) prove the sources.
    if (!impl->GetProgram(0, error) || !impl->GetProgram(ProgramKey(GpuState(), true), error)) return nullptr;

    GLint maxSize = 0, maxClip = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    gl.GetIntegerv(GL_MAX_CLIP_DISTANCES, &maxClip);
    impl->caps.maxTextureWidth = impl->caps.maxTextureHeight = maxSize;
    impl->caps.maxClipPlanes = std::min<int>(maxClip, kMaxClipPlanes);
    impl->caps.pow2Only = false;
    impl->caps.conditionalNonPow2 = false;
    impl->caps.dynamicTextures = true;
    Impl* bound = impl.get();
    impl->atlas = std::make_unique<TextureAtlas>(
        gl, std::min(TextureAtlas::kPageSize, maxSize), TextureAtlas::kLargestSide,
        [bound](GLuint name) { bound->BindTexture(name); },
        [bound](GLuint from, GLuint to, int width, int height) { return bound->Blit(from, to, width, height, false); });

    gl.GenVertexArrays(1, &impl->vao);
    gl.BindVertexArray(impl->vao);
    impl->stream.Create(gl, kStreamBytes);
    for (GLuint i = 0; i < 6; ++i) gl.EnableVertexAttribArray(i);
    gl.GenSamplers(1, &impl->sampler);
    for (GLuint unit = 0; unit < GLuint(kBatchTextures); ++unit) gl.BindSampler(unit, impl->sampler);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.GenFramebuffers(1, &impl->readFramebuffer);
    gl.GenFramebuffers(1, &impl->drawFramebuffer);
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    impl->windowCanHoldPicture = red == 8 && green == 8 && blue == 8 && alpha == 0 && depth >= 16;
    if (!impl->BuildBackBuffer(error)) return nullptr;
    gl.DepthFunc(GL_LEQUAL);
    gl.FrontFace(GL_CCW);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    SDL_GL_SetSwapInterval(parameters.windowed ? 1 : 0);
    impl->ReadRefreshRate();
    if (IsSoftwareRasteriser(reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)))) {
        impl->batchTextureLimit = 1;
        impl->subCopy.Find();
    }
    if (GLenum code = gl.GetError(); code != GL_NO_ERROR) {
        *error = "OpenGL error " + std::to_string(code) + " while setting up";
        return nullptr;
    }
    return std::unique_ptr<GlGpuDevice>(new GlGpuDevice(std::move(impl)));
}

std::unique_ptr<GpuDevice> CreateGlGpuDevice(void* window, const PresentParameters& parameters, std::string* error) {
    return GlGpuDevice::Create(static_cast<SDL_Window*>(window), parameters, error);
}

namespace {
GlGpuDevice* newest = nullptr;
}

GlGpuDevice::GlGpuDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) { newest = this; }
GlGpuDevice::~GlGpuDevice() {
    if (newest == this) newest = nullptr;
}

GlGpuDevice* GlGpuDevice::Newest() { return newest; }

std::string GlGpuDevice::Description() const {
    auto text = [this](GLenum name) {
        auto value = reinterpret_cast<const char*>(_impl->gl.GetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_VERSION) + " | " + text(GL_RENDERER);
}

const GpuCaps& GlGpuDevice::Caps() const { return _impl->caps; }

void GlGpuDevice::SetTextureAtlas(bool on) { _impl->atlasOn = on; }

void GlGpuDevice::SetBatchTextures(int count) {
    SendNow();
    _impl->batchTextureLimit = std::clamp(count, 1, kBatchTextures);
}
PresentParameters GlGpuDevice::Parameters() const { return _impl->parameters; }

int GlGpuDevice::DisplayRefreshRate() const { return _impl->refreshRate; }

uint64_t GlGpuDevice::AvailableTextureMemory() const {
    return _impl->textureBytes >= kTextureBudget ? 0 : kTextureBudget - _impl->textureBytes;
}

bool GlGpuDevice::Reset(const PresentParameters& parameters) {
    if (parameters.width <= 0 || parameters.height <= 0) return false;
    SendNow();
    _impl->parameters = parameters;
    _frame.MarkChanged();
    SDL_GL_SetSwapInterval(parameters.windowed ? 1 : 0);
    _impl->ReadRefreshRate();
    return _impl->BuildBackBuffer(nullptr);
}

void GlGpuDevice::BeginScene() {
    _impl->betweenFrames = false;
    _impl->UseBackBuffer();
}
void GlGpuDevice::EndScene() { Flush(); }

void GlGpuDevice::Clear(bool color, uint32_t argb, bool depth, float depthValue) {
    Flush();
    Impl& impl = *_impl;
    impl.betweenFrames = false;
    _frame.AddWord(uint64_t(color) | uint64_t(depth) << 1 | uint64_t(argb) << 32);
    _frame.AddFloat(depthValue);
    Impl::Step step;
    step.clear = true;
    step.clearColor = color;
    step.clearDepth = depth;
    step.argb = argb;
    step.depthValue = depthValue;
    if (impl.holding)
        impl.held.push_back(step);
    else
        impl.DoClear(step);
}

void GlGpuDevice::Present() {
    // A display that stops answering holds the game in the show (or in its event queue).
    const platform::WaitingOn display(platform::Waiting::Display);
    Flush();
    Impl& impl = *_impl;
    GlFunctions& gl = impl.gl;
    const bool fits = impl.WindowFits();
    // The picture moves between the window and the device's own buffer: the window needs it.
    if ((fits && !impl.drawOwn) != impl.direct) _frame.MarkChanged();
    // A frame the screen needs whatever it draws (an expose, a copy) is drawn and shown whole.
    const bool marked = _frame.Marked();
    if (!_frame.EndFrame()) {
        // The screen shows this very picture, and the last shown frame stays as it was kept:
        // what waits is dropped unseen.
        impl.DropHeldFrame();
        return;
    }
    if (windowing::IsDisplayLost()) {
        // The display server went: the frame has nowhere to go. It is not drawn either, not even
        // into the window's buffer, which the GL driver lets go as it finds the connection dead
        // (drawing there made its threads write into freed memory as the game shut down).
        impl.DropHeldFrame();
        impl.DrawDirectly(false);
        return;
    }
    // Held whole until now, the frame can be drawn again for a copy; while the textures it draws
    // keep changing after it is shown (a film), it is copied now instead.
    const bool held = impl.holding;
    PixelRect damage;
    bool partial = false, showBlock = false;
    if (held) {
        impl.DescribeHeld();
        const bool small = !marked && impl.SmallDamage(&damage);
        showBlock = small && fits && impl.subCopy.Available();
        impl.drawOwn = small && !showBlock;
        partial = showBlock ? impl.windowHoldsShown : impl.drawOwn && impl.ownHoldsShown;
        // Nothing of the frame is drawn yet: it goes where the frames after it are best drawn.
        impl.DrawDirectly(fits && !impl.drawOwn, false);
    }
    if (partial) {
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(damage.left, damage.bottom, damage.right - damage.left, damage.top - damage.bottom);
    }
    // The still layers' copy would cover the damage only; the frame under it is there already.
    SendHeld(held, !partial);
    if (partial) {
        gl.Disable(GL_SCISSOR_TEST);
        ++impl.partialFrames;
    }
    impl.shownValid = held;
    impl.shownPlaced.swap(impl.heldPlaced);
    impl.heldPlaced.clear();
    impl.lastPlaced = 0;
    const bool copyNow = !held || impl.shownTextureChanged;
    impl.shownTextureChanged = false;
    impl.holding = true;
    if (!fits) impl.DrawDirectly(false);
    if (impl.direct) {
        impl.ownHoldsShown = copyNow;
        if (copyNow) {
            // The window's picture is lost in the swap: the frame is kept in the device's own.
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, impl.backFramebuffer);
            gl.BlitFramebuffer(0, 0, impl.parameters.width, impl.parameters.height, 0, 0, impl.parameters.width,
                impl.parameters.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            ++impl.framesKept;
        }
    } else {
        impl.ownHoldsShown = true;
        int width = 0, height = 0;
        windowing::GetGrantedDrawableSize(impl.window, &width, &height);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl.backFramebuffer);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        bool sameSize = width == impl.parameters.width && height == impl.parameters.height;
        int left = 0, bottom = 0, right = width, top = height;
        if (!sameSize && windowing::IsFittedWithBars(impl.window)) {
            // A host's window of another shape: the picture keeps its own, centred, and the
            // rest of the window is black.
            FitWithBars(impl.parameters.width, impl.parameters.height, width, height, &left, &bottom, &right, &top);
            gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT);
        }
        gl.BlitFramebuffer(0, 0, impl.parameters.width, impl.parameters.height, left, bottom, right, top,
            GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    }
    if (impl.presentObserver) {
        impl.UseBackBuffer();
        impl.presentObserver();
    }
    if (windowing::IsDisplayLost()) {
        // The display server went: the frame has nowhere to go, and asking would only fail.
    } else if (showBlock) {
        // No swap: the back buffer keeps the frame for the next to be drawn over.
        if (partial)
            impl.subCopy.Show(damage.left, damage.bottom, damage.right - damage.left, damage.top - damage.bottom);
        else
            impl.subCopy.Show(0, 0, impl.parameters.width, impl.parameters.height);
        impl.windowHoldsShown = true;
        ++impl.blocksShown;
    } else {
        SDL_GL_SwapWindow(impl.window);
        impl.windowHoldsShown = false;
    }
    impl.DrawDirectly(fits && !impl.drawOwn);
    impl.UseBackBuffer();
    impl.betweenFrames = true;
}

TextureHandle GlGpuDevice::CreateTexture(int width, int height, TextureFormat format, bool /*dynamic*/) {
    Impl& impl = *_impl;
    GlFunctions& gl = impl.gl;
    if (width <= 0 || height <= 0 || width > impl.caps.maxTextureWidth || height > impl.caps.maxTextureHeight) return 0;
    uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
    if (bytes > AvailableTextureMemory()) return 0;
    TextureInfo placed = TextureInfo::Of(0, width, height, 0);
    placed.opaque = format == TextureFormat::Xrgb8;
    if (impl.PlaceInAtlas(width, height, placed.opaque, &placed)) {
        TextureHandle handle = impl.nextHandle++;
        placed.contents = impl.nextContents++;
        impl.textures[handle] = placed;
        impl.ForgetTextureName(handle);
        impl.textureBytes += bytes;
        return handle;
    }
    GLuint name = 0;
    gl.GenTextures(1, &name);
    impl.BindTexture(name);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The stored alpha of a picture without alpha is whatever the decoder left; sample it as opaque.
    if (format == TextureFormat::Xrgb8) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (gl.GetError() != GL_NO_ERROR) {
        impl.BindTexture(0);
        gl.DeleteTextures(1, &name);
        return 0;
    }
    TextureHandle handle = impl.nextHandle++;
    impl.textures[handle] = TextureInfo::Of(name, width, height, impl.nextContents++);
    impl.textures[handle].opaque = format == TextureFormat::Xrgb8;
    impl.ForgetTextureName(handle);
    impl.textureBytes += bytes;
    return handle;
}

void GlGpuDevice::UpdateTexture(
    TextureHandle texture, int x, int y, int width, int height, const void* pixels, int sourceRowPixels) {
    Impl& impl = *_impl;
    auto i = impl.textures.find(texture);
    if (i == impl.textures.end() || i->second.page || pixels == nullptr || sourceRowPixels < width) return;
    TextureInfo& info = i->second;
    // Only the part inside the texture is written.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, info.width), y1 = std::min(y + height, info.height);
    if (x0 >= x1 || y0 >= y1) return;
    SendNow();  // waiting draws sample the old contents
    ShownTextureChanging(texture);
    // The frame changes only if it draws the texture: the loading screen's frames stay the same
    // while the pictures it does not show are uploaded between them.
    impl.ContentsChanged(info, texture);
    auto first = static_cast<const uint8_t*>(pixels) + (size_t(y0 - y) * sourceRowPixels + (x0 - x)) * 4;
    if (info.placed) {
        impl.atlas->Write(info.place, x0, y0, x1, y1, first, sourceRowPixels);
        impl.PageWritten(info.place.page);
        return;
    }
    impl.BindTexture(info.name);
    impl.gl.PixelStorei(GL_UNPACK_ROW_LENGTH, sourceRowPixels);
    impl.gl.TexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_BGRA, GL_UNSIGNED_BYTE, first);
    impl.gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlGpuDevice::ReleaseTexture(TextureHandle texture) {
    Impl& impl = *_impl;
    auto i = impl.textures.find(texture);
    if (i == impl.textures.end() || i->second.page) return;
    SendNow();
    ShownTextureChanging(texture);
    impl.FreePlace(i->second);
    // GL unbinds a deleted texture from every unit; a later texture may get its name.
    for (GLuint& bound : impl.boundTextures)
        if (bound == i->second.name) bound = 0;
    if (i->second.name != 0) impl.gl.DeleteTextures(1, &i->second.name);
    impl.textureBytes -= uint64_t(i->second.width) * uint64_t(i->second.height) * 4;
    impl.textures.erase(i);
    impl.ForgetTextureName(texture);
}

bool GlGpuDevice::CopyBackBufferToTexture(TextureHandle destination) {
    Impl& impl = *_impl;
    auto i = impl.textures.find(destination);
    if (i == impl.textures.end() || i->second.page || i->second.width != impl.parameters.width ||
        i->second.height != impl.parameters.height || windowing::IsDisplayLost())
        return false;
    SendNow();
    // A copy writes a whole texture: a picture on a page gets its own.
    if (!impl.GiveOwnTexture(destination, i->second)) return false;
    KeepShownFrame();
    ShownTextureChanging(destination);
    _frame.MarkChanged();
    // GL keeps the bottom row first; a screen copy keeps the top row first.
    return impl.Blit(0, i->second.name, i->second.width, i->second.height, true);
}

bool GlGpuDevice::CopyTexture(TextureHandle source, TextureHandle destination) {
    Impl& impl = *_impl;
    auto from = impl.textures.find(source), to = impl.textures.find(destination);
    if (from == impl.textures.end() || to == impl.textures.end() || from == to || from->second.page ||
        to->second.page || from->second.width != to->second.width || from->second.height != to->second.height)
        return false;
    SendNow();
    if (!impl.GiveOwnTexture(source, from->second) || !impl.GiveOwnTexture(destination, to->second)) return false;
    ShownTextureChanging(destination);
    _frame.MarkChanged();
    return impl.Blit(from->second.name, to->second.name, to->second.width, to->second.height, false);
}

VertexBufferHandle GlGpuDevice::CreateVertexBuffer(int vertexCount) {
    Impl& impl = *_impl;
    if (vertexCount <= 0) return 0;
    VertexBufferHandle handle = impl.nextHandle++;
    impl.buffers[handle].resize(size_t(vertexCount));
    return handle;
}

void GlGpuDevice::UploadVertexBuffer(VertexBufferHandle buffer, const Vertex* vertices, int count) {
    Impl& impl = *_impl;
    auto i = impl.buffers.find(buffer);
    if (i == impl.buffers.end() || vertices == nullptr || count <= 0) return;
    // Draws made before keep the vertices they copied, and the frame's fingerprint takes the
    // vertices a draw copies: new contents change the frame only once they are drawn.
    std::copy_n(vertices, std::min(size_t(count), i->second.size()), i->second.begin());
}

void GlGpuDevice::ReleaseVertexBuffer(VertexBufferHandle buffer) { _impl->buffers.erase(buffer); }

void GlGpuDevice::Draw(PrimitiveType type, const Vertex* vertices, int count) {
    Impl& impl = *_impl;
    if (vertices == nullptr || count < 3) return;
    impl.betweenFrames = false;
    const TextureInfo* page = nullptr;
    if (impl.TexturePlaced(_state.texture)) {
        float uMin = vertices[0].u, uMax = uMin, vMin = vertices[0].v, vMax = vMin;
        for (int i = 1; i < count; ++i) {
            uMin = std::min(uMin, vertices[i].u), uMax = std::max(uMax, vertices[i].u);
            vMin = std::min(vMin, vertices[i].v), vMax = std::max(vMax, vertices[i].v);
        }
        if (PickTexture(uMin, uMax, vMin, vMax)) page = impl.TextureSlot(_state.texture).info;
    } else {
        impl.drawTexture = _state.texture;
    }
    const Matrix4& world = _state.Transform(TransformKind::World);
    const bool moveOnCpu = IsAffine(world);
    // The usual draw goes on the batch under way: nothing but its world changed since, and the
    // world is in the positions.
    const bool joins = !impl.batch.Empty() && moveOnCpu && impl.batchMovedOnCpu &&
                       impl.batch.OpenVertices() < kBatchVertices && SameBatchState();
    if (!joins) StartBatch(moveOnCpu);
    impl.batch.Append(type, vertices, count, moveOnCpu ? &world : nullptr, impl.FogOf(_state),
        SamplingWord(impl.lastSlot, Arg1FromColor(_state)), page);
}

void GlGpuDevice::DrawRectangle(
    float x0, float y0, float x1, float y1, uint32_t argb, float u1, float u2, float v1, float v2) {
    Impl& impl = *_impl;
    const Matrix4& world = _state.Transform(TransformKind::World);
    if (!IsAffine(world)) {
        GpuDevice::DrawRectangle(x0, y0, x1, y1, argb, u1, u2, v1, v2);
        return;
    }
    impl.betweenFrames = false;
    const TextureInfo* page = nullptr;
    if (!impl.TexturePlaced(_state.texture))
        impl.drawTexture = _state.texture;
    else if (PickTexture(std::min(u1, u2), std::max(u1, u2), std::min(v1, v2), std::max(v1, v2)))
        page = impl.TextureSlot(_state.texture).info;
    const bool joins =
        !impl.batch.Empty() && impl.batchMovedOnCpu && impl.batch.OpenVertices() < kBatchVertices && SameBatchState();
    if (!joins) StartBatch(true);
    impl.batch.AppendRectangle(x0, y0, x1, y1, argb, u1, u2, v1, v2, world, impl.FogOf(_state),
        SamplingWord(impl.lastSlot, Arg1FromColor(_state)), page);
}

void GlGpuDevice::StartBatch(bool moveOnCpu) {
    Impl& impl = *_impl;
    const Matrix4& world = _state.Transform(TransformKind::World);
    // A batch that carries its world takes draws under an equal world, set anew or not.
    if (!impl.batch.Empty() && !moveOnCpu && impl.batchWorldVersion != _worldVersion &&
        world == impl.batchState.Transform(TransformKind::World))
        impl.batchWorldVersion = _worldVersion;
    const bool joins = !impl.batch.Empty() && impl.batchMovedOnCpu == moveOnCpu &&
                       (moveOnCpu || impl.batchWorldVersion == _worldVersion) &&
                       impl.batch.OpenVertices() < kBatchVertices && SameBatchState();
    if (joins) return;
    if (!impl.batch.Empty()) {
        if (impl.batch.OpenVertices() >= kBatchVertices)
            impl.breakReason = kBreakFull;
        else if (impl.batchMovedOnCpu != moveOnCpu || (!moveOnCpu && impl.batchWorldVersion != _worldVersion))
            impl.breakReason = kBreakWorld;
        else
            impl.breakReason = StateBreak(_state, impl.batchState);
    }
    Flush();
    impl.batchState = _state;
    // The fog is the vertices' (see Flush).
    impl.batchState.fog = false;
    impl.batchState.fogColor = 0;
    impl.batchFogged = false;
    impl.batchTextures[0] = impl.drawTexture;
    impl.batchTextureCount = 1;
    impl.lastSlot = 0;
    if (moveOnCpu) impl.batchState.transforms[int(TransformKind::World)] = Matrix4::Identity();
    impl.batchVersion = _stateVersion;
    impl.batchPipelineVersion = _pipelineVersion;
    impl.batchWorldVersion = _worldVersion;
    impl.batchMovedOnCpu = moveOnCpu;
}

bool GlGpuDevice::SameBatchState() {
    Impl& impl = *_impl;
    if (impl.batchVersion == _stateVersion) return true;
    // A change since may have been the fog's or the texture's, which the vertices carry; the
    // rest of the state is compared only when a part of it was set since.
    if (impl.batchPipelineVersion != _pipelineVersion) {
        if (!SameButFogTextureAndWorld(_state, impl.batchState)) return false;
        impl.batchPipelineVersion = _pipelineVersion;
    }
    const int slot = impl.SlotOf(impl.drawTexture);
    if (slot < 0) return false;
    impl.lastSlot = slot;
    impl.batchVersion = _stateVersion;
    return true;
}

uint64_t GlGpuDevice::DrawCalls() const { return _impl->drawCalls; }

std::string GlGpuDevice::BatchBreaks() const {
    std::string text;
    for (int reason = 0; reason < kBreakReasons; ++reason)
        if (_impl->breaks[reason] != 0)
            text += std::string(text.empty() ? "" : " ") + kBreakNames[reason] + " " +
                    std::to_string(_impl->breaks[reason]);
    return text;
}

bool GlGpuDevice::PickTexture(float uMin, float uMax, float vMin, float vMax) {
    Impl& impl = *_impl;
    const TextureHandle texture = _state.texture;
    TextureInfo& info = *impl.TextureSlot(texture).info;
    if (impl.StateSuitsPage(_state, _pipelineVersion) && Impl::InsideMargins(info, uMin, uMax, vMin, vMax)) {
        impl.drawTexture = impl.pageHandles[size_t(info.place.page)];
        // The batch names the page only: the frame tells which picture it drew, as it is now.
        if (texture != impl.lastPlaced) {
            _frame.AddWord(texture ^ info.contents << 32);
            impl.heldPlaced.push_back(texture);
            impl.lastPlaced = texture;
        }
        return true;
    }
    impl.drawTexture = texture;
    impl.GiveOwnTexture(texture, info);
    // Under the same state version the draw samples another texture now.
    impl.batchVersion = 0;
    return false;
}

void GlGpuDevice::Flush() {
    Impl& impl = *_impl;
    if (impl.batch.Empty()) return;
    ++impl.breaks[impl.breakReason];
    impl.breakReason = kBreakOther;
    Batch& batch = impl.batch;
    const size_t count = batch.indexCount - batch.openIndex;
    impl.batchState.fog = impl.batchFogged;
    _frame.AddState(impl.batchState);
    for (int i = 0; i < impl.batchTextureCount; ++i)
        _frame.AddWord(impl.batchTextures[i] ^ impl.TextureContents(impl.batchTextures[i]) << 32);
    _frame.AddBytes(&batch.vertices[batch.openVertex], batch.OpenVertices() * sizeof(GlVertex));
    _frame.AddBytes(&batch.indices[batch.openIndex], count * sizeof(uint32_t));
    if (count != 0) {
        Impl::Step step;
        step.state = impl.batchState;
        std::copy_n(impl.batchTextures, impl.batchTextureCount, step.textures);
        step.textureCount = impl.batchTextureCount;
        step.firstIndex = batch.openIndex;
        step.indexCount = count;
        impl.held.push_back(step);
    }
    batch.Close();
    if (!impl.holding) SendHeld(false);
}

void GlGpuDevice::SendHeld(bool keep, bool stillLayers) {
    Impl& impl = *_impl;
    // Drawn over.
    if (impl.direct)
        impl.windowHoldsShown = false;
    else
        impl.ownHoldsShown = false;
    if (!impl.held.empty()) {
        Batch& batch = impl.batch;
        // Only a frame sent whole from its clear is compared with the frames before.
        if (!keep) impl.stillLayers.Forget();
        SendSteps(false, keep && stillLayers);
        if (keep) {
            // The arrays change places: both keep their memory from frame to frame.
            impl.shown.swap(impl.held);
            impl.shownVertices.swap(batch.vertices);
            impl.shownIndices.swap(batch.indices);
            impl.shownVertexCount = batch.vertexCount;
            impl.shownIndexCount = batch.indexCount;
            impl.shownSteps.swap(impl.heldSteps);
        }
        impl.held.clear();
    } else if (keep) {
        impl.shown.clear();
        impl.shownSteps.clear();
    }
    impl.batch.Clear();
}

void GlGpuDevice::SendSteps(bool shown, bool whole) {
    Impl& impl = *_impl;
    if (windowing::IsDisplayLost()) return;  // as in Present: nothing is drawn any more
    const std::vector<Impl::Step>& steps = shown ? impl.shown : impl.held;
    const GlVertex* vertices = shown ? impl.shownVertices.data() : impl.batch.vertices.data();
    const uint32_t* indices = shown ? impl.shownIndices.data() : impl.batch.indices.data();
    const size_t vertexCount = shown ? impl.shownVertexCount : impl.batch.vertexCount;
    const size_t indexCount = shown ? impl.shownIndexCount : impl.batch.indexCount;
    GLintptr vertexOffset = 0, indexOffset = 0;
    if (indexCount != 0) impl.WriteArrays(vertices, vertexCount, indices, indexCount, &vertexOffset, &indexOffset);
    size_t skip = 0;
    const size_t from = whole ? SendStillLayers(vertexOffset, indexOffset, &skip) : 0;
    for (size_t i = from; i < steps.size(); ++i) {
        const Impl::Step& step = steps[i];
        if (step.clear) {
            impl.DoClear(step);
        } else if (step.indexCount > skip && ApplyState(step.state, step.textures, step.textureCount)) {
            impl.DrawIndices(vertexOffset, indexOffset, step.firstIndex + skip, step.indexCount - skip);
            ++impl.drawCalls;
        }
        skip = 0;
    }
}

size_t GlGpuDevice::SendStillLayers(std::ptrdiff_t vertexOffset, std::ptrdiff_t indexOffset, size_t* skipIndices) {
    Impl& impl = *_impl;
    *skipIndices = 0;
    if (!impl.stillLayersOn || impl.held.empty()) return 0;
    const FramePrefixCache::Plan plan =
        impl.stillLayers.Consider(impl.heldSteps, impl.batch.vertices.data(), sizeof(GlVertex));
    if (plan.action == FramePrefixCache::Action::DrawAll) return 0;
    GlFunctions& gl = impl.gl;
    const Impl::Step& clear = impl.held[0];
    if (plan.action == FramePrefixCache::Action::Build) {
        if (!impl.stillPicture.Prepare(gl, impl.parameters.width, impl.parameters.height)) {
            impl.stillLayers.Disable();
            impl.UseBackBuffer();
            return 0;
        }
        impl.stillPicture.Bind(gl);
        auto draw = [&](const Impl::Step& step, size_t count) {
            if (count == 0 || !ApplyState(step.state, step.textures, step.textureCount)) return;
            impl.DrawIndices(vertexOffset, indexOffset, step.firstIndex, count);
            ++impl.drawCalls;
        };
        impl.DoClear(clear);
        for (size_t i = 1; i < plan.end.steps; ++i) draw(impl.held[i], impl.held[i].indexCount);
        if (plan.end.triangles > 0) draw(impl.held[plan.end.steps], plan.end.triangles * 3);
    }
    impl.stillPicture.CopyTo(gl, impl.PictureFramebuffer());
    ++impl.stillLayerCopies;
    // The run writes no depth: the picture's depth is the clear's, as the whole frame would leave it.
    Impl::Step depthOnly = clear;
    depthOnly.clearColor = false;
    impl.DoClear(depthOnly);
    *skipIndices = plan.end.triangles * 3;
    return plan.end.steps;
}

uint64_t GlGpuDevice::StillLayerCopies() const { return _impl->stillLayerCopies; }

void GlGpuDevice::SetPartialRedraw(bool on) {
    SendNow();
    _impl->partialOn = on;
}

uint64_t GlGpuDevice::PartialFrames() const { return _impl->partialFrames; }

uint64_t GlGpuDevice::BlocksShown() const { return _impl->blocksShown; }

void GlGpuDevice::SetStillLayers(bool on) {
    SendNow();
    _impl->stillLayersOn = on;
    _impl->stillLayers.Forget();
}

void GlGpuDevice::KeepShownFrame() {
    Impl& impl = *_impl;
    if (!impl.betweenFrames || impl.ownHoldsShown || !impl.shownValid) return;
    GlFunctions& gl = impl.gl;
    gl.BindFramebuffer(GL_FRAMEBUFFER, impl.backFramebuffer);
    gl.Viewport(0, 0, impl.parameters.width, impl.parameters.height);
    // The depth that waits belongs to the picture being drawn; the frame drawn again clears its own.
    const bool clearOnly = impl.depthClearOnly, pending = impl.depthClearPending;
    const float depth = impl.pendingDepth;
    impl.depthClearPending = false;
    SendSteps(true);
    impl.depthClearOnly = clearOnly;
    impl.depthClearPending = pending;
    impl.pendingDepth = depth;
    impl.UseBackBuffer();
    impl.ownHoldsShown = true;
    ++impl.framesKept;
}

void GlGpuDevice::ShownTextureChanging(TextureHandle texture) {
    Impl& impl = *_impl;
    if (!impl.shownValid || !impl.ShownUses(texture)) return;
    // Drawn again later, the frame would show the new contents.
    KeepShownFrame();
    impl.shownTextureChanged = true;
}

uint64_t GlGpuDevice::FramesKept() const { return _impl->framesKept; }

void GlGpuDevice::SetPresentObserver(std::function<void()> observer) { _impl->presentObserver = std::move(observer); }

void GlGpuDevice::SendNow() {
    Flush();
    Impl& impl = *_impl;
    if (impl.held.empty()) return;
    SendHeld(false);
    impl.holding = false;
}

void GlGpuDevice::DrawBuffer(PrimitiveType type, VertexBufferHandle buffer, int first, int count) {
    Impl& impl = *_impl;
    auto i = impl.buffers.find(buffer);
    if (i == impl.buffers.end() || first < 0 || count <= 0 || size_t(first) >= i->second.size()) return;
    count = int(std::min(size_t(count), i->second.size() - size_t(first)));
    // The vertices join the batch under way as a draw from memory does, copied there: the frame
    // stays held, and the next upload into the buffer leaves this draw as it was.
    GlGpuDevice::Draw(type, i->second.data() + first, count);
}

bool GlGpuDevice::ApplyState(const GpuState& s, const TextureHandle* textures, int textureCount) {
    Impl& impl = *_impl;
    GlFunctions& gl = impl.gl;
    auto toggle = [&gl](GLenum what, bool on) { on ? gl.Enable(what) : gl.Disable(what); };

    // --- what the context holds ---
    {
        GpuState& a = impl.applied;
        const bool all = !impl.appliedValid;
        if (all || s.alphaBlend != a.alphaBlend) toggle(GL_BLEND, s.alphaBlend);
        if (all || s.srcBlend != a.srcBlend || s.destBlend != a.destBlend)
            gl.BlendFunc(ToGl(s.srcBlend), ToGl(s.destBlend));
        if (s.depthTest && s.depthWrite) impl.depthClearOnly = false;  // GL writes depth only while it tests
        const bool depthTest = s.depthTest && !impl.depthClearOnly;
        if (depthTest) impl.ClearPendingDepth();
        if (all || depthTest != impl.depthTestOn) toggle(GL_DEPTH_TEST, depthTest);
        impl.depthTestOn = depthTest;
        if (all || s.depthWrite != a.depthWrite) gl.DepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
        if (all || s.cull != a.cull) {
            toggle(GL_CULL_FACE, s.cull != CullMode::None);
            // GL's window has y up like the eye sees it: counter-clockwise triangles are front faces.
            if (s.cull != CullMode::None) gl.CullFace(s.cull == CullMode::Clockwise ? GL_BACK : GL_FRONT);
        }
        // Only the planes in use are switched on: each costs the rasteriser a test per triangle.
        // A panel's clipping switches four planes on and off again: only those are switched.
        const uint32_t switched = all ? (1u << kMaxClipPlanes) - 1 : s.clipPlaneMask ^ a.clipPlaneMask;
        for (int i = 0; i < kMaxClipPlanes; ++i)
            if ((switched >> i) & 1) toggle(GL_CLIP_DISTANCE0 + i, (s.clipPlaneMask >> i) & 1);
        if (all || s.filter != a.filter) {
            GLint filter = s.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
            gl.SamplerParameteri(impl.sampler, GL_TEXTURE_MIN_FILTER, filter);
            gl.SamplerParameteri(impl.sampler, GL_TEXTURE_MAG_FILTER, filter);
        }
        if (all || s.address != a.address) {
            GLint mode = s.address == TextureAddress::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            gl.SamplerParameteri(impl.sampler, GL_TEXTURE_WRAP_S, mode);
            gl.SamplerParameteri(impl.sampler, GL_TEXTURE_WRAP_T, mode);
        }
        a = s;
        impl.appliedValid = true;
    }
    // A batch of more than one texture took only textures that were there; one released since
    // draws as nothing bound on its unit.
    const bool hasTexture = impl.TextureName(textures[0]) != 0;
    for (int unit = 0; unit < textureCount; ++unit) impl.BindTexture(impl.TextureName(textures[unit]), unit);

    // --- the program and its uniforms ---
    std::string error;
    Impl::Program* program = impl.GetProgram(ProgramKey(s, hasTexture, textureCount), &error);
    if (!program) return false;
    impl.UseProgram(program->name);
    GpuState& a = program->uploaded;
    const bool all = !program->uploadedValid;
    if (all || s.fogStart != a.fogStart || s.fogEnd != a.fogEnd) {
        // An empty range would divide by zero: everything nearer than the end stays clear.
        float end = s.fogEnd == s.fogStart ? s.fogStart + 1e-6f : s.fogEnd;
        gl.Uniform2f(program->fogRange, s.fogStart, end);
    }
    if (all || std::memcmp(s.clipPlanes, a.clipPlanes, sizeof s.clipPlanes) != 0)
        gl.Uniform4fv(program->clipPlanes, kMaxClipPlanes, &s.clipPlanes[0][0]);
    if (all || s.clipPlaneMask != a.clipPlaneMask) gl.Uniform1i(program->clipPlaneMask, GLint(s.clipPlaneMask));
    if (all || program->uploadedOffset[0] != impl.pixelOffset[0] || program->uploadedOffset[1] != impl.pixelOffset[1]) {
        gl.Uniform2f(program->pixelOffset, impl.pixelOffset[0], impl.pixelOffset[1]);
        program->uploadedOffset[0] = impl.pixelOffset[0];
        program->uploadedOffset[1] = impl.pixelOffset[1];
    }

    if (hasTexture) {
        static_assert(kBatchTextures == 4, "the stretches go out as one vec4");
        float stretch[kBatchTextures] = {1, 1, 1, 1};
        for (int unit = 0; unit < textureCount; ++unit) {
            const TextureInfo* info = impl.TextureSlot(textures[unit]).info;
            if (info != nullptr && info->page) stretch[unit] = info->stretch;
        }
        if (all || std::memcmp(stretch, program->uploadedStretch, sizeof stretch) != 0) {
            gl.Uniform4fv(program->stretch, 1, stretch);
            std::copy_n(stretch, kBatchTextures, program->uploadedStretch);
        }
    }

    float m[16];
    const Matrix4& world = s.Transform(TransformKind::World);
    if (all || world != a.Transform(TransformKind::World)) {
        ToFloats(world, m);
        gl.UniformMatrix4fv(program->world, 1, GL_FALSE, m);
    }
    const Matrix4& view = s.Transform(TransformKind::View);
    const Matrix4& projection = s.Transform(TransformKind::Projection);
    if (all || view != a.Transform(TransformKind::View) || projection != a.Transform(TransformKind::Projection)) {
        ToFloats(Matrix4::Multiply(view, projection), m);
        gl.UniformMatrix4fv(program->viewProjection, 1, GL_FALSE, m);
    }
    const Matrix4& textureMatrix = s.Transform(TransformKind::Texture);
    if (all || textureMatrix != a.Transform(TransformKind::Texture)) {
        ToFloats(textureMatrix, m);
        gl.UniformMatrix4fv(program->textureMatrix, 1, GL_FALSE, m);
    }
    a = s;
    program->uploadedValid = true;
    return true;
}

std::vector<uint32_t> GlGpuDevice::ReadPixels(int x, int yFromTop, int width, int height) {
    Impl& impl = *_impl;
    std::vector<uint32_t> rows(size_t(std::max(width, 0)) * size_t(std::max(height, 0)));
    if (rows.empty() || windowing::IsDisplayLost()) return rows;  // the window's picture is gone
    SendNow();
    std::vector<uint32_t> bottomUp(rows.size());
    impl.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl.PictureFramebuffer());
    impl.gl.ReadPixels(
        x, impl.parameters.height - yFromTop - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int row = 0; row < height; ++row)
        std::copy_n(&bottomUp[size_t(height - 1 - row) * width], width, &rows[size_t(row) * width]);
    return rows;
}

uint32_t GlGpuDevice::ReadPixel(int x, int yFromTop) { return ReadPixels(x, yFromTop, 1, 1)[0]; }

}  // namespace gpu

#pragma once
#include "platform/gpu/Matrix4.h"

#include <cstdint>

namespace gpu {

// The one vertex layout of every primitive: position, 32-bit ARGB colour (alpha in the top byte),
// one texture coordinate pair. 24 bytes, in this order, so vertex arrays pass through untouched.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 24, "vertices are packed as the drawing code expects");

// 0 is "no texture" / "no buffer".
using TextureHandle = uint32_t;
using VertexBufferHandle = uint32_t;

// Pixels are always 4 bytes: blue, green, red, alpha. Xrgb8 ignores the stored alpha and samples
// as opaque.
enum class TextureFormat { Argb8, Xrgb8 };

enum class PrimitiveType { TriangleStrip, TriangleList };

enum class TextureFilter { Point, Linear };
enum class TextureAddress { Wrap, Clamp };

// Stage-0 operation for the colour and for the alpha. Argument 2 is always the vertex colour;
// argument 1 of the alpha is always the texture.
enum class TextureOp { SelectArg1, SelectArg2, Modulate, Add };
enum class TextureArg { Texture, Diffuse };

enum class BlendFactor { Zero, One, SrcAlpha, InvSrcAlpha, DestColor };

// Which triangles are dropped, judged by their winding as they appear on the screen.
enum class CullMode { None, Clockwise, CounterClockwise };

enum class TransformKind { World, View, Projection, Texture };
constexpr int kTransformKinds = 4;

constexpr int kMaxClipPlanes = 6;

// What a backend can do; the render device checks these after creation.
struct GpuCaps {
    int maxClipPlanes = kMaxClipPlanes;
    bool pow2Only = false;            // texture sides must be powers of two
    bool conditionalNonPow2 = false;  // ... except under restrictions
    int maxTextureWidth = 4096;
    int maxTextureHeight = 4096;
    bool dynamicTextures = true;  // textures meant for per-frame rewriting
};

// The size of the picture the device draws into and how it reaches the screen.
struct PresentParameters {
    int width = 800;
    int height = 600;
    bool windowed = true;  // a window waits for the display's refresh; full screen does not
};

// The answer to "can we draw this frame?".
enum class DeviceStatus { Ready, Lost, NeedsReset };

}  // namespace gpu

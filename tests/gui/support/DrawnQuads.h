#pragma once
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include "platform/gpu/Matrix4.h"

#include <cstdint>
#include <string>
#include <vector>

// One draw of the recording device as a test reads it: where it landed on the logical screen
// (the bounds of its vertices after the world transform, y up), its texture, its colour with the
// alpha (ARGB of the first vertex), its blend mode and the rectangle its clip planes leave; and
// what the first vertex does not tell: every vertex's colour, the texture coordinates' bounds, the
// texture matrix, the fog and its colour, and the depth.
struct DrawnQuad {
    float left = 0, bottom = 0, right = 0, top = 0;
    gpu::TextureHandle texture = 0;
    int textureWidth = 0, textureHeight = 0;  // of the device texture, 0 without one
    uint32_t color = 0;
    int alpha() const { return int(color >> 24); }
    // 0 normal (source alpha), 1 multiply, 2 additive; -1 without blending.
    int blendMode = -1;
    bool isClipped = false;
    float clipLeft = 0, clipBottom = 0, clipRight = 0, clipTop = 0;
    std::vector<uint32_t> colors;  // ARGB of every vertex, in the draw's order
    float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    Matrix4 textureMatrix = Matrix4::Identity();
    bool fog = false;
    uint32_t fogColor = 0;
    float depth = 0;  // z of the first vertex after the world transform

    // "quad 10,20 40x30 tex 64x64 #80FFFFFF blend 0 clip 0,0 800x600", for messages.
    std::string Describe() const;
};

// The rectangle a draw's axis-parallel clip planes keep (a x + b y + d >= 0; planes at an angle,
// a rotated clip, are left out): the whole plane without any.
struct ClipRectangle {
    float left = -1e9f, bottom = -1e9f, right = 1e9f, top = 1e9f;
    bool isClipped = false;
};
ClipRectangle ReadClipRectangle(const gpu::GpuState& state);

// Every draw the device recorded, in order.
std::vector<DrawnQuad> ReadDrawnQuads(const gpu::RecordingGpuDevice& device);

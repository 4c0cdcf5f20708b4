/*
 * Turns the living particles into a textured triangle list. WriteVertices turns each particle's
 * centre, half-sizes, rotation, colour and sheet cell into six vertices. Draw binds the texture,
 * sets the blend mode and fog, fills the shared particle vertex buffer through WriteVertices and
 * draws it. Colours are the device's current colour and alpha, read once per draw, multiplied by
 * the particle's colour and alpha curves.
 */
#include "animation/particles/ParticleDeviceState.h"
#include "animation/particles/ParticleSystem.h"
#include "animation/particles/ParticleTally.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/render/VertexBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncated into 0..255; anything not above 0 (a not-a-number too) is 0.
uint32_t ToByte(float value) {
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<uint32_t>(value);
}

float Clamp01(float value) { return value < 0 ? 0.0f : (value > 1 ? 1.0f : value); }

// The texture range of one quad: u left to right, v bottom to top.
struct QuadUv {
    // The defaults cover the whole picture and are used when no sheet is drawn.
    float u0 = 0, u1 = 1, vBottom = 0, vTop = 1;
};

}  // namespace

int ParticleSystem::WriteVertices(gpu::Vertex* out, int capacity, float red, float green, float blue, float alpha) {
    // Quads are capped by both the buffer and the pool; a capacity below 6 vertices writes
    // nothing.
    const int maxQuads = std::min(capacity / 6, GetParticleCount());
    const int imageWidth = _tex.image.width, imageHeight = _tex.image.height;
    // A sheet needs a picture and at least one whole column; the sizes were brought into range
    // when the definition was read, so this guards only against a picture that failed to load.
    const bool sheet = _isAnimation && imageWidth > 0 && imageHeight > 0;
    const int frameWidth = std::max(1, _frameWidth), frameHeight = std::max(1, _frameHeight);
    // Frames count along a row first: with 4 columns, frame 6 is row 1, column 2.
    const int columns = sheet ? std::max(1, imageWidth / frameWidth) : 1;
    const ParticleCurve& xCurve = _curves[PARTICLE_X];
    const ParticleCurve& yCurve = _curves[PARTICLE_Y];
    int quads = 0;
    for (int i = 0; i < GetParticleCount() && quads < maxQuads; ++i) {
        Particle& p = _particles[size_t(i)];
        if (p.age < 0 || !p.alive) continue;
        // The curves are on the byte scale: a red curve of 128 under a device red of 255 (1.0)
        // gives 128, and an alpha curve of 200 under a device alpha of 0.5 gives 100.
        const uint32_t color =
            ToByte(p.curves[PARTICLE_ALPHA].value * alpha) << 24 | ToByte(red * p.curves[PARTICLE_RED].value) << 16 |
            ToByte(green * p.curves[PARTICLE_GREEN].value) << 8 | ToByte(blue * p.curves[PARTICLE_BLUE].value);
        // Linked particles follow the emitter even after emission, because their origin is
        // overwritten here, at draw time.
        if (_linkedParticles) {
            p.originX = _x;
            p.originY = _y;
        }
        float orientation = 0;
        if (_orientParticles) {
            if (_isVelocity) {
                // In velocity mode the quad turns with the heading the particle moves along.
                orientation = p.curves[PARTICLE_SPIN].value + p.direction;
            } else {
                // The direction of motion, counter-clockwise from +x in [0, 2 pi); no motion is 0.
                const float t = p.AgeFraction();
                const SplinePoint* points = PointsOf(i);
                const float dx = xCurve.Gradient(p.curves[PARTICLE_X], points + xCurve.splineBase, t);
                const float dy = yCurve.Gradient(p.curves[PARTICLE_Y], points + yCurve.splineBase, t);
                orientation = std::atan2(dy, dx);
                if (orientation < 0) orientation += FULL_TURN;
            }
        }
        float centreX = p.originX + p.offsetX, centreY = p.originY + p.offsetY;
        if (_isVelocity) {
            centreX += p.displacementX;
            centreY += p.displacementY;
        } else {
            centreX += p.curves[PARTICLE_X].value;
            centreY += p.curves[PARTICLE_Y].value;
        }
        const float halfWidth = p.curves[PARTICLE_SIZE].value;
        // Sizes are half-sides, so a size of 8 draws a 16-unit quad; ySize is used only when the
        // quad is scaled nonproportionally.
        const float halfHeight = _isScaledNonproportional ? p.curves[PARTICLE_YSIZE].value : halfWidth;
        const float rotation = orientation + p.curves[PARTICLE_ANGLE].value;

        QuadUv uv;
        if (sheet) {
            const int row = p.frame / columns, column = p.frame % columns;
            uv.u0 = Clamp01(float(column * frameWidth) / float(imageWidth));
            uv.u1 = Clamp01(float((column + 1) * frameWidth) / float(imageWidth));
            // V runs from bottom to top while rows run down from the top: with 2 rows, row 0 spans
            // v from 1 down to 0.5.
            uv.vTop = Clamp01(1 - float(row * frameHeight) / float(imageHeight));
            uv.vBottom = Clamp01(1 - float((row + 1) * frameHeight) / float(imageHeight));
        }

        const float c = std::cos(rotation), s = std::sin(rotation);
        // The corners' offsets from the centre after the rotation: (±w/2, ±h/2) turned.
        const float ax = halfWidth * c, ay = halfWidth * s;     // the half-width axis
        const float bx = -halfHeight * s, by = halfHeight * c;  // the half-height axis
        const gpu::Vertex bottomLeft{centreX - ax - bx, centreY - ay - by, 0, color, uv.u0, uv.vBottom};
        const gpu::Vertex bottomRight{centreX + ax - bx, centreY + ay - by, 0, color, uv.u1, uv.vBottom};
        const gpu::Vertex topLeft{centreX - ax + bx, centreY - ay + by, 0, color, uv.u0, uv.vTop};
        const gpu::Vertex topRight{centreX + ax + bx, centreY + ay + by, 0, color, uv.u1, uv.vTop};
        gpu::Vertex* quad = out + size_t(quads) * 6;
        // Two triangles per quad share the bottom-right and top-left corners.
        quad[0] = bottomLeft;
        quad[1] = bottomRight;
        quad[2] = topLeft;
        quad[3] = bottomRight;
        quad[4] = topLeft;
        quad[5] = topRight;
        ++quads;
    }
    return quads * 6;
}

void ParticleSystem::Draw() {
    RenderDevice& device = Render::device;
    const ParticleDeviceState state = ReadParticleDeviceState();
    device.BindTexture(_tex);
    // Additive particles glow through the fog: it is off for their draw only.
    const bool fogOff = _additive && state.fog;
    BlendScope blend(device, _additive ? BlendMode::Add : BlendMode::Alpha);
    if (fogOff) device.SetFogEnable(false);

    VertexBuffer& buffer = ParticleVertexBuffer();
    // The buffer's full size is the capacity, and the count written becomes the draw's vertex
    // count.
    buffer._vertexCount = WriteVertices(buffer._vertexData.data(), int(buffer._vertexData.size()), state.red / 255.0f,
        state.green / 255.0f, state.blue / 255.0f, state.alpha);
    buffer.Upload();
    buffer.Draw();
    // The tally reads the vertices just drawn, and only while it is on.
    if (ParticleTally::IsOn()) ParticleTally::Add(*this, buffer._vertexData.data(), buffer._vertexCount);

    // Fog is turned back on only when this draw turned it off.
    if (fogOff) device.SetFogEnable(true);
}

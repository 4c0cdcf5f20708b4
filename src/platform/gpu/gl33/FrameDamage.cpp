#include "platform/gpu/gl33/FrameDamage.h"

#include "platform/gpu/Matrix4.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gpu {
namespace {

// The pixel bounds of triangles, as the picture's rasteriser places their corners.
class Bounds {
public:
    Bounds(int width, int height) : _width(width), _height(height) {}

    // Adds a corner moved by m (world, view and projection); false when it cannot be placed.
    bool Add(const Matrix4& m, const unsigned char* vertex) {
        float p[3], out[3], w = 0;
        std::memcpy(p, vertex, sizeof p);
        m.TransformPoint(p[0], p[1], p[2], out, &w);
        if (!(w > 1e-6f)) return false;
        // The device's programs move the picture by half a pixel (pixel centres on whole
        // coordinates): right and down.
        const float x = (out[0] / w + 1) * 0.5f * float(_width) + 0.5f;
        const float y = (out[1] / w + 1) * 0.5f * float(_height) - 0.5f;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        _minX = std::min(_minX, x), _maxX = std::max(_maxX, x);
        _minY = std::min(_minY, y), _maxY = std::max(_maxY, y);
        return true;
    }

    // The pixels the corners enclose, a pixel more on every side against rounding, within the
    // picture; empty when they lie outside it.
    PixelRect Rect() const {
        PixelRect r;
        if (_minX > _maxX) return r;
        const float width = float(_width), height = float(_height);
        r.left = int(std::clamp(std::floor(_minX) - 1, 0.0f, width));
        r.bottom = int(std::clamp(std::floor(_minY) - 1, 0.0f, height));
        r.right = std::max(r.left, int(std::clamp(std::ceil(_maxX) + 1, 0.0f, width)));
        r.top = std::max(r.bottom, int(std::clamp(std::ceil(_maxY) + 1, 0.0f, height)));
        return r;
    }

private:
    int _width, _height;
    float _minX = INFINITY, _maxX = -INFINITY, _minY = INFINITY, _maxY = -INFINITY;
};

bool StartsWithColorClear(const std::vector<FrameStep>& steps) {
    return !steps.empty() && steps[0].clear && steps[0].clearColor;
}

}  // namespace

bool FrameDamage::Find(
    const Frame& before, const Frame& now, int width, int height, long long maxArea, PixelRect* damage) {
    const std::vector<FrameStep>& was = *before.steps;
    const std::vector<FrameStep>& is = *now.steps;
    if (was.size() != is.size() || !StartsWithColorClear(is) || before.vertexSize != now.vertexSize) return false;
    const size_t size = now.vertexSize;
    const auto* oldVertices = static_cast<const unsigned char*>(before.vertices);
    const auto* newVertices = static_cast<const unsigned char*>(now.vertices);
    Bounds bounds(width, height);
    for (size_t s = 0; s < is.size(); ++s) {
        const FrameStep& a = was[s];
        const FrameStep& b = is[s];
        if (!b.SameHead(a) || a.indexCount != b.indexCount) return false;
        if (b.clear) continue;
        bool placed = false;
        Matrix4 m = Matrix4::Identity();
        for (size_t c = 0; c + 3 <= b.indexCount; c += 3) {
            const unsigned char* olds[3] = {oldVertices + size_t(a.indices[c]) * size,
                oldVertices + size_t(a.indices[c + 1]) * size, oldVertices + size_t(a.indices[c + 2]) * size};
            const unsigned char* news[3] = {newVertices + size_t(b.indices[c]) * size,
                newVertices + size_t(b.indices[c + 1]) * size, newVertices + size_t(b.indices[c + 2]) * size};
            bool same = true;
            for (int k = 0; k < 3 && same; ++k) same = std::memcmp(olds[k], news[k], size) == 0;
            if (same) continue;
            if (!placed) {
                const GpuState& state = *b.state;
                m = Matrix4::Multiply(
                    Matrix4::Multiply(state.Transform(TransformKind::World), state.Transform(TransformKind::View)),
                    state.Transform(TransformKind::Projection));
                placed = true;
            }
            for (int k = 0; k < 3; ++k)
                if (!bounds.Add(m, olds[k]) || !bounds.Add(m, news[k])) return false;
            // Most frames of a moving screen are told from the first few sprites.
            if (bounds.Rect().Area() > maxArea) return false;
        }
    }
    *damage = bounds.Rect();
    return true;
}

}  // namespace gpu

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

// One step of a frame, its triangles' corners found in the frame's vertices.
struct StepTriangles {
    const FrameStep& step;
    const unsigned char* vertices;
    size_t vertexSize;

    size_t Count() const { return step.indexCount / 3; }
    const unsigned char* Corner(size_t triangle, int k) const {
        return vertices + size_t(step.indices[triangle * 3 + size_t(k)]) * vertexSize;
    }
    bool Same(size_t triangle, const StepTriangles& other, size_t otherTriangle) const {
        for (int k = 0; k < 3; ++k)
            if (std::memcmp(Corner(triangle, k), other.Corner(otherTriangle, k), vertexSize) != 0) return false;
        return true;
    }
};

}  // namespace

bool FrameDamage::Find(
    const Frame& before, const Frame& now, int width, int height, long long maxArea, PixelRect* damage) {
    const std::vector<FrameStep>& was = *before.steps;
    const std::vector<FrameStep>& is = *now.steps;
    if (was.size() != is.size() || !StartsWithColorClear(is) || before.vertexSize != now.vertexSize) return false;
    Bounds bounds(width, height);
    for (size_t s = 0; s < is.size(); ++s) {
        if (!is[s].SameHead(was[s])) return false;
        if (is[s].clear) continue;
        const StepTriangles a{was[s], static_cast<const unsigned char*>(before.vertices), before.vertexSize};
        const StepTriangles b{is[s], static_cast<const unsigned char*>(now.vertices), now.vertexSize};
        // The step's world, view and projection, worked out for its first changed triangle.
        bool placed = false;
        Matrix4 m = Matrix4::Identity();
        auto add = [&](const StepTriangles& from, size_t triangle) {
            if (!placed) {
                const GpuState& state = *b.step.state;
                m = Matrix4::Multiply(
                    Matrix4::Multiply(state.Transform(TransformKind::World), state.Transform(TransformKind::View)),
                    state.Transform(TransformKind::Projection));
                placed = true;
            }
            for (int k = 0; k < 3; ++k)
                if (!bounds.Add(m, from.Corner(triangle, k))) return false;
            // Most frames of a moving screen are told from the first few sprites.
            return bounds.Rect().Area() <= maxArea;
        };
        if (a.Count() == b.Count()) {
            // Sprites that moved or changed their pictures: each triangle where it was and is.
            for (size_t t = 0; t < b.Count(); ++t)
                if (!b.Same(t, a, t) && (!add(a, t) || !add(b, t))) return false;
            continue;
        }
        // A sprite put in or taken out (an eyelid that closes): the triangles before it and after
        // it are alike, and those between, in either frame, are the damage.
        size_t first = 0, last = 0;
        while (first < a.Count() && first < b.Count() && b.Same(first, a, first)) ++first;
        while (last < a.Count() - first && last < b.Count() - first &&
               b.Same(b.Count() - 1 - last, a, a.Count() - 1 - last))
            ++last;
        for (size_t t = first; t < a.Count() - last; ++t)
            if (!add(a, t)) return false;
        for (size_t t = first; t < b.Count() - last; ++t)
            if (!add(b, t)) return false;
    }
    *damage = bounds.Rect();
    return true;
}

}  // namespace gpu

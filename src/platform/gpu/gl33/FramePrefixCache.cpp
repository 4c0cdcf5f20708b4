#include "platform/gpu/gl33/FramePrefixCache.h"

#include <algorithm>
#include <cstring>

namespace gpu {

FramePrefixCache::Plan FramePrefixCache::Consider(
    const std::vector<Step>& steps, const void* vertices, size_t vertexSize) {
    const Position reach = MatchAndRecord(steps, static_cast<const unsigned char*>(vertices), vertexSize);
    Plan plan;
    if (_disabled) return plan;
    if (_built && reach < _cached) {
        // Something under the moving layers changed: the picture no longer shows this frame's run.
        _built = false;
        _run = 0;
    }
    if ((!_built || _cached < reach) && Draws(reach) >= kMinDraws) {
        // Every frame of the run drew the same up to the shortest reach among them.
        _runEnd = _run == 0 ? reach : std::min(_runEnd, reach);
        ++_run;
    } else {
        _run = 0;
    }
    if (_run >= kSettleFrames) {
        _built = true;
        _cached = _runEnd;
        _run = 0;
        plan.action = Action::Build;
        plan.end = _cached;
        return plan;
    }
    if (_built) {
        plan.action = Action::Use;
        plan.end = _cached;
    }
    return plan;
}

void FramePrefixCache::Forget() {
    _lastCount = 0;
    _built = false;
    _run = 0;
}

bool FramePrefixCache::Eligible(const Step& step, size_t index) {
    // The run starts with a clear of the colour, so the picture does not depend on the frame
    // before; a later clear or a draw that writes depth ends it (the picture holds no depth).
    if (index == 0) return step.clear && step.clearColor;
    return !step.clear && step.state != nullptr && !(step.state->depthTest && step.state->depthWrite);
}

bool FramePrefixCache::SameHead(const Step& step, const Recorded& recorded) {
    Step kept = recorded.head;
    kept.state = &recorded.state;
    return step.SameHead(kept);
}

FramePrefixCache::Position FramePrefixCache::MatchAndRecord(
    const std::vector<Step>& steps, const unsigned char* vertices, size_t vertexSize) {
    Position matched;
    bool matching = true;
    size_t i = 0;
    for (; i < steps.size() && Eligible(steps[i], i); ++i) {
        const Step& step = steps[i];
        if (matching) {
            if (i < _lastCount && SameHead(step, _last[i])) {
                const Recorded& recorded = _last[i];
                const unsigned char* old = _corners.data() + recorded.firstByte;
                const size_t triangles = std::min(step.indexCount, recorded.cornerCount) / 3;
                size_t t = 0;
                for (; t < triangles; ++t) {
                    bool same = true;
                    for (size_t c = t * 3; c < t * 3 + 3 && same; ++c)
                        same = std::memcmp(vertices + size_t(step.indices[c]) * vertexSize, old + c * vertexSize,
                                   vertexSize) == 0;
                    if (!same) break;
                }
                if (t == triangles && step.indexCount == recorded.cornerCount) {
                    matched.steps = i + 1;
                    continue;  // the record is this step already
                }
                matched.triangles = t;
            }
            matching = false;
        }
        Record(step, i, vertices, vertexSize);
    }
    _lastCount = i;
    return matched;
}

void FramePrefixCache::Record(const Step& step, size_t index, const unsigned char* vertices, size_t vertexSize) {
    if (index >= _last.size()) _last.resize(index + 1);
    Recorded& r = _last[index];
    r.head = step;
    r.head.state = nullptr;
    r.head.indices = nullptr;
    if (step.state != nullptr) r.state = *step.state;
    r.firstByte = index == 0 ? 0 : _last[index - 1].firstByte + _last[index - 1].cornerCount * vertexSize;
    r.cornerCount = step.indexCount;
    // The corners of the steps after this one are recorded anew behind it. The buffer only ever
    // grows: shrinking it to this step and growing it again for the next would clear every byte
    // of every frame before it is copied over.
    const size_t end = r.firstByte + r.cornerCount * vertexSize;
    if (_corners.size() < end) _corners.resize(end);
    unsigned char* out = _corners.data() + r.firstByte;
    for (size_t c = 0; c < step.indexCount; ++c, out += vertexSize)
        std::memcpy(out, vertices + size_t(step.indices[c]) * vertexSize, vertexSize);
}

}  // namespace gpu

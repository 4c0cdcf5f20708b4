/*
 * Reads a track's keys from XML, computes each key's tangents and evaluates the track at a
 * normalised time. Load clears the keys, checks each key and adds it, then calls Calculate;
 * GetValue needs the tangents computed and finds the segment around t in the time-ordered map. The
 * angle track uses the virtual Difference, Interpolate and CheckValue to measure, blend and check
 * values on the circle.
 */
#include "animation/movies/player/KeyTrack.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

#include <cmath>
#include <iterator>

namespace {

// This is the cubic Hermite basis: u = 0 gives y0, u = 1 gives y1, and t0 and t1 are the slopes
// per unit of u at the two ends.
float Hermite(float y0, float y1, float t0, float t1, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * y0 + (u3 - 2 * u2 + u) * t0 + (-2 * u3 + 3 * u2) * y1 + (u3 - u2) * t1;
}

}  // namespace

bool KeyTrack::Load(const ElementReader& track, int frameCount) {
    _keys.clear();
    _calculated = false;
    if (!track) return false;  // the missing track was reported where it was looked for
    // At least two frames are needed, since key times are divided by frameCount - 1.
    if (!CHECK(frameCount > 1)) return false;
    bool complete = true;
    // Every key is checked even after one fails, so all missing attributes are reported in a
    // single load before the whole track fails.
    for (const ElementReader& key : track.GetChildren("key")) {
        bool keyComplete = true;
        for (const char* name : {"t", "value", "linear", "const"}) {
            if (key.Has(name)) continue;
            key.GetString(name);  // reports the missing attribute where it stands
            keyComplete = false;
        }
        if (!keyComplete) {
            complete = false;
            continue;
        }
        // For example, with 11 frames a key with t="5" lands at time 0.5.
        const float time = float(key.GetInt("t")) / float(frameCount - 1);
        Key k;
        k.value = key.GetFloat("value");
        k.isLinear = key.GetBool("linear");
        k.isConst = key.GetBool("const");
        CheckValue(key, k.value);
        AddKey(time, k);
    }
    if (!complete) return false;
    if (_keys.empty()) {
        ReportContext where([&track] { return track.DescribeLocation("a track has at least one key"); });
        ASSERT(_keys.size() > 0);
        return false;
    }
    Calculate();
    return true;
}

void KeyTrack::CheckValue(const ElementReader&, float) const {}

void KeyTrack::AddKey(float time, const Key& key) {
    _keys.emplace(time, key);
    _calculated = false;
}

void KeyTrack::Calculate() {
    _calculated = true;
    // A single key needs no tangents: GetValue returns its value everywhere.
    if (!CHECK(_keys.size() > 0) || _keys.size() == 1) return;
    for (auto i = _keys.begin(); i != _keys.end(); ++i) {
        Key& k = i->second;
        const float t = i->first;
        const bool first = i == _keys.begin();
        const auto next = std::next(i);
        const bool last = next == _keys.end();
        // The first key has no incoming segment, so only its out tangent is set. A first key that
        // is neither linear nor const takes half its difference to the next key.
        if (first) {
            const Key& n = next->second;
            if (k.isLinear && n.isLinear)
                k.outTangent = Difference(k.value, n.value) / (next->first - t);
            else if (k.isConst)
                k.outTangent = 0.0f;
            else
                k.outTangent = Difference(k.value, n.value) * 0.5f;
            continue;
        }
        const auto previous = std::prev(i);
        const Key& p = previous->second;
        if (last) {
            if (p.isLinear && k.isLinear)
                k.inTangent = Difference(p.value, k.value) / (t - previous->first);
            else if (k.isConst)
                k.inTangent = 0.0f;
            else
                k.inTangent = Difference(p.value, k.value) * 0.5f;
            continue;
        }
        const Key& n = next->second;
        // The slope is the change across both neighbours over their time span, scaled below by
        // each side's interval. Example: values 0, 10, 30 at times 0, 0.25, 1 give slope 30, an
        // out tangent of 22.5 and an in tangent of 7.5.
        const float slope =
            (Difference(p.value, k.value) + Difference(k.value, n.value)) / (next->first - previous->first);
        // A const key gets zero tangents on its sides that are not straight, so the curve flattens
        // at it.
        if (k.isLinear && n.isLinear)
            k.outTangent = Difference(k.value, n.value) / (next->first - t);
        else if (k.isConst)
            k.outTangent = 0.0f;
        else
            k.outTangent = slope * (next->first - t);
        if (p.isLinear && k.isLinear)
            k.inTangent = Difference(p.value, k.value) / (t - previous->first);
        else if (k.isConst)
            k.inTangent = 0.0f;
        else
            k.inTangent = slope * (t - previous->first);
    }
}

float KeyTrack::GetValue(float t) const {
    ASSERT(_calculated);
    if (_keys.empty()) return 0.0f;
    // Times at or before the first key, and every time when there is only one key, give the first
    // key's value.
    if (_keys.size() == 1 || t <= _keys.begin()->first) return _keys.begin()->second.value;
    if (t >= _keys.rbegin()->first) return _keys.rbegin()->second.value;
    auto b = _keys.upper_bound(t);  // the first key after t: t lies before the last key
    auto a = std::prev(b);
    // For example, keys at 0.2 and 0.6 with t = 0.5 give u = 0.75.
    const float u = (t - a->first) / (b->first - a->first);
    return Interpolate(a->second, b->second, u);
}

float KeyTrack::Interpolate(const Key& a, const Key& b, float u) const {
    if (a.isLinear && b.isLinear) return a.value + (b.value - a.value) * u;
    return Hermite(a.value, b.value, a.outTangent, b.inTangent, u);
}

float AngleKeyTrack::NearestAngle(float a, float b) {
    // Example: a = 350, b = 10 gives 370; a = 10, b = 350 gives -10. Either way the result is 20
    // degrees from a.
    if (a < 180.0f && b - a > 180.0f) return b - 360.0f;
    if (a >= 180.0f && a - b > 180.0f) return b + 360.0f;
    return b;
}

// fmod, not a loop of whole turns: a huge angle would never change by 360 in a float.
float AngleKeyTrack::WrapAngle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped = 0.0f;  // a tiny negative angle rounds up to a whole turn
    return wrapped;
}

float AngleKeyTrack::Interpolate(const Key& a, const Key& b, float u) const {
    Key nearest = b;
    nearest.value = NearestAngle(a.value, b.value);
    // Moving b can take the blend outside [0, 360), so it is wrapped back. With linear keys, 350
    // to 10 at u = 0.5 gives 360, which is returned as 0.
    return WrapAngle(KeyTrack::Interpolate(a, nearest, u));
}

void AngleKeyTrack::CheckValue(const ElementReader& key, float angle) const {
    if (0.0f <= angle && angle < 360.0f) return;
    ReportContext where([&key] { return key.DescribeLocation("an angle key lies in [0, 360)"); });
    ASSERT(0.0f <= angle && angle < 360.0f);
}

#pragma once
#include "core/math/Hermite.h"
#include "core/report/ReportError.h"

#include <algorithm>
#include <vector>

// A Hermite curve through keys at given times, with separate arriving (in) and leaving (out)
// tangents so that unevenly spaced keys still give a smooth speed.
class TimedSpline {
public:
    struct Key {
        float value;
        float baseValue;  // a copy of the value kept for editors; no evaluation reads it
        float time;
        float inTangent;
        float outTangent;
    };

    std::vector<Key> keys;

    void addKey(float time, float value) { keys.push_back(Key{value, value, time, 0.0f, 0.0f}); }

    // Sorts the keys by time (equal times keep their order) and computes the tangents; cyclic
    // first appends a copy of the first key. Returns the number of sectors.
    int CalculateGradient(bool cyclic) {
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        if (cyclic && !keys.empty()) keys.push_back(keys.front());
        const size_t n = keys.size();
        if (n >= 2) {
            keys[0].outTangent = (keys[1].value - keys[0].value) / 2 * (keys[1].time - keys[0].time);
            keys[n - 1].inTangent = (keys[n - 1].value - keys[n - 2].value) / 2 * (keys[n - 1].time - keys[n - 2].time);
        }
        for (size_t j = 1; j + 1 < n; ++j) {
            const float g = ((keys[j + 1].value - keys[j].value) + (keys[j].value - keys[j - 1].value)) / 2;
            const float dtPrev = keys[j].time - keys[j - 1].time;
            const float dtNext = keys[j + 1].time - keys[j].time;
            keys[j].inTangent = g * 2 * dtPrev / (dtPrev + dtNext);
            keys[j].outTangent = g * 2 * dtNext / (dtPrev + dtNext);
        }
        return static_cast<int>(n) - 1;
    }

    float getFrame(int i, float t) const {
        if (!HasSector(i)) return Fallback(i);
        return math::hermite(keys[i].value, keys[i + 1].value, keys[i].outTangent, keys[i + 1].inTangent, t);
    }

    // By the sector's own parameter, not by time.
    float getGradient(int i, float t) const {
        if (!HasSector(i)) return Fallback(i);
        return math::hermiteGradient(keys[i].value, keys[i + 1].value, keys[i].outTangent, keys[i + 1].inTangent, t);
    }

    // Times outside the keys are evaluated on the first sector's curve, beyond its ends.
    float getGlobalFrame(float time) const { return Global(time, &TimedSpline::getFrame); }
    float getGlobalGradient(float time) const { return Global(time, &TimedSpline::getGradient); }

private:
    bool HasSector(int i) const { return CHECK(0 <= i && i + 1 < static_cast<int>(keys.size())); }

    // Without a curve: 0 without keys, else the nearest key's value.
    float Fallback(int i) const {
        if (keys.empty()) return 0.0f;
        return i < 0 ? keys.front().value : keys.back().value;
    }

    float Global(float time, float (TimedSpline::*evaluate)(int, float) const) const {
        ASSERT(!keys.empty());
        if (keys.size() < 2) return Fallback(0);
        size_t i = 0;
        for (size_t k = 0; k + 1 < keys.size(); ++k) {
            if (keys[k].time < time && time <= keys[k + 1].time) {
                i = k;
                break;
            }
        }
        return (this->*evaluate)(static_cast<int>(i), (time - keys[i].time) / (keys[i + 1].time - keys[i].time));
    }
};

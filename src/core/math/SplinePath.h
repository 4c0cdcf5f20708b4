#pragma once
#include "core/math/FPoint.h"
#include "core/math/Hermite.h"
#include "core/report/ReportError.h"

#include <vector>

// A Hermite curve through keys spread evenly over [0, 1]: with n keys, key i sits at i / (n - 1)
// and sector i runs from key i to key i + 1. T is float or FPoint.
template <class T>
class SplinePath {
public:
    struct Key {
        T value;
        T gradient;
    };

    std::vector<Key> keys;

    // Until CalculateGradient runs, the key's gradient is its value.
    void addKey(const T& value) { keys.push_back(Key{value, value}); }
    void Clear() { keys.clear(); }
    int getSectors() const { return static_cast<int>(keys.size()) - 1; }

    T getFrame(int i, float t) const {
        if (!HasSector(i)) return Fallback(i);
        return math::hermite(keys[i].value, keys[i + 1].value, keys[i].gradient, keys[i + 1].gradient, t);
    }

    T getGradient(int i, float t) const {
        if (!HasSector(i)) return Fallback(i);
        return math::hermiteGradient(keys[i].value, keys[i + 1].value, keys[i].gradient, keys[i + 1].gradient, t);
    }

    // x from 0 to 1; at or beyond the last key the last key's value.
    T getGlobalFrame(float x) const { return Global(x, &SplinePath::getFrame); }

    // Like getGlobalFrame; at or beyond the last key it too gives the last key's value.
    T getGlobalGradient(float x) const { return Global(x, &SplinePath::getGradient); }

    // Sets every key's gradient from its neighbours; cyclic first appends a copy of the first
    // key so the curve closes. Returns the number of sectors.
    int CalculateGradient(bool cyclic) {
        if (cyclic && !keys.empty()) {
            keys.push_back(keys.front());
            const size_t n = keys.size();
            const T a = keys[0].value - keys[n - 2].value;
            const T b = keys[1].value - keys[0].value;
            keys[0].gradient = a + (b - a) / 2.0f;
            keys[n - 1].gradient = keys[0].gradient;
        } else if (keys.size() >= 2) {
            const size_t n = keys.size();
            keys[0].gradient = keys[1].value - keys[0].value;
            keys[n - 1].gradient = keys[n - 1].value - keys[n - 2].value;
        }
        for (size_t i = 1; i + 1 < keys.size(); ++i) {
            const T a = keys[i].value - keys[i - 1].value;
            const T b = keys[i + 1].value - keys[i].value;
            keys[i].gradient = a + (b - a) / 2.0f;
        }
        return getSectors();
    }

private:
    bool HasSector(int i) const { return CHECK(0 <= i && i + 1 < static_cast<int>(keys.size())); }

    // What an evaluation gives where there is no curve: nothing without keys, else the nearest key.
    T Fallback(int i) const {
        if (keys.empty()) return T();
        return i < 0 ? keys.front().value : keys.back().value;
    }

    T Global(float x, T (SplinePath::*evaluate)(int, float) const) const {
        ASSERT(!keys.empty());
        if (keys.size() < 2) return Fallback(0);
        const int sectors = static_cast<int>(keys.size()) - 1;
        const float step = 1.0f / static_cast<float>(sectors);
        const float scale = 1.0f / step;
        const float position = scale * x;
        // Checked before the conversion: a position below the first key would index before the
        // list, and a huge or undefined one cannot be converted to int at all.
        if (!(position > -1.0f)) return keys.front().value;
        if (!(position < static_cast<float>(sectors))) return keys.back().value;
        const int i = static_cast<int>(position);
        return (this->*evaluate)(i, (x - static_cast<float>(i) * step) * scale);
    }
};

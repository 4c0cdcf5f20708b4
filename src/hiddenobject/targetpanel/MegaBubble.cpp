/*
 * Plays a bubble's pop as three curves over a progress from 0 to 1: alpha holds at 1 and drops to
 * 0 in the last tenth, scale swells to 1.2 and then 1.4, and the rise stays 0 until 0.3 before
 * climbing to 10. Until Start the getters give the resting look.
 */
#include "hiddenobject/targetpanel/MegaBubble.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace Stat {

namespace {

TimedSpline Keys(std::initializer_list<std::pair<float, float>> keys) {
    TimedSpline spline;
    for (const auto& key : keys) spline.addKey(key.first, key.second);
    spline.CalculateGradient(false);
    return spline;
}

}  // namespace

MegaBubble::MegaBubble()
    : _alpha(Keys({{0.0f, 1.0f}, {0.9f, 1.0f}, {1.0f, 0.0f}})),
      _scale(Keys({{0.0f, 1.0f}, {0.2f, 1.2f}, {0.8f, 1.2f}, {1.0f, 1.4f}})),
      _rise(Keys({{0.0f, 0.0f}, {0.3f, 0.0f}, {0.4f, 5.0f}, {1.0f, 10.0f}})) {}

bool MegaBubble::Start() {
    if (_isActive) return false;
    _isActive = true;
    _progress = 0.0f;
    return true;
}

void MegaBubble::Update(float dt) {
    if (!_isActive) return;
    // Progress moves by dt / 0.2 (dt 0.05 adds 0.25) and stays at 1 afterwards, so a finished pop
    // keeps showing its last frame.
    _progress = std::min(std::max(_progress + dt / _duration, 0.0f), 1.0f);
}

float MegaBubble::GetAlpha() const {
    if (!_isActive) return 1.0f;
    // Clamped to 0–1, since the curve between keys can leave that range.
    return std::min(std::max(_alpha.getGlobalFrame(_progress), 0.0f), 1.0f);
}

float MegaBubble::GetScale() const { return _isActive ? _scale.getGlobalFrame(_progress) : 1.0f; }

float MegaBubble::GetRise() const { return _isActive ? _rise.getGlobalFrame(_progress) : 0.0f; }

}  // namespace Stat

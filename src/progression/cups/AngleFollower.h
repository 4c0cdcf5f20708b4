#pragma once
#include <cmath>

// Turns a picture toward the direction it travels, a little each frame, so a sharp corner of
// its path shows as a smooth swing. Angles are in degrees. The follower moves once per update,
// so how fast it turns depends on the frame rate, as the effects it serves were tuned.
class AngleFollower {
public:
    explicit AngleFollower(float angle = 0.0f) : _angle(angle) {}

    void Follow(float target) {
        float d = WithinOneTurn(target - _angle);
        // The shorter way round.
        if (std::fabs(d) > 250.0f) d -= d > 0.0f ? 360.0f : -360.0f;
        if (std::fabs(d) > SNAP) d *= FACTOR;
        _angle += d;
    }

    float GetAngle() const { return _angle; }

    // Whole turns taken off toward 0 while more than one turn is left: the result lies in
    // [-360, 360]. A value that is no number (from broken data) counts as 0.
    static float WithinOneTurn(float angle) {
        if (!std::isfinite(angle)) return 0.0f;
        // Far out, the exact remainder at once instead of countless subtractions.
        if (std::fabs(angle) > 360.0f * 1024.0f) angle = std::fmod(angle, 360.0f);
        while (std::fabs(angle) > 360.0f) angle -= angle > 0.0f ? 360.0f : -360.0f;
        return angle;
    }

private:
    static constexpr float SNAP = 5.0f;
    static constexpr float FACTOR = 0.02f;

    float _angle;
};

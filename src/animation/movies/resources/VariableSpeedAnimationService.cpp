#include "animation/movies/resources/VariableSpeedAnimationService.h"

#include "animation/movies/resources/MovieEditorAnimationResource.h"
#include "core/report/ReportError.h"

#include <algorithm>
#include <cmath>

VariableSpeedAnimationService::VariableSpeedAnimationService(
    const ObjectWeakPointer<MovieEditorAnimationResource>& source, float startSpeed)
    : _source(source), _speed(startSpeed) {
    ASSERT(startSpeed > 0.0f);
    _lastFrame = (source != NULL ? source->GetFrameCount() : 0) - 1;
}

void VariableSpeedAnimationService::SetPlayMode(int mode) {
    switch (mode) {
        case 0:
            _pingpong = false;
            _loop = false;
            break;
        case 2:
            _pingpong = true;
            _loop = false;
            _forward = true;
            break;
        case 4:
            _pingpong = false;
            _loop = true;
            break;
        case 6:
            _pingpong = true;
            _loop = true;
            _forward = true;
            break;
        default:
            ASSERT(false);
            return;
    }
    _currentFrame = _firstFrame;
}

void VariableSpeedAnimationService::Update(float dt, float newSpeed) {
    ASSERT(dt > 0);
    if (!_playing || _firstFrame == _lastFrame) return;
    // A source without frames has nothing to count: it is reported once and stands still on
    // frame 0, which its owner must not index.
    if (!CHECK(_firstFrame < _lastFrame)) {
        _playing = false;
        return;
    }
    _phase += (newSpeed + _speed) * dt * 0.5f;
    _speed = newSpeed;
    if (!std::isfinite(_phase)) {
        _phase = 0.0f;
        return;
    }
    if (_phase < 1.0f) return;
    // Whole frames are taken at once: counting them off one at a time never ends for a speed of a
    // billion frames a second, nor for a phase too large for a step of 1 to change it.
    const double whole = std::floor(double(_phase));
    _phase = float(double(_phase) - Advance(whole));
}

// A loop takes every step; a single run takes those up to its end, where it stops. The frame a
// count of steps reaches is found in the cycle of positions, not by walking it.
double VariableSpeedAnimationService::Advance(double steps) {
    const double span = double(_lastFrame) - double(_firstFrame);
    if (_pingpong) {
        // Positions 0 .. 2 span: forward up to the last frame, backward from it to the first.
        const double cycle = 2.0 * span;
        const double position =
            _forward ? double(_currentFrame - _firstFrame) : cycle - double(_currentFrame - _firstFrame);
        double taken = steps;
        double reached;
        if (_loop) {
            reached = std::fmod(position + std::fmod(steps, cycle), cycle);
        } else {
            taken = std::min(steps, cycle - position);
            reached = position + taken;
        }
        if (reached >= cycle) {
            _currentFrame = _firstFrame;
            _forward = true;
            _playing = false;
        } else {
            _forward = reached < span;
            _currentFrame = _firstFrame + int(reached <= span ? reached : cycle - reached);
        }
        return taken;
    }
    const double position = double(_currentFrame - _firstFrame);
    if (_loop) {
        _currentFrame = _firstFrame + int(std::fmod(position + std::fmod(steps, span + 1.0), span + 1.0));
        return steps;
    }
    // A run started again on its last frame goes back to the first with its first step.
    double taken = 0.0;
    double from = position;
    if (from >= span) {
        _currentFrame = _firstFrame;
        taken = 1.0;
        from = 0.0;
    }
    const double further = std::min(steps - taken, span - from);
    taken += further;
    _currentFrame = _firstFrame + int(from + further);
    if (_currentFrame >= _lastFrame) _playing = false;
    return taken;
}

/*
 * Moves a frame counter through a resource's frames at a speed that may change on each update,
 * played once or looping, straight or back and forth. The constructor fixes the last frame from
 * the resource's frame count, SetPlayMode picks the pattern and rewinds to the first frame, Update
 * turns elapsed time into whole steps, and Step moves one frame by the pattern.
 */
#include "animation/movies/VariableSpeedAnimationService.h"

#include "animation/movies/MovieEditorAnimationResource.h"
#include "core/report/ReportError.h"

VariableSpeedAnimationService::VariableSpeedAnimationService(
    const ObjectWeakPointer<MovieEditorAnimationResource>& source, float startSpeed)
    : _source(source), _speed(startSpeed) {
    ASSERT(startSpeed > 0.0f);
    _lastFrame = (source != NULL ? source->GetFrameCount() : 0) - 1;
}

// Modes 0, 2, 4 and 6 give once, there and back once, looping, and there and back looping. Any
// other mode is asserted and returns before the rewind, leaving frame and flags as they were.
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
    default: ASSERT(false); return;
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
    // The speed is averaged over the interval: going from 10 to 20 over 0.1 s adds (20 + 10) * 0.1
    // * 0.5 = 1.5, so one frame is stepped and 0.5 carries over to the next update.
    _phase += (newSpeed + _speed) * dt * 0.5f;
    _speed = newSpeed;
    // Stepping stops as soon as a play that does not loop ends, and the rest of the phase is left
    // unused.
    while (_phase >= 1.0f && _playing) {
        _phase -= 1.0f;
        Step();
    }
}

void VariableSpeedAnimationService::Step() {
    // A back-and-forth play turns at the last frame and again at the first, and it stops at the
    // first frame when it does not loop.
    if (_pingpong) {
        if (_forward) {
            ++_currentFrame;
            ASSERT(_currentFrame <= _lastFrame);
            if (_currentFrame >= _lastFrame) _forward = false;
        } else {
            --_currentFrame;
            ASSERT(_currentFrame >= _firstFrame);
            if (_currentFrame <= _firstFrame) {
                _forward = true;
                if (!_loop) _playing = false;
            }
        }
        return;
    }
    // Straight play stops on the last frame unless it loops; a looping play shows the last frame
    // for one step and then jumps back to the first.
    if (_currentFrame < _lastFrame) {
        ++_currentFrame;
        if (_currentFrame == _lastFrame && !_loop) _playing = false;
    } else {
        _currentFrame = _firstFrame;
    }
}

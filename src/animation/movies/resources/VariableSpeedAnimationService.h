#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

class MovieEditorAnimationResource;

// Counts the frames of a movie animation at a speed that may change every step: the owner passes
// the step's dt and the speed at its end, then draws the frame GetCurrentFrame names. The phase
// grows by the mean of the old and the new speed over the step, and every whole frame of it
// moves the frame by one, so a fast speed skips frames within one step. Nothing is loaded or
// drawn here; only the source's frame count is read, once, when the service is made.
//
// Play modes (SetPlayMode, which every owner calls after construction):
//   0 a single run to the last frame   4 a loop: first .. last, first .. last, ...
//   2 a single ping-pong: first .. last .. first   6 a ping-pong loop
class VariableSpeedAnimationService : public Interface {
public:
    // startSpeed in frames a second, above 0. Playing from the start, on frame 0.
    VariableSpeedAnimationService(const ObjectWeakPointer<MovieEditorAnimationResource>& source, float startSpeed);

    // Sets the flags of the mode and puts the frame back to the first; it does not restart a run
    // that has stopped. Another mode is reported and changes nothing.
    void SetPlayMode(int mode);
    // One step of dt seconds (above 0) ending at newSpeed frames a second.
    void Update(float dt, float newSpeed);

    int GetCurrentFrame() const { return _currentFrame; }
    bool IsPlaying() const { return _playing; }
    // The owner's start and stop: the frame stays where it is, a start goes on from it.
    void SetPlaying(bool playing) { _playing = playing; }
    float GetPhase() const { return _phase; }

private:
    // Moves the frame by that many whole steps of the mode; the steps it took (fewer when a
    // single run ends on the way).
    double Advance(double steps);

    ObjectWeakPointer<MovieEditorAnimationResource> _source;
    int _currentFrame = 0;
    int _firstFrame = 0;
    int _lastFrame = 0;
    float _speed;
    float _phase = 0.0f;
    bool _playing = true;
    bool _forward = true;
    bool _loop = false;
    bool _pingpong = false;
};

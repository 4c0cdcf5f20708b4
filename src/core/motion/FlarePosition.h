#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// The timer of everything that happens now and then (a highlight sweeping over a text, a glint on
// a button, a blinking fish): it alternates pauses of random length with flares of a fixed
// length and tells its owner whether a flare runs and how far it has got.
//
// The counter counts down: above the flare's life a pause runs, in [0, life] a flare runs, and a
// step that takes it to 0 or below ends the flare. The time by which that step overshot the end
// is taken from the next pause, so a slow frame does not shift later flares. The pauses are drawn
// from the game's one generator (Math::randomRange).
class FlarePosition : public Interface {
public:
    // When both pauses and the first wait are all (about) 0, the first flare runs from the first
    // frame: the counter starts just below the flare's life instead of at it.
    FlarePosition(float flareLife, bool flareOnce, float minFlarePause, float maxFlarePause, float beforeFirstFlare);
    // The attributes "flareLife", "flareOnce" ("true"/"false"), "minFlarePause",
    // "maxFlarePause" and "beforeFirstFlare", all required; the counter starts at
    // flareLife + beforeFirstFlare (so a flare read from XML starts at its very beginning, which
    // reads as progress 1 for that one frame).
    explicit FlarePosition(const ObjectWeakPointer<XmlElement>& xe);

    // One step of dt seconds; a flareOnce timer whose flare has ended rests for good.
    void Update(float dt);
    bool IsFlaring() const;
    // The flare's progress, 0 to 1; 1 at rest (and at the exact first instant of a flare).
    float GetPosition() const;

    // Set once the first flare has ended.
    bool HasFlared() const { return _flared; }
    // After a step that ended a flare, the counter at that moment (0 or below); 0 after any other.
    float GetEndRemainder() const { return _endRemainder; }
    // Seconds until the next flare begins: 0 while one runs, infinity once a single flare has
    // ended. Its owner tells a waiting frame loop when the picture changes next.
    float SecondsUntilFlare() const;

private:
    void Init(float flareLife, bool flareOnce, float minFlarePause, float maxFlarePause, float beforeFirstFlare);

    float _minFlarePause = 0.0f;
    float _maxFlarePause = 0.0f;
    float _flareLife = 0.0f;
    float _counter = 0.0f;
    bool _flareOnce = false;
    bool _flared = false;
    float _beforeFirstFlare = 0.0f;
    float _endRemainder = 0.0f;
};

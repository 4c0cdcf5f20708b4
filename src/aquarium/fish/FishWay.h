#pragma once
#include "aquarium/fish/FishAnimation.h"
#include "aquarium/fish/FishTrajectory.h"
#include "aquarium/clients/WayPoint.h"
#include "core/math/FPoint.h"
#include "core/math/Oscillator.h"
#include "core/math/SplinePath.h"
#include "core/motion/FlarePosition.h"
#include "core/storage/PermanentVariable.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

// How a fish moves through its tank: a destination becomes one or more legs, each a curve from
// A to B whose height follows a two-key Hermite curve over the leg parameter (x runs linearly),
// and every frame the fish advances along the current leg's arc length. A fish that must go
// back turns in place (its depth changes only then); a destination too near or too steep gets a
// corner point; a leg with a time budget speeds up; a precise leg (the mouth on a point) slows
// and eases out with a stop flare; fish sent along a path together pace against a shared value.
//
// The body is drawn here too (DrawBody): the frame by the distance swum, the swim figures of the
// kind's extra side views, the wobble, the slope, the mirror for a fish facing right and the
// turn.
class ElementReader;

class FishWay : public FishTrajectory, public FishAnimation {
public:
    // Reads the kind template's fishInfo: maxAngle (degrees) and turnTime, required;
    // distPerAnimation, the arc length of one swim cycle (30).
    FishWay(const ObjectWeakPointer<ZOrderControl>& scene, const ElementReader& kindTemplate);

    // Sends the fish somewhere, replacing whatever was queued. time is the seconds to take
    // (-1 none); endAngle the slope of the arrival; precise ends with the mouth on the point.
    void SetDestination(const FishPoint& where, float time, float endAngle, bool precise);
    // One frame; false once the last leg has ended with nothing queued (the fish has arrived).
    bool Move(float dt);

    // The slope in degrees at leg parameter t, positive rising in the direction of travel; a t
    // outside [0, 1] stands for where the fish is on the leg.
    float GetAngle(float t) const;
    // Across to the leg's end, plus (unless legOnly) between the queued destinations from there.
    float GetRemainingDistance(bool legOnly) const;
    // The height curve of the current leg from its points (a fish made or loaded mid-leg); the
    // leg's end takes the start's depth.
    void BuildCurve(float endAngle, float startAngle);
    // A saved fish's place and leg: "position" (its depth level moves with it), the leg from
    // "oldDest" to "currentDest" and the curve between their angles; what is missing stays.
    void RestoreLeg(const ElementReader& state);
    // A destination to come back to after the next one; replaces an earlier one.
    void SetReturnPoint(const FishPoint& point, float endAngle);
    // Arc length of the current leg between two parameters, halved until the halves agree.
    float CurveLength(float t0, float t1, float estimate) const;
    float ChordLength(float t0, float t1) const;

    // --- the body ---
    // At the current render matrix (the caller has moved to the fish's place and scaled it).
    void DrawBody();
    // The swim animation's phase on the current leg; the cycle and the leg's cycle count go to
    // the outs (left alone on a leg of no width).
    float GetSwimPhase(int* cycleIndex, int* cycleCount) const;
    // The screen offset of a point given in the body's own frame (from its centre, facing left).
    FPoint GetBodyOffset(const FPoint& point) const;

    // May the turn being planned change the depth level.
    virtual bool CanChangeDepth() { return true; }
    // Does the fish read its follow wobble's offset (a follower keeping its place in a school).
    virtual bool ReadsFollowWobble() const { return false; }
    // The fish may start a swim figure (it is not busy with something else).
    virtual bool IsFree() = 0;

    const FishPoint& GetPointA() const { return _pointA; }
    const FishPoint& GetPointB() const { return _pointB; }
    bool IsPrecise() const { return _precise; }
    bool IsTurning() const { return _turnTimer > 0; }
    // How far the body is shifted sideways while it turns.
    float GetTurnShift() const { return _turnShift; }
    float GetSpeed() const { return _speed; }
    size_t GetQueueSize() const { return _queue.size(); }

protected:
    void PlanLeg(FishPoint where, float time, float endAngle, bool precise);
    // The height of the leg at parameter t (the leg's end height while there is no curve).
    float HeightAt(float t) const;
    // travelled / length; a leg of no length counts as finished.
    float GetProgress() const;
    float KeyGradient(float angle) const;
    // The drawn body angle: while turning it swings from the angle the turn began with.
    float GetDrawnAngle() const;
    // The body's sway at the wobble's phases (kept, as every draw and hit test of a frame asks).
    const FPoint& GetWobble() const { return _wobble; }

    bool _precise = false;
    float _turnSpeed0 = 0.0f;
    std::list<WayPoint> _queue;
    FishPoint _pointA;
    FishPoint _pointB;
    SplinePath<float> _heightCurve;
    float _length = 0.0f;
    float _speed = 100.0f;
    float _turnTime = 1.0f;
    float _turnTimer = 0.0f;
    float _turnShift = 0.0f;
    float _turnStartAngle = 0.0f;
    std::unique_ptr<FlarePosition> _stopFlare;
    float _phaseStart = 0.0f;
    float _phase = 0.0f;
    float _detourMargin = 100.0f;
    FishPoint _mouthPoint;
    float _wobbleY = 0.0f;  // phase of a 7.5 s cycle, 0..1
    float _wobbleX = 0.0f;  // phase of a 5 s cycle, 0..1
    FPoint _wobble;         // the sway at those phases, made when they move
    float _budgetLeft = 0.0f;
    float _timeBudget = 0.0f;
    float _pendingCount = 0.0f;
    float _distPerAnimation = 30.0f;
    float _minSpeed = 0.0f;
    float _maxSpeed = 200.0f;
    float _acceleration = 0.0f;
    int _swimFigure = 0;
    int _cycles = 0;
    int _cycleIndex = -1;
    ObjectSmartPointer<PermanentVariable<Local, float>> _groupValue;
    ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _groupCount;
    float _bodyAngle = 0.0f;
    int _joinNumber = 0;
    float _bodyScale = 1.0f;
    bool _dip = false;
    float _dipDepth = 40.0f;
    float _savedEndY = 0.0f;
    bool _turnEnded = false;
    Oscillator _followWobble;
    std::unique_ptr<WayPoint> _returnPoint;
    std::string _orderName;
    UsingPointer<Texture> _lastFrame;
    float _dipThreshold = 0.8f;
    float _travelled = 0.0f;
    Oscillator _paceWobble;
    mutable uint32_t _turnAngleBits = 0;  // the angle 0: sine 0, cosine 1
    mutable float _turnSine = 0.0f;
    mutable float _turnCosine = 1.0f;

private:
    // The chord between two leg parameters whose heights are known.
    float Chord(float t0, float t1, float h0, float h1) const;
    // The sine and cosine of the body's turn; the last angle's are kept, as the frame's draw and
    // the next update turn the same points by the same angle.
    void TurnSinCos(float angle, float* sine, float* cosine) const;
    // CurveLength over [t0, t1], whose end heights are h0 and h1, at the given halving.
    float HalvedLength(float t0, float t1, float h0, float h1, float estimate, int depth) const;
    void Accelerate(float dt);
    // Takes the next queued destination as the new leg; false when there is none.
    bool NextLeg();
    void ChooseFigure(int idx, int count);
    void PlaceOnLeg(float p);
};

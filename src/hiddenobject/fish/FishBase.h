#pragma once
#include "core/math/FPoint.h"
#include "core/math/Rect.h"
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"
#include "engine/textures/Texture.h"
#include "hiddenobject/fish/FishWaypoint.h"

#include <list>
#include <string>

class ElementReader;

// The swimming engine of the hidden-object fish (the decorative fish, the penalty fish, the hint
// seahorses): a chain of straight segments between waypoints, each swum in a whole number of
// side-view swim cycles; a front-view turn where the horizontal direction reverses, bulging
// past the waypoint; a tilt into the next segment during the last cycle of one that goes on in
// the same direction. The pictures face left; the fish is drawn mirrored to swim head first.
// Waypoints come from the owner (tagged, first in, first out) or are drawn at random in the swim
// rectangle. Subclasses react to waypoints reached and turns begun.
class FishBase {
public:
    // From a description element "FishBase" (FishBaseData).
    explicit FishBase(const ElementReader& description);
    virtual ~FishBase() = default;

    // Queued for when the chain reaches the end of what is planned; allowed at any time.
    void AddWaypoint(const FPoint& point, const std::string& tag);
    // Chooses the first three waypoints; once, before the first Update and Draw.
    void Init();
    void Update(float dt);
    void Draw();
    // Draws a frame at a place with this fish's rule (for extra copies of a fish). Nothing before
    // the fish's own first update.
    void DrawAt(float x, float y, float angle, bool facingLeft, const UsingPointer<Texture>& frame, float scale);

    // Only before Init and within OnSegmentStart.
    void SetSpeed(float speed);
    void SetTimeScale(float timeScale);

    FPoint GetPosition() const;
    FPoint GetFromPoint() const;
    FPoint GetToPoint() const;
    FPoint GetNextPoint() const;
    std::string GetFromTag() const;
    std::string GetToTag() const;
    float GetSpeed() const { return _speed; }
    float GetTimeScale() const { return _timeScale; }
    float GetAngle() const { return _angle; }
    bool IsTurning() const { return _isTurning; }
    // How far along the current segment the fish is, 0 to 1.
    float GetSegmentProgress() const { return _segmentProgress; }
    // Whether the current segment runs to the left (the picture's own facing).
    bool IsFacingLeft() const { return _to.point.GetX() < _from.point.GetX(); }
    const UsingPointer<Texture>& GetCurrentFrame() const { return _currentFrame; }
    // Replaces the waypoint after the current target by a tagged point on the same side of the
    // target in x, so the planned turn (or its absence) stays true.
    void SetNextWaypoint(const FPoint& point, const std::string& tag);

    static constexpr float kFramesPerSecond = 25.0f;

protected:
    // A waypoint was reached and a new segment begins (the speed may be set here).
    virtual void OnSegmentStart() {}
    // The drawing angle just before drawing.
    virtual float FilterAngle(float angle) { return angle; }
    // A front turn begins at the target waypoint.
    virtual void OnTurnStart() {}

    // The waypoint left before the current segment's start, for subclasses.
    FishWaypoint _previous;

private:
    FishWaypoint NextRandomPoint(const FPoint& after);
    FishWaypoint NextWaypoint(const FPoint& after);
    void AdvanceWaypoint();
    // One step of t seconds of the fish's own time; depth counts the placing steps that follow a
    // finished segment within one update.
    void Step(float t, int depth);
    void Swim(float t, int depth);
    void Turn(float t, int depth);
    // Placed in the new state without time passing; a chain of zero-length segments stops after
    // a few and goes on at the next update.
    void FollowUp(int depth);
    // The angle of v from (1, 0), counter-clockwise in [0, 2 pi); a zero vector keeps fallback.
    static float AngleOf(const FPoint& v, float fallback);

    float _speed;
    float _timeScale = 1.0f;
    UsingPointer<Animation> _sideAnimation;
    UsingPointer<Animation> _frontAnimation;
    Rect _swimRect;
    float _minDistX;
    float _maxAngleDegrees;
    bool _isTurning = false;
    float _turnProgress = 0.0f;
    float _segmentProgress = 0.0f;
    FishWaypoint _from;
    FishWaypoint _to;
    FishWaypoint _next;
    bool _turnAtTarget = false;
    FPoint _position;
    UsingPointer<Texture> _currentFrame;
    float _angle = 0.0f;
    bool _wasInited = false;
    std::list<FishWaypoint> _presetWaypoints;
    bool _canSetSpeed = true;
};

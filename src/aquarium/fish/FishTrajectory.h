#pragma once
#include "aquarium/clients/FishPoint.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"

class Control;
class ElementReader;
class ZOrderControl;

// The innermost layer of a fish's movement: where the fish is, and where it swims next inside its
// tank's swimming box. A new fish starts at the front-most free depth level and claims it
// (DepthLevelTable); destinations keep clear of claimed levels but claim nothing.
//
// The tank (ZOrderControl) gives the box: GetMinX..GetMaxX, GetMinZ, GetMinY..GetMaxY, and the
// water plants' points, which draw fish to them. In the tutorial ("inTutorial" of the player)
// every destination lies in a fixed band at the front.
//
// The tank is drawn in perspective: each depth level has a band from its floor line up to maxY,
// and levels further back have a higher floor line (ProjectY, UnprojectY).
class FishTrajectory {
public:
    // The kind template is read by the way; here it is only taken along.
    FishTrajectory(const ObjectWeakPointer<ZOrderControl>& scene, const ElementReader& kindTemplate);
    virtual ~FishTrajectory();
    FishTrajectory(const FishTrajectory&) = delete;
    FishTrajectory& operator=(const FishTrajectory&) = delete;

    // The next place to swim to from current: a water plant now and then (when useAttraction and
    // the tank has plants; usedAttraction then says so), else a point at least minStep across,
    // in the upper half of the tank's heights, at most zStep levels deeper or nearer.
    FishPoint GetNextDestination(const FishPoint& current, bool useAttraction, bool* usedAttraction = nullptr);

    // The logical height a screen y has at the fish's present depth.
    virtual float UnprojectY(float screenY) = 0;

    // The screen y of logical height y at depth d (a fraction: level / 280); floorLineOut, when
    // given, gets the screen y of height 0 there, where the fish's shadow lies.
    float ProjectY(float y, float depth, float* floorLineOut = nullptr) const;
    // The logical height of a screen y at depth d.
    float UnprojectY(float screenY, float depth) const;

    // May a fish swim straight from p to q: far enough across (minStep), steeper than maxAngle
    // and within zStep levels of depth. Otherwise an approach takes a detour first.
    bool AllowsDirectApproach(const FishPoint& p, const FishPoint& q) const;

    const FishPoint& GetPosition() const { return _position; }
    // The tank the fish swims in, or null.
    ZOrderControl* GetTank() const;
    // The first tank up the chain of parents from start (a follower's parent is its leader):
    // a chain without one is reported as a missing parent and gives an empty pointer.
    static ObjectWeakPointer<ZOrderControl> FindScene(const ObjectWeakPointer<Control>& start);

protected:
    // The tank's box; without a tank (reported at construction) the screen's.
    float GetMinX() const;
    float GetMaxX() const;
    float GetMinY() const;
    float GetMaxY() const;
    float GetMinZ() const;
    // False strictly inside the tank's invisible band (and when the tank has none).
    bool IsVisibleX(float x) const;
    // Inside the tank's invisible band, its ends included (never without a tank or a band).
    bool IsInInvisibleBand(float x) const;

    int _zStep = 40;
    float _minStep = 200.0f;
    FishPoint _position;
    float _maxAngle = 45.0f;
    // The tank (not the parent control: a follower's parent is its leader).
    ObjectWeakPointer<ZOrderControl> _scene;
    ObjectSmartPointer<PermanentVariableOrDef<Local, bool>> _inTutorial;

private:
    bool IsInTutorial() const;
};

#include "aquarium/fish/FishTrajectory.h"

#include "aquarium/fish/DepthLevelTable.h"
#include "aquarium/progress/PlayerProgress.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"

#include <cstdlib>

namespace {

// Degrees to radians with the constant the fish were tuned with.
constexpr float DEGREES = 3.1415925f / 180.0f;

// Projection bands narrower than this count as none: they would divide by (about) zero.
constexpr float FLAT_BAND = 0.001f;

// The tutorial's band at the front of the tank.
constexpr float TUTORIAL_MIN_X = 100.0f, TUTORIAL_MAX_X = 700.0f;
constexpr float TUTORIAL_MIN_Y = 100.0f, TUTORIAL_MAX_Y = 150.0f;

float FloorLine(float depth) { return (1.0f - depth) * float(FRONT_LEVEL) + 20.0f; }

}  // namespace

FishTrajectory::FishTrajectory(const ObjectWeakPointer<ZOrderControl>& scene, const ElementReader& kindTemplate)
    : _scene(scene), _inTutorial(new PermanentVariableOrDef<Local, bool>(PlayerProgress::InTutorial().Name(), false)) {
    (void)kindTemplate;
    ASSERT(_scene != NULL);
    _position.x = Math::randomRange(200.0f, 600.0f);
    if (IsInTutorial()) {
        _position.x = Math::randomRange(TUTORIAL_MIN_X, TUTORIAL_MAX_X);
        _position.y = Math::randomRange(TUTORIAL_MIN_Y, TUTORIAL_MAX_Y);
        _position.z = FRONT_LEVEL;
        return;
    }
    _position.y = 130.0f;
    // The front-most free level; when every level is taken the fish shares the back one.
    _position.z = FRONT_LEVEL;
    while (_position.z > 0 && DepthLevelTable::IsClaimed(_position.z)) --_position.z;
    DepthLevelTable::Claim(_position.z);
}

FishTrajectory::~FishTrajectory() = default;

FishPoint FishTrajectory::GetNextDestination(const FishPoint& current, bool useAttraction, bool* usedAttraction) {
    ZOrderControl* tank = GetTank();
    if (useAttraction && tank != nullptr && !tank->GetPlantPoints().empty()) {
        const std::vector<Vector3>& points = tank->GetPlantPoints();
        const Vector3& plant = points[size_t(Math::randomIntRange(0, int(points.size())))];
        FishPoint v(plant.x, plant.y, Math::round(plant.z * float(FRONT_LEVEL)));
        v.y += Math::randomRange(30.0f, 50.0f);
        if (usedAttraction != nullptr) *usedAttraction = true;
        return v;
    }
    if (IsInTutorial()) {
        const float x = Math::randomRange(TUTORIAL_MIN_X, TUTORIAL_MAX_X);
        return FishPoint(x, Math::randomRange(TUTORIAL_MIN_Y, TUTORIAL_MAX_Y), FRONT_LEVEL);
    }
    const float minX = GetMinX(), maxX = GetMaxX();
    FishPoint v;
    // Across: at least minStep from where the fish is, wrapping round the box's ends.
    v.x = Math::randomRange(minX, maxX);
    if (Math::fabs(v.x - current.x) < _minStep) {
        v.x = v.x < current.x ? current.x - _minStep : current.x + _minStep;
        if (v.x < minX)
            v.x = maxX - (minX - v.x);
        else if (v.x > maxX)
            v.x = minX + (v.x - maxX);
    }
    // Up or down no steeper than maxAngle, in the upper half of the heights (nearer the surface).
    const float h = Math::fabs(v.x - current.x) * Math::tan(_maxAngle * DEGREES);
    v.y = current.y + Math::randomRange(-h, h);
    const float middle = (GetMinY() + GetMaxY()) / 2;
    if (v.y < middle)
        v.y = middle;
    else if (v.y > GetMaxY())
        v.y = GetMaxY();
    // Deeper or nearer by less than zStep, halving the step towards the present level while the
    // level is claimed; when that comes within 2 of it, the fish keeps its level.
    v.z = current.z + Math::randomIntRange(-_zStep, _zStep);
    const int lowest = Math::round(GetMinZ() * float(FRONT_LEVEL));
    if (v.z < lowest)
        v.z = lowest;
    else if (v.z >= FRONT_LEVEL)
        v.z = FRONT_LEVEL;
    while (std::abs(v.z - current.z) > 2 && DepthLevelTable::IsClaimed(v.z)) v.z = (v.z + current.z) / 2;
    if (DepthLevelTable::IsClaimed(v.z)) v.z = current.z;
    if (usedAttraction != nullptr) *usedAttraction = false;
    CHECK_AS(minX <= v.x && v.x <= maxX, "_parent->GetMinX() <= v.x && v.x <= _parent->GetMaxX()");
    return v;
}

float FishTrajectory::ProjectY(float y, float depth, float* floorLineOut) const {
    const float floorLine = FloorLine(depth);
    if (floorLineOut != nullptr) *floorLineOut = floorLine;
    const float band = GetMaxY() - 20.0f;
    // A tank with no room above its floor has no heights: everything lies on the floor line.
    if (Math::fabs(band) < FLAT_BAND) return floorLine;
    return floorLine + (GetMaxY() - floorLine) / band * y;
}

float FishTrajectory::UnprojectY(float screenY, float depth) const {
    const float floorLine = FloorLine(depth);
    const float band = GetMaxY() - floorLine;
    if (Math::fabs(band) < FLAT_BAND) return 0.0f;
    return (screenY - floorLine) / band * (GetMaxY() - 20.0f);
}

ZOrderControl* FishTrajectory::GetTank() const { return _scene.GetIfAlive(); }

ObjectWeakPointer<ZOrderControl> FishTrajectory::FindScene(const ObjectWeakPointer<Control>& start) {
    Control* parent = start.GetIfAlive();
    while (parent != nullptr && dynamic_cast<ZOrderControl*>(parent) == nullptr)
        parent = parent->GetParent().GetIfAlive();
    ASSERT(parent != NULL);
    return ObjectWeakPointer<ZOrderControl>(dynamic_cast<ZOrderControl*>(parent));
}

float FishTrajectory::GetMinX() const { return GetTank() != nullptr ? GetTank()->GetMinX() : 0.0f; }
float FishTrajectory::GetMaxX() const { return GetTank() != nullptr ? GetTank()->GetMaxX() : 800.0f; }
float FishTrajectory::GetMinY() const { return GetTank() != nullptr ? GetTank()->GetMinY() : 20.0f; }
float FishTrajectory::GetMaxY() const { return GetTank() != nullptr ? GetTank()->GetMaxY() : 600.0f; }
float FishTrajectory::GetMinZ() const { return GetTank() != nullptr ? GetTank()->GetMinZ() : 0.0f; }
bool FishTrajectory::IsVisibleX(float x) const { return GetTank() != nullptr && GetTank()->IsVisibleX(x); }

bool FishTrajectory::IsInInvisibleBand(float x) const {
    return GetTank() != nullptr && GetTank()->IsInInvisibleBand(x);
}

bool FishTrajectory::IsInTutorial() const { return _inTutorial->GetValue(); }

bool FishTrajectory::AllowsDirectApproach(const FishPoint& p, const FishPoint& q) const {
    const float across = Math::fabs(p.x - q.x);
    return across >= _minStep && Math::fabs(p.y - q.y) > across * Math::tan(_maxAngle * Math::PI / 180.0f) &&
           std::abs(p.z - q.z) <= _zStep;
}

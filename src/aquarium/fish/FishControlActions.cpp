// FishControl's behaviour: the action picker, hiding, feeding, the approach to a point, group
// runs and the stop of whatever the fish was doing.
#include "aquarium/effects/BubblesPuf.h"
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/FishParsers.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Cuts head off text when text begins with it.
bool CutHead(const std::string& text, const char* head, std::string& rest) {
    // rest starts as a copy of text, so the head is cut from the copy and text is left as it was.
    // For example, "swim 1..5" with head "swim " leaves "1..5" in rest.
    rest = text;
    return String::IsHeadCut(rest, head);
}

}  // namespace

// Each call replaces the running action timer, so a new action starts its count afresh instead of
// adding to what was left.
void FishControl::SetActionTime(float seconds) {
    _actionTimer.reset(new FlarePosition(seconds, true, 0.0f, 0.0f, 0.0f));
}

// Each effect is asked to finish, so it can fade out on its own. Its handle is then cleared, so a
// later Get finds nothing.
void FishControl::FinishLoveAndBubbles() {
    if (ParticleEffect* love = _loveEffect.Get()) love->Finish();
    _loveEffect = ParticleEffectHandle();
    if (ParticleEffect* bubbles = _bubbleEffect.Get()) bubbles->Finish();
    _bubbleEffect = ParticleEffectHandle();
}

// A sold fish takes no command at all. "start_sell" is refused while a pill is pending. Every
// other command first clears the studying slot and ends the love and bubble effects, even a
// command that matches no branch and only returns false.
bool FishControl::ChooseAction(const std::string& command) {
    if (_stateId == SOLD) return false;
    if (command == "start_sell" && _pillPending) return false;
    ClearStudyingSlot();
    FinishLoveAndBubbles();
    std::string range;
    float low = 0.0f, high = 0.0f;
    // For example, "swim 1..5" parses to low 1 and high 5, and the action lasts a random 1 to 5
    // seconds. Only this branch, and a "hide" that finds a plant, returns true.
    if (CutHead(command, "swim ", range)) {
        ParseRange(range, low, high);
        SetActionTime(Math::randomRange(low, high));
        _stateId = SWIMMING;
        return true;
    }
    if (CutHead(command, "study ", range)) {
        ParseRange(range, low, high);
        bool byPlant = false;
        // byPlant tells whether the next destination lies at a plant. Without one there is nothing
        // to study, and the fish falls back to "swim 2".
        const FishPoint p = GetNextDestination(_position, true, &byPlant);
        if (!byPlant) {
            ChooseAction("swim 2");
            return false;
        }
        SetActionTime(Math::randomRange(low, high));
        // The two angles mirror each other about the vertical. With _maxAngle 30 they are 60 or
        // 300 degrees, so the fish studies the plant from one side or the other.
        const float angle = Math::randomIntRange(0, 2) == 0 ? 90.0f - _maxAngle : _maxAngle + 270.0f;
        _studyAngle = angle;
        ApproachPoint(p, 70.0f, angle, -1.0f);
        _stateId = STUDYING;
        return false;
    }
    if (command == "start_test_bubbles_puf") {
        // offset places the mouth in body units, scaled by the fish's size and by the depth scale
        // (0.6 at the back, 1.0 at the front). The puff runs from the mouth to the cursor and
        // changes neither the state nor the timer.
        const float depth = float(_position.z) / float(FRONT_LEVEL);
        const FPoint offset =
            GetBodyOffset(FPoint(float(_mouthX), float(_mouthY))) * (_bodyScale * (0.6f + 0.4f * depth));
        const float fromY = ProjectY(_position.y + offset.GetY(), depth);
        const Point& cursor = GetMousePos();
        _puffs.Add(1, ObjectSmartPointer<EffectBase>(new BubblesPuf(
                          _position.x + offset.GetX(), fromY, 0, float(cursor.x), float(cursor.y), 0, 30, 100.0f)));
        return false;
    }
    // Without a plant the state is kept and only a 2 second timer is set, so the picker comes back
    // soon.
    if (CutHead(command, "around ", range)) {
        ParseRange(range, low, high);
        bool byPlant = false;
        const FishPoint p = GetNextDestination(_position, true, &byPlant);
        if (byPlant) {
            SetActionTime(Math::randomRange(low, high));
            _mouthPoint = p;
            _stateId = VISITING;
        } else {
            SetActionTime(2.0f);
        }
        return false;
    }
    if (CutHead(command, "hide ", range)) {
        ParseRange(range, low, high);
        return Hide(low, high);
    }
    if (CutHead(command, "eat ", range)) {
        ParseRange(range, low, high);
        EatOrMedic(low, high, false);
        return false;
    }
    if (CutHead(command, "medic ", range)) {
        ParseRange(range, low, high);
        EatOrMedic(low, high, true);
        return false;
    }
    // Any command that begins with "school" lands here. The one second timer brings the picker
    // back soon, whether or not a group formed.
    if (command.compare(0, 6, "school") == 0) {
        SetActionTime(1.0f);
        TryCreateGroup();
        return false;
    }
    if (command == "cursor_love") {
        CursorLove();
        return false;
    }
    if (command == "cursor_look") {
        _stateId = LOOKING;
        SetActionTime(Math::randomRange(12.0f, 15.0f));
        return false;
    }
    // The nested study lays the approach and the timer, and the state is then marked as a click
    // study.
    if (command == "study_by_click") {
        ChooseAction("study 3..5");
        _stateId = CLICK_STUDYING;
        return false;
    }
    // A fish with followers gets 5 seconds instead of 4, the time PlaceSaleNet uses to scoop the
    // followers one by one.
    if (command == "start_sell") {
        MarkSold();
        _stateId = SOLD;
        SetActionTime(_followers.empty() ? 4.0f : 5.0f);
        return false;
    }
    if (command == "buy") {
        _stateId = BOUGHT;
        SetActionTime(2.0f);
        return false;
    }
    return false;
}

// The chosen plant is the nearest WaterPlant in front of the fish: its depth key is above the
// fish's own and below 1. If there is none, or it is one _zStep/140 or more away (0.1 with a
// _zStep of 14), the fish swims for 20 seconds instead.
bool FishControl::Hide(float low, float high) {
    ZOrderControl* tank = GetTank();
    const float own = GetZOrder();
    ZOrderClientControl* plant = nullptr;
    if (tank != nullptr) {
        for (const ZOrderControl::ClientPointer& client : tank->GetClients()) {
            if (client == NULL || client->GetKindName() != "WaterPlant") continue;
            const float key = client->GetZOrder();
            if (key <= own || key >= 1.0f) continue;
            if (plant == nullptr || key < plant->GetZOrder()) plant = client.operator->();
        }
    }
    if (plant == nullptr || Math::fabs(own - plant->GetZOrder()) >= float(_zStep) / 140.0f) {
        ChooseAction("swim 20");
        return false;
    }
    // The fish keeps its own depth and goes to the plant's x at the plant's vertical middle,
    // unprojected at that depth and kept no lower than GetMinY.
    const int z = Math::round(own * float(FRONT_LEVEL));
    const float y = std::max(UnprojectY(plant->GetY() + plant->GetHeight() / 2, own), GetMinY());
    const FishPoint p(plant->GetX(), y, z);
    SetDestination(p, -1.0f, 0.0f, true);
    SetActionTime(Math::randomRange(low, high));
    _mouthPoint = p;
    _stateId = HIDING;
    return true;
}

// The timer and the swimming state are set first, so a refused order still leaves a plain swim.
// The order uses the depth of the current leg's end, distance 5 and angle 160.
bool FishControl::EatOrMedic(float low, float high, bool medic) {
    SetActionTime(Math::randomRange(low, high));
    _stateId = SWIMMING;
    const std::string point = FeedingPoint(_tankId, medic);
    // Only tanks 1 to 3 have a feeder and a medicine box: elsewhere the fish stays where it is.
    bool accepted = false;
    if (point.empty())
        REPORT_ERROR("No feeding point in tank \"" + _tankId + "\"");
    else
        accepted = TakeCommand("order to " + point + "," + std::to_string(_pointB.z) + ",5,160");
    // The state becomes FEEDING only when TakeCommand accepted the order, which it does only below
    // the busy states.
    if (accepted) _stateId = FEEDING;
    // The pill tint starts, a half-second fade into tint phase 1, even when the order was not
    // accepted.
    if (medic) {
        _pillPending = true;
        _tintPhase = 1;
        _tintFlare.reset(new FlarePosition(0.5f, true, 0.0f, 0.0f, 0.0f));
    }
    return accepted;
}

void FishControl::CursorLove() {
    _stateId = COMING;
    SetActionTime(Math::randomRange(15.0f, 20.0f));
    // The target is 40 levels nearer than the current leg's end, capped one below FRONT_LEVEL.
    const int nearer = std::min(_pointB.z + 40, FRONT_LEVEL - 1);
    const Point& cursor = GetMousePos();
    const float y = UnprojectY(float(cursor.y), float(nearer) / float(FRONT_LEVEL));
    // A cursor at or below the floor leaves the fish in COMING with its timer set but with no new
    // destination.
    if (y <= GetMinY()) return;
    const FishPoint target(float(cursor.x), y, nearer);
    SetDestination(target, 2.0f, float(Math::randomIntRange(-10, 10)), false);
    _mouthPoint = target;
}

// The angle is first brought into 0..360: for example, -90 becomes 270 and 450 becomes 90.
void FishControl::ApproachPoint(const FishPoint& target, float distance, float angle, float time) {
    while (angle < 0.0f) angle += 360.0f;
    while (angle >= 360.0f) angle -= 360.0f;
    const float s = 0.6f + 0.4f * float(_position.z) / float(FRONT_LEVEL);
    // Past 180 degrees the body is mirrored, so the mouth's y offset changes sign.
    const float m = angle <= 180.0f ? float(_mouthY) : -float(_mouthY);
    // r is the step from the target back to the body's origin, made of the mouth offset plus
    // distance scaled by depth, and turned by the angle. q is therefore the place where the body
    // puts its mouth on the target.
    const FPoint r = FPoint(m, distance * s - float(_mouthX)).Rotated(-angle * Math::PI / 180.0f);
    const FishPoint q(target.x + r.GetX(), target.y + r.GetY(), target.z);
    angle = FlattenNearBottom(angle, q.y);
    const float endAngle = q.x < target.x ? 90.0f - angle : angle - 90.0f;
    // between holds when the fish's x lies strictly between the start of its leg and q.
    const bool between =
        (_pointA.x < _position.x && _position.x < q.x) || (q.x < _position.x && _position.x < _pointA.x);
    // When the fish cannot swim straight to q, it first goes to a return point on the far side of
    // q from the target. That point is 200 units past q when the target's depth is within one
    // _zStep of the leg's end, and otherwise just beyond the invisible edge of the tank.
    if (!(AllowsDirectApproach(_position, q) && between)) {
        ZOrderControl* tank = GetTank();
        const float invisibleMin = tank != nullptr ? tank->GetInvisibleMinX() : GetMinX();
        const float invisibleMax = tank != nullptr ? tank->GetInvisibleMaxX() : GetMaxX();
        const bool near = std::abs(target.z - _pointB.z) <= _zStep;
        FishPoint back(0.0f, q.y, target.z);
        if (q.x < target.x)
            back.x = near ? q.x - 200.0f : invisibleMin - 1.0f;
        else
            back.x = near ? q.x + 200.0f : invisibleMax + 1.0f;
        SetReturnPoint(back, 0.0f);
    }
    SetDestination(q, time, endAngle, true);
    _mouthPoint = target;
}

float FishControl::FlattenNearBottom(float angle, float y) {
    // From y 60 up the angle is kept. Below that, an angle between 90 and 270 is pulled towards 90
    // or 270 by g. For example, 135 at y 45 gives g 0.5 and 112.5. Angles from 270 through 90 pass
    // unchanged.
    if (y >= 60.0f) return angle;
    const float g = 1.0f - std::max(y - 30.0f, 0.0f) / 30.0f;
    if (90.0f < angle && angle <= 180.0f) return 90.0f + (angle - 90.0f) * g;
    if (180.0f < angle && angle < 270.0f) return 270.0f - (270.0f - angle) * g;
    return angle;
}

void FishControl::StopActivity() {
    // A pending pill blocks the stop. Only a study or a visit falls back to swimming; any other
    // state is kept.
    if (_pillPending) return;
    if (_stateId == STUDYING || _stateId == CLICK_STUDYING || _stateId == VISITING) _stateId = SWIMMING;
    if (ParticleEffect* love = _loveEffect.Get()) love->Finish();
    _loveEffect = ParticleEffectHandle();
    ClearStudyingSlot();
    FishPoint q = GetNextDestination(_position, false);
    // The new destination is lifted to one unit above GetMinY when it lies on the floor or below
    // it.
    if (q.y <= GetMinY()) q.y = GetMinY() + 1.0f;
    SetDestination(q, -1.0f, 0.0f, false);
}

// --- group runs ---

bool FishControl::TryCreateGroup() {
    // The fish's type is its kind name without "ControlTemplate". The tank must list at least two
    // fish of that type, and at least two of them must be ready.
    ZOrderControl* tank = GetTank();
    if (tank == nullptr) return false;
    const std::string kind = GetKindName();
    const std::string type = kind.substr(0, kind.find("ControlTemplate"));
    const auto entry = tank->GetFishMap().find(type);
    if (entry == tank->GetFishMap().end() || entry->second.size() < 2) return false;
    std::vector<ZOrderControl::ClientPointer> ready;
    for (const ZOrderControl::ClientPointer& fish : entry->second)
        if (fish != NULL && fish->IsReadyForGroup()) ready.push_back(fish);
    if (ready.size() < 2) return false;
    const float minY = tank->GetMinY(), maxY = tank->GetMaxY();
    const float minX = tank->GetMinX(), maxX = tank->GetMaxX();
    // The run starts at a random point in the left half of the tank, between the middle and the
    // top height, at a depth from the tank's least depth to the front.
    FishPoint p(Math::randomRange(minX, (minX + maxX) / 2), Math::randomRange((minY + maxY) / 2, maxY),
        Math::randomIntRange(Math::round(tank->GetMinZ() * float(FRONT_LEVEL)), FRONT_LEVEL));
    std::vector<WayPoint> path;
    float t = 0.0f;
    // The run has ten waypoints. t adds up the seconds each leg takes at the mean of the least and
    // greatest speed.
    for (int i = 0; i < 10; ++i) {
        const FishPoint next = GetNextDestination(p, false);
        t += FPoint(next.x - p.x, next.y - p.y).Length() / ((_minSpeed + _maxSpeed) / 2);
        path.push_back(WayPoint(p, t, 0.0f, false));
        p = next;
    }
    std::string name = kind;
    while (PermanentStorage::IsLocalNameDefined(name)) name += "1";
    PermanentStorage::SetLocalFloat(name, t);
    std::vector<ZOrderControl::ClientPointer> joined;
    int index = 0;
    // Each fish that joins gets the next index, which sets its side around the path.
    for (const ZOrderControl::ClientPointer& fish : ready) {
        if (fish->JoinGroup(path, index, name)) {
            joined.push_back(fish);
            ++index;
        }
    }
    const float r = Math::random(1.0f);
    // For r above 0 up to 1, 2.5 - r*r rounds to 2 (r 0.5 gives 2.25). So at least two fish must
    // join, or the joiners leave again and the name is removed.
    if (int(joined.size()) < Math::round(2.5f - r * r)) {
        for (const ZOrderControl::ClientPointer& fish : joined) fish->LeaveGroup();
        PermanentStorage::UndefLocalName(name);
        return false;
    }
    return true;
}

bool FishControl::JoinGroup(const std::vector<WayPoint>& waypoints, int index, const std::string& groupName) {
    // A fish already in a run, or in a busy state, refuses. The state it had is pushed, so
    // LeaveGroup can return to it.
    if (_stateId >= GROUPED) return false;
    PushState();
    _stateId = GROUPED;
    _orders.clear();
    const float p = GetProgress();
    // p is the progress through the current leg. At p 0.25 the budget is 1.5 / 0.75 = 2.
    _timeBudget = p < 1.0f ? 1.5f / (1.0f - p) : 0.0f;
    _budgetLeft = 1.5f;
    for (const WayPoint& waypoint : waypoints) {
        WayPoint moved = waypoint;
        // Offsets grow with depth: r is 17.5 at the back and 35 at the front. Index 0 moves up or
        // down only, and index 1 moves sideways only, because the index sets the angle in quarter
        // turns.
        const float r = 17.5f * (1.0f + float(waypoint.where.z) / float(FRONT_LEVEL));
        const float a = float(index) * Math::PI / 2;
        moved.where.x += Math::randomRange(r / 2, r) * Math::sin(a);
        moved.where.y += Math::randomRange(r, 2 * r) * Math::cos(a);
        _orders.push_back(moved);
    }
    _orderName = groupName;
    _groupValue = ObjectSmartPointer<PermanentVariable<Local, float>>(new PermanentVariable<Local, float>(groupName));
    if (index == 1) _pendingCount = (1.0f - p) + float(_orders.size());
    // The count of joiners is shared through the storage name groupName + "Amount" and starts at
    // 0. _joinNumber is this fish's place in the join order.
    _groupCount = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
        new PermanentVariableOrDef<Local, int>(groupName + "Amount", 0));
    _joinNumber = _groupCount->GetValue() + 1;
    _groupCount->SetValue(_joinNumber);
    return true;
}

void FishControl::LeaveGroup() {
    _timeBudget = 0.0f;
    _budgetLeft = 0.0f;
    _joinNumber = 0;
    _orders.clear();
    _groupValue = ObjectSmartPointer<PermanentVariable<Local, float>>();
    if (_groupCount != NULL) {
        // The fish that leaves last removes the shared count's name.
        const int left = _groupCount->GetValue() - 1;
        if (left > 0) _groupCount->SetValue(left);
        _groupCount = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>();
        if (left <= 0) PermanentStorage::UndefLocalName(_orderName + "Amount");
    }
    // The interrupted state comes back if there is one; otherwise the fish swims for one to two
    // seconds.
    if (HasInterruptedStates())
        _stateId = PopState();
    else
        ChooseAction("swim 1..2");
}

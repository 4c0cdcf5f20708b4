// FishControl's frame: its timers, effects, arrivals, the partner chase and the way.
#include "aquarium/effects/BubblesPuf.h"
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/FishWishes.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"

#include <algorithm>
#include <string>

namespace {

// A leg counts as reached once this much of it is behind the fish.
constexpr float ARRIVED = 0.95f;
// Both fish of a chase must be this far along their legs before the puff.
constexpr float CHASE_ARRIVED = 0.975f;

}  // namespace

void FishControl::Update(float dt) {
    // On a jump, figure 1 gains four times the acceleration, down to _maxSpeed at most; any other
    // figure slows towards _minSpeed.
    if (_jump) {
        if (_swimFigure == 1)
            _speed = std::min(_maxSpeed, _speed + 4 * _acceleration * dt);
        else
            _speed = std::max(_minSpeed, _speed - _acceleration * dt);
    }
    if (_wishDelay > 0.0f) {
        _wishDelay -= dt;
        // The delayed wish shows once, on the frame the delay crosses zero.
        if (_wishDelay <= 0.0f) ShowWish();
    }
    if (_tintFlare) {
        _tintFlare->Update(dt);
        if (_tintFlare->HasFlared()) {
            _tintFlare.reset();
            // A finished tint flare moves phase 1 on to 2 and ends phase 3 at 0; phase 3 is
            // started by the pill below.
            if (_tintPhase == 1)
                _tintPhase = 2;
            else if (_tintPhase == 3)
                _tintPhase = 0;
        }
    }
    if (_partnerTimeout > 0.0f) {
        _partnerTimeout -= dt;
        // Once the timeout runs out the partner is dropped, which ends the chase from the next
        // check on.
        if (_partnerTimeout <= 0.0f) _partner = ObjectWeakPointer<FishControl>();
    }
    _puffs.Update(dt);
    if (_dropFlare) {
        _dropFlare->Update(dt);
        if (_dropFlare->HasFlared()) _dropFlare.reset();
    }
    // While a partner lives, the chase does all movement and returns early, so wishes, arrivals
    // and the action timer wait.
    if (_partner.GetIfAlive() != nullptr) {
        UpdatePartnerChase(dt);
        return;
    }
    if (_wishes) {
        _wishes->Update(dt);
        if (_wishes->IsEmpty()) _wishes.reset();
    }
    ZOrderControl* tank = GetTank();
    // A leg counts as reached only on a precise leg past 95% of its length.
    const bool reached = _precise && GetProgress() > ARRIVED;
    // The first studying fish to arrive becomes the tank's studying fish, and only while no other
    // is alive.
    if (_stateId == STUDYING && reached && tank != nullptr && tank->GetStudyingFish().GetIfAlive() == nullptr) {
        tank->SetStudyingFish(ObjectWeakPointer<ZOrderClientControl>(this));
        ShowLove();
    }
    // An arriving click-studying fish turns into a studying one and takes any pending pill at
    // once.
    if (_stateId == CLICK_STUDYING && reached) {
        if (tank != nullptr) tank->StartEffectOnWaterPlant();
        _stateId = STUDYING;
        if (_pillPending) {
            _pillPending = false;
            SendMessage("Aquarium bottom", "get pill");
        }
    }
    // A feeding arrival takes the pill and starts a 0.5-second tint flare in phase 3, which the
    // flare's end above sets back to 0.
    if (_pillPending && _stateId == FEEDING && reached) {
        _pillPending = false;
        SendMessage("Aquarium bottom", "get pill");
        _tintPhase = 3;
        _tintFlare.reset(new FlarePosition(0.5f, true, 0.0f, 0.0f, 3.0f));
    }
    for (const ObjectSmartPointer<FishSlave>& follower : _followers) follower->Update(dt);
    // The first group waypoint becomes the destination at once, and the rest join _queue behind
    // any legs already there.
    if (!_orders.empty()) {
        const WayPoint first = _orders.front();
        SetDestination(first.where, first.time, first.endAngle, false);
        _orders.pop_front();
        _queue.insert(_queue.end(), _orders.begin(), _orders.end());
        _orders.clear();
        _stateId = GROUPED;
    }
    // The state is kept for the check after Move, since the arrival-time timer update depends on
    // the state at this point.
    const int stateAtTimer = _stateId;
    const bool timerSkipped = _stateId == VISITING || _stateId == STUDYING || _stateId == CLICK_STUDYING ||
                              _stateId == FEEDING || _stateId == HIDING;
    if (!timerSkipped) {
        _actionTimer->Update(dt);
        // Grouped and sold fish take no new script line when the timer flares.
        if (_actionTimer->HasFlared() && _stateId != GROUPED && _stateId != SOLD) NextLine();
    }
    UpdateBreath(dt);
    // A fish at a quarter of FRONT_LEVEL runs at 0.875 of dt, one at the back at 0.75, and any at
    // half depth or nearer at full dt.
    const float depth = float(_position.z) / float(FRONT_LEVEL);
    // Far fish swim on a slower clock: the tank looks deeper so.
    if (depth < 0.5f) dt *= 0.75f + 0.5f * depth;
    FollowMouth(depth);
    // A sold fish leaves the tank once its timer flares, but only when its parent lives and is not
    // a FishControl.
    if (_stateId == SOLD && _actionTimer->HasFlared()) {
        Control* parent = GetParent().GetIfAlive();
        if (parent != nullptr && dynamic_cast<FishControl*>(parent) == nullptr && tank != nullptr)
            tank->RemoveFish(this);
    }
    UpdateSpeedFlare(dt);
    UpdateMouseFollow(dt);
    // True means the leg is still running: no arrival this frame, and a precise feeding fish dips.
    if (Move(dt)) {
        if (_stateId == FEEDING && _precise) _dip = true;
        return;
    }
    // For these states the action timer runs only on the frames when a leg has ended.
    if (timerSkipped && (stateAtTimer == STUDYING || stateAtTimer == CLICK_STUDYING || stateAtTimer == FEEDING ||
                            stateAtTimer == HIDING))
        _actionTimer->Update(dt);
    // The leg has ended: its state picks the next one.
    UpdateArrival();
}

void FishControl::NextLine() {
    // A script without a usable line was reported once, when the fish was made.
    if (_list.empty()) return;
    ChooseAction(PopLine());
}

void FishControl::UpdateArrival() {
    switch (_stateId) {
        case CLICK_STUDYING:
        case STUDYING:
        case FEEDING:
        case LOOKING:
        case HIDING:
            NextLine();
            break;
        case GROUPED:
            EndGroupRun();
            // A finished group run frees the group value and resumes ordinary swimming.
            ChooseAction("swim 1..2");
            break;
        case VISITING:
        case COMING: {
            const float d = _distPerAnimation;
            // The fish swims past the mouth point by two animation lengths on the far side: with
            // the mouth at x 200, the fish at 300 and d 10, it heads for 180.
            const float x = _mouthPoint.x < _position.x ? _mouthPoint.x - 2 * d : _mouthPoint.x + 2 * d;
            const FishPoint past(
                x, _mouthPoint.y + float(Math::randomIntRange(0, 20)), std::min(_mouthPoint.z + 1, FRONT_LEVEL - 1));
            SetDestination(past, -1.0f, 0.0f, false);
            // A visiting fish advances its action timer by a whole second at each arrival.
            if (_stateId == VISITING) _actionTimer->Update(1.0f);
            break;
        }
        case SWIMMING:
        case SOLD:
        case BOUGHT: {
            const FishPoint q = GetNextDestination(_position, false);
            const float minY = GetMinY();
            // The end angle shrinks near the top: with q.y 30 or more below minY it is ±30, at
            // minY + 15 it is ±15, and at or above minY it is 0.
            const float s = q.y - 30.0f >= minY ? 1.0f : std::max(q.y - minY, 0.0f) / 30.0f;
            SetDestination(q, -1.0f, s * Math::randomRange(-30.0f, 30.0f), false);
            break;
        }
        default:
            // Any other state must never reach an arrival.
            ASSERT(false);
    }
}

void FishControl::EndGroupRun() {
    if (_groupValue != NULL) ReleaseGroupValue();
    _joinNumber = 0;
}

// Breath toggles every 10 to 15 seconds, starting bubbles when there are none and finishing them
// when there are.
void FishControl::UpdateBreath(float dt) {
    _breathTimer -= dt;
    if (_breathTimer >= 0.0f) return;
    if (_bubbleEffect.Get() == nullptr) {
        _bubbleEffect = _trail.StartEffect("BreafBubbles");
        if (ParticleEffect* effect = _bubbleEffect.Get()) {
            effect->_x = _position.x + float(_mouthX);
            effect->_y = ProjectY(_position.y, float(_position.z) / float(FRONT_LEVEL));
            effect->Reset();
        }
    } else {
        _bubbleEffect->Finish();
        // The handle is cleared so that the next toggle starts new bubbles.
        _bubbleEffect = ParticleEffectHandle();
    }
    _breathTimer = Math::randomRange(10.0f, 15.0f);
}

FPoint FishControl::MouthOnScreen(float depth) const {
    // The mouth's offset scales with depth, from 0.6 at the back to 1.0 at the front.
    const FPoint offset = GetBodyOffset(FPoint(float(_mouthX), float(_mouthY))) * (0.6f + 0.4f * depth);
    return FPoint(_position.x + offset.GetX(), ProjectY(_position.y + offset.GetY(), depth));
}

void FishControl::FollowMouth(float depth) {
    ParticleEffect* effect = _bubbleEffect.Get();
    if (effect == nullptr) return;
    const FPoint mouth = MouthOnScreen(depth);
    effect->_x = mouth.GetX();
    effect->_y = mouth.GetY();
}

void FishControl::UpdateSpeedFlare(float dt) {
    _speedFlare->Update(dt);
    // The speed flare still advances, but the speed of a grouped fish that is not the leader is
    // left alone.
    if (_stateId == GROUPED && _joinNumber != 1) return;
    if (_speedFlare->IsFlaring()) {
        _speed = std::min(_maxSpeed, _speed + dt * _acceleration);
    } else {
        // A group's leader never slows below twice _minSpeed, and slowing runs at a quarter of the
        // rate of speeding up.
        const float floor = _joinNumber == 1 ? 2 * _minSpeed : _minSpeed;
        _speed = std::max(floor, _speed - 0.25f * dt * _acceleration);
    }
}

void FishControl::UpdatePartnerChase(float dt) {
    FishControl& partner = *_partner.GetIfAlive();
    const FishPoint& theirs = partner.GetPointB();
    // The fish retargets only when the partner's leg end has moved at least 1 pixel from both the
    // remembered target and the fish's own leg end.
    if (Math::fabs(_partnerTarget.x - theirs.x) >= 1.0f && Math::fabs(_pointB.x - theirs.x) >= 1.0f) {
        if (!partner.IsPrecise()) {
            SetDestination(theirs, -1.0f, partner.GetAngle(1.0f), false);
        } else {
            _partnerTarget = theirs;
            // The mouth is brought to 50 pixels from the target, at 290 degrees when the target
            // lies right of x 400 and at 70 otherwise.
            ApproachPoint(_partnerTarget, 50.0f, _partnerTarget.x > 400.0f ? 290.0f : 70.0f, -1.0f);
        }
    }
    const float depth = float(_position.z) / float(FRONT_LEVEL);
    if (depth < 0.5f) dt *= 0.75f + 0.5f * depth;
    if (partner.IsPrecise()) {
        _speed = _maxSpeed;
    } else {
        const float own = GetRemainingDistance(false);
        const float other = partner.GetRemainingDistance(false);
        // If the partner's remaining way minus 40.2 is below the fish's own, it speeds up; if the
        // partner has farther to go, it slows, down to 0.4 of _minSpeed; between the two the speed
        // holds.
        if (other - 40.2f < own)
            _speed = std::min(_maxSpeed, _speed + 2 * _acceleration * dt);
        else if (other > own)
            _speed = std::max(0.4f * _minSpeed, _speed - 4 * _acceleration * dt);
    }
    Move(dt);
    if (_stateId == SOLD || _stateId == BOUGHT) _actionTimer->Update(dt);
    // Once both are past 97.5% on a precise leg, a bubble puff goes from the mouth to the target,
    // the partner flees and the chase ends.
    if (GetProgress() > CHASE_ARRIVED && _precise && partner.GetProgress() > CHASE_ARRIVED) {
        const float targetY = ProjectY(_partnerTarget.y, float(_pointB.z) / float(FRONT_LEVEL));
        const FPoint mouth = MouthOnScreen(depth);
        _puffs.Add(1, ObjectSmartPointer<EffectBase>(
                          new BubblesPuf(mouth.GetX(), mouth.GetY(), 0, _partnerTarget.x, targetY, 0, 30, 100.0f)));
        partner.RunAwayFrom(int(_partnerTarget.x), int(targetY));
        _partner = ObjectWeakPointer<FishControl>();
        ChooseAction("swim 1..2");
    }
}

/*
 * The follower of a school leader, built from the leader's kind template. After reading its kind's
 * numbers, a new follower either restores its saved leg or drops in from above. Each frame it
 * retargets to the leader's leg end, paces itself against the leader's remaining distance and
 * moves. Draw places it at its projected point, raised while it drops in, pulled by a catch mark
 * for one frame, and shifted by its school offset. The leader's FishWay is held by reference, so
 * the leader must outlive the follower.
 */
#include "aquarium/fish/FishSlave.h"
#include "aquarium/fish/FishKindInfo.h"
#include "aquarium/fish/FishArrival.h"

#include "aquarium/fish/DepthLevelTable.h"
#include "aquarium/fish/FishParsers.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/math/Math.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>

namespace {

// The margin, around the follow wobble, within which a follower keeps its distance to the leader.
constexpr float KEEP_DISTANCE = 15.0f;

}  // namespace

FishSlave::FishSlave(const ObjectWeakPointer<Control>& parent, const FishWay& leader,
    const ObjectWeakPointer<XmlElement>& kindTemplate, int index)
    : ZOrderClientControl(parent, kindTemplate), FishWay(FindScene(parent), ElementReader(kindTemplate)),
      _leader(leader), _inLove(new PermanentVariableOrDef<Local, bool>("inLove", false)) {
    const ElementReader kind(kindTemplate);
    _name = kind.GetString("name");
    // The school offset's y is 20·cos(index·π/2): 20 for index 0, 0 for index 1 and -20 for index
    // 2; its x is 5 to 15.
    _schoolOffset = FPoint(Math::randomRange(5.0f, 15.0f), 20.0f * Math::cos(float(index) * Math::PI / 2));
    // Until its first destination the follower counts as on a precise leg.
    _precise = true;
    // ReadInfo sets _speed to _minSpeed, which DropIn then multiplies, so the order matters.
    ReadInfo(kind);
    const ElementReader state = kind.FindChild("state");
    if (state)
        Restore(state);
    else
        DropIn();
    _isObject = false;
    _lastFrame = GetFrame(0.0f);
    // A zero-time update takes the leader's leg end before the first frame.
    Update(0.0f);
    if (!state) {
        // A new follower's path bubbles start at its drop point, in screen space.
        _stateTimer.reset(new FlarePosition(2.0f, true, 0.0f, 0.0f, 0.0f));
        _pathEffect = _pathBubbles.StartEffect("BubblesFishPath");
        if (ParticleEffect* effect = _pathEffect.Get()) {
            effect->_x = _position.x;
            effect->_y = ProjectY(_position.y, float(_position.z) / float(FRONT_LEVEL));
            effect->Reset();
        }
    }
    _turnSpeed0 = _speed;
}

FishSlave::~FishSlave() = default;

void FishSlave::ReadInfo(const ElementReader& kind) {
    const ElementReader info = kind.GetChild("fishInfo");
    const FishKindInfo numbers = FishKindInfo::Read(info);
    _acceleration = numbers.acceleration;
    _accTime = numbers.accTime;
    _maxPause = numbers.maxPause;
    _minPause = numbers.minPause;
    // Half the kind's minimum, so a follower can fall back behind its leader.
    _minSpeed = numbers.minSpeed / 2;
    _emotionX = ReadCoordinate(info, "emotionX");
    _emotionY = ReadCoordinate(info, "emotionY");
    _mouthX = ReadCoordinate(info, "mouthX");
    _mouthY = ReadCoordinate(info, "mouthY");
    (void)ParseMouseAction(info.GetString("mouseAction"));
    (void)info.GetBoolOrDef("study", false);
    // Followers climb and dive steeper than their leader to keep up.
    _maxAngle = 75.0f;
    const ElementReader animations = kind.GetChild("animations");
    if (animations) {
        const std::string shadow = animations.GetString("shadow");
        if (!shadow.empty()) _shadow = UsingPointer<Texture>(resourceManager.GetTexture(shadow));
    }
    _bubble = UsingPointer<Texture>(resourceManager.GetTexture("bubble_blue"));
    _speedFlare.reset(new FlarePosition(_accTime, false, _minPause, _maxPause, 0.0f));
    _speed = _minSpeed;
}

void FishSlave::Restore(const ElementReader& state) {
    _stateId = state.GetInt("stateId");
    // Only the study state keeps its saved numbers; any other saved id becomes free.
    if (_stateId == STATE_STUDY) {
        _studyStartSpeed = state.GetFloatInRange("studyStartSpeed", 0.0f, FishKindInfo::kMostSpeed);
        _studyStartDist = state.GetFloatInRange("studyStartDist", 0.0f, 100000.0f);
    } else {
        _stateId = STATE_FREE;
    }
    _isObject = state.GetBoolOrDef("isObject", false);
    RestoreLeg(state);
}

void FishSlave::DropIn() {
    // With minY 100 and maxY 400, h is 300 and the drop lands at y 350 to 400; _dropHeight is how
    // far above that DROP_TOP lies.
    const float minY = GetMinY(), h = GetMaxY() - minY;
    _dropFlare.reset(new FlarePosition(DROP_TIME, true, 0.0f, 0.0f, 0.0f));
    _position.x = Math::randomRange(300.0f, 500.0f);
    _position.y = minY + 2 * h / 3 + Math::randomRange(50.0f, 100.0f);
    _pointA = _position;
    _dropHeight = DROP_TOP - _position.y;
    const float side = Math::nextRandom() % 2 == 0 ? 1.0f : -1.0f;
    // The first leg goes 120 to 150 pixels left or right, to a height in the middle third.
    _pointB.x = _pointA.x + side * Math::randomRange(120.0f, 150.0f);
    _pointB.y = Math::randomRange(minY + h / 3, minY + 2 * h / 3);
    BuildCurve(0.0f, -75.0f);
    _speed *= 2.5f;
    // What buying does to a fish: a love effect or a bubble trail of before would end here; a
    // follower has none yet.
    _stateId = STATE_BOUGHT;
    _stateTimer.reset(new FlarePosition(2.0f, false, 0.0f, 0.0f, 0.0f));
}

void FishSlave::Update(float dt) {
    if (_dropFlare) {
        _dropFlare->Update(dt);
        if (_dropFlare->HasFlared()) {
            _dropFlare.reset();
            // When the drop ends, its path bubbles finish.
            if (ParticleEffect* effect = _pathEffect.Get()) effect->Finish();
        }
    }
    // Following comes first, so a new leader leg end is taken before the speed is matched and the
    // move is made in the same frame.
    Follow();
    const float d = float(_position.z) / float(FRONT_LEVEL);
    // Far followers keep pace on a slower clock, as their leader does.
    if (d < 0.5f) dt *= 0.75f + 0.5f * d;
    // No pacing against the leader while the follower turns.
    if (_turnTimer <= 0.0f) MatchSpeed();
    Move(dt);
    if (_stateId == STATE_BOUGHT && _stateTimer) _stateTimer->Update(dt);
}

void FishSlave::Follow() {
    const FishPoint& target = _leader.GetPointB();
    // A new leg is taken only when the leader's end is more than 1 pixel away in x and no queued
    // points remain.
    if (Math::fabs(_pointB.x - target.x) <= 1.0f || !_queue.empty()) return;
    if (_leader.IsPrecise()) {
        ApproachPoint(target, 5.0f, 0.0f);
    } else {
        const float angle = _leader.GetAngle(1.0f);
        const bool leftward = target.x <= _leader.GetPointA().x;
        // A leftward leader's end angle is mirrored for the follower.
        SetDestination(target, -1.0f, leftward ? -angle : angle, false);
    }
    _stateId = STATE_FOLLOWING;
}

void FishSlave::MatchSpeed() {
    // The speed steps once a frame, not by the frame's time: the school was tuned so.
    if (!_queue.empty()) {
        // With queued points, the follower runs at 1.5 times its leader's speed.
        _speed = 1.5f * _leader.GetSpeed();
        return;
    }
    const float wobble = _followWobble.offsetX;
    const float own = GetRemainingDistance(false);
    // With wobble 0, a leader 100 from its end and the follower 120 from its own, 115 < 120, so
    // the follower speeds up; at 80 against 100, 85 > 80, so it slows; otherwise it takes the
    // leader's speed.
    if (_leader.GetRemainingDistance(true) + wobble + KEEP_DISTANCE < own)
        _speed = std::min(_speed + _acceleration, _maxSpeed);
    else if (_leader.GetRemainingDistance(false) - KEEP_DISTANCE + wobble > own)
        _speed = std::max(_minSpeed, _speed - _acceleration);
    else
        _speed = _leader.GetSpeed();
}

void FishSlave::ApproachPoint(const FishPoint& point, float distance, float angle) {
    // With angle 0, distance 5 and mouthX 20, the target is 15 pixels left of point; the angle
    // then flips to 180 below.
    const FPoint mouth = FPoint(distance - float(_mouthX), -float(_mouthY)).Rotated(-angle * Math::PI / 180.0f);
    const FishPoint target(point.x + mouth.GetX(), point.y + mouth.GetY(), point.z);
    if (target.x < point.x) angle = 180.0f - angle;
    SetDestination(target, -1.0f, angle, true);
    _mouthPoint = point;
    // The first approach within _maxAngle sets the persistent inLove value, once.
    if (!_inLove->GetValue() && Math::fabs(angle) <= _maxAngle) {
        _inLove->SetValue(true);
        _loveTaken = true;
    }
}

bool FishSlave::CanChangeDepth() {
    // A leg at one depth, or a follower on a visible x, may always change depth.
    if (_pointA.z == _pointB.z || IsVisibleX(_position.x)) return true;
    ZOrderControl* tank = GetTank();
    if (tank == nullptr) return true;
    // Only clients whose z-order lies between the two depths are tested for overlap.
    const float near = float(std::max(_position.z, _pointB.z)) / float(FRONT_LEVEL);
    const float far = float(std::min(_position.z, _pointB.z)) / float(FRONT_LEVEL);
    const ObjectSmartPointer<VolumeObject> own = CreateVolumeObject();
    for (const ZOrderControl::ClientPointer& client : tank->GetClients()) {
        if (client == NULL || client.operator->() == this) continue;
        const float key = client->GetZOrder();
        if (key < far || key > near) continue;
        const ObjectSmartPointer<VolumeObject> other = client->CreateVolumeObject();
        if (other != NULL && own->Intersects(*other.operator->())) return false;
    }
    return true;
}

// A follower has no size until its first frame is taken.
float FishSlave::GetWidth() { return _lastFrame == NULL ? 0.0f : float(_lastFrame->GetRectangle().width); }
float FishSlave::GetHeight() { return _lastFrame == NULL ? 0.0f : float(_lastFrame->GetRectangle().height); }
float FishSlave::GetX() { return _position.x - GetWidth() / 2; }
float FishSlave::GetY() { return ProjectY(_position.y, float(_position.z) / float(FRONT_LEVEL)) - GetHeight() / 2; }

// The mark lasts for a single draw, which clears it.
void FishSlave::SetCatchMark(const FPoint& target, float blend) {
    _catchMarked = true;
    _catchTarget = target;
    _catchBlend = blend;
}

void FishSlave::Draw() {
    RenderDevice& device = Render::device;
    // Fog covers the body and the hearts; its color is restored and it is switched off afterwards.
    device.SetFogEnable(true);
    const Color fog = device.GetFogColor();
    {
        MatrixScope place(device);
        const float d = float(_position.z) / float(FRONT_LEVEL);
        float s = ProjectY(_position.y, d);
        if (_dropFlare) {
            const float g = _dropFlare->GetPosition();
            // The drop raises the body by (1-g)²·_dropHeight: the full height at g 0, a quarter at
            // g 0.5 and none at the end.
            s += (1 - g) * (1 - g) * _dropHeight;
        }
        FPoint at(_position.x, s);
        if (_catchMarked) {
            // A blend of 0 leaves the follower in place, and 1 puts it on the target.
            at += (_catchTarget - at) * _catchBlend;
            _catchMarked = false;
        }
        at += _schoolOffset;
        device.Translate(at.GetX(), at.GetY(), 0.0f);
        // The scale runs from 0.6 at the back to 1.0 at the front.
        device.ScaleUniform(0.4f * d + 0.6f);
        FPoint emotion;
        {
            MatrixScope body(device);
            DrawBody();
            emotion = GetBodyOffset(FPoint(float(_emotionX), float(_emotionY)));
        }
        // During a turn the emotion point slides from the last one: with half the turn time left
        // it is halfway.
        if (_turnTimer > 0.0f && _turnTime > 0.0f)
            emotion = _lastEmotion + (emotion - _lastEmotion) * (1.0f - _turnTimer / _turnTime);
        else
            _lastEmotion = emotion;
        device.Translate(emotion.GetX(), emotion.GetY(), 0.0f);
        _hearts.DrawAll();
        device.SetFogColor(fog);
        device.SetFogEnable(false);
    }
    // The drop-in bubbles were started at a point of the screen: drawn there, not at the body.
    _pathBubbles.DrawAll();
}

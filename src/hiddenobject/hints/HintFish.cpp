/*
 * A hint seahorse built on FishBase. Tagged waypoints drive a state machine: swimming in from
 * where a hidden seahorse was found to the vessel, resting on random waypoints, dashing out to an
 * item, pointing at it, and leaving. OnSegmentStart and OnTurnStart move _swimState on as those
 * tags are reached. Each frame, UpdateFish asks the state's script hook for a time scale, eases
 * the level blend, ages the motion-blur ghosts and then runs the base Update. DrawFish draws the
 * ghosts, the bubble trail and the effects, then the fish with the extra angle and scale, plus a
 * pulse and a bob while it points. The owner calls UpdateFish and DrawFish, not Update and Draw.
 */
#include "hiddenobject/hints/HintFish.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/math/Color.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/templates/TemplateLib.h"

#include <cmath>

namespace PS = PermanentStorage;

namespace {

// Waypoint tags. Each one names the step that begins when the fish leaves the waypoint it marks.
const char* const kStartSwimToTank = "start swim to tank";
const char* const kSwimInAboveTank = "swim in above tank";
const char* const kSwumInto = "swum into";
const char* const kSwimOutAbovePoint = "swim out above point";
const char* const kArrivedToPoint = "swim out arrived to point";
const char* const kPointedToItem = "swim out pointed to item";
const char* const kKillMe = "swim out kill me";

// Pre-hints count a seahorse that has passed above the tank but is not in it yet.
void AddToPreHints(int change) { PlayerProgress::PreHints().Set(PlayerProgress::PreHints().GetOrStore(0) + change); }

// All keys go in before the gradient is computed once, over the whole curve.
void SetHintFishKeys(TimedSpline& curve, std::initializer_list<std::pair<float, float>> keys) {
    for (const auto& key : keys) curve.addKey(key.first, key.second);
    curve.CalculateGradient(false);
}

}  // namespace

HintFish::HintFish(const std::string& name)
    : HintFish(ElementReader(TemplateLib::GetTemplate("SeahorseTemplate")), name) {}

// The swim engine comes from the description's "FishBase" child, and the base drawing scale from
// "scale". The pointing bob and pulse both start and end at their rest values, 0 offset and scale
// 1.
HintFish::HintFish(const ElementReader& description, const std::string& name)
    : FishBase(description.GetChild("FishBase")), _name(name) {
    _baseScale = description.GetChild("scale").GetFloat("value");
    SetHintFishKeys(_bobSpline, {{0.0f, 0.0f}, {0.15f, 1.0f}, {0.6f, 1.1f}, {1.0f, 0.0f}});
    SetHintFishKeys(_pulseSpline, {{0.0f, 1.0f}, {0.15f, 1.25f}, {1.0f, 1.0f}});
}

// _baseSpeed is read after Init, so it holds the speed from the description that the state machine
// later restores.
void HintFish::InitResting() {
    _isAvailable = true;
    Init();
    _baseSpeed = GetSpeed();
}

void HintFish::StartSwimToTank(int x, int y) {
    // The untagged first waypoint is the found place. The fish starts there and sends no state
    // change.
    AddWaypoint(FPoint(x, y), "");
    // No segment of the way in may be vertical: the seahorse would have no side to face.
    const int d = x - _vesselPoint.x;
    if (d == 0)
        _vesselPoint.x -= 2;
    else if (d == 1)
        _vesselPoint.x -= 1;
    else if (d == -1)
        _vesselPoint.x += 1;
    // After the shift, |x − vessel x| ≥ 2 and s is never 0. All three segments then run the same
    // way in x, so no front turn happens on the way in. For example, x = 100 and vessel x = 99
    // gives vessel x = 98 and s = −1, so the waypoints are 100, 99, 98, 97.
    const int s = Math::sign(_vesselPoint.x - x);
    CHECK_AS(x + s != x, "pos2.x != pos.x");
    AddWaypoint(FPoint(x + s, y), kStartSwimToTank);
    AddWaypoint(FPoint(_vesselPoint.x, _vesselPoint.y), kSwimInAboveTank);
    AddWaypoint(FPoint(_vesselPoint.x + s, 70), kSwumInto);
    _baseSpeed = GetSpeed();
    // The first segment is only one unit long and is swum at this slow pace. OnSegmentStart
    // replaces the speed at "start swim to tank".
    SetSpeed(1.0f / _rotationSpeedDivisor);
    _swimState = SWIM_IN_ROTATION;
    _isAvailable = false;
    Init();
}

void HintFish::ShowHint(int x, int y, const std::string& id) {
    _itemId = id;
    // s is the side of the vessel the item lies on. The waypoint after the item keeps that
    // direction, so no turn comes before the seahorse points.
    int s = Math::sign(x - _vesselPoint.x);
    if (s == 0) {
        // Straight below the vessel: approach from the left and point to the right.
        _vesselPoint.x -= 1;
        s = 1;
    }
    AddWaypoint(FPoint(_vesselPoint.x, _vesselPoint.y), kSwimOutAbovePoint);
    _swimOutStartTime = _age;
    _swimState = SWIM_OUT_INIT;
    _isAvailable = false;
    AddWaypoint(FPoint(x, y), kArrivedToPoint);
    AddWaypoint(FPoint(x + s, y), kPointedToItem);
    // The way out ends far to the right and below. An item left of the vessel therefore makes a
    // front turn at the pointed waypoint, which OnTurnStart handles.
    AddWaypoint(FPoint(x + s + 900, y + 600), kKillMe);
    // The level climbs from its current value toward 1 at 5 a second, so the seahorse straightens
    // within 0.2 s of the call.
    _levelTarget = 1.0f;
    _levelRate = 5.0f;
}

float HintFish::SegmentLength() const { return GetToPoint().Distance(GetFromPoint()); }

// The speedup hook answers a rate for the segment's length, and that rate multiplies the resting
// speed.
void HintFish::SetSpeedByDistance() { SetSpeed(_speedup.Ask(SegmentLength()) * _baseSpeed); }

void HintFish::OnSegmentStart() {
    // The from tag is the waypoint just reached. Every change below happens as the segment after
    // it begins.
    const std::string tag = GetFromTag();
    if (tag == kStartSwimToTank) {
        CHECK_AS(_swimState == SWIM_IN_ROTATION, "_swimState == SWIM_IN_ROTATION");
        SetSpeedByDistance();
        _swimState = SWIM_IN_BEFORE_ABOVE_POINT;
    } else if (tag == kSwimInAboveTank) {
        CHECK_AS(_swimState == SWIM_IN_BEFORE_ABOVE_POINT, "_swimState == SWIM_IN_BEFORE_ABOVE_POINT");
        // From here until the tank is reached, the incoming hint is held as a pre-hint and is not
        // yet in stock.
        AddToPreHints(1);
        _swimState = SWIM_IN_AFTER_ABOVE_POINT;
        SetSpeed(_baseSpeed);
    } else if (tag == kSwumInto) {
        // The check is an if, not a failing assertion: the arrival takes effect only from the
        // swim-in state.
        if (_swimState == SWIM_IN_AFTER_ABOVE_POINT) {
            _swimState = SWIM_IN_TANK;
            SetTimeScale(1.0f);
            AddToPreHints(-1);
            SendMessage("FishContainerControl", "Increase active hints number");
            _levelTarget = 0.0f;
            _isAvailable = true;
            _levelRate = 1.0f;
        }
    } else if (tag == kSwimOutAbovePoint) {
        CHECK_AS(_swimState == SWIM_OUT_BEFORE_ABOVE_POINT, "_swimState == SWIM_OUT_BEFORE_ABOVE_POINT");
        _swimState = SWIM_OUT_AFTER_ABOVE_POINT;
        SetSpeedByDistance();
        StartMotionBlur();
    } else if (tag == kArrivedToPoint) {
        CHECK_AS(_swimState == SWIM_OUT_AFTER_ABOVE_POINT, "_swimState == SWIM_OUT_AFTER_ABOVE_POINT");
        StopMotionBlur();
        _swimState = SWIM_OUT_POINT_TO_ITEM;
        // The pointing keeps its own pace, whatever the scripts gave the dash.
        SetSpeed(1.0f / _pointingSpeedDivisor);
        SetTimeScale(1.0f);
        SendMessage("GameField", "Seahorse is showing item " + _itemId);
        const FPoint at = GetPosition();
        _effects.AddEffect("ShowHintEffect", at.GetX(), at.GetY());
    } else if (tag == kPointedToItem) {
        // If OnTurnStart has already begun the swim-out at this waypoint, its start time is kept.
        // Only the speed is set again.
        if (_swimState != SWIM_OUT_SWIM_OUT) {
            _swimState = SWIM_OUT_SWIM_OUT;
            _swimAwayStartTime = _age;
        }
        SetSpeedByDistance();
    } else if (tag == kKillMe) {
        CHECK_AS(_swimState == SWIM_OUT_SWIM_OUT, "_swimState == SWIM_OUT_SWIM_OUT");
        _swimState = SWIM_DONE;
        SendMessage("GameField", "hint shown, item id " + _itemId);
    }
    // This runs after the from-tag handling, so leaving the vessel moves SWIM_OUT_INIT on as the
    // segment toward the above point begins.
    if (GetToTag() == kSwimOutAbovePoint) {
        CHECK_AS(_swimState == SWIM_OUT_INIT, "_swimState == SWIM_OUT_INIT");
        _swimState = SWIM_OUT_BEFORE_ABOVE_POINT;
    }
}

void HintFish::OnTurnStart() {
    // An item left of the vessel: the seahorse turns where it pointed, and is on its way out.
    if (GetToTag() != kPointedToItem) return;
    CHECK_AS(_swimState == SWIM_OUT_POINT_TO_ITEM, "_swimState == SWIM_OUT_POINT_TO_ITEM");
    _swimState = SWIM_OUT_SWIM_OUT;
    _swimAwayStartTime = _age;
}

float HintFish::FilterAngle(float angle) {
    const float cosine = std::cos(angle);
    if (cosine == 0.0f) return angle;
    // c is the horizontal direction the angle leans to: 0 when the angle points right, π when it
    // points left.
    const float c = cosine > 0.0f ? 0.0f : Math::PI;
    int turns = 0;
    // Whole turns are removed until the angle lies within π/2 of c, at most 10 times. For example,
    // 7.0 rad with c = 0 becomes about 0.717.
    while (Math::fabs(angle - c) >= Math::PI / 2.0f) {
        if (!CHECK_AS(turns < 10, "c < 10")) break;
        angle -= 2.0f * Math::PI * static_cast<float>(Math::sign(angle - c));
        ++turns;
    }
    // Level 0 leaves the angle as it is, and level 1 lays the fish flat. For example, 0.5 rad with
    // c = 0 at level 0.5 gives 0.25.
    return angle + (c - angle) * _level;
}

void HintFish::UpdateFish(float dt) {
    _age += dt;
    const float progress = GetSegmentProgress();
    switch (_swimState) {
        case SWIM_IN_BEFORE_ABOVE_POINT:
            SetTimeScale(_swimIn1.Ask(progress));
            // The level follows progress directly, so the seahorse flattens as it nears the point
            // above the tank. Target and value being equal makes the easing below a no-op.
            _level = _levelTarget = progress;
            break;
        case SWIM_IN_AFTER_ABOVE_POINT:
            SetTimeScale(_swimIn2.Ask(progress));
            break;
        case SWIM_OUT_INIT:
            SetTimeScale(_swimOut1.Ask(_age - _swimOutStartTime));
            break;
        case SWIM_OUT_BEFORE_ABOVE_POINT:
            SetTimeScale(_swimOut2.Ask(progress));
            break;
        case SWIM_OUT_AFTER_ABOVE_POINT:
            SetTimeScale(_swimOut3.Ask(progress));
            // The reverse of the way in: flat at the above point, taking on the segment's tilt as
            // it nears the item.
            _level = _levelTarget = 1.0f - progress;
            break;
        case SWIM_OUT_SWIM_OUT:
            SetTimeScale(_swimOut4.Ask(_age - _swimAwayStartTime));
            break;
        default:
            break;
    }
    // The level moves toward its target by at most _levelRate·dt and never overshoots it.
    const float step = _levelRate * dt;
    if (_level < _levelTarget)
        _level = std::min(_level + step, _levelTarget);
    else
        _level = std::max(_level - step, _levelTarget);
    // Ghosts age before the move, so one added this frame keeps its full life for its first draw.
    for (Ghost& ghost : _ghosts) ghost.life -= dt;
    _ghosts.remove_if([](const Ghost& ghost) { return ghost.life < 0.0f; });

    Update(dt);

    if (_isMotionBlur) {
        const float step = 1.0f / static_cast<float>(_ghostsPerSegment);
        // At most one ghost is added per update, each time progress passes the next 1/n mark. With
        // a 300-unit dash, n = 21 and a ghost falls about every 0.048 of the segment.
        if (GetSegmentProgress() > _ghostThreshold + step) {
            _ghosts.push_back({GetAngle(), IsFacingLeft(), GetPosition(), GetCurrentFrame(), _ghostLife});
            _ghostThreshold += step;
        }
        CHECK_AS(_trainEffect != nullptr, "_trainEffect != NULL");
    }
    if (_trainEffect != nullptr) {
        const FPoint at = GetPosition();
        _trainEffect->_effect._x = at.GetX();
        _trainEffect->_effect._y = at.GetY();
        if (!_trainEffect->_effect._finished) _trainEffect->_effect.Update(dt);
    }
    _effects.Update(dt);
}

void HintFish::StartMotionBlur() {
    CHECK_AS(!_isMotionBlur, "!_isMotionBlur");
    _ghostThreshold = 0.0f;
    _isMotionBlur = true;
    // About one ghost per 15 units of the dash segment, plus one. The threshold restarts at 0 for
    // each dash.
    _ghostsPerSegment = Math::round(SegmentLength() / 15.0f) + 1;
    const FPoint at = GetPosition();
    _trainEffect = ObjectSmartPointer<ParticleEffectWrapper>(
        new ParticleEffectWrapper("SeahorseTrainBubbles", at.GetX(), at.GetY()));
}

void HintFish::StopMotionBlur() {
    CHECK_AS(_isMotionBlur, "_isMotionBlur");
    _isMotionBlur = false;
    // The trail is asked to finish but kept. It is still moved, updated and drawn until it reports
    // finished.
    if (_trainEffect != nullptr) _trainEffect->_effect.Finish();
}

void HintFish::DrawFish() {
    RenderDevice& device = Render::device;
    for (const Ghost& ghost : _ghosts) {
        // A fresh ghost has t = 1 and is drawn in white. It greys toward 128 as its life runs out,
        // while its alpha eases with t.
        const float t = Math::clamp(0.0f, 1.0f, ghost.life / _ghostLife);
        AlphaScope alpha(device, math::ease(t, 1.0f, 0.0f));
        ColorScope color(device, LerpColor(Color(128, 128, 128, 255), Color(255, 255, 255, 255), t));
        DrawAt(ghost.position.GetX(), ghost.position.GetY(), ghost.angle, ghost.isFacingLeft, ghost.frame, _baseScale);
    }
    if (_trainEffect != nullptr && !_trainEffect->_effect._finished) {
        const FPoint at = GetPosition();
        _trainEffect->_effect._x = at.GetX();
        _trainEffect->_effect._y = at.GetY();
        _trainEffect->_effect.Draw();
    }
    _effects.Draw();
    const bool pointing = _swimState == SWIM_OUT_POINT_TO_ITEM;
    const float progress = GetSegmentProgress();
    const FPoint at = GetPosition();
    MatrixScope matrix(device);
    // The translate, rotate, scale and translate back turn and scale the fish about its own
    // position, not the screen origin.
    device.Translate(at.GetX(), at.GetY(), 0.0f);
    device.Rotate(Vector3(0.0f, 0.0f, 1.0f), _additionalAngle);
    device.ScaleUniform((pointing ? _pulseSpline.getGlobalFrame(progress) : 1.0f) * _baseScale * _additionalScale);
    device.Translate(-at.GetX(), -at.GetY(), 0.0f);
    // While pointing, the bob moves the fish by the spline times 15 in y, up to 16.5 at progress
    // 0.6, and ends back at 0.
    if (pointing) device.Translate(0.0f, _bobSpline.getGlobalFrame(progress) * 15.0f, 0.0f);
    Draw();
}

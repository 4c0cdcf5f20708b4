#include "aquarium/fish/FishWay.h"

#include "aquarium/fish/DepthLevelTable.h"
#include "core/math/Hermite.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Degrees to radians with the constant the fish were tuned with.
constexpr float PI_TUNED = 3.1415925f;
constexpr float DEGREES = PI_TUNED / 180.0f;

// The lowest a swimming fish goes (logical height, from the bottom of the screen).
constexpr float LOWEST_Y = 30.0f;

// Halvings of CurveLength: legs are short, smooth cubics that agree within 0.01 long before
// this; the bound only stops a degenerate leg from recursing without end.
constexpr int MAX_HALVINGS = 24;

// The stop flare of a precise leg: its life, and the share of speed the fish keeps during it.
constexpr float STOP_FLARE_LIFE = 11.0f;
constexpr float STOP_CREEP = 0.488f;

float ReadMaxAngle(const ElementReader& info) {
    const float angle = info.GetFloat("maxAngle");
    // The corner of a steep leg lies where lines of this slope cross: 0 or 90 degrees has none.
    if (!(angle > 0.0f && angle < 90.0f)) {
        info.ReportFault("maxAngle", "0 < maxAngle && maxAngle < 90");
        return angle >= 90.0f ? 89.0f : 1.0f;
    }
    return angle;
}

float ReadDistPerAnimation(const ElementReader& info) {
    // One swim cycle divides every leg: a cycle of no length has no count, and one longer than
    // any leg (an infinity) a phase of no number.
    return info.GetFloatInRangeOrDef("distPerAnimation", 1.0f, 1000.0f, 30.0f);
}

// A turn of no time is a jump round; a negative or endless one comes from a broken kind and is
// held within what a fish can do.
float ReadTurnTime(const ElementReader& info) {
    const float seconds = info.GetFloat("turnTime");
    if (!(seconds >= 0.0f && seconds <= 60.0f)) {
        info.ReportFault("turnTime", "0 <= turnTime && turnTime <= 60");
        return seconds > 60.0f ? 60.0f : 0.0f;
    }
    return seconds;
}

}  // namespace

FishWay::FishWay(const ObjectWeakPointer<ZOrderControl>& scene, const ElementReader& kindTemplate)
    : FishTrajectory(scene, kindTemplate), FishAnimation(kindTemplate) {
    const ElementReader info = kindTemplate.GetChild("fishInfo");
    if (info) {
        _maxAngle = ReadMaxAngle(info);
        _turnTime = ReadTurnTime(info);
        _distPerAnimation = ReadDistPerAnimation(info);
    }
    _followWobble.Init(50.0f, 50.0f, PI_TUNED / 6, PI_TUNED / 2);
    _paceWobble.Init(1.0f, 1.0f, PI_TUNED / 6, PI_TUNED / 2);
    // A fish starts on a finished leg where it stands, so that moving it before its first
    // destination keeps it there.
    _pointA = _pointB = _position;
}

// --- the curve ---

// The arc length of every drawn frame evaluates the leg's curve dozens of times: a leg's curve
// has two keys, so its one sector is evaluated directly, with the very arithmetic (and so the
// very heights) of the curve's general evaluation.
float FishWay::HeightAt(float t) const {
    const std::vector<SplinePath<float>::Key>& keys = _heightCurve.keys;
    if (keys.size() < 2) return _pointB.y;
    if (keys.size() > 2) return _heightCurve.getGlobalFrame(t);
    if (!(t > -1.0f)) return keys[0].value;
    if (!(t < 1.0f)) return keys[1].value;
    return math::hermite(keys[0].value, keys[1].value, keys[0].gradient, keys[1].gradient, t);
}

float FishWay::GetProgress() const { return _length > 0.0f ? _travelled / _length : 1.0f; }

float FishWay::KeyGradient(float angle) const { return Math::tan(angle * DEGREES) * Math::fabs(_pointB.x - _pointA.x); }

float FishWay::ChordLength(float t0, float t1) const { return Chord(t0, t1, HeightAt(t0), HeightAt(t1)); }

float FishWay::Chord(float t0, float t1, float h0, float h1) const {
    const float dx = (_pointB.x - _pointA.x) * (t1 - t0);
    const float dy = h1 - h0;
    return Math::sqrt(dx * dx + dy * dy);
}

// Every drawn frame measures the leg up to the fish, so the halving hands each span's end
// heights down to its halves: every height on the curve is evaluated once, not twice, and the
// chords, and so the length, stay exactly what they were.
float FishWay::HalvedLength(float t0, float t1, float h0, float h1, float estimate, int depth) const {
    const float m = (t0 + t1) / 2;
    const float hm = HeightAt(m);
    const float l1 = Chord(t0, m, h0, hm);
    const float l2 = Chord(m, t1, hm, h1);
    if (depth < MAX_HALVINGS && Math::fabs(estimate - (l1 + l2)) > 0.01f)
        return HalvedLength(m, t1, hm, h1, l2, depth + 1) + HalvedLength(t0, m, h0, hm, l1, depth + 1);
    return l1 + l2;
}

float FishWay::CurveLength(float t0, float t1, float estimate) const {
    return HalvedLength(t0, t1, HeightAt(t0), HeightAt(t1), estimate, 0);
}

float FishWay::GetAngle(float t) const {
    const float width = Math::fabs(_pointA.x - _pointB.x);
    if (width < 0.0001f || _heightCurve.keys.size() < 2) return 0.0f;
    if (t < 0.0f || t > 1.0f) t = GetProgress();
    t = std::min(t, 0.99f);
    const float angle = Math::atan(_heightCurve.getGlobalGradient(t) / width) * 180.0f / PI_TUNED;
    return _pointA.x >= _pointB.x ? -angle : angle;
}

void FishWay::BuildCurve(float endAngle, float startAngle) {
    _heightCurve.Clear();
    _heightCurve.addKey(_pointA.y);
    _heightCurve.addKey(_pointB.y);
    _heightCurve.keys[0].gradient = KeyGradient(startAngle);
    _pointB.z = _pointA.z;
    _heightCurve.keys[1].gradient = KeyGradient(endAngle);
    _length = CurveLength(0.0f, 0.99f, 0.0f);
}

float FishWay::GetRemainingDistance(bool legOnly) const {
    float distance = Math::fabs(_pointB.x - _position.x);
    if (legOnly) return distance;
    float x = _pointB.x;
    for (const WayPoint& w : _queue) {
        distance += Math::fabs(w.where.x - x);
        x = w.where.x;
    }
    return distance;
}

void FishWay::SetReturnPoint(const FishPoint& point, float endAngle) {
    _returnPoint.reset(new WayPoint(point, -1.0f, endAngle, false));
}

// --- destinations and legs ---

void FishWay::SetDestination(const FishPoint& target, float time, float endAngle, bool precise) {
    FishPoint where = target;
    if (where.y < 0.0f) where.y = 0.0f;
    _precise = false;
    _budgetLeft = time;
    _queue.clear();
    const WayPoint destination(where, time, endAngle, precise);
    if (_turnTimer > 0.0f) {
        // The turn and its leg go on; the destination follows them, and the return point after it.
        if (_returnPoint) {
            _queue.push_front(*_returnPoint);
            _returnPoint.reset();
        }
        _queue.push_front(destination);
        return;
    }
    if ((where.x - _position.x) * (_pointB.x - _pointA.x) < 0.0f && Math::fabs(_position.x - _pointB.x) > 1.0f) {
        // Behind the fish: it swims on for the rest of its swim cycle and two more, then turns.
        if (_returnPoint) {
            _queue.push_front(*_returnPoint);
            _returnPoint.reset();
        }
        _queue.push_front(destination);
        float f = _phase;
        while (f > 1.0f) f -= 1.0f;
        const float direction = _pointB.x > _pointA.x ? 1.0f : -1.0f;
        const float x = _position.x + direction * (3.0f - f) * _distPerAnimation;
        if ((x - _pointB.x) * direction >= 0.0f) return;  // the leg ends first
        const float t = std::min((x - _pointA.x) / (_pointB.x - _pointA.x), 0.999f);
        const float angle = GetAngle(t);
        PlanLeg(FishPoint(x, HeightAt(t), _pointA.z), time, direction < 0.0f ? -angle : angle, false);
        return;
    }
    if (_returnPoint) {
        const WayPoint back = *_returnPoint;
        _returnPoint.reset();
        PlanLeg(back.where, back.time, back.endAngle, back.precise);
        _queue.push_front(destination);
        return;
    }
    PlanLeg(where, time, endAngle, precise);
}

void FishWay::PlanLeg(FishPoint where, float time, float endAngle, bool precise) {
    if (where.y < 0.0f) where.y = 0.0f;
    // While a swim figure plays the leg in hand goes on; a destination taken from the queue now
    // is lost, which is how the fish's choreography was tuned.
    if (_swimFigure > 0) return;
    const bool wasRight = _pointA.x < _pointB.x;
    const FishPoint from = _position;

    // A destination too near across, or too steep, is reached round a corner.
    bool corner = false;
    float cx = 0.0f, cy = 0.0f;
    if (Math::fabs(where.x - from.x) < _distPerAnimation) {
        corner = true;
        cx = Math::nextRandom() % 2 == 0 ? std::max(from.x, where.x) + _distPerAnimation
                                         : std::min(from.x, where.x) - _distPerAnimation;
        cy = (where.y + from.y) / 2;
    } else if (Math::atan2(Math::fabs(where.y - from.y), Math::fabs(where.x - from.x)) > _maxAngle * DEGREES + 0.001f) {
        corner = true;
        const float s = Math::tan(_maxAngle * DEGREES);
        cx = (where.y + s * where.x - from.y + s * from.x) / (2 * s);
        cy = s * cx + from.y - s * from.x;
        if (Math::fabs(cx - from.x) < _detourMargin || Math::fabs(cx - where.x) < _detourMargin) {
            const float high = std::max({from.x, cx, where.x}) + _detourMargin;
            const float low = std::min({from.x, cx, where.x}) - _detourMargin;
            const float centre = (GetMinX() + GetMaxX()) / 2;
            cx = Math::fabs(high - centre) < Math::fabs(low - centre) ? high : low;
        }
    }
    if (corner) {
        const float ratio = Math::fabs(from.x - cx) / (Math::fabs(where.x - cx) + Math::fabs(from.x - cx));
        _queue.push_front(WayPoint(where, (1.0f - ratio) * time, endAngle, precise));
        endAngle = Math::atan((cy - from.y) / Math::fabs(cx - from.x)) * 180.0f / PI_TUNED;
        where = FishPoint(cx, cy, where.z);
        precise = false;
    }

    const bool turn = (from.x > where.x && wasRight) || (from.x < where.x && !wasRight);
    _precise = precise;
    _stopFlare.reset();
    float startAngle = GetAngle(-1.0f);
    if (!wasRight) startAngle = -startAngle;
    CHECK_AS(
        Math::fabs(where.x - from.x) + 1 > _distPerAnimation, "abs(where.x - _position.x) + 1 > _distPerAnimation");

    _travelled = 0.0f;
    _pointA = from;
    _pointB = where;
    _phaseStart = _phase;
    _dip = false;
    // Inside the invisible band, its ends included, a fish may change depth by zStep at most.
    if (IsInInvisibleBand(from.x)) {
        const int dz = _pointB.z - _pointA.z;
        _pointB.z = _pointA.z + Math::sign(dz) * std::min(std::abs(dz), _zStep);
    }
    _heightCurve.Clear();
    _heightCurve.addKey(_pointA.y);
    _heightCurve.addKey(_pointB.y);
    _timeBudget = time > 0.0f ? time : -1.0f;
    if (turn) {
        _turnStartAngle = wasRight ? startAngle : -startAngle;
        const float width = Math::fabs(where.x - from.x);
        _heightCurve.keys[0].gradient = width > 0.0f ? (where.y - from.y) / width : 0.0f;
        _turnTimer = _turnTime;
        _turnSpeed0 = _speed;
        _turnShift = 0.0f;
        SetAnimation(_pointB.z >= _pointA.z ? "front_turn" : "back_turn");
        if (!CanChangeDepth()) _pointB.z = _pointA.z;
    } else {
        _heightCurve.keys[0].gradient = KeyGradient(startAngle);
        _pointB.z = _pointA.z;
    }
    _heightCurve.keys[1].gradient = KeyGradient(endAngle);
    _length = CurveLength(0.0f, 0.99f, 0.0f);
    _cycles = int(_length / _distPerAnimation);
    const bool figure = _cycles >= 3 && IsFree() && Math::fabs(_phaseStart) >= 0.01f && Math::nextRandom() % 3 != 1;
    if (!figure) _swimFigure = -1;
    CHECK_AS(_length < 5000 && _length > _distPerAnimation / 2, "_length < 5000 && _length > _distPerAnimation / 2");
}

// --- moving ---

void FishWay::Accelerate(float dt) { _speed = std::min(_speed + 2 * _acceleration * dt, 1.5f * _maxSpeed); }

bool FishWay::Move(float dt) {
    // Only a follower's pace reads this wobble; the others keep its phase and draws going.
    if (ReadsFollowWobble())
        _followWobble.Update(dt);
    else
        _followWobble.Advance(dt);
    _wobbleY = std::fmod(_wobbleY + dt / 7.5f, 1.0f);
    _wobbleX = std::fmod(_wobbleX + dt / 5.0f, 1.0f);
    _wobble = FPoint(3 * Math::sin(Math::TWO_PI * _wobbleX), 5 * Math::sin(Math::TWO_PI * _wobbleY));
    _paceWobble.Update(dt);
    const float d = float(_position.z) / float(FRONT_LEVEL);
    // Far fish keep their time budgets on a slower clock.
    const float dts = d < 0.5f ? dt / (0.75f + 0.5f * d) : dt;
    _budgetLeft -= dts;

    float p = GetProgress();
    const float pace = 0.05f * _paceWobble.offsetX + (1.0f - p) + _pendingCount;
    if (_groupValue != NULL && _joinNumber == 1) _groupValue->SetValue(pace);
    if (_timeBudget > 0.0f && !_precise && _joinNumber != 1) {
        if (_groupValue == NULL) {
            if ((1.0f - p) * _length >= _budgetLeft * _speed)
                Accelerate(dt);
            else
                _speed = std::max(_minSpeed, _speed - 2 * _acceleration * dt);
        } else {
            const float group = _groupValue->GetValue();
            if (group + 0.00001f < pace)
                Accelerate(dt);
            else if (group - 0.00001f > pace)
                _speed = std::max(_minSpeed, _speed - 4 * _acceleration * dt);
        }
    }

    if (_turnTimer > 0.0f) {
        // A turn that began at a standstill keeps the slowest pace.
        const float k = _turnSpeed0 > 0.0f ? std::max(_speed / _turnSpeed0, 0.75f) : 0.75f;
        const float dtt = dt * k;
        _turnTimer = std::max(_turnTimer - dtt, 0.0f);
        const float r = _turnTime > 0.0f ? _turnTimer / _turnTime : 0.0f;
        // The body drifts on in the old direction, then back; the two halves cancel.
        _turnShift += (2 * r - 1) * _turnSpeed0 * dtt;
        _position.z = _pointB.z + int(float(_pointA.z - _pointB.z) * r);
        if (_turnTimer <= 0.0f) {
            SetAnimation("side_swim");
            _swimFigure = 0;
            _turnStartAngle = 0.0f;
        }
        return true;
    }

    float ve = _speed;
    if (_precise) {
        ve = (1.0f - p * p * p) * _speed;
        if (p > 0.8f && !_stopFlare) _stopFlare.reset(new FlarePosition(STOP_FLARE_LIFE, true, 0.0f, 0.0f, 0.0f));
        if (p > 0.9f && Math::fabs(_mouthPoint.x - _pointB.x) > 0.1f) {
            const bool leftward = _pointB.x < _pointA.x;
            const bool passed = leftward ? _position.x < _mouthPoint.x : _position.x > _mouthPoint.x;
            if (passed) {
                _precise = false;
                _stopFlare.reset();
            }
        }
    }
    if (_speed * dt < _length - _travelled && !_stopFlare) {
        _travelled += ve * dt;
        p = GetProgress();
        if (_precise) p = math::ease(std::min(p, 1.0f), 0.0f, 0.1f);
        PlaceOnLeg(p);
        _savedEndY = _heightCurve.keys.size() < 2 ? _pointB.y : _heightCurve.keys[1].value;
        _position.y = std::max(HeightAt(p), LOWEST_Y);
        _position.z = _pointB.z;
        return true;
    }
    if (_stopFlare) {
        _stopFlare->Update(dt);
        _travelled += STOP_CREEP * _speed * dt;
        p = math::ease(std::min(GetProgress(), 1.0f), 0.0f, 0.1f);
        PlaceOnLeg(p);
        const float g = _stopFlare->GetPosition();
        if (_heightCurve.keys.size() >= 2) {
            if (_dip && g > _dipThreshold) {
                // The end of the leg sinks smoothly during the flare's last part.
                const float sink = 1.0f - Math::cos(PI_TUNED * (g - _dipThreshold) / (1.0f - _dipThreshold));
                _heightCurve.keys[1].value = _savedEndY - sink * _dipDepth / 2;
            } else {
                _savedEndY = _heightCurve.keys[1].value;
            }
        }
        _position.y = std::max(HeightAt(p), LOWEST_Y);
        _position.z = _pointB.z;
        if (!_stopFlare->HasFlared()) return true;
        _precise = false;
        _stopFlare.reset();
        return NextLeg();
    }
    // The step reaches the end of the leg; what is left of it is dropped.
    _position.x = _pointB.x;
    _position.y = std::max(HeightAt(1.0f), LOWEST_Y);
    _position.z = _pointB.z;
    return NextLeg();
}

void FishWay::PlaceOnLeg(float p) {
    if (p > 0.999f)
        _position.x = _pointB.x;
    else if (p < 0.0f)
        _position.x = _pointA.x;
    else
        _position.x = _pointA.x + (_pointB.x - _pointA.x) * p;
}

bool FishWay::NextLeg() {
    if (_queue.empty()) return false;
    const WayPoint next = _queue.front();
    _queue.pop_front();
    _budgetLeft = next.time;
    PlanLeg(next.where, next.time, next.endAngle, next.precise);
    _pendingCount = float(_queue.size());
    return true;
}

// --- the body ---

float FishWay::GetSwimPhase(int* cycleIndex, int* cycleCount) const {
    if (Math::fabs(_pointB.x - _pointA.x) < 1.0f) return 0.0f;
    const float p = GetProgress();
    const float off = _phaseStart * _distPerAnimation;
    const float s = CurveLength(0.0f, p, 0.0f) + off;
    const int count = int((off + _length) / _distPerAnimation);
    const int idx = int(s / _distPerAnimation);
    if (idx < count - 1) {
        if (cycleIndex != nullptr) *cycleIndex = idx;
        if (cycleCount != nullptr) *cycleCount = count;
        return std::min((s - float(idx) * _distPerAnimation) / _distPerAnimation, 1.0f);
    }
    // The last cycle stretches to the end of the leg.
    const float base = float(count - 1) * _distPerAnimation;
    if (cycleIndex != nullptr) *cycleIndex = count - 1;
    if (cycleCount != nullptr) *cycleCount = count;
    return std::min((s - base) / (off + _length - base), 1.0f);
}

void FishWay::ChooseFigure(int idx, int count) {
    if (_precise) return;
    if (GetSideCount() == 2) {
        // One figure over the first two cycles after a turn.
        if (count > 2 && (idx == 0 || idx == 1) && _swimFigure == 0 && _turnEnded) {
            SetAnimation("side_swim_1");
            _turnEnded = false;
            _swimFigure = 1;
        } else if (idx != 0 && idx != 1 && _swimFigure != 0) {
            SetAnimation("side_swim");
            _swimFigure = 0;
        }
        if ((idx == 0 || idx == 1) && _swimFigure != 0) _phase = (float(idx) + _phase) / 2;
    } else if (GetSideCount() == 4) {
        // Three figures in a row: the first two cycles, then the one before the last.
        if (_swimFigure == 3 && idx == _cycles - 1 && _cycles > 2) {
            SetAnimation("side_swim");
            _swimFigure = 0;
        } else if ((_swimFigure == 1 || _swimFigure == 2) && idx == _cycles - 2 && _cycles > 2) {
            SetAnimation("side_swim_3");
            _swimFigure = 3;
        } else if (_swimFigure == 1 && idx == 1 && _cycles > 3) {
            SetAnimation("side_swim_2");
            _swimFigure = 2;
        } else if (_swimFigure == 0 && idx == 0 && _cycles > 2) {
            SetAnimation("side_swim_1");
            _swimFigure = 1;
        }
    }
}

float FishWay::GetDrawnAngle() const {
    if (_turnTimer > 0.0f && _turnTime > 0.0f)
        return _bodyAngle + (_turnStartAngle - _bodyAngle) * _turnTimer / _turnTime;
    return _bodyAngle;
}

void FishWay::DrawBody() {
    _bodyAngle = GetAngle(-1.0f);
    const bool turning = _turnTimer > 0.0f;
    UsingPointer<Texture> frame;
    if (turning) {
        _phaseStart = 0.0f;
        _phase = _turnTime > 0.0f ? 1.0f - _turnTimer / _turnTime : 1.0f;
        frame = GetFrame(_phase);
        _turnEnded = true;
    } else {
        int idx = 0, count = 0;
        _phase = GetSwimPhase(&idx, &count);
        if (_stopFlare) {
            // The fins beat faster as the fish brakes.
            const float g = _stopFlare->GetPosition();
            _phase += g < _dipThreshold ? 5 * g : 10 * (g - _dipThreshold) + _dipThreshold * 5;
        }
        _cycleIndex = idx;
        ChooseFigure(idx, count);
        frame = GetFrame(_phase);
    }
    {
        RenderDevice& device = Render::device;
        MatrixScope matrix(device);
        const FPoint wobble = GetWobble();
        device.Translate(wobble.GetX(), wobble.GetY(), 0.0f);
        device.Rotate(Vector3(0.0f, 0.0f, 1.0f), GetDrawnAngle());
        // Frames face left: a fish swimming right (or turning from right to left) is mirrored.
        const bool right = _pointA.x < _pointB.x;
        const bool left = _pointA.x > _pointB.x;
        if ((right && !turning) || (left && turning)) device.Rotate(Vector3(0.0f, 1.0f, 0.0f), 180.0f);
        if (turning) device.Translate(-_turnShift, 0.0f, 0.0f);
        device.Scale(_bodyScale, _bodyScale, 0.0f);
        if (frame != NULL) {
            const Rect size = frame->GetRectangle();
            frame->DrawAt(FPoint(-float(size.width) / 2, -float(size.height) / 2));
        }
    }
    _lastFrame = frame;
}

FPoint FishWay::GetBodyOffset(const FPoint& point) const {
    const bool turning = _turnTimer > 0.0f;
    float x = point.GetX(), y = point.GetY();
    if (turning) {
        x = -x - _turnShift;
        y = -y;
    }
    if (_pointA.x < _pointB.x) x = -x;
    const float a = turning ? PI_TUNED * (1.0f + GetDrawnAngle() / 180.0f) : PI_TUNED * _bodyAngle / 180.0f;
    float sine = 0.0f, cosine = 1.0f;
    TurnSinCos(a, &sine, &cosine);
    const FPoint turned(x * cosine - y * sine, x * sine + y * cosine);
    return turned + GetWobble();
}

// Keyed by the angle's bits, so that a cached pair is always the one the angle itself gives
// (0 and -0 have sines of different signs).
void FishWay::TurnSinCos(float angle, float* sine, float* cosine) const {
    uint32_t bits = 0;
    std::memcpy(&bits, &angle, sizeof bits);
    if (bits != _turnAngleBits) {
        _turnAngleBits = bits;
        _turnSine = Math::sin(angle);
        _turnCosine = Math::cos(angle);
    }
    *sine = _turnSine;
    *cosine = _turnCosine;
}

void FishWay::RestoreLeg(const ElementReader& state) {
    // A save's places: on or near the screen, at a depth level of the table, at a slope short of
    // the vertical.
    const auto read = [](const ElementReader& point) {
        const float most = 10000.0f;
        return FishPoint(point.GetFloatInRange("x", -most, most), point.GetFloatInRange("y", -most, most),
            point.GetIntInRange("z", 0, DepthLevelTable::LEVELS - 1));
    };
    const ElementReader position = state.GetChild("position");
    if (position) {
        DepthLevelTable::Release(_position.z);
        _position = read(position);
        DepthLevelTable::Claim(_position.z);
    }
    const ElementReader current = state.GetChild("currentDest");
    const ElementReader old = state.GetChild("oldDest");
    if (current) _pointB = read(current);
    if (old) _pointA = read(old);
    BuildCurve(current ? current.GetFloatInRange("angle", -90.0f, 90.0f) : 0.0f,
        old ? old.GetFloatInRange("angle", -90.0f, 90.0f) : 0.0f);
}

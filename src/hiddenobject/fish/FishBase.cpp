/*
 * A fish swims along a chain of waypoints: first the preset ones queued by AddWaypoint before
 * Init, then random ones inside the swim rectangle. It keeps a window of three points (from, to,
 * next) and either swims the from–to segment, tilting toward the next heading during its last
 * animation cycle, or, when the next segment reverses horizontal direction, plays the front
 * animation as a turn that bulges outward at the target. Init must run once before Update, Draw or
 * the getters. SetSpeed is accepted only from OnSegmentStart, while a new segment is being set up.
 */
#include "hiddenobject/fish/FishBase.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/fish/FishBaseData.h"

#include <cmath>

namespace {

// The half turn the angle differences are brought within; a hair below pi, as the fish have
// always turned.
constexpr float kHalfTurn = 3.1415925f;
constexpr float kRadiansToDegrees = 180.0f / Math::PI;
// Placing steps after a finished segment within one update: enough for a few repeated
// waypoints, and a chain of them can never hold the frame.
constexpr int kMaxFollowUps = 4;

bool IsLeftward(const FPoint& a, const FPoint& b) { return b.GetX() < a.GetX(); }

// Removes whole turns until the difference lies within a half turn, so the fish turns the short
// way; e.g. 5 radians becomes about 5 - 6.283 = -1.283.
float NormalisedDifference(float d) {
    while (Math::fabs(d) > kHalfTurn) d -= 2.0f * kHalfTurn * static_cast<float>(Math::sign(d));
    return d;
}

// The unit vector along v, or the zero vector for a zero v.
FPoint Unit(const FPoint& v) {
    const float length = v.Length();
    return length > 0.0f ? v / length : FPoint();
}

// A null animation counts as zero frames in FrameCount, so its drawing and turning are skipped.
UsingPointer<Animation> UseAnimationOrNone(const std::string& id) {
    if (id.empty()) return UsingPointer<Animation>();  // reported by the reader
    return resourceManager.UseAnimation(id);
}

int FrameCount(const UsingPointer<Animation>& animation) {
    if (animation == nullptr) return 0;
    const int count = animation->GetFramesCount();
    return count > 0 ? count : 0;
}

}  // namespace

FishBase::FishBase(const ElementReader& description) {
    const FishBaseData data = FishBaseData::Read(description);
    _speed = data.speed;
    _sideAnimation = UseAnimationOrNone(data.sideAnimation);
    _frontAnimation = UseAnimationOrNone(data.frontAnimation);
    _swimRect = data.swimRect;
    _minDistX = data.minDistX;
    _maxAngleDegrees = data.maxAngleDegrees;
    // Wider than two minimum steps, so from any x inside the rectangle at least one band at least
    // minDistX away remains for NextRandomPoint.
    ASSERT(2 * _minDistX < _swimRect.width);
}

void FishBase::AddWaypoint(const FPoint& point, const std::string& tag) { _presetWaypoints.push_back({point, tag}); }

// x is drawn uniformly from the parts of the rectangle at least minDistX away horizontally; e.g.
// rectangle x 0..800, px 300, minDistX 100 gives bands 0..200 and 400..800, total 600, and r 250
// gives x = 400 + 50 = 450.
FishWaypoint FishBase::NextRandomPoint(const FPoint& after) {
    const float px = after.GetX();
    const float py = after.GetY();
    const float x0 = static_cast<float>(_swimRect.x);
    const float x1 = static_cast<float>(_swimRect.x + _swimRect.width);
    const float y0 = static_cast<float>(_swimRect.y);
    const float y1 = static_cast<float>(_swimRect.y + _swimRect.height);
    const float left = std::max(x0, px - _minDistX);
    const float right = std::min(px + _minDistX, x1);
    const float leftBand = left - x0;
    const float total = leftBand + (x1 - right);
    const float r = Math::randomRange(0.0f, total);
    const float x = r < leftBand ? x0 + r : right + (r - leftBand);
    // The y band is ±tan(maxAngle)·|dx| around py, which keeps the segment's slope within
    // maxAngleDegrees, clipped to the rectangle.
    const float dy = Math::tan(_maxAngleDegrees * Math::PI / 180.0f) * Math::fabs(x - px);
    const float low = std::max(y0, py - dy);
    const float high = std::min(y1, py + dy);
    // A point outside the rectangle (an owner's waypoint) may leave no band within the slope:
    // the nearest height inside the rectangle then.
    const float y = low <= high ? Math::randomRange(low, high) : Math::clamp(y0, y1, py);
    return {FPoint(x, y), std::string()};
}

// Preset waypoints are used up in queue order; random ones, with an empty tag, follow once the
// queue is empty.
FishWaypoint FishBase::NextWaypoint(const FPoint& after) {
    if (_presetWaypoints.empty()) return NextRandomPoint(after);
    const FishWaypoint next = _presetWaypoints.front();
    _presetWaypoints.pop_front();
    return next;
}

void FishBase::Init() {
    // A second Init is reported and ignored.
    if (!CHECK(!_wasInited)) return;
    if (!_presetWaypoints.empty()) {
        _from = _presetWaypoints.front();
        _presetWaypoints.pop_front();
    } else {
        const float y =
            Math::randomRange(static_cast<float>(_swimRect.y), static_cast<float>(_swimRect.y + _swimRect.height));
        const float x =
            Math::randomRange(static_cast<float>(_swimRect.x), static_cast<float>(_swimRect.x + _swimRect.width));
        _from = {FPoint(x, y), std::string()};
    }
    _to = NextWaypoint(_from.point);
    _next = NextWaypoint(_to.point);
    // A turn is due at _to when from→to and to→next differ in horizontal direction; IsLeftward
    // compares x only, and an equal x counts as rightward.
    _turnAtTarget = IsLeftward(_from.point, _to.point) != IsLeftward(_to.point, _next.point);
    _segmentProgress = 0.0f;
    _canSetSpeed = false;
    _wasInited = true;
}

// Slides the window one waypoint on, with _previous keeping the old from. _canSetSpeed is true
// only around OnSegmentStart, so a subclass may change the speed there, and SetSpeed anywhere else
// is reported.
void FishBase::AdvanceWaypoint() {
    _segmentProgress = 0.0f;
    _canSetSpeed = true;
    _previous = _from;
    _from = _to;
    _to = _next;
    _next = NextWaypoint(_to.point);
    _turnAtTarget = IsLeftward(_from.point, _to.point) != IsLeftward(_to.point, _next.point);
    OnSegmentStart();
    _canSetSpeed = false;
}

void FishBase::Update(float dt) {
    if (!CHECK(_wasInited)) return;
    Step(dt * _timeScale, 0);
}

void FishBase::Step(float t, int depth) {
    if (_isTurning) {
        Turn(t, depth);
    } else {
        Swim(t, depth);
    }
}

// Runs one more step with zero time, so the new segment or turn sets its position, frame and angle
// within this same update.
void FishBase::FollowUp(int depth) {
    if (depth < kMaxFollowUps) Step(0.0f, depth + 1);
}

// A zero vector, as between repeated waypoints, keeps the fallback heading.
float FishBase::AngleOf(const FPoint& v, float fallback) {
    if (v.GetX() == 0.0f && v.GetY() == 0.0f) return fallback;
    return FPoint(1.0f, 0.0f).GetAngleTo(v);
}

void FishBase::Swim(float t, int depth) {
    // The position uses the progress from before this step's time is added.
    _position = _from.point + (_to.point - _from.point) * _segmentProgress;
    // For example, 300 pixels at speed 100 take 3 seconds.
    const float duration = _to.point.Distance(_from.point) / _speed;
    // A zero-length segment (a repeated waypoint) is over at once: its progress would be 0 / 0.
    _segmentProgress = duration > 0.0f ? _segmentProgress + t / duration : 1.0f;
    if (_segmentProgress >= 1.0f) {
        _segmentProgress = 1.0f;
        if (_turnAtTarget) {
            _isTurning = true;
            OnTurnStart();
            _turnProgress = 0.0f;
        } else {
            AdvanceWaypoint();
        }
        FollowUp(depth);
        return;
    }
    const int frames = FrameCount(_sideAnimation);
    int cycles = 0;
    if (frames > 0) {
        // Capped: a crawl of a segment must still give an int count of frames.
        const int n = Math::round(std::min(duration * kFramesPerSecond, 1.0e6f));
        // The frame count is rounded up to whole loops, so the loop ends exactly at the target;
        // e.g. n 50 with 12 frames gives 5 cycles, 60 frames, and index = floor(60·progress) % 12.
        cycles = (n + frames - 1) / frames;
        const int index = static_cast<int>(std::floor(static_cast<float>(frames * cycles) * _segmentProgress));
        _currentFrame = _sideAnimation->GetFrame(index % frames);
    }
    const float a1 = AngleOf(_to.point - _from.point, _angle);
    const float a2 = AngleOf(_next.point - _to.point, a1);
    const float d = NormalisedDifference(a2 - a1);
    // A segment too short for one cycle has no last cycle to tilt in: it keeps its own direction.
    const float b = cycles > 0 ? 1.0f - 1.0f / static_cast<float>(cycles) : 1.0f;
    if (_turnAtTarget || cycles == 0 || _segmentProgress <= b) {
        _angle = a1;
    } else {
        _angle = a1 + d * (_segmentProgress - b) / (1.0f - b);
    }
}

void FishBase::Turn(float t, int depth) {
    // The front animation plays once, for frames / kFramesPerSecond seconds, while covering the
    // distance the fish would swim in that time.
    const int frames = FrameCount(_frontAnimation);
    const float turnTime = static_cast<float>(frames) / kFramesPerSecond;
    const float distance = turnTime * _speed;
    // The sum of the arriving direction and the direction back from next points beyond _to, away
    // from both neighbouring waypoints.
    const FPoint outward = Unit(_to.point - _from.point) + Unit(_to.point - _next.point);
    // A turn without frames takes no time.
    _turnProgress = turnTime > 0.0f ? _turnProgress + t / turnTime : 1.0f;
    // The sine peaks at half the turn, moving the fish out by distance / 8 and back to _to by the
    // end.
    _position = _to.point + outward * (distance / 8.0f) * Math::sin(Math::PI * std::min(_turnProgress, 1.0f));
    if (_turnProgress >= 1.0f) {
        _isTurning = false;
        AdvanceWaypoint();
        FollowUp(depth);
        return;
    }
    const int index = static_cast<int>(std::floor(static_cast<float>(frames) * _turnProgress));
    // The progress is below 1 here, so the index stays below the frame count.
    _currentFrame = _frontAnimation->GetFrame(index);
    const float a1 = AngleOf(_to.point - _from.point, _angle);
    // The target is the next segment's heading plus a half turn, and the angle moves toward it in
    // proportion to the turn's progress, the short way.
    const float a2 = AngleOf(_next.point - _to.point, a1) + Math::PI;
    _angle = a1 + NormalisedDifference(a2 - a1) * _turnProgress;
}

void FishBase::Draw() {
    // The sprite faces the current segment's horizontal direction.
    DrawAt(_position.GetX(), _position.GetY(), _angle, IsLeftward(_from.point, _to.point), _currentFrame, 1.0f);
}

// Draws nothing until an update has chosen a frame. Facing right mirrors the sprite and negates
// the angle, while facing left rotates by the angle less a half turn. The device rotates in
// degrees, and the frame is drawn centred on the point.
void FishBase::DrawAt(float x, float y, float angle, bool facingLeft, const UsingPointer<Texture>& frame, float scale) {
    if (!CHECK(_wasInited)) return;
    if (_currentFrame == nullptr || frame == nullptr) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(x, y, 0.0f);
    device.ScaleUniform(scale);
    const float a = FilterAngle(angle);
    const Vector3 z(0.0f, 0.0f, 1.0f);
    if (facingLeft) {
        device.Rotate(z, (a - Math::PI) * kRadiansToDegrees);
    } else {
        device.Scale(-1.0f, 1.0f, 1.0f);
        device.Rotate(z, -a * kRadiansToDegrees);
    }
    const Rect size = frame->GetRectangle();
    frame->DrawAt(FPoint(-static_cast<float>(size.width) / 2.0f, -static_cast<float>(size.height) / 2.0f));
}

void FishBase::SetSpeed(float speed) {
    // Accepted only during OnSegmentStart (see AdvanceWaypoint), and only for a positive speed.
    if (!CHECK(_canSetSpeed) || !CHECK(speed > 0)) return;
    _speed = speed;
}

void FishBase::SetTimeScale(float timeScale) {
    // Rejects zero, negative, infinite and NaN scales, keeping the old one.
    if (!CHECK(timeScale > 0) || !CHECK(std::isfinite(timeScale))) return;
    _timeScale = timeScale;
}

FPoint FishBase::GetPosition() const {
    ASSERT(_wasInited);
    return _position;
}

FPoint FishBase::GetFromPoint() const {
    ASSERT(_wasInited);
    return _from.point;
}

FPoint FishBase::GetToPoint() const {
    ASSERT(_wasInited);
    return _to.point;
}

FPoint FishBase::GetNextPoint() const {
    ASSERT(_wasInited);
    return _next.point;
}

std::string FishBase::GetFromTag() const {
    ASSERT(_wasInited);
    return _from.tag;
}

std::string FishBase::GetToTag() const {
    ASSERT(_wasInited);
    return _to.tag;
}

void FishBase::SetNextWaypoint(const FPoint& point, const std::string& tag) {
    if (!CHECK(_wasInited)) return;
    const int sign1 = Math::sign(_next.point.GetX() - _to.point.GetX());
    const int sign2 = Math::sign(point.GetX() - _to.point.GetX());
    // The new point must lie on the same horizontal side of _to as the old next, so _turnAtTarget,
    // worked out from the old one, still holds.
    ASSERT(sign1 == sign2);
    _next = {point, tag};
}

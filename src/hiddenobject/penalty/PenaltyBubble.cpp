/*
 * Drives one penalty bubble from creation to death. The constructor draws its size, rise height,
 * rise time, sway phase and side offset once from random ranges. Update advances a single clock
 * that picks one of three phases (appearing, rising, bursting) and places the bubble. Draw renders
 * it at that place, and HitTest lets a click reach it only before it bursts. Burst may come from
 * Update or from the caller; once a bubble is bursting, a further Burst is turned back by the
 * check.
 */
#include "hiddenobject/penalty/PenaltyBubble.h"

#include "core/math/Math.h"
#include "core/storage/GameplayConst.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

namespace {

// Draws one value between the two named constants, read afresh for each bubble.
float RandomBetween(const char* minName, const char* maxName) {
    const float low = GameplayConst::GetFloat(minName);
    return Math::randomRange(low, GameplayConst::GetFloat(maxName));
}

}  // namespace

// The random draws come in the order of the members.
PenaltyBubble::PenaltyBubble(float x, float y)
    : _texture(resourceManager.GetTexture(GameplayConst::GetString("PenaltyBubbleTexture"))),
      _scale(RandomBetween("PenaltyBubblesScaleMin", "PenaltyBubblesScaleMax")),
      _surfaceHeight(RandomBetween("PenaltyBubblesSurfaceHeightMin", "PenaltyBubblesSurfaceHeightMax")),
      _surfaceTime(RandomBetween("PenaltyBubblesSurfaceTimeMin", "PenaltyBubblesSurfaceTimeMax")),
      _burstTime(GameplayConst::GetFloat("PenaltyBubblesBurstTime")),
      _appearTime(GameplayConst::GetFloat("PenaltyBubblesAppearTime")), _startPoint(x, y), _position(x, y),
      _phase(Math::randomRange(0.0f, 1.0f)), _isAdditive(GameplayConst::GetBool("PenaltyBubbleRenderAdd")),
      _sideOffset(Math::randomRange(-60.0f, 60.0f)) {}

void PenaltyBubble::Update(float dt) {
    // A dead bubble freezes: its time, position and alpha stay as last set.
    if (_isDead) return;
    _time += dt;
    // _killDelay starts at 1000 seconds, so until SetKillDelay lowers it this only counts down.
    // Once it is set, crossing zero bursts the bubble even mid-rise: a delay of 0.5 with dt 0.3
    // leaves 0.2, then -0.1, which triggers the burst, and the countdown stops there.
    if (_killDelay > 0.0f) {
        _killDelay -= dt;
        if (_killDelay < 0.0f && !_isBursting) Burst(false);
    }
    // The burst starts on the frame the surface time is passed, so the burst branch below already
    // runs on that frame.
    if (_time > _surfaceTime && !_isBursting) Burst(false);
    // Dead once more than _burstTime has passed since the burst began: with the burst at 3.0 and a
    // burst time of 0.5, it dies on the first frame after 3.5.
    if (_isBursting && _time - _burstStart > _burstTime) {
        _isDead = true;
        _isBursting = false;
    }
    // f keeps growing past 1 while bursting, so the bubble goes on rising above its surface height
    // as it fades; a zero surface time puts it at full height at once.
    const float f = _surfaceTime > 0.0f ? _time / _surfaceTime : 1.0f;
    _scaleFactor = 1.0f;
    _alpha = 1.0f;
    // Each sine stays within ±1, so dividing the sum of three by 3 keeps the sway within
    // ±PenaltyBubblesDx; the random phase shifts each bubble's sway.
    const float u = 2.0f * _phase + _time;
    float wobble = (Math::sin(2.1f * u) + Math::sin(2.5f * u) + Math::sin(2.9f * u)) *
                   GameplayConst::GetFloat("PenaltyBubblesDx") / 3.0f;
    if (_isBursting) {
        // Over the burst, alpha falls from 1 to 0 and the size grows by up to 30%: halfway
        // through, alpha is 0.5 and the scale factor 1.15.
        const float b = _burstTime > 0.0f ? (_time - _burstStart) / _burstTime : 1.0f;
        _alpha = 1.0f - b;
        _scaleFactor = 1.0f + 0.3f * b;
        wobble += _sideOffset;
    } else if (_time < _appearTime) {
        // Reached only while _time < _appearTime, so a zero appear time skips this phase and never
        // divides by zero. The scale factor grows linearly from 0.1 to 1: at a = 0.5 it is 0.55.
        const float a = _time / _appearTime;
        _alpha = math::ease(a, 0.0f, 1.0f);
        _scaleFactor = 0.1f + 0.9f * a;
        wobble += _sideOffset * math::ease(a, 0.2f, 0.2f);
    } else {
        wobble += _sideOffset;
    }
    _position = FPoint(_startPoint.GetX() + wobble, _startPoint.GetY() + _surfaceHeight * f);
}

void PenaltyBubble::Draw() {
    // A bubble without a texture is never drawn, and HitTest's radius then shrinks to 1.
    if (_isDead || _texture == nullptr) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(_position.GetX(), _position.GetY(), 0.0f);
    device.ScaleUniform(_scaleFactor * _scale);
    const Rect size = _texture->GetRectangle();
    // The texture is drawn from minus its half size, so _position is the bubble's centre and
    // scaling grows it about that centre.
    const FPoint corner(-static_cast<float>(size.width) / 2.0f, -static_cast<float>(size.height) / 2.0f);
    AlphaScope alpha(device, _alpha);
    {
        BlendScope blend(device, _isAdditive ? BlendMode::Add : BlendMode::Alpha);
        _texture->DrawAt(corner);
    }
    // A bubble burst by the player flashes: a second, additive copy.
    if (_isBurstByClick) {
        // The flash copy uses full alpha for an additively drawn bubble and half for an
        // alpha-blended one.
        AlphaScope flash(device, _isAdditive ? 1.0f : 0.5f);
        BlendScope blend(device, BlendMode::Add);
        _texture->DrawAt(corner);
    }
}

bool PenaltyBubble::HitTest(const FPoint& point) const {
    if (_isBursting || _isDead) return false;
    const float halfWidth = _texture != nullptr ? static_cast<float>(_texture->GetRectangle().width) / 2.0f : 0.0f;
    // Dividing by the drawn scale compares in texture space: a bubble 64 wide drawn at scale 0.5
    // is hit when the point is within 16.5 of its centre.
    return (point - _position).Length() / (_scaleFactor * _scale) < halfWidth + 1.0f;
}

void PenaltyBubble::Burst(bool byClick) {
    // A bubble already bursting keeps its first burst; the call returns without touching the click
    // flag or the start time.
    if (!CHECK(!_isBursting)) return;
    _isBurstByClick = byClick;
    _isBursting = true;
    _burstStart = _time;
}

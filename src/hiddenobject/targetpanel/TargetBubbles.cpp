/*
 * Draws the ten numbered bubbles of the panel's diver, collector and gold rush modes. TargetBubble
 * holds what they all share: a place on a row from x 242 (bubble 1) to 570 (bubble 10), a random
 * size and start age, the done and next pictures, a slow wobble of place and scale, and the
 * number. Collector and diver bubbles fade from the next picture to the done one through a
 * SmoothTextureChanger; diver and gold bubbles also pop by a MegaBubble with an "ISpyDollar"
 * effect. Every time is measured on _age, which only Update advances.
 */
#include "hiddenobject/targetpanel/TargetBubbles.h"

#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "engine/render/FloatRect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The fade time given to every SmoothTextureChanger.
constexpr float kChangeTime = 0.5f;
// How long the swell lasts after a bubble is filled or becomes full.
constexpr float kPopTime = 0.5f;

}  // namespace

// ---------------------------------------------------------------- TargetBubble

TargetBubble::TargetBubble(int index, float y, bool jitter, float sizeMin, float sizeMax)
    : _index(index), _position(242.0f + (570.0f - 242.0f) * float(index - 1) / 9.0f, y),
      _done(resourceManager.GetTexture("ispy_bubble_done")), _next(resourceManager.GetTexture("ispy_bubble_next")),
      _doneInUse(_done), _nextInUse(_next), _size(Math::randomRange(sizeMin, sizeMax)), _age(Math::random(10.0f)) {
    // Collector and gold bubbles are shifted up to 3 units each way, so their row looks less
    // regular.
    if (jitter) _position += FPoint(Math::randomRange(-3.0f, 3.0f), Math::randomRange(-3.0f, 3.0f));
}

FPoint TargetBubble::Wobble() const {
    const float t = _age;
    // Each axis is three sines over 6, so it stays within ±0.5 units, and the uneven frequencies
    // keep the motion from repeating soon.
    return FPoint((std::sin(2.9f * t) + std::sin(3.3f * t) + std::sin(3.7f * t)) / 6.0f,
        (std::sin(3.1f * t) + std::sin(3.4f * t) + std::sin(3.9f * t)) / 6.0f);
}

float TargetBubble::WobbleScale() const {
    const float t = _age;
    // The scale breathes by at most ±0.01.
    return 1.0f + (std::sin(3.0f * t) + std::sin(3.5f * t) + std::sin(3.8f * t)) / 300.0f;
}

void TargetBubble::DrawNumber(const std::string& font, float alpha, float x, float y) const {
    // A number that is fully faded is not drawn at all.
    if (alpha <= 0.0f) return;
    AlphaScope fade(Render::device, alpha);
    Render::device.SetCurrentFont(font);
    Render::device.PrintString(FPoint(x, y), Int::ToString(_index), 1.0f, 2, true);
}

// ---------------------------------------------------------------- CollectorBubble

CollectorBubble::CollectorBubble(int index)
    : TargetBubble(index, 40.0f, true, 0.9f, 1.0f),
      _changer(new SmoothTextureChanger(ObjectWeakPointer<Texture>(_next), kChangeTime)) {}

void CollectorBubble::SetDone() {
    // Only the first call counts, so the swell and the fade start once.
    if (_isDone) return;
    _isDone = true;
    _doneTime = _age;
    _changer->ChangeTexture(ObjectWeakPointer<Texture>(_done));
}

void CollectorBubble::Update(float dt) {
    _age += dt;
    _changer->Update(dt);
}

void CollectorBubble::Draw() {
    float pop = 1.0f;
    float label = _labelAlpha;
    if (_isDone) {
        // c reaches 1 after 0.5 s: the swell peaks at 1.2 at 0.25 s, and the number brightens from
        // half to full alpha.
        const float c = std::min(2.0f * (_age - _doneTime), 1.0f);
        if (_age - _doneTime < kPopTime) pop = 1.0f + 0.2f * std::sin(Math::PI * c);
        label = 0.5f + 0.5f * c;
    }
    const FPoint at = _position + Wobble();
    MatrixScope matrix(Render::device);
    Render::device.Translate(at.GetX(), at.GetY(), 0.0f);
    const float scale = WobbleScale() * _size * pop;
    Render::device.Scale(scale, scale, 1.0f);
    if (const Texture* texture = _changer->GetCurrentTexture()) {
        const Rect r = texture->GetRectangle();
        _changer->Draw(-r.width / 2, -r.height / 2);
    }
    DrawNumber("ispy_items", label, 0.0f, 0.0f);
}

// ---------------------------------------------------------------- DiverBubble

DiverBubble::DiverBubble(int index)
    : TargetBubble(index, 15.0f, false, 0.95f, 1.0f),
      _changer(new SmoothTextureChanger(ObjectWeakPointer<Texture>(_next), kChangeTime)) {}

void DiverBubble::SetDone() {
    if (_state == STATE_DONE) return;
    // A fresh changer starting from the next picture, so the fade to done always begins there,
    // even after an earlier fade.
    _doneTime = _age;
    _changer = ObjectSmartPointer<SmoothTextureChanger>(
        new SmoothTextureChanger(ObjectWeakPointer<Texture>(_next), kChangeTime));
    _changer->ChangeTexture(ObjectWeakPointer<Texture>(_done));
    _state = STATE_DONE;
}

void DiverBubble::SetCurrent() {
    // Only a waiting bubble may become current, which is reported otherwise; its grow time starts
    // now.
    ASSERT(_state == STATE_NEXT);
    _state = STATE_CURRENT;
    _currentTime = _age;
}

void DiverBubble::Pop() {
    // Only the first pass adds the dollar effect, because Start refuses a running pop.
    if (_pop.Start()) _effects.AddEffect("ISpyDollar", _position.GetX(), _position.GetY());
}

void DiverBubble::Update(float dt) {
    _age += dt;
    _changer->Update(dt);
    _pop.Update(dt);
    _effects.Update(dt);
}

void DiverBubble::Draw() {
    // Over 0.5 s the current bubble grows to 1.15 and its number turns bright; the others go back.
    const float since = _state == STATE_CURRENT ? _age - _currentTime : _age - std::max(_currentTime, _doneTime);
    const float a = std::min(std::max(since / 0.5f, 0.0f), 1.0f);
    const float grow = _state == STATE_CURRENT ? a : 1.0f - a;
    const float size = 1.0f + 0.15f * grow;
    const FPoint at = _position + Wobble() + FPoint(0.0f, _pop.GetRise());
    MatrixScope matrix(Render::device);
    Render::device.Translate(at.GetX(), at.GetY(), 0.0f);
    {
        MatrixScope picture(Render::device);
        AlphaScope popAlpha(Render::device, _pop.GetAlpha());
        const float scale = WobbleScale() * _size * size * _pop.GetScale();
        Render::device.Scale(scale, scale, 1.0f);
        if (const Texture* texture = _changer->GetCurrentTexture()) {
            const Rect r = texture->GetRectangle();
            _changer->Draw(-r.width / 2, -r.height / 2);
        }
    }
    // Bubbles not reached yet draw their numbers at _nextAlpha.
    const float dim = _state == STATE_NEXT ? _nextAlpha : 1.0f;
    DrawNumber("ispy_items", (1.0f - grow) * 0.5f * dim, 0.0f, 3.0f);
    DrawNumber("task_yellow", grow * dim, 0.0f, 3.0f);
    _effects.Draw();
}

// ---------------------------------------------------------------- GoldBubble

GoldBubble::GoldBubble(int index) : TargetBubble(index, 40.0f, true, 0.9f, 1.0f) {}

void GoldBubble::SetFill(float fill) {
    // The gold only ever rises: a lower fill is a fault of the caller and is not shown.
    if (!CHECK_AS(fill >= _fill, "newFullCoeff >= _fullCoeff")) return;
    _fill = fill;
    // Full only at exactly 1.0, which UpdateGoldFill passes for every bubble wholly filled; the
    // time is kept once for the swell.
    if (_fill == 1.0f && !_isFull) {
        _isFull = true;
        _fullTime = _age;
    }
}

void GoldBubble::Pop() {
    if (_pop.Start()) _effects.AddEffect("ISpyDollar", _position.GetX(), _position.GetY());
}

void GoldBubble::Update(float dt) {
    _age += dt;
    _pop.Update(dt);
    _effects.Update(dt);
}

void GoldBubble::Draw() {
    float pop = 1.0f;
    // Over 0.5 s sin(2π·t) peaks at 1.2 at 0.25 s and is back to 1 at 0.5 s.
    if (_isFull && _age - _fullTime < kPopTime) pop = 1.0f + 0.2f * std::sin(Math::PI * 2.0f * (_age - _fullTime));
    const FPoint at = _position + Wobble() + FPoint(0.0f, _pop.GetRise());
    MatrixScope matrix(Render::device);
    // Here the pop's alpha covers the whole bubble, effects included.
    AlphaScope popAlpha(Render::device, _pop.GetAlpha());
    Render::device.Translate(at.GetX(), at.GetY(), 0.0f);
    const float scale = WobbleScale() * _size * pop * _pop.GetScale();
    Render::device.Scale(scale, scale, 1.0f);
    // The left share of the picture from the full one, the rest from the empty one.
    Texture* full = _done != nullptr ? _done.operator->() : nullptr;
    Texture* empty = _next != nullptr ? _next.operator->() : nullptr;
    // Whichever picture is present gives the size of both halves.
    const Texture* any = full != nullptr ? full : empty;
    if (any != nullptr) {
        const Rect r = any->GetRectangle();
        const float left = -float(r.width) / 2.0f, bottom = -float(r.height) / 2.0f;
        const float right = -left, top = -bottom;
        // Width 40 and fill 0.25 give left −20 and split −10: the full picture's first quarter is
        // drawn from −20 to −10, and the empty picture's remaining three quarters from −10 to 20.
        const float split = left + float(r.width) * _fill;
        if (full != nullptr && _fill > 0.0f)
            full->DrawFloatRect(FloatRect(left, split, bottom, top), FloatRect(0.0f, _fill, 0.0f, 1.0f));
        if (empty != nullptr && _fill < 1.0f)
            empty->DrawFloatRect(FloatRect(split, right, bottom, top), FloatRect(_fill, 1.0f, 0.0f, 1.0f));
    }
    _effects.Draw();
}

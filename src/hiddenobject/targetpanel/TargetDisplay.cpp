/*
 * Draws one target name and animates it through its stages from timers that Update advances: a
 * grow-in after a delay, a cross-fade to a new text, a shrink-out and a flash. Change and Update
 * share _current and _next: _next becomes _current once the change completes. The first text is
 * kept in _initial so that an empty text can show it struck through. The whole display drifts
 * slightly all the time, even before Show.
 */
#include "hiddenobject/targetpanel/TargetDisplay.h"

#include "core/math/Color.h"
#include "core/math/FPoint.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds the grow-in takes for the mode. An unknown name is reported and given 0.2.
float AppearTime(const std::string& modeName) {
    if (modeName == "submersion") return 0.2f;
    if (modeName == "diver") return 0.3f;
    if (modeName == "collector" || modeName == "gold rush") return 0.5f;
    ReportAssertionFailed("false", __FILE__, __LINE__);
    return 0.2f;
}

}  // namespace

TargetDisplay::TargetDisplay(const std::string& modeName, const Rect& rect, const std::string& text)
    : _rect(rect), _modeName(modeName), _appearTime(AppearTime(modeName)), _age(Math::random(10.0f)) {
    ASSERT(CHANGE_TIME > 0);
    _current = MakeText(text);
    // Kept unchanged for the struck-through drawing after the group is found.
    _initial = _current;
    _next = MakeText("");
}

WrappedText TargetDisplay::MakeText(const std::string& text) const {
    WrappedText wrapped(text, _rect.x, _rect.y, _rect.width, _rect.height, _font);
    wrapped.SetAlignment(WrappedText::ALIGN_CENTRE);
    return wrapped;
}

void TargetDisplay::SetRect(const Rect& rect) {
    _rect = rect;
    for (WrappedText* text : {&_current, &_next, &_initial}) text->SetRect(rect.x, rect.y, rect.width, rect.height);
}

void TargetDisplay::Show(float delay) {
    _isShown = true;
    _showTime = -delay;
}

void TargetDisplay::Change(const std::string& text) {
    // A running change is cut short: its target text becomes current and its sparkles end, so the
    // new fade starts from what was about to be shown.
    if (_isChanging) {
        _current = _next;
        _effects.FinishAll();
    }
    _next = MakeText(text);
    _changeProgress = 0.0f;
    _isChanging = true;
    _sparklesDone = false;
}

void TargetDisplay::Hide() {
    ASSERT(!_isHiding);
    _hideTime = 0.0f;
    _isHiding = true;
}

void TargetDisplay::Flash() {
    _flashOn = 1.0f;
    _flashTime = 0.0f;
}

void TargetDisplay::Update(float dt) {
    _effects.Update(dt);
    if (_isShown) _showTime += dt;
    if (_isChanging) {
        // With _changeTime at 1.7, progress reaches 1 after 1.7 s, and the sparkles start at 0.85,
        // about 1.45 s in.
        _changeProgress += dt / _changeTime;
        if (_changeProgress > SPARKLES_AT && !_sparklesDone) {
            _sparklesDone = true;
            StartSparkles();
        }
        if (_changeProgress > 1.0f) {
            _isChanging = false;
            _current = _next;
        }
    }
    if (_isHiding) _hideTime += dt;
    if (_flashOn > 0.0f) _flashTime += dt;
    _age += dt;
}

void TargetDisplay::StartSparkles() {
    // Along every line of what is going: one sparkle per ten units of its width.
    const int centreX = _rect.x + _rect.width / 2;
    for (int i = 0; i < _current.GetLineCount(); ++i) {
        const int w = _current.GetLineWidths()[size_t(i)];
        const int n = int(std::ceil(float(w) * 0.1f));
        const float y = float(_current.GetLineCentre(i).y + 7);
        for (int j = 1; j <= n; ++j) _effects.AddEffect("ISpyChangeTarget", float(centreX - 5 * n + 10 * j), y);
    }
}

void TargetDisplay::DrawText(const WrappedText& text, float alpha, float scale) {
    AlphaScope fade(Render::device, alpha);
    text.Draw(scale, 0.0f, 0.0f);
}

void TargetDisplay::DrawStruck(float scale) {
    // Draws each line of the first text in translucent blue, scaled about its own centre, with a
    // grey bar across it.
    Render::device.SetCurrentFont(_font);
    ColorScope colour(Render::device, Color(12, 167, 255, 96));
    for (int i = 0; i < _initial.GetLineCount(); ++i) {
        const Point centre = _initial.GetLineCentre(i);
        const int w = _initial.GetLineWidths()[size_t(i)];
        MatrixScope matrix(Render::device);
        Render::device.Translate(float(centre.x), float(centre.y), 0.0f);
        Render::device.Scale(scale, scale, 1.0f);
        Render::device.PrintString(FPoint(0.0f, 0.0f), _initial.GetLines()[size_t(i)], 1.0f, 2, true);
        // The bar: 3 units beyond the line at both ends, 3 high, its lower edge 4 below the middle.
        TextureOffScope untextured(Render::device);
        ColorScope grey(Render::device, Color(96, 96, 96, 255));
        Render::device.DrawRect(-w / 2 - 3, -4, w + 6, 3);
    }
}

void TargetDisplay::Draw() {
    const float t = _age;
    MatrixScope matrix(Render::device);
    // Each axis sums three sines of amplitude 0.1333, so the drift stays within 0.4 units.
    Render::device.Translate((std::sin(1.45f * t) + std::sin(1.65f * t) + std::sin(1.85f * t)) * 0.13333334f,
        (std::sin(1.55f * t) + std::sin(1.7f * t) + std::sin(1.95f * t)) * 0.13333334f, 0.0f);
    if (!_isShown) return;
    if (_isChanging) {
        const float p = _changeProgress;
        // The scale makes 2.5 pulses of ±10% during the change. The outgoing alpha stays 1 until p
        // = 0.9, then falls linearly; at p = 0.95 it is 0.5.
        const float s = 1.0f + 0.1f * std::sin(5.0f * Math::PI * p);
        const float a = p > 0.9f ? std::max(0.0f, 1.0f - (p - 0.9f) * 10.0f) : 1.0f;
        DrawText(_current, a, s);
        if (!_next.GetText().empty()) {
            DrawText(_next, 1.0f - a, s);
        } else {
            AlphaScope fade(Render::device, 1.0f - a);
            DrawStruck(s);
        }
    } else if (_isHiding) {
        // At the end of the shrink (h = 1) the text is at scale 0.6 and alpha 0.
        const float h = std::min(std::max(_hideTime, 0.0f), 1.0f);
        DrawText(_current, 1.0f - h, 1.0f - 0.4f * h * h);
    } else if (_current.GetText().empty()) {
        DrawStruck(1.0f);
    } else {
        // A negative show time during the delay clamps to alpha 0. The scale goes 0.5 at a = 0,
        // about 1.05 at a = 0.7 and 1.0 at a = 1, so it overshoots slightly before settling.
        const float a = std::min(std::max(0.0f, _showTime) / _appearTime, 1.0f);
        const float r = (0.5f * std::sin(Math::PI * a) + a + 1.0f) / 2.0f;
        DrawText(_current, a, r);
        if (_flashOn > 0.0f) {
            // The added glow pulses once a second, up to half alpha and 15% larger.
            const float wave = std::fabs(std::sin(Math::PI * _flashTime));
            BlendScope add(Render::device, BlendMode::Add);
            DrawText(_current, wave * 0.5f, r * (1.0f + 0.15f * wave));
        }
    }
    _effects.Draw();
}

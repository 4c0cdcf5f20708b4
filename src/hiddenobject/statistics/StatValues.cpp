/*
 * Builds the panel's amount rows and its tip as processes that stay hidden until their Appearance,
 * started at the given time, reports that it is shown. Each Update advances the Appearance, and
 * the frame it reports true fires that row's one-off sound, effect or counter start. Each Draw
 * then reads the progress, from 0 to 1, to animate. TotalMoney drives its fade, size and turn
 * through three curves. Money runs an Increaser from 0 to its value. Tip takes the next numbered
 * tip from the player's progress when it is built, and rises into place.
 */
#include "hiddenobject/statistics/StatValues.h"

#include "core/convert/Int.h"
#include "core/math/FPoint.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/text/TextCuter.h"
#include "hiddenobject/progress/HiddenObjectProgress.h"

#include <algorithm>
#include <cmath>

namespace Stat {

namespace {

// Keys go in the order given and are read by progress through getGlobalFrame: the scale curve {20,
// 8, 1} starts the total at 20 times its size and lands it at 1.
SplinePath<float> Curve(std::initializer_list<float> values) {
    SplinePath<float> curve;
    for (float value : values) curve.addKey(value);
    curve.CalculateGradient(false);
    return curve;
}

// An unloaded font counts as 0 high, so a Tip built without its fonts lays its lines at one place
// and takes no height.
int FontHeight(const std::string& font) {
    const DeviceFont* loaded = Render::device.GetFont(font);
    return loaded != nullptr ? loaded->height : 0;
}

// An unloaded font gives width 0, which leaves a Tip uncentred and pivots a Money wobble at x
// itself.
int TextWidth(const std::string& text, const std::string& font) {
    const DeviceFont* loaded = Render::device.GetFont(font);
    return loaded != nullptr ? Render::device.GetStringWidth(text, *loaded) : 0;
}

}  // namespace

// Both strings are fetched on every call, and Money::Draw calls this every frame.
std::string MoneyText(int value) {
    return resourceManager.GetString("MoneyPrefix") + Int::ToString(value) + resourceManager.GetString("MoneySuffix");
}

// ---------------------------------------------------------------- TotalMoney

TotalMoney::TotalMoney(int x, int y, float appearTime, int value)
    : _x(x), _y(y), _appearance(appearTime, SPIN_TIME), _text(MoneyText(value)), _alpha(Curve({0.0f, 0.3f, 1.0f})),
      _scale(Curve({20.0f, 8.0f, 1.0f})), _rotation(Curve({720.0f, 0.0f})) {}

// The landing check runs on a later frame than the start, once the spin has ended; _isLanded makes
// the pulse and the burst happen once.
void TotalMoney::Update(float dt) {
    if (_appearance.Update(dt)) Sound::soundSystem.PlaySample("stat_total");
    if (_appearance.IsShown() && !_appearance.IsRunning() && !_isLanded) {
        _isLanded = true;
        SendMessage("Statistics pulsator", "pulse");
        _effects.AddEffect("StatAppearTotal", float(_x), float(_y));
    }
    _effects.Update(dt);
}

void TotalMoney::Draw() {
    if (!_appearance.IsShown()) return;
    const float p = _appearance.GetProgress();
    // Clamped so that whatever the curve gives between its keys stays a valid alpha.
    const float alpha = std::min(std::max(_alpha.getGlobalFrame(p), 0.0f), 1.0f);
    {
        MatrixScope matrix(Render::device);
        AlphaScope fade(Render::device, alpha);
        Render::device.Translate(float(_x), float(_y), 0.0f);
        Render::device.Rotate(Vector3(0.0f, 0.0f, 1.0f), _rotation.getGlobalFrame(p));
        Render::device.SetCurrentFont("loading");
        Render::device.PrintString(FPoint(0.0f, 0.0f), _text, _scale.getGlobalFrame(p), 2, true);
    }
    // Drawn outside the scopes above, so the burst is neither faded nor turned nor scaled with the
    // text.
    _effects.Draw();
}

// ---------------------------------------------------------------- Money

Money::Money(int x, int y, float appearTime, int value)
    : _x(x), _y(y), _value(value), _appearance(appearTime, 0.7f), _counter(0, value) {}

void Money::Update(float dt) {
    if (_appearance.Update(dt)) {
        _counter.Start();
        // No burst or arrival sound for a zero or negative value, nor when the row starts inside a
        // skip frame.
        if (_value > 0 && dt < 1.0f) {
            _effects.AddEffect("StatAppearMoney", float(_x - 20), float(_y));
            Sound::soundSystem.PlaySample("stat_bonus_train_arrive");
        }
    }
    _counter.Update(dt);
    // A frame of a second or more is a skip of the whole screen: every counter stands at its end.
    if (dt >= 1.0f && _counter.IsStarted()) _counter.Finish();
    _effects.Update(dt);
}

void Money::Draw() {
    if (!_appearance.IsShown()) return;
    // Rebuilt every frame from the counter's current value, so the text counts up with it.
    const std::string text = MoneyText(_counter.GetValue());
    Render::device.SetCurrentFont("welcome");
    {
        MatrixScope matrix(Render::device);
        if (_appearance.IsRunning()) {
            const float p = _appearance.GetProgress();
            // The wobble's amplitude drops in whole steps as progress rises: 10 at p = 0.05, 1 at
            // p = 0.95, 0 at the end.
            const float angle = std::sin(8.0f * Math::PI * math::ease(p, 1.0f, 0.0f)) * (10.0f - std::floor(10.0f * p));
            // The text is right-aligned at x, so x minus half its width is its middle, and the
            // wobble turns about that point.
            const float centreX = float(_x) - float(TextWidth(text, "welcome")) / 2.0f;
            Render::device.Translate(centreX, float(_y), 0.0f);
            Render::device.Rotate(Vector3(0.0f, 0.0f, 1.0f), angle);
            Render::device.Translate(-centreX, -float(_y), 0.0f);
        }
        Render::device.PrintString(FPoint(float(_x), float(_y)), text, 1.0f, 1, true);
    }
    _effects.Draw();
}

// ---------------------------------------------------------------- Tip

Tip::Tip(int x, int y, float appearTime, int width) : _x(x), _y(y), _appearance(appearTime, 0.5f) {
    // With no stored number the first tip shown is Tip1. The number is stored before anything is
    // drawn, so every Tip built advances the count.
    const int previous = HiddenObjectProgress::TipNumber().GetOrStore(0);
    int missing = 0;
    resourceManager.GetString("Tip" + Int::ToString(previous + 1), &missing);
    // The missing flag wraps the count: with Tip1 to Tip3 defined and 3 stored, Tip4 is missing
    // and Tip1 is shown.
    _number = missing == 0 ? previous + 1 : 1;
    HiddenObjectProgress::TipNumber().Set(_number);
    TextCuter::CutText(width, "white_text_14", resourceManager.GetString("Tip" + Int::ToString(_number)), _lines);
    _title = resourceManager.GetString("Tip");
    int widest = 0;
    for (const std::string& line : _lines) widest = std::max(widest, TextWidth(line, "white_text_14"));
    _x += (width - widest) / 2;
    _lineHeight = FontHeight("white_text_14");
    // Coordinates grow upward here: the last line sits at y, the first at y + (n - 1) ×
    // lineHeight, and the title 2 above the top line.
    _titleOffset = int(_lines.size()) * _lineHeight + 2;
    _height = _titleOffset + FontHeight("panel_text");
}

void Tip::Draw() {
    if (!_appearance.IsShown()) return;
    const float p = _appearance.GetProgress();
    // The offset is 400 × (1 − eased progress), so the tip comes up from 400 below and reaches y
    // as the eased progress reaches 1.
    const float y = float(_y) - (400.0f - 400.0f * math::ease(p, 0.0f, 1.0f));
    Render::device.SetCurrentFont("white_text_14");
    const int n = int(_lines.size());
    for (int i = 0; i < n; ++i)
        Render::device.PrintString(
            FPoint(float(_x), y + float((n - 1 - i) * _lineHeight)), _lines[size_t(i)], 1.0f, 0, false);
    Render::device.SetCurrentFont("panel_text");
    Render::device.PrintString(FPoint(float(_x), y + float(_titleOffset)), _title, 1.0f, 0, false);
}

}  // namespace Stat

#include "hiddenobject/statistics/StatTrains.h"

#include "core/convert/Float.h"
#include "core/math/Color.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/Control.h"
#include "hiddenobject/model/TimeLeftDisplay.h"

#include <algorithm>
#include <cmath>

namespace Stat {

namespace {

const char* const kModal = "Statistics modal dialog";

// sin(π q): 0 at both ends of a HUD phase, 1 in its middle.
float Swing(const Appearance& phase) { return std::sin(Math::PI * phase.GetProgress()); }

// The clock's middle where a screen keeps it at the lower left; the time bonus leaves from a
// point of its face above it.
const FPoint kClockAtLowerLeft(70.0f, 60.0f);
const FPoint kTrainFromClock(3.0f, 22.0f);

// The middle of the play screen's clock, or the lower left's when the screen has none.
FPoint ClockMiddle() {
    auto* clock =
        IsReceiver(kPlayClock) ? dynamic_cast<Control*>(XmlRaw(MessageServer::GetReceiver(kPlayClock))) : nullptr;
    if (clock == nullptr) return kClockAtLowerLeft;
    const Point at = clock->GetScreenPos();
    return FPoint(float(at.x), float(at.y));
}

// Moves the effect to a point of the panel.
void Place(const ObjectSmartPointer<ParticleEffectWrapper>& effect, const FPoint& at) {
    if (effect == nullptr) return;
    effect->_effect._x = at.GetX();
    effect->_effect._y = at.GetY();
}

}  // namespace

// ---------------------------------------------------------------- Train

Train::Train(int x, int y, float valueTime, const Point& panelPos, const FPoint& screenStart)
    : _panelPos(panelPos), _start(screenStart - FPoint(float(panelPos.x), float(panelPos.y))),
      _end(float(x - 20), float(y)), _flight(valueTime - FLIGHT_TIME, FLIGHT_TIME) {}

const TimedSpline& Train::Swell() {
    static const TimedSpline swell = [] {
        TimedSpline spline;
        spline.addKey(0.0f, 1.0f);
        spline.addKey(0.2f, 1.08f);
        spline.addKey(0.23f, 1.08f);
        spline.addKey(0.27f, 1.08f);
        spline.addKey(1.0f, 1.0f);
        spline.CalculateGradient(false);
        return spline;
    }();
    return swell;
}

void Train::Update(float dt) {
    if (_flight.Update(dt) && dt < 1.0f) {
        Sound::soundSystem.PlaySample("stat_bonus_train_short");
        _effect = _effects.AddEffect("EffectWay", _start.GetX(), _start.GetY());
    }
    if (_flight.IsRunning()) {
        const float p = _flight.GetProgress();
        Place(_effect, FPoint(_start.GetX() + (_end.GetX() - _start.GetX()) * p,
                           _start.GetY() + (_end.GetY() - _start.GetY()) * p * p));
    } else if (_flight.IsShown() && !_isEffectStopped) {
        // The flight is over: the effect stops emitting at the value and its particles live out.
        _isEffectStopped = true;
        Place(_effect, _end);
        if (_effect != nullptr) _effect->_effect.Finish();
    }
    _effects.Update(dt);
    UpdateHud(dt);
}

void Train::Draw() {
    _effects.Draw();
    MatrixScope matrix(Render::device);
    // Back to the screen's coordinates: the layers are drawn at the panel's place.
    Render::device.Translate(-float(_panelPos.x), -float(_panelPos.y), 0.0f);
    DrawHud();
}

void Train::DrawHolder(const std::string& holder, float scale, float x, float y) {
    MatrixScope matrix(Render::device);
    Render::device.Translate(x, y, 0.0f);
    Render::device.Scale(scale, scale, 1.0f);
    Render::device.Translate(-x, -y, 0.0f);
    SendMessage(holder, "draw");
}

// ---------------------------------------------------------------- TimeBonus

// The clock swells about its own middle and the train leaves from its face, wherever the play
// screen keeps it: swollen about a fixed point of the lower left, a clock kept elsewhere (the
// sample's, at the upper right) moved out of its place, over the money line and past the
// window's edge.
TimeBonus::TimeBonus(int x, int y, float valueTime, const Point& panelPos)
    : Train(x, y, valueTime, panelPos, ClockMiddle() + kTrainFromClock), _hud(valueTime - 1.2f, 2.0f),
      _clock(ClockMiddle()) {}

void TimeBonus::UpdateHud(float dt) {
    if (_hud.Update(dt)) SendMessage("Clock holder", "hide");
    if (_hud.IsShown() && !_hud.IsRunning() && !_isHudOver) {
        _isHudOver = true;
        SendMessage("Clock holder", "show");
    }
}

void TimeBonus::DrawHud() {
    if (!_hud.IsRunning()) return;
    ColorScope tint(Render::device, LerpColor(Color(255, 255, 255), Color(75, 75, 75), Swing(_hud)));
    DrawHolder("Clock holder", Swell().getGlobalFrame(_hud.GetProgress()), _clock.GetX(), _clock.GetY());
}

// ---------------------------------------------------------------- HintBonus

HintBonus::HintBonus(int x, int y, float valueTime, const Point& panelPos)
    : Train(x, y, valueTime, panelPos, FPoint(724.0f, 78.0f)), _mask(valueTime - 1.2f, 2.0f),
      _glow(valueTime - 0.9f, 2.5f) {}

void HintBonus::UpdateHud(float dt) {
    if (_mask.Update(dt)) {
        SendMessage(kModal, "set mask to gamefield_panel_hintmask");
        SendMessage(kModal, "set invert mask to gamefield_panel_hintmask_invert");
        SendMessage(kModal, "set mask pos to 693:6");
    }
    if (_mask.IsRunning()) {
        SendMessage(kModal, "set mask alpha to " + Float::ToStringExact(Swing(_mask)));
    } else if (_mask.IsShown() && !_isMaskOver) {
        _isMaskOver = true;
        SendMessage(kModal, "unset mask");
    }
    _glow.Update(dt);
}

void HintBonus::DrawHud() {
    if (!_glow.IsRunning()) return;
    const float s = Swing(_glow);
    BlendScope add(Render::device, BlendMode::Add);
    AlphaScope alpha(Render::device, s);
    DrawHolder("Hints title holder", 1.0f + 0.1f * s, 749.0f, 51.0f);
}

// ---------------------------------------------------------------- ItemMoney

ItemMoney::ItemMoney(int x, int y, float valueTime, const Point& panelPos)
    : Train(x, y, valueTime, panelPos, FPoint(724.0f, 578.0f)), _panel(valueTime - 1.2f, 2.0f),
      _glow(valueTime - 0.9f, 2.5f) {}

void ItemMoney::UpdateHud(float dt) {
    _panel.Update(dt);
    _glow.Update(dt);
}

void ItemMoney::DrawHud() {
    if (_panel.IsRunning()) {
        AlphaScope alpha(Render::device, Swing(_panel));
        DrawHolder("Money panel holder", Swell().getGlobalFrame(_panel.GetProgress()), 660.0f, 578.0f);
    }
    if (_glow.IsRunning()) {
        const float s = Swing(_glow);
        BlendScope add(Render::device, BlendMode::Add);
        AlphaScope alpha(Render::device, s);
        DrawHolder("Money holder", 1.0f + 0.05f * s, 723.0f, 578.0f);
    }
}

// ---------------------------------------------------------------- MegaBonus

MegaBonus::MegaBonus(int x, int y, float valueTime, const Point& panelPos)
    : _panelPos(panelPos), _flight(valueTime - FLIGHT_TIME, FLIGHT_TIME) {
    const FPoint panel(float(panelPos.x), float(panelPos.y));
    for (const FPoint& screen : {FPoint(580.0f, 40.0f), FPoint(240.0f, 40.0f), FPoint(128.0f, 240.0f)})
        _path.addKey(screen - panel);
    _path.addKey(FPoint(float(x - 20), float(y)));
    _path.CalculateGradient(false);
}

void MegaBonus::Update(float dt) {
    // A long frame (a skip) in short steps: every step is an ordinary frame, so the flight sounds,
    // shows its effect and passes every bubble on the way. Once the flight is over the rest of the
    // frame is one step: a frame of any length takes a bounded number of steps.
    while (dt > 1.0f && !_isOver) {
        Step(SKIP_STEP);
        dt -= SKIP_STEP;
    }
    Step(dt);
}

void MegaBonus::Step(float dt) {
    if (_flight.Update(dt)) {
        SendMessage("targets holder", "hide");
        if (dt < 1.0f) {
            Sound::soundSystem.PlaySample("stat_bonus_train_long");
            _effect =
                _effects.AddEffect("EffectWay", _path.getGlobalFrame(0.0f).GetX(), _path.getGlobalFrame(0.0f).GetY());
        }
    }
    if (_flight.IsRunning()) {
        const FPoint at = _path.getGlobalFrame(_flight.GetProgress());
        Place(_effect, at);
        SendMessage("ISpyTargetsControl", "Set bonus effect pos to " +
                                              Float::ToStringExact(at.GetX() + float(_panelPos.x)) + ":" +
                                              Float::ToStringExact(at.GetY() + float(_panelPos.y)));
    } else if (_flight.IsShown() && !_isOver) {
        _isOver = true;
        SendMessage("targets holder", "show");
        if (_effect != nullptr) _effect->_effect.Finish();
        SendMessage("ISpyTargetsControl", "Bonus effect killed");
    }
    _effects.Update(dt);
}

void MegaBonus::Draw() {
    _effects.Draw();
    if (!_flight.IsRunning()) return;
    const float p = _flight.GetProgress();
    ASSERT(p <= 1.0f);
    const float k = p < 0.3f ? p / 0.3f : (p <= 0.7f ? 1.0f : 1.0f - (p - 0.7f) / 0.3f);
    MatrixScope matrix(Render::device);
    Render::device.Translate(-float(_panelPos.x), -float(_panelPos.y), 0.0f);
    ColorScope tint(Render::device, LerpColor(Color(255, 255, 255), Color(150, 150, 150), k));
    SendMessage("targets holder", "draw");
}

}  // namespace Stat

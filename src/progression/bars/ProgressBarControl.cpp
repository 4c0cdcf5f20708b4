/*
 * Reads a ProgressBarControl element into ProgressBarControlData, then animates one indicator bar
 * from it. Each Update polls the stored indicator and drives a state machine (_state 0 to 3) over
 * a FlarePosition timer whose life is the length to cover divided by the speed; messages start
 * previews, the restart on the Gold scale and effects. Draw turns _static and _flash into lengths
 * through Length: the filling runs to the larger one, and the part between them pulses in the
 * flash colour. Nothing on the bar moves until startTime has run out.
 */
#include "progression/bars/ProgressBarControl.h"

#include "aquarium/comfort/TankVariableName.h"
#include "core/convert/Float.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <algorithm>
#include <cmath>

namespace PS = PermanentStorage;

namespace {

// The full label stays hidden while _fullLabelTimer is above FULL_LABEL_FADE, fades in over the
// last FULL_LABEL_FADE seconds and stays once the timer is below zero: from 1.2 it starts to show
// after 1.0 s and is opaque after 1.2 s.
const Point FULL_LABEL_POS(74, 3);
constexpr float FULL_LABEL_DELAY = 1.2f;
constexpr float FULL_LABEL_FADE = 0.2f;

// Swaps the first ".tankId." for TankVariableName::CurrentTank(), so one element serves every
// tank; a name without the tag comes back unchanged.
std::string WithTank(std::string name) {
    const std::string tag = ".tankId.";
    const size_t at = name.find(tag);
    if (at != std::string::npos) name.replace(at, tag.size(), TankVariableName::CurrentTank());
    return name;
}

// An empty id gives null without asking the resource manager, so optional textures such as the
// vertical line stay null, and every use checks for that.
UsingPointer<Texture> TextureOf(const std::string& name) {
    if (name.empty()) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(name));
}

void PlaySample(const char* name) { Sound::soundSystem.PlaySamplePanned(name, Sound::SoundSample::NO_PAN, false); }

}  // namespace

ProgressBarControlData ProgressBarControlData::Read(const ElementReader& reader) {
    ProgressBarControlData data;
    data.startTime = reader.GetFloatOrDef("startTime", 0.0f);
    data.megaPos = reader.GetChild("megaPos").GetPoint();
    data.indPos = reader.GetChild("indPos").GetPoint();
    const ElementReader textures = reader.GetChild("textures");
    data.backgroundId = textures.GetString("backgroundId");
    data.fillingId = textures.GetString("fillingId");
    data.fillingStartId = textures.GetString("fillingStart");
    data.fillingEndId = textures.GetString("fillingEnd");
    data.megaIndId = textures.GetStringOrDef("megaInd", "mega_ind");
    const ElementReader variables = reader.GetChild("variables");
    data.indicatorVariable = WithTank(variables.GetString("ind"));
    data.cupVariable = WithTank(variables.GetString("cup"));
    const ElementReader flash = reader.GetChild("flash");
    data.flashColor = flash.GetColor("color");
    data.flashPeriod = flash.GetFloat("period");
    data.flashMaxAlpha = flash.GetFloat("maxAlpha");
    // The negated tests also report a NaN, which fails every comparison.
    if (flash && !(data.flashPeriod > 0.0f)) flash.ReportFault("period", "_flashPeriod > 0.0f");
    if (flash && !(0.0f <= data.flashMaxAlpha && data.flashMaxAlpha <= 1.0f))
        flash.ReportFault("maxAlpha", "0.0f <= _flashMaxAlpha && _flashMaxAlpha <= 1.0f");
    data.speed = reader.GetChild("change").GetFloat("speed");
    if (const ElementReader line = reader.FindChild("verticalLine")) {
        data.verticalLineId = line.GetString("textureId");
        data.startOffset = ReadCoordinate(line, "startOffset");
        data.flashOffset = ReadCoordinate(line, "flashOffset");
    }
    if (const ElementReader effect = reader.FindChild("effect")) {
        data.effectName = effect.GetString("name");
        data.effectPos = Point(ReadCoordinate(effect, "x"), ReadCoordinate(effect, "y"));
    }
    return data;
}

// Reads the element once and hands the result to the private constructor, so every member can be
// set in the initialiser list.
ProgressBarControl::ProgressBarControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ProgressBarControl(parent, xe, ProgressBarControlData::Read(ElementReader(xe))) {}

// A tank with no stored cup variable gets "None", the cup text that Length and Clamp take as the
// Silver scale.
ProgressBarControl::ProgressBarControl(const ObjectWeakPointer<Control>& parent,
    const ObjectWeakPointer<XmlElement>& xe, const ProgressBarControlData& data)
    : Control(parent, xe), MessageReceiver(xe),
      _cupText(PS::IsLocalNameDefined(data.cupVariable) ? PS::GetLocalString(data.cupVariable) : "None"),
      _background(TextureOf(data.backgroundId)), _fillingStart(TextureOf(data.fillingStartId)),
      _filling(TextureOf(data.fillingId)), _fillingEnd(TextureOf(data.fillingEndId)),
      _megaInd(TextureOf(data.megaIndId)), _fullLabel(TextureOf("100percents")),
      _verticalLine(TextureOf(data.verticalLineId)), _megaPos(data.megaPos), _indPos(data.indPos),
      _effectPos(data.effectPos), _indicator(new PermanentVariableOrDef<Local, float>(data.indicatorVariable, 0.0f)),
      _flashColor(data.flashColor), _flashPeriod(data.flashPeriod), _flashMaxAlpha(data.flashMaxAlpha),
      _speed(data.speed), _startTime(data.startTime), _startOffset(data.startOffset), _flashOffset(data.flashOffset),
      _effectName(data.effectName) {
    // Starts as a growth from zero (state 2): a value of 0.5 on the Silver scale gives Length 97,
    // 0.97 s at speed 100. A bar already full at start gets its label, but no sample or effect.
    _t = _a = _b = _indicator->GetValue();
    _s = 0.0f;
    _state = 2;
    StartFill(static_cast<float>(std::abs(Length(0.0f) - Length(_t))) / _speed, true);
    if (Length(_t) == FULL_LENGTH) {
        _isFull = true;
        _fullLabelTimer = FULL_LABEL_DELAY;
    }
}

// "None" maps 0..1 and any other cup text maps 1..2 onto 0..194 units. Below the top the length is
// capped at 192, so only the top value draws a full bar: 0.999 gives 193, drawn as 192; 1.5 on the
// Gold scale gives 97.
int ProgressBarControl::Length(float v) const {
    if (v <= 0.0f) return 0;
    if (_cupText == "None") {
        if (v >= 1.0f) return FULL_LENGTH;
        return std::min(static_cast<int>(FULL_LENGTH * v), FULL_LENGTH - 2);
    }
    if (v >= 2.0f) return FULL_LENGTH;
    if (v <= 1.0f) return 0;
    return std::min(static_cast<int>(FULL_LENGTH * (v - 1.0f)), FULL_LENGTH - 2);
}

// Keeps animation ends on the current scale: the start of 4 set by overcup counts as 2, a full
// bar.
float ProgressBarControl::Clamp(float v) const {
    if (_cupText == "None") return std::min(std::max(v, 0.0f), 1.0f);
    return std::min(std::max(v, 1.0f), 2.0f);
}

void ProgressBarControl::StartFill(float life, bool once) {
    // A speed of 0 (or a broken one) would make an endless animation: the change shows at once.
    if (!std::isfinite(life) || life < 0.0f) life = 0.0f;
    _fillTimer.reset(new FlarePosition(life, once, 0.0f, 0.0f, 0.0f));
}

void ProgressBarControl::AcceptMessage(std::string message) {
    std::string rest;
    // Counted down in Update only once startTime is over; the effect fires when it drops below
    // zero.
    if (String::StartsWith(message, "start effect at ", &rest)) {
        _effectTimer = Float::Parse(rest);
    } else if (String::StartsWith(message, "set cup ", &rest)) {
        // Switches the scale at once; the next Draw shows the bar on it with no animation.
        _cupText = rest;
    } else if (String::StartsWith(message, "hint value add ", &rest)) {
        // The preview runs from the end the bar shows now to the value plus the gain: from 0.4
        // with a gain of 0.3 it covers Length 77 to 135, 0.58 s at speed 100.
        _b = _s = std::max(_static, _flash);
        _a = _t + Float::Parse(rest);
        StartFill(static_cast<float>(std::abs(Length(_b) - Length(_a))) / _speed, true);
        _state = 1;
    } else if (String::StartsWith(message, "overcup ", &rest)) {
        // _messages is updated before the startTime check, so this delay runs even while the bar
        // waits to start.
        _messages.Add(GetReceiverName(), "overcup_now", Float::Parse(rest), false);
    } else if (message == "overcup_now") {
        PlaySample("stars_showing");
        _megaTimer.reset(new FlarePosition(1.0f, true, 0.0f, 0.0f, 0.0f));
        _cupText = "Silver";
        // Drops any preview. With a value of 1.3 the drain covers 194 - 58 = 136 units.
        _a = _b = _t;
        // Above the scale: the bar starts full and drains to the value on the Gold scale.
        _s = 4.0f;
        StartFill(static_cast<float>(std::abs(Length(_s) - Length(_t))) / _speed, true);
        _state = 2;
    } else if (message == "stand by") {
        _b = _a;
        _s = _t;
        _state = 0;
        StartFill(1.0f, false);
        _static = _t;
        _flash = _a;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void ProgressBarControl::Update(float dt) {
    _fullLabelTimer -= dt;
    if (_fullLabelTimer > FULL_LABEL_FADE) ComingChanges::Announce(_fullLabelTimer - FULL_LABEL_FADE);
    _messages.Update(dt);
    // Until this runs out, no phase, fill, value polling or effect countdown moves.
    if (_startTime > 0.0f) {
        _startTime -= dt;
        ComingChanges::Announce(_startTime);
        return;
    }
    _phase.Update(dt);
    _fillTimer->Update(dt);
    if (_megaTimer) {
        _megaTimer->Update(dt);
        if (_megaTimer->HasFlared()) _megaTimer.reset();
    }

    const float value = _indicator->GetValue();
    // An exact comparison; any change restarts the growth from the end the bar shows now and drops
    // a running preview.
    if (value != _t) {
        _s = std::max(_static, _flash);
        _t = _a = _b = value;
        _state = 2;
        StartFill(static_cast<float>(std::abs(Length(_s) - Length(_t))) / _speed, true);
        // Reaching the mark fires the effect in this same update.
        if (Length(_t) == FULL_LENGTH && !_effectName.empty() && _cupText != "Gold" && _effectTimer <= 0.0f)
            _effectTimer = dt / 2.0f;
    }

    const float p = _fillTimer->GetPosition();
    switch (_state) {
        // Idle: the strip runs from the value to the preview target, so a finished preview keeps
        // pulsing until the value changes.
        case 0:
            _static = _t;
            _flash = _a;
            break;
        // If the target is below the value, the steady end follows the strip down, keeping s at or
        // below f.
        case 1:
            _flash = Clamp(_b) + p * (Clamp(_a) - Clamp(_b));
            _static = Clamp(_t) < _flash ? _t : _flash;
            if (_fillTimer->HasFlared()) {
                _state = 0;
                _b = _a;
                _s = _t;
                StartFill(1.0f, false);
            }
            break;
        // With _static at 0, Draw pulses the whole filling while it grows.
        case 2:
            _static = 0.0f;
            _flash = Clamp(_s) + p * (Clamp(_t) - Clamp(_s));
            if (_fillTimer->HasFlared()) {
                _s = _t;
                StartFill(1.0f, true);
                _state = 3;
            }
            break;
        // Holds what case 2 last set for one more second, still pulsing, then goes idle.
        case 3:
            if (_fillTimer->HasFlared()) {
                _state = 0;
                StartFill(1.0f, false);
            }
            break;
        default:
            ASSERT(false);
    }

    // A timer set to dt/2 above, with dt 0.02, goes from 0.01 to -0.01 here, so the effect fires
    // in that same Update.
    if (_effectTimer >= 0.0f) {
        _effectTimer -= dt;
        if (_effectTimer < 0.0f) FireEffect();
    }
    if (_effectTimer >= 0.0f) ComingChanges::Announce(_effectTimer);
}

// The sample and the label come even without an effect name, as after the name has been cleared.
void ProgressBarControl::FireEffect() {
    PlaySample("100percents");
    if (!_effectName.empty()) {
        ParticleEffectHandle handle = _effects.StartEffect(_effectName);
        if (ParticleEffect* effect = handle.Get()) {
            effect->_x = static_cast<float>(_effectPos.x);
            effect->_y = static_cast<float>(_effectPos.y);
            effect->Reset();
        }
        // Once per screen.
        _effectName.clear();
    }
    _isFull = true;
    _fullLabelTimer = FULL_LABEL_DELAY;
}

// The event is claimed only over opaque pixels of the background or the mega mark and stays
// unhandled over transparent ones.
void ProgressBarControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    const Point pos = event->GetMousePos();
    RememberMousePos(pos);
    if (event->IsMouseHandled()) return;
    const Point screen = GetScreenPos();
    const int x = pos.x - screen.x;
    const int y = pos.y - screen.y;
    const bool onBackground = _background != nullptr && _background->IsOpaque(x, y);
    const bool onMark = _megaInd != nullptr && _megaInd->IsOpaque(x - _megaPos.x, y - _megaPos.y);
    if (onBackground || onMark) event->SetMouseHandled();
}

// Drawn before the background, which covers any overlap. While the timer runs, the mark fades in
// over the first half and an additive copy glows: at t 0.25 the mark's alpha is 0.5 and the glow's
// 0.75.
void ProgressBarControl::DrawMegaMark() {
    if (_megaInd == nullptr) return;
    if (_cupText != "None" && !_megaTimer) {
        _megaInd->Draw(_megaPos);
    } else if (_megaTimer && _megaTimer->IsFlaring()) {
        const float t = _megaTimer->GetPosition();
        {
            AlphaScope alpha(Render::device, std::min(2.0f * t, 1.0f));
            _megaInd->Draw(_megaPos);
        }
        BlendScope add(Render::device, BlendMode::Add);
        AlphaScope alpha(Render::device, 1.0f - 4.0f * (t - 0.5f) * (t - 0.5f));
        _megaInd->Draw(_megaPos);
    }
}

// A length shorter than both caps is split between them by their widths, each drawn from its outer
// side: with caps 6 and 4 and a length of 5, k is 3, so the start cap draws its left half and the
// end cap its right half.
void ProgressBarControl::DrawFilling(int a) {
    if (a <= 0 || _fillingStart == nullptr || _filling == nullptr || _fillingEnd == nullptr) return;
    const Rect start = _fillingStart->GetRectangle();
    const Rect end = _fillingEnd->GetRectangle();
    const int ws = start.width;
    const int we = end.width;
    if (a >= ws + we) {
        _fillingStart->Draw(_indPos);
        _filling->DrawRect(
            Rect(_indPos.x + ws, _indPos.y, a - ws - we, _filling->GetRectangle().height), FloatRect::Whole());
        _fillingEnd->Draw(Point(_indPos.x + a - we, _indPos.y));
        return;
    }
    const int k = Math::round(static_cast<float>(a) * static_cast<float>(ws) / static_cast<float>(ws + we));
    if (k > 0)
        _fillingStart->DrawRect(Rect(_indPos.x, _indPos.y, k, start.height),
            FloatRect(0.0f, static_cast<float>(k) / static_cast<float>(ws), 0.0f, 1.0f));
    if (a - k > 0)
        _fillingEnd->DrawRect(Rect(_indPos.x + k, _indPos.y, a - k, end.height),
            FloatRect(1.0f - static_cast<float>(a - k) / static_cast<float>(we), 1.0f, 0.0f, 1.0f));
}

void ProgressBarControl::Draw() {
    const Point screen = GetScreenPos();
    MatrixScope matrix(Render::device);
    Render::device.Translate(static_cast<float>(screen.x), static_cast<float>(screen.y), 0.0f);

    // f is at least s, so the strip s..f never has a negative width.
    const int s = Length(_static);
    const int f = std::max(Length(_flash), s);
    ASSERT(0 <= s && s <= f);
    DrawMegaMark();
    if (_background != nullptr) _background->Draw(Point(0, 0));
    DrawFilling(f);

    if (s < f) {
        {
            // With maxAlpha 0.6, a phase of 0.25 gives 0.3; the peak comes at phase 0.5.
            const float pulse = (0.5f - 0.5f * Math::cos(Math::TWO_PI * _phase.GetPhase())) * _flashMaxAlpha;
            ColorScope color(Render::device, _flashColor);
            AlphaScope alpha(Render::device, pulse);
            BlendScope add(Render::device, BlendMode::Add);
            // The strip of the filling between the steady end and the previewed one: the
            // filling starts at indPos, so the clip does too.
            const int height = _filling != nullptr ? _filling->GetRectangle().height : 0;
            if (height > 0) {
                ClipScope clip(
                    Render::device, Rect(_indPos.x + s, _indPos.y, f - s, height), ClipEdges{true, true, true, true});
                DrawFilling(f);
            }
        }
        if (_verticalLine != nullptr && s >= _startOffset &&
            f >= s + _verticalLine->GetRectangle().width + _flashOffset)
            _verticalLine->Draw(Point(s, 2));
    }

    // _isFull is never cleared; the label shows only while the value is at the top of its scale.
    if (_isFull && Length(_t) == FULL_LENGTH && _fullLabel != nullptr) {
        if (_fullLabelTimer < 0.0f) {
            _fullLabel->Draw(FULL_LABEL_POS);
        } else if (_fullLabelTimer < FULL_LABEL_FADE) {
            AlphaScope alpha(Render::device, (FULL_LABEL_FADE - _fullLabelTimer) / FULL_LABEL_FADE);
            _fullLabel->Draw(FULL_LABEL_POS);
        }
    }
    // Drawn last, under the same translation, so effect positions count from the control's corner.
    _effects.DrawAll();
}

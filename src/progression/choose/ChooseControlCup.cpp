/*
 * Runs a Silver, Gold or mega cup item on the tank choice screen: it reads textures, timings and
 * an optional keyed path, plays a presentation when a "First Show" message arrives, and draws the
 * resting cup with its hover ghost, aura and particle effects. AcceptMessage starts the show and
 * flight timers. Update steps the later phases in turn: fade-in then fade-out for plain cups, and
 * glow then a landing effect after a flight. Draw picks the plain or mega layout from which timers
 * exist. The cup is busy from the message until the presentation ends, when GetMessage hands out
 * "cup at the position" once; a mega cup has no title and is uncovered band by band while it
 * flies.
 */
#include "progression/choose/ChooseControlCup.h"

#include "animation/mesh/Waterplant.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/FloatRect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/templates/TemplateLib.h"
#include "progression/cups/FlyByPathEffect.h"

#include <algorithm>

namespace {

// How far the ghost's outline sways, in pixels at its top.
constexpr float kGhostShift = 5.0f;

// An absent or empty attribute gives a null texture, which the drawing code checks for and skips.
UsingPointer<Texture> OptionalCupTexture(const ElementReader& reader, const std::string& attribute) {
    const std::string name = reader.GetStringOrDef(attribute, "");
    if (name.empty()) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(name));
}

// A missing child gives (0, 0), so an unset displacement leaves the shadow or aura on the cup's
// own corner.
Point OptionalPoint(const ElementReader& reader, const std::string& child) {
    const ElementReader point = reader.FindChild(child);
    return point ? point.GetPoint() : Point(0, 0);
}

float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

// This is opaque white scaled to the clamped alpha: 0.5 gives 127, and 1.3 gives 255.
Color White(float alpha) { return Color(255, 255, 255, uint8_t(Clamp01(alpha) * 255.0f)); }

// Steps a one-shot timer and releases it once it has flared, so a null pointer means that phase is
// over or never began.
void Finish(std::unique_ptr<FlarePosition>& timer, float dt) {
    if (!timer) return;
    timer->Update(dt);
    if (timer->HasFlared()) timer.reset();
}

}  // namespace

ChooseControlCup::ChooseControlCup(const ElementReader& reader, const ObjectWeakPointer<Control>& embedded, bool shown)
    : ChooseControlItem(reader), _shown(shown), _embedded(embedded) {
    // The title keeps angle 0 and fades in by 0.4 of its run, holds until 0.7, then fades out;
    // meanwhile it grows from 0 to 0.8 and then to 1.5, drifting from y 100 to y 150 at x 400.
    _titleAngle.addKey(0.0f, 0.0f);
    _titleAngle.addKey(1.0f, 0.0f);
    for (auto [t, a] : {std::pair{0.0f, 0.0f}, {0.4f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}})
        _titleCurves.alpha.addKey(t, a);
    for (auto [t, s] : {std::pair{0.0f, 0.0f}, {0.4f, 0.8f}, {0.7f, 0.8f}, {1.0f, 1.5f}})
        _titleCurves.scale.addKey(t, s);
    _titleCurves.x.addKey(0.0f, 400.0f);
    _titleCurves.x.addKey(1.0f, 400.0f);
    _titleCurves.y.addKey(0.0f, 100.0f);
    _titleCurves.y.addKey(1.0f, 150.0f);
    for (TimedSpline* curve :
        {&_titleAngle, &_titleCurves.alpha, &_titleCurves.scale, &_titleCurves.x, &_titleCurves.y})
        curve->CalculateGradient(false);
    // The first idle effect waits 5 seconds plus Math::random(25); the same draw is repeated after
    // each idle or clicked effect.
    _idleCountdown = 5.0f + Math::random(25.0f);

    const ElementReader times = reader.GetChild("times");
    _showStart = times.GetFloatOrDef("showStartTime", 0.0f);
    _showTime = times.GetFloatOrDef("showTime", 0.5f);
    _flyStart = times.GetFloatOrDef("flyStartTime", 0.0f);
    _flyTime = times.GetFloatOrDef("flyTime", 1.0f);
    _fadeStart = times.GetFloatOrDef("fadeStartTime", 0.0f);
    _fadeTime = times.GetFloatOrDef("fadeTime", 1.5f);
    _mega = reader.GetBoolOrDef("mega", false);
    // Only a plain cup needs a type: "Silver" and "Gold" choose the title string, and any other
    // value is reported; a mega cup leaves the title empty, so DrawTitle draws nothing for it.
    if (!_mega) {
        reader.GetString("tank");
        const std::string type = reader.GetString("type");
        if (type == "Silver")
            _title = resourceManager.GetString("starMessage");
        else if (type == "Gold")
            _title = resourceManager.GetString("cupMessage");
        else
            reader.ReportFault("type", "false");
    }
    _soundFly = reader.GetString("soundFly");
    _soundClick = reader.GetString("soundClick");
    const ElementReader texture = reader.GetChild("texture");
    // The cup texture is loaded before ReadPath, which needs its size for "center" keys, and
    // before the ghost, which is built from it.
    _cup = UsingPointer<Texture>(resourceManager.GetTexture(texture.GetString("textureId")));
    _aura = OptionalCupTexture(texture, "auraId");
    _shadow = OptionalCupTexture(texture, "addId");
    if (_cup != nullptr) _ghost.reset(new Waterplant(_cup, kGhostShift));
    ReadPath(reader.GetChild("exactPosition"));
    if (const ElementReader effects = reader.FindChild("effects")) {
        _effectName = effects.GetString("name");
        _effectOffset = FPoint(effects.GetFloatOrDef("dx", 0.0f), effects.GetFloatOrDef("dy", 0.0f));
    }
    if (const ElementReader flyBy = reader.FindChild("cupEffect")) {
        // The fly-by effect comes from a shared template when the element names one, and from the
        // element itself otherwise.
        if (flyBy.Has("templateName"))
            _flyBy.reset(new FlyByPathEffect(TemplateLib::GetTemplate(flyBy.GetString("templateName"))));
        else
            _flyBy.reset(new FlyByPathEffect(flyBy));
    }
    if (const ElementReader second = reader.FindChild("anotherCupEffect")) {
        _secondEffectName = second.GetString("name");
        const Point point = second.GetPoint();
        _secondEffectPoint = FPoint(float(point.x), float(point.y));
    }
    _shadowDisplacement = OptionalPoint(reader, "shadowDisplacement");
    _auraDisplacement = OptionalPoint(reader, "auraDisplacement");
}

ChooseControlCup::~ChooseControlCup() = default;

void ChooseControlCup::ReadPath(const ElementReader& exact) {
    // The element's x, y and z place a cup without keys; with keys, sampling the path replaces
    // them.
    _x = exact.GetFloat("x");
    _y = exact.GetFloat("y");
    _z = exact.GetFloat("z");
    const std::vector<ElementReader> keys = exact.GetChildren("key");
    _hasPath = !keys.empty();
    const Rect size = _cup != nullptr ? _cup->GetRectangle() : Rect();
    for (const ElementReader& key : keys) {
        const float time = key.GetFloat("time");
        const float scale = key.GetFloat("scale");
        if (key.GetStringOrDef("name", "") == "center") {
            // The scaled cup centred on the screen.
            _path.x.addKey(time, 400.0f - float(size.width) * scale / 2.0f);
            _path.y.addKey(time, 300.0f - float(size.height) * scale / 2.0f);
        } else {
            _path.x.addKey(time, key.GetFloat("x"));
            _path.y.addKey(time, key.GetFloat("y"));
        }
        // Alpha may be left out of a key and is then 1.
        _path.alpha.addKey(time, key.GetFloatOrDef("alpha", 1.0f));
        _path.z.addKey(time, key.GetFloat("z"));
        _path.scale.addKey(time, scale);
    }
    // Without keys no gradients are computed and no flight is ever started, since AcceptMessage
    // checks _hasPath.
    if (!_hasPath) return;
    for (TimedSpline* curve : {&_path.x, &_path.y, &_path.z, &_path.scale, &_path.alpha})
        curve->CalculateGradient(false);
    // A cup waiting for its presentation stands (as a ghost) where its path ends.
    if (!_shown) SampleCurves(_path, 1.0f);
}

// Only alpha is clamped to 0..1, which DrawReveal's checks on its band opacities require; position
// and scale are taken as the curves give them.
void ChooseControlCup::SampleCurves(const Curves& curves, float t) {
    _x = curves.x.getGlobalFrame(t);
    _y = curves.y.getGlobalFrame(t);
    _z = curves.z.getGlobalFrame(t);
    _scale = curves.scale.getGlobalFrame(t);
    _alpha = Clamp01(curves.alpha.getGlobalFrame(t));
}

bool ChooseControlCup::HitTest(int x, int y) {
    if (_cup == nullptr) return false;
    // Coordinates are taken relative to the cup's top-left corner at scale 1, ignoring the
    // flight's scale.
    const Point d = (FPoint(float(x), float(y)) - FPoint(_x, _y)).ToPoint();
    const Rect r = _cup->GetRectangle();
    if (r.Contains(d.x, d.y) && _cup->IsOpaque(d.x, d.y)) return true;
    // The shelf strip under the place of a cup not yet won, where its ghost appears.
    return !_shown && 0 <= d.x && d.x <= r.width && -20 <= d.y && d.y <= 0;
}

std::string ChooseControlCup::GetMessage() {
    std::string message;
    // Swapping empties the pending message, so each one is returned once, and later calls give an
    // empty string until Update sets another.
    message.swap(_message);
    return message;
}

void ChooseControlCup::AcceptMessage(const std::string& message) {
    // Any message starting with the ten characters "First Show" starts the presentation; all
    // others are ignored.
    if (message.compare(0, 10, "First Show") != 0) return;
    Sound::soundSystem.PlaySample(_soundFly);
    _titleRunning = true;
    _titleTime = 0.0f;
    _effects.FinishAll();
    _showTimer.reset(new FlarePosition(_showTime, true, 0.0f, 0.0f, _showStart));
    if (_hasPath) {
        _flyTimer.reset(new FlarePosition(_flyTime, true, 0.0f, 0.0f, _flyStart));
        // Sampling at 0 puts the cup at the path's start before the first Update, so the first
        // presenting frame does not show it at its resting place.
        SampleCurves(_path, 0.0f);
    }
    // Busy lasts until Update sets "cup at the position": after the flight and any landing effect,
    // or at the show's end when there is no path.
    _busy = true;
    if (!_secondEffectName.empty()) _secondEffects.StartEffect(_secondEffectName);
    if (_mega) {
        // A mega cup fires two fireworks at (250, 300) and (550, 300); each effect is moved there
        // and then reset so it starts from that point.
        for (float x : {250.0f, 550.0f}) {
            const ParticleEffectHandle firework = _fireworks.StartEffect("CupFireWork");
            if (ParticleEffect* effect = firework.Get()) {
                effect->_x = x;
                effect->_y = 300.0f;
                effect->Reset();
            }
        }
    }
}

void ChooseControlCup::StartEffect() { _effects.StartEffect(_effectName); }

void ChooseControlCup::OnClick() {
    // A click plays the effect only while the cup is shown, not busy and has none running; it also
    // restarts the idle wait.
    if (!_effectName.empty() && _effects.GetEffectCount() == 0 && !_busy && _shown) {
        _idleCountdown = 5.0f + Math::random(25.0f);
        StartEffect();
    }
    if (_shown) Sound::soundSystem.PlaySample(_soundClick);
}

void ChooseControlCup::Update(float dt) {
    if (_titleRunning) {
        // Dividing by 6 makes the title take six seconds of dt to run from 0 to 1; the flag drops
        // once it passes 1.
        _titleTime += dt / 6.0f;
        if (_titleTime > 1.0f) _titleRunning = false;
    }
    // This two-second countdown starts when a flight lands with an effect, and ending it clears
    // the busy state.
    if (_arrivalCountdown > 0.0f) {
        _arrivalCountdown -= dt;
        if (_arrivalCountdown <= 0.0f) {
            _busy = false;
            _message = "cup at the position";
        }
    }
    if (_showTimer) {
        _showTimer->Update(dt);
        ComingChanges::Announce(_showTimer->SecondsUntilFlare());
        if (_showTimer->HasFlared()) {
            _showTimer.reset();
            // A plain cup then darkens over half of fadeTime and lightens over the other half;
            // with the default of 1.5, each half is 0.75 seconds.
            if (!_mega) _fadeInTimer.reset(new FlarePosition(_fadeTime / 2.0f, true, 0.0f, 0.0f, _fadeStart));
            _shown = true;
            if (!_hasPath && _busy) {
                // Without a path no flight ends the presentation: the show's end does, instead of
                // leaving the cup (and the screen waiting on it) busy for good.
                _busy = false;
                _message = "cup at the position";
            }
        }
    }
    if (_flyTimer) {
        _flyTimer->Update(dt);
        ComingChanges::Announce(_flyTimer->SecondsUntilFlare());
        // While a mega cup flies, its reveal edge moves 0.2 of the texture height per second.
        if (_mega) _revealPosition += 0.2f * dt;
        // While the timer flares, the cup follows the path at the timer's position; when it has
        // flared, the cup is snapped to the end so the last frame never falls short.
        if (_flyTimer->IsFlaring()) SampleCurves(_path, _flyTimer->GetPosition());
        if (_flyTimer->HasFlared()) {
            _flyTimer.reset();
            SampleCurves(_path, 1.0f);
            // This one-second glow timer fades the shadow in after landing.
            _glowTimer.reset(new FlarePosition(1.0f, true, 0.0f, 0.0f, 0.0f));
            if (!_effectName.empty()) {
                StartEffect();
                _arrivalCountdown = 2.0f;
            } else {
                _busy = false;
                _message = "cup at the position";
            }
        }
    }
    if (_fadeInTimer) {
        _fadeInTimer->Update(dt);
        ComingChanges::Announce(_fadeInTimer->SecondsUntilFlare());
        if (_fadeInTimer->HasFlared()) {
            _fadeInTimer.reset();
            _fadeOutTimer.reset(new FlarePosition(_fadeTime / 2.0f, true, 0.0f, 0.0f, 0.0f));
        }
    }
    Finish(_fadeOutTimer, dt);
    Finish(_glowTimer, dt);
    // The fly-by moves only while the cup is busy, and DrawTank draws it only while the screen is
    // darkened.
    if (_busy && _flyBy) _flyBy->Update(dt);
    // Hover glow rises and falls at one unit per second between 0 and 1; it drives the ghost and
    // the aura.
    _hoverGlow = _hovered ? std::min(_hoverGlow + dt, 1.0f) : std::max(_hoverGlow - dt, 0.0f);
    if (_ghost) _ghost->Update(6.0f * dt);
    // Idle effects repeat after random waits only while the cup is shown, not busy and has no
    // effect running; each remaining wait is passed to ComingChanges::Announce.
    if (!_effectName.empty() && _effects.GetEffectCount() == 0 && !_busy && _shown) {
        _idleCountdown -= dt;
        if (_idleCountdown < 0.0f) {
            StartEffect();
            _idleCountdown = 5.0f + Math::random(25.0f);
        }
        ComingChanges::Announce(_idleCountdown);
    }
    if (_arrivalCountdown > 0.0f) ComingChanges::Announce(_arrivalCountdown);
}

// ---------------------------------------------------------------- drawing

void ChooseControlCup::Draw() {
    if (_mega)
        DrawMega();
    else
        DrawTank();
    DrawTitle();
}

void ChooseControlCup::DrawEffectsAt(ParticleEffectHolder& effects, const FPoint& at) {
    MatrixScope matrix(Render::device);
    Render::device.Translate(at.GetX(), at.GetY(), 0.0f);
    effects.DrawAll();
}

void ChooseControlCup::DrawSecondEffects() {
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(_x, _y, 0.0f);
    device.ScaleUniform(_scale);
    // The offset is applied after the scale, so it grows with the cup during the flight.
    device.Translate(_secondEffectPoint.GetX(), _secondEffectPoint.GetY(), 0.0f);
    _secondEffects.DrawAll();
}

void ChooseControlCup::DrawGhost() {
    if (!_ghost || !(_hoverGlow > 0.0f)) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(_x, _y, 0.0f);
    // The ghost is at most 30 percent opaque, which it reaches at full hover glow.
    AlphaScope alpha(device, 0.3f * _hoverGlow);
    _ghost->Draw();
}

void ChooseControlCup::DrawCupWithAura() {
    if (_cup != nullptr) _cup->DrawAt(FPoint(_x, _y));
    if (_aura != nullptr && _hoverGlow > 0.0f) {
        AlphaScope alpha(Render::device, _hoverGlow);
        // The aura's position is truncated to whole pixels before its displacement is added.
        _aura->DrawAt(FPoint(float(int(_x) + _auraDisplacement.x), float(int(_y) + _auraDisplacement.y)));
    }
}

void ChooseControlCup::DrawTank() {
    RenderDevice& device = Render::device;
    Control* embedded = _embedded.GetIfAlive();
    // The darkening covers a plain cup's presentation, from the show timer to the end of the
    // fade-out, but only with a path and a live embedded control.
    if (_hasPath && embedded != nullptr && (_fadeInTimer || _showTimer || _fadeOutTimer)) {
        // The presentation darkens the tank view drawn over the screen.
        if (!_fadeOutTimer) embedded->Draw();
        if (_flyBy && _cup != nullptr) {
            // The fly-by circles the cup: its paths are about the cup's centre.
            const Rect size = _cup->GetRectangle();
            MatrixScope matrix(device);
            device.Translate(_x + float(size.width) * _scale / 2.0f, _y + float(size.height) * _scale / 2.0f, 0.0f);
            _flyBy->Draw();
        }
        // dark stays 0 while no timer flares, rises from 0 to 1 during the fade-in and falls back
        // during the fade-out, applied to a black rectangle over the whole 800 by 600 screen.
        float dark = 0.0f;
        if (_fadeInTimer && _fadeInTimer->IsFlaring())
            dark = _fadeInTimer->GetPosition();
        else if (_fadeOutTimer && _fadeOutTimer->IsFlaring())
            dark = 1.0f - _fadeOutTimer->GetPosition();
        TextureOffScope flat(device);
        ColorScope black(device, Color(0, 0, 0, 255));
        AlphaScope alpha(device, dark);
        device.DrawRect(0, 0, 800, 600);
    }
    DrawSecondEffects();
    // Presenting covers the show delay and the flight; only outside it does a shown cup stand in
    // place with its shadow, aura and effects.
    const bool presenting = _showTimer || _flyTimer;
    if (!presenting && _shown) {
        // The shadow is multiplied onto the screen; it fades in with the glow timer after a
        // landing and is full once that timer is gone.
        if (_shadow != nullptr && (!_glowTimer || _glowTimer->IsFlaring())) {
            BlendScope multiply(device, BlendMode::Multiply);
            AlphaScope alpha(device, _glowTimer ? _glowTimer->GetPosition() : 1.0f);
            _shadow->DrawAt(FPoint(_x + float(_shadowDisplacement.x), _y + float(_shadowDisplacement.y)));
        }
        DrawCupWithAura();
        DrawEffectsAt(_effects, FPoint(_x, _y) + _effectOffset);
    }
    if (!_shown && !presenting) DrawGhost();
    // In flight the cup is drawn at the sampled point, scale and alpha.
    if (presenting && _cup != nullptr) {
        MatrixScope matrix(device);
        device.Translate(_x, _y, 0.0f);
        device.ScaleUniform(_scale);
        AlphaScope alpha(device, _alpha);
        _cup->DrawAt(FPoint(0.0f, 0.0f));
    }
}

void ChooseControlCup::DrawReveal() {
    // This runs under the matrix set by DrawMega, so coordinates are in the unscaled texture's
    // pixels.
    if (_cup == nullptr) return;
    const Rect size = _cup->GetRectangle();
    const float w = float(size.width), h = float(size.height);
    const float r = _revealPosition, e = _revealEdge;
    // One band: texture rows v0..v1 (clipped to the picture) at their own height, the opacity
    // running from a0 at v0 to a1 at v1.
    const auto band = [&](float v0, float v1, float a0, float a1) {
        CHECK_AS(a0 <= 1.f && a0 >= .0f, "alpha1 <= 1.f && alpha1 >= .0f");
        CHECK_AS(a1 <= 1.f && a1 >= .0f, "alpha2 <= 1.f && alpha2 >= .0f");
        // Bands are clipped to the picture, but their opacities are still interpolated over the
        // unclipped range.
        const float c0 = std::max(v0, 0.0f), c1 = std::min(v1, 1.0f);
        if (!(c1 > c0)) return;
        const auto alphaAt = [&](float v) { return v1 > v0 ? a0 + (a1 - a0) * (v - v0) / (v1 - v0) : a0; };
        const Color bottom = White(alphaAt(c0)), top = White(alphaAt(c1));
        _cup->DrawQuad(FPoint(0.0f, c0 * h), bottom, FPoint(w, c0 * h), bottom, FPoint(0.0f, c1 * h), top,
            FPoint(w, c1 * h), top, FloatRect(0.0f, 1.0f, c0, c1));
    };
    // For example, r = 0.4 and e = 0.2 draw rows 0..0.4 at _alpha and rows 0.4..0.6 fading to 0;
    // at r = 0.9 the fading band is clipped to 0.9..1 and ends at half of _alpha.
    if (r < 1.0f && r + e > 0.0f) {
        if (r > 0.0f) band(0.0f, r, _alpha, _alpha);
        band(r, r + e, _alpha, 0.0f);
    } else if (r > 1.0f) {
        AlphaScope alpha(Render::device, _alpha);
        _cup->DrawAt(FPoint(0.0f, 0.0f));
    }
}

void ChooseControlCup::DrawMega() {
    RenderDevice& device = Render::device;
    // Fireworks are drawn first, behind the cup.
    _fireworks.DrawAll();
    if (_showTimer || _flyTimer) {
        MatrixScope matrix(device);
        device.Translate(_x, _y, 0.0f);
        device.ScaleUniform(_scale);
        DrawReveal();
    } else if (_shown) {
        DrawCupWithAura();
        // Unlike the plain layout, the mega shadow is drawn over the cup, without the multiply
        // blend or the displacement.
        if (_shadow != nullptr && (!_glowTimer || _glowTimer->IsFlaring())) {
            AlphaScope alpha(device, _glowTimer ? _glowTimer->GetPosition() : 1.0f);
            _shadow->DrawAt(FPoint(_x, _y));
        }
    } else {
        DrawGhost();
    }
    DrawSecondEffects();
    if (_shown) DrawEffectsAt(_effects, FPoint(_x, _y) + _effectOffset);
}

void ChooseControlCup::DrawTitle() {
    // Only plain cups have a title, and it runs for the six seconds Update gives it after a "First
    // Show".
    if (!_titleRunning || _title.empty()) return;
    RenderDevice& device = Render::device;
    // q stays within 0..1 while the title runs, so the curves are read across their whole range.
    const float q = _titleTime;
    MatrixScope matrix(device);
    device.Translate(_titleCurves.x.getGlobalFrame(q), _titleCurves.y.getGlobalFrame(q), 0.0f);
    device.Rotate(Vector3(0, 0, 1), _titleAngle.getGlobalFrame(q));
    device.SetCurrentFont("boom");
    AlphaScope alpha(device, Clamp01(_titleCurves.alpha.getGlobalFrame(q)));
    device.PrintString(FPoint(0.0f, 0.0f), _title, _titleCurves.scale.getGlobalFrame(q), 2, true);
}

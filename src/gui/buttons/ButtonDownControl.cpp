/*
 * Implements the sinking button. Two texture changers, one for the image and one for the light
 * layer, always switch together. A TimedSpline, rebuilt at each press or release, drives a
 * vertical offset and a squash over SHIFT_TIME. PressProtocol calls IsMouseInShape and EnterState.
 * SetPressed starts the sink, SetNormal starts the rise only when it leaves the pressed state, and
 * Update moves the clock, the offset and the moving flags. Draw uses the plain layout when the
 * button is still and not pressed, and the shifted, scaled layout otherwise.
 */
#include "gui/buttons/ButtonDownControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/buttons/ButtonData.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {
// How much of its height the fully sunk image loses.
constexpr float SQUASH = 0.05f;

void Play(const std::string& sample) {
    // An empty sample name plays nothing.
    if (!sample.empty()) Sound::soundSystem.PlaySamplePanned(sample, Sound::SoundSample::NO_PAN, false);
}
}  // namespace

ButtonDownControl::ButtonDownControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader reader(xe);
    const ButtonDownControlData data = ButtonDownControlData::Read(reader);
    const ElementReader textures = reader.FindChild("textures");
    _normalTexture = LookUpTexture(textures, "normalId", data.normalId);
    _activeTexture = LookUpTexture(textures, "activeId", data.activeId);
    _pressedTexture = LookUpTexture(textures, "pressedId", data.pressedId);
    _normalLightTexture = LookUpTexture(textures, "normalLigthId", data.normalLightId);
    _activeLightTexture = LookUpTexture(textures, "activeLigthId", data.activeLightId);
    _pressedLightTexture = LookUpTexture(textures, "pressedLigthId", data.pressedLightId);
    _frameTexture = LookUpTexture(textures, "frameId", data.frameId);
    _disabledTexture = LookUpTexture(textures, "disabledId", data.disabledId);
    _textureChanger =
        ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(PointerTo(_normalTexture), SHIFT_TIME));
    _lightChanger =
        ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(PointerTo(_normalLightTexture), SHIFT_TIME));
    // The pulse is the images', not the light layer's.
    if (data.flashing.isFlashing && _normalTexture != NULL && _activeTexture != NULL)
        _textureChanger->SetFlashing(
            PointerTo(_normalTexture), PointerTo(_activeTexture), data.flashing.period, data.flashing.maxAlpha);
    _activeSound = data.sounds.activeSound;
    _pressedSound = data.sounds.pressedSound;
    _downShift = data.downShift;
}

bool ButtonDownControl::IsMouseInNormalTexture() { return IsOpaqueAt(_normalTexture, GetMousePos(), GetScreenPos()); }
bool ButtonDownControl::IsMouseInActiveTexture() { return IsOpaqueAt(_activeTexture, GetMousePos(), GetScreenPos()); }
bool ButtonDownControl::IsMouseInDisabledTexture() {
    return IsOpaqueAt(_disabledTexture, GetMousePos(), GetScreenPos());
}

void ButtonDownControl::ChangeTextures(const UsingPointer<Texture>& texture, const UsingPointer<Texture>& light) {
    _textureChanger->ChangeTexture(PointerTo(texture));
    _lightChanger->ChangeTexture(PointerTo(light));
}

// Eleven keys over [0, 1]: the sink d * t^2, the rise d * (1 - t)^2.
void ButtonDownControl::BuildCurve(bool sinking) {
    // Clearing first keeps earlier keys out, since the curve is rebuilt on every press and every
    // rise.
    _shiftCurve.keys.clear();
    for (int i = 0; i <= 10; ++i) {
        // Keys sit at t = 0, 0.1, ..., 1.0. With downShift 10 the sink keys run 0, 0.1, 0.4 ...
        // 10, and the rise keys mirror them from 10 down to 0.
        const float t = static_cast<float>(i) * 0.1f;
        const float u = sinking ? t : 1.0f - t;
        _shiftCurve.addKey(t, _downShift * u * u);
    }
    _shiftCurve.CalculateGradient(false);
}

bool ButtonDownControl::IsMouseInShape(State state) {
    switch (state) {
        case NORMAL_STATE:
            return IsMouseInNormalTexture();
        case ACTIVE_STATE:
        // The pressed state is tested against the active image, since there is no pressed-image
        // test.
        case PRESSED_STATE:
            return IsMouseInActiveTexture();
        case DISABLED_STATE:
            return IsMouseInDisabledTexture();
    }
    return false;
}

// The protocol never disables a button; nothing here does either.
void ButtonDownControl::EnterState(State state) {
    switch (state) {
        case NORMAL_STATE:
            SetNormal();
            break;
        case ACTIVE_STATE:
            SetActive();
            break;
        case PRESSED_STATE:
            SetPressed();
            break;
        case DISABLED_STATE:
            // Disabled changes nothing: the state, images and curve stay as they were.
            break;
    }
}

void ButtonDownControl::SetPressed() {
    SetState(PRESSED_STATE);
    ChangeTextures(_pressedTexture, _pressedLightTexture);
    // A press during the rise sinks again from where the image is.
    if (!_isMovingUp) _shiftOffset = Point(0, 0);
    _shiftTimeCurrent = 0.0f;
    _isMovingDown = true;
    BuildCurve(true);
    Play(_pressedSound);
}

void ButtonDownControl::SetNormal() {
    // The rise is set up only when leaving the pressed state, so going from active to normal moves
    // nothing.
    if (GetState() == PRESSED_STATE) {
        // A rise from rest starts fully sunk, at -downShift truncated to an int; if the sink is
        // still running, its current offset is kept.
        if (!_isMovingDown) _shiftOffset = Point(0, -static_cast<int>(_downShift));
        _shiftTimeCurrent = 0.0f;
        _isMovingUp = true;
        BuildCurve(false);
    }
    SetState(NORMAL_STATE);
    ChangeTextures(_normalTexture, _normalLightTexture);
}

void ButtonDownControl::SetActive() {
    SetState(ACTIVE_STATE);
    ChangeTextures(_activeTexture, _activeLightTexture);
    Play(_activeSound);
}

void ButtonDownControl::Update(float dt) {
    _textureChanger->Update(dt);
    _lightChanger->Update(dt);
    // A step that moves no time on moves nothing (a paused clock gives such steps).
    if (!(_isMovingDown || _isMovingUp) || !(dt > 0.0f)) return;
    // The clock is capped at SHIFT_TIME, so the last step lands on the curve's final key.
    _shiftTimeCurrent = std::min(_shiftTimeCurrent + dt, SHIFT_TIME);
    ASSERT(_shiftTimeCurrent > 0);
    // The offset is the curve value, negated and truncated toward zero. With downShift 10, halfway
    // through the sink the curve gives about 2.5, so y becomes -2.
    _shiftOffset.y = -static_cast<int>(_shiftCurve.getGlobalFrame(std::min(1.0f, _shiftTimeCurrent / SHIFT_TIME)));
    // When both flags are set (a release during the sink), this step clears the sinking flag; the
    // next step, with the clock already full, clears the rising one.
    if (_shiftTimeCurrent >= SHIFT_TIME) {
        if (_isMovingDown) {
            _isMovingDown = false;
        } else if (_isMovingUp) {
            _isMovingUp = false;
        }
    }
}

float ButtonDownControl::GetSquash() const {
    // Without a shift the curve is flat at 0 and there is nothing to squash by (0 / 0).
    if (_downShift == 0.0f || _shiftCurve.keys.empty()) return 1.0f;
    const float v = _shiftCurve.getGlobalFrame(std::min(1.0f, _shiftTimeCurrent / SHIFT_TIME));
    // At full sink v equals downShift, so the scale is 1 - 0.05 = 0.95; at rest v is 0 and the
    // scale is 1.
    return 1.0f - SQUASH * v / _downShift;
}

void ButtonDownControl::Draw() {
    const Point screen = GetScreenPos();
    // When still and not pressed, the layers are drawn unscaled with the light layer above the
    // frame; otherwise the frame is drawn above both layers.
    if (!IsMoving() && GetState() != PRESSED_STATE) {
        _textureChanger->Draw(screen.x, screen.y);
        if (_frameTexture != NULL) _frameTexture->Draw(screen);
        _lightChanger->Draw(screen.x, screen.y);
        return;
    }
    {
        RenderDevice& device = Render::device;
        MatrixScope matrix(device);
        // Both layers are drawn at the origin of this transform, so the translation carries the
        // screen position and the shift together.
        device.Translate(
            static_cast<float>(screen.x + _shiftOffset.x), static_cast<float>(screen.y + _shiftOffset.y), 0.0f);
        device.Scale(1.0f, GetSquash(), 1.0f);
        _textureChanger->Draw(0, 0);
        _lightChanger->Draw(0, 0);
    }
    // The frame stays where the button stands, over both sunk layers.
    if (_frameTexture != NULL) _frameTexture->Draw(screen);
}

void ButtonDownControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (CHECK(down != NULL)) PressDown(*down);
}

void ButtonDownControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (CHECK(up != NULL) && PressUp(*up)) OnClick();
}

void ButtonDownControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // The position is remembered before PressMove, so its shape tests use this position.
    RememberMousePos(move->GetMousePos());
    PressMove(*move);
}

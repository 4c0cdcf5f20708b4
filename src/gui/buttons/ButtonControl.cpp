/*
 * Implements the four-state image button. The constructor resolves the images and settings that
 * ButtonControlData reads, and the mouse handlers feed PressProtocol. The protocol calls
 * IsMouseInShape to test the current state's image and EnterState to switch state. Every state
 * change goes through ChangeState, which sets the state, starts the cross-fade on the texture
 * changer, plays a sample and sends the state message. Update advances the cross-fade, and Draw
 * shows the changer's image with the frame on top.
 */
#include "gui/buttons/ButtonControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/buttons/ButtonData.h"
#include "gui/pictures/PictureLookup.h"

ButtonControl::ButtonControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader reader(xe);
    const ButtonControlData data = ButtonControlData::Read(reader);
    const ElementReader textures = reader.FindChild("textures");
    // Names are resolved against the "textures" child, so a missing image is reported at its
    // attribute; frameId and disabledId may be empty.
    _normalTexture = LookUpTexture(textures, "normalId", data.normalId);
    _activeTexture = LookUpTexture(textures, "activeId", data.activeId);
    _pressedTexture = LookUpTexture(textures, "pressedId", data.pressedId);
    _frameTexture = LookUpTexture(textures, "frameId", data.frameId);
    _disabledTexture = LookUpTexture(textures, "disabledId", data.disabledId);
    _frameOffset = data.frameOffset;
    // The changer starts on the normal image; every later image arrives through ChangeTexture.
    _textureChanger =
        ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(PointerTo(_normalTexture), CHANGE_TIME));
    // A missing image was reported where it was named; the pulse then has nothing to show.
    if (data.flashing.isFlashing && _normalTexture != NULL && _activeTexture != NULL)
        _textureChanger->SetFlashing(
            PointerTo(_normalTexture), PointerTo(_activeTexture), data.flashing.period, data.flashing.maxAlpha);
    _activeSound = data.sounds.activeSound;
    _pressedSound = data.sounds.pressedSound;
    _receiver = data.receiver;
    _onActive = data.onActive;
    _onPressed = data.onPressed;
    _onNormal = data.onNormal;
    _onDisabled = data.onDisabled;
}

bool ButtonControl::IsMouseIn(const UsingPointer<Texture>& texture) {
    // The image is placed at the control's screen position and tested at the last remembered mouse
    // position, so MouseMove must remember the position before the protocol asks.
    return IsOpaqueAt(texture, GetMousePos(), GetScreenPos());
}

bool ButtonControl::IsMouseInNormalTexture() { return IsMouseIn(_normalTexture); }
bool ButtonControl::IsMouseInActiveTexture() { return IsMouseIn(_activeTexture); }
bool ButtonControl::IsMouseInPressedTexture() { return IsMouseIn(_pressedTexture); }
bool ButtonControl::IsMouseInDisabledTexture() { return IsMouseIn(_disabledTexture); }

bool ButtonControl::IsMouseInShape(State state) {
    switch (state) {
        case NORMAL_STATE:
            return IsMouseInNormalTexture();
        case ACTIVE_STATE:
            return IsMouseInActiveTexture();
        case PRESSED_STATE:
            return IsMouseInPressedTexture();
        case DISABLED_STATE:
            return IsMouseInDisabledTexture();
    }
    // A value outside the four states never counts as inside.
    return false;
}

void ButtonControl::EnterState(State state) {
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
            SetDisabled();
            break;
    }
}

void ButtonControl::ChangeState(
    State state, const UsingPointer<Texture>& texture, const std::string& sound, const std::string& message) {
    SetState(state);
    _textureChanger->ChangeTexture(PointerTo(texture));
    // An empty sample name plays nothing; SetNormal and SetDisabled pass one.
    if (!sound.empty()) Sound::soundSystem.PlaySamplePanned(sound, Sound::SoundSample::NO_PAN, false);
    // Last: the receiver may replace the screen this button stands on.
    if (!_receiver.empty()) SendMessage(_receiver, message);
}

void ButtonControl::SetNormal() { ChangeState(NORMAL_STATE, _normalTexture, "", _onNormal); }
void ButtonControl::SetActive() { ChangeState(ACTIVE_STATE, _activeTexture, _activeSound, _onActive); }
void ButtonControl::SetPressed() { ChangeState(PRESSED_STATE, _pressedTexture, _pressedSound, _onPressed); }

void ButtonControl::SetDisabled() {
    ASSERT(_disabledTexture != NULL);
    ChangeState(DISABLED_STATE, _disabledTexture, "", _onDisabled);
}

void ButtonControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    // An event that is no longer alive fails the CHECK and is ignored.
    if (CHECK(down != NULL)) PressDown(*down);
}

void ButtonControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    // OnClick runs only when the event is alive and PressUp returns true.
    if (CHECK(up != NULL) && PressUp(*up)) OnClick();
}

void ButtonControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // The position is remembered before PressMove, so the shape tests it triggers use this move's
    // position.
    RememberMousePos(move->GetMousePos());
    PressMove(*move);
}

void ButtonControl::Draw() {
    const Point screen = GetScreenPos();
    _textureChanger->Draw(screen.x, screen.y);
    // The frame is drawn last, over whichever image the changer shows, offset by the frameX and
    // frameY read with it.
    if (_frameTexture != NULL) _frameTexture->Draw(screen + _frameOffset);
}

// Only the changer advances here; the state changes only through the mouse handlers or direct
// calls to the Set operations.
void ButtonControl::Update(float dt) { _textureChanger->Update(dt); }

#include "gui/buttons/ButtonControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/MouseDownEvent.h"
#include "gui/MouseMoveEvent.h"
#include "gui/MouseUpEvent.h"
#include "gui/buttons/ButtonData.h"
#include "gui/pictures/PictureLookup.h"

ButtonControl::ButtonControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader reader(xe);
    const ButtonControlData data = ButtonControlData::Read(reader);
    const ElementReader textures = reader.FindChild("textures");
    _normalTexture = LookUpTexture(textures, "normalId", data.normalId);
    _activeTexture = LookUpTexture(textures, "activeId", data.activeId);
    _pressedTexture = LookUpTexture(textures, "pressedId", data.pressedId);
    _frameTexture = LookUpTexture(textures, "frameId", data.frameId);
    _disabledTexture = LookUpTexture(textures, "disabledId", data.disabledId);
    _frameOffset = data.frameOffset;
    _textureChanger = ObjectSmartPointer<SmoothTextureChanger>(
        new SmoothTextureChanger(PointerTo(_normalTexture), CHANGE_TIME));
    // A missing image was reported where it was named; the pulse then has nothing to show.
    if (data.flashing.isFlashing && _normalTexture != NULL && _activeTexture != NULL)
        _textureChanger->SetFlashing(PointerTo(_normalTexture), PointerTo(_activeTexture), data.flashing.period,
                                     data.flashing.maxAlpha);
    _activeSound = data.sounds.activeSound;
    _pressedSound = data.sounds.pressedSound;
    _receiver = data.receiver;
    _onActive = data.onActive;
    _onPressed = data.onPressed;
    _onNormal = data.onNormal;
    _onDisabled = data.onDisabled;
}

bool ButtonControl::IsMouseIn(const UsingPointer<Texture>& texture) {
    return IsOpaqueAt(texture, GetMousePos(), GetScreenPos());
}

bool ButtonControl::IsMouseInNormalTexture() { return IsMouseIn(_normalTexture); }
bool ButtonControl::IsMouseInActiveTexture() { return IsMouseIn(_activeTexture); }
bool ButtonControl::IsMouseInPressedTexture() { return IsMouseIn(_pressedTexture); }
bool ButtonControl::IsMouseInDisabledTexture() { return IsMouseIn(_disabledTexture); }

void ButtonControl::EnterState(int state, const UsingPointer<Texture>& texture, const std::string& sound,
                               const std::string& message) {
    _state = state;
    _textureChanger->ChangeTexture(PointerTo(texture));
    if (!sound.empty()) Sound::soundSystem.PlaySamplePanned(sound, Sound::SoundSample::NO_PAN, false);
    // Last: the receiver may replace the screen this button stands on.
    if (!_receiver.empty()) SendMessage(_receiver, message);
}

void ButtonControl::SetNormal() { EnterState(NORMAL_STATE, _normalTexture, "", _onNormal); }
void ButtonControl::SetActive() { EnterState(ACTIVE_STATE, _activeTexture, _activeSound, _onActive); }
void ButtonControl::SetPressed() { EnterState(PRESSED_STATE, _pressedTexture, _pressedSound, _onPressed); }

void ButtonControl::SetDisabled() {
    ASSERT(_disabledTexture != NULL);
    EnterState(DISABLED_STATE, _disabledTexture, "", _onDisabled);
}

void ButtonControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // A capture this button believes it holds but no event carries was lost: reported, forgotten.
    if (!CHECK(!_isMouseCapturedByThis)) _isMouseCapturedByThis = false;
    if (down->IsMouseCaptured()) return;  // a control above took the press
    switch (_state) {
        case NORMAL_STATE:
            // Never lit up (a control above holds the hover): the press is not this button's.
            break;
        case ACTIVE_STATE:
            ASSERT(IsMouseInActiveTexture());
            down->CaptureMouse();
            _isMouseCapturedByThis = true;
            SetPressed();
            break;
        case PRESSED_STATE:
            ASSERT(false);
            break;
        case DISABLED_STATE:
            // The press is swallowed: nothing below gets it, nothing happens here.
            if (IsMouseInDisabledTexture()) {
                down->CaptureMouse();
                _isMouseCapturedByThis = true;
            }
            break;
    }
}

void ButtonControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    if (!up->IsMouseCaptured()) {
        if (!CHECK(!_isMouseCapturedByThis)) _isMouseCapturedByThis = false;
        return;
    }
    if (!_isMouseCapturedByThis) return;
    up->ReleaseMouse();
    _isMouseCapturedByThis = false;
    switch (_state) {
        case NORMAL_STATE:
        case PRESSED_STATE:
            SetNormal();
            break;
        case ACTIVE_STATE:
            ASSERT(false);
            break;
        case DISABLED_STATE:
            break;
    }
}

// By state and by who holds the capture. The checks that cannot fail while the protocol holds
// are reported; the button then steps back to normal, so one lost event does not leave it stuck.
void ButtonControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    const bool free = !move->IsMouseHandled();

    if (move->IsMouseCaptured() && _isMouseCapturedByThis) {
        move->ConfirmCapture();
        switch (_state) {
            case NORMAL_STATE:
                // Back over the button with the press still held: pressed again.
                if (free && IsMouseInNormalTexture()) {
                    move->SetMouseHandled();
                    SetPressed();
                    move->RequestPressedCursor();
                }
                break;
            case ACTIVE_STATE:
                ASSERT(false);
                SetNormal();
                break;
            case PRESSED_STATE:
                if (free && IsMouseInPressedTexture()) {
                    move->SetMouseHandled();
                    move->RequestPressedCursor();
                } else {
                    SetNormal();
                }
                break;
            case DISABLED_STATE:
                break;
        }
        return;
    }

    if (move->IsMouseCaptured()) {  // another control holds the press
        switch (_state) {
            case NORMAL_STATE:
                if (free && IsMouseInNormalTexture()) move->SetMouseHandled();
                break;
            case ACTIVE_STATE:
            case PRESSED_STATE:
                ASSERT(false);
                SetNormal();
                break;
            case DISABLED_STATE:
                if (free && IsMouseInDisabledTexture()) move->SetMouseHandled();
                break;
        }
        return;
    }

    if (!CHECK(!_isMouseCapturedByThis)) _isMouseCapturedByThis = false;
    switch (_state) {
        case NORMAL_STATE:
            if (free && IsMouseInNormalTexture()) {
                move->SetMouseHandled();
                move->RequestActiveCursor();
                SetActive();
            }
            break;
        case ACTIVE_STATE:
            if (free && IsMouseInActiveTexture()) {
                move->SetMouseHandled();
                move->RequestActiveCursor();
            } else {
                SetNormal();
            }
            break;
        case PRESSED_STATE:
            ASSERT(false);
            SetNormal();
            break;
        case DISABLED_STATE:
            if (free && IsMouseInDisabledTexture()) move->SetMouseHandled();
            break;
    }
}

void ButtonControl::Draw() {
    const Point screen = GetScreenPos();
    _textureChanger->Draw(screen.x, screen.y);
    if (_frameTexture != NULL) _frameTexture->Draw(screen + _frameOffset);
}

void ButtonControl::Update(float dt) { _textureChanger->Update(dt); }

/*
 * Builds a Button from its element and shows its pictures through a SmoothTextureChanger that
 * cross-fades over CHANGE_TIME. Two flags, _isOver and _isDown, are set by the manager's enter,
 * leave, press and release calls. They decide which picture shows, whether the down and pressed
 * messages reach the receiver, and which samples play. A disabled button still tracks both flags
 * but changes no picture and sends nothing.
 */
#include "gui/basebuttons/Button.h"

#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/basebuttons/BaseButtonData.h"
#include "gui/pictures/PictureLookup.h"

namespace {

void Play(const std::string& sample) { Sound::soundSystem.PlaySamplePanned(sample, Sound::SoundSample::NO_PAN, false); }

}  // namespace

Button::Button(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    const ButtonWidgetData data = ButtonWidgetData::Read(reader);
    _normalTexture = LookUpTexture(reader, "normal", data.common.normal);
    _activeTexture = LookUpTexture(reader, "active", data.common.active);
    _pressedTexture = LookUpTexture(reader, "pressed", data.pressed);
    _disabledTexture = LookUpTexture(reader, "disabled", data.disabled);
    _position = data.common.position;
    // The changer starts on the normal picture, and every later change goes through ChangeTo so it
    // cross-fades.
    _textureChanger =
        ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(PointerTo(_normalTexture), CHANGE_TIME));
    _widget = data.common;
    _contextHelpTemplate = data.common.contextHelpTemplate;
}

void Button::ChangeTo(const UsingPointer<Texture>& texture) { _textureChanger->ChangeTexture(PointerTo(texture)); }

void Button::Draw() { _textureChanger->Draw(_position.x, _position.y); }

void Button::Update(float dt) { _textureChanger->Update(dt); }

bool Button::HitTest(int x, int y) { return _isEnabled && IsOpaqueAt(_normalTexture, Point(x, y), _position); }

void Button::OnEnter() {
    _isOver = true;
    if (!_isEnabled) return;
    ChangeTo(_activeTexture);
    Play(_widget.overSound);
}

void Button::OnLeave() {
    _isOver = false;
    if (_isEnabled) ChangeTo(_normalTexture);
}

void Button::OnPress() {
    if (_isEnabled) {
        ChangeTo(_pressedTexture);
        // Coming back over the button with the press held is no second press.
        if (!_widget.onDownMsg.empty() && !_isDown) SendMessage(_widget.receiver, _widget.onDownMsg);
        // The down sample plays only if the pointer was already over the button. A held press that
        // comes back after OnLeave arrives with _isOver false and stays silent.
        if (_isOver) Play(_widget.downSound);
    }
    // From here the button counts as over and down, so a release now sends the pressed message.
    _isOver = true;
    _isDown = true;
}

void Button::OnRelease() {
    // Every widget hears every release, and only a button both over and down fires. A button that
    // was dragged off has _isOver false and returns to its normal picture without a message.
    if (_isOver && _isDown) {
        if (_isEnabled) {
            ChangeTo(_activeTexture);
            SendPressedMessage();
        }
    } else if (_isEnabled) {
        ChangeTo(_normalTexture);
    }
    _isDown = false;
}

void Button::SendPressedMessage() {
    // Without an onPressedMsg the pressed sample does not play either.
    if (_widget.onPressedMsg.empty()) return;
    SendMessage(_widget.receiver, _widget.onPressedMsg);
    Play(_widget.pressedSound);
}

bool Button::AcceptMessage(const std::string& message) {
    // True only while a held press is over an enabled button.
    if (message == "down?") return _isOver && _isDown && _isEnabled;
    if (message == "enable?") return _isEnabled;
    std::string value = message;
    if (String::IsHeadCut(value, "enable=")) {
        // Any value other than "true" disables the button.
        _isEnabled = value == "true";
        // Without a disabled picture a disabled button shows nothing.
        ChangeTo(_isEnabled ? _normalTexture : _disabledTexture);
        return true;
    }
    if (message == "start flashing") {
        _textureChanger->SetFlashing(PointerTo(_normalTexture), PointerTo(_activeTexture), 1.0f, 0.7f);
        return true;
    }
    return false;
}

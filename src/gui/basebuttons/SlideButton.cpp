/*
 * Builds a button from an XML element and draws its image, cross-fading between the normal and
 * active pictures and shifted by part of the slide vector. That part grows while the button is
 * held with the mouse over it and shrinks otherwise. Enter, leave, press and release set the over
 * and down flags, switch the picture and send the element's messages and samples. Update advances
 * both the cross-fade and the slide time that GetSlideOffset and Draw read.
 */
#include "gui/basebuttons/SlideButton.h"

#include "core/messages/MessageServer.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/basebuttons/BaseButtonData.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

// Every sample here plays without pan and without looping.
void Play(const std::string& sample) { Sound::soundSystem.PlaySamplePanned(sample, Sound::SoundSample::NO_PAN, false); }

}  // namespace

SlideButton::SlideButton(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    const SlideButtonData data = SlideButtonData::Read(reader);
    _normalTexture = LookUpTexture(reader, "normal", data.common.normal);
    _activeTexture = LookUpTexture(reader, "active", data.common.active);
    _position = data.common.position;
    _textureChanger =
        ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(PointerTo(_normalTexture), CHANGE_TIME));
    _widget = data.common;
    _contextHelpTemplate = data.common.contextHelpTemplate;
    _slideVector = FPoint(data.slide.x, data.slide.y);
}

void SlideButton::ChangeTo(const UsingPointer<Texture>& texture) { _textureChanger->ChangeTexture(PointerTo(texture)); }

FPoint SlideButton::GetSlideOffset() const {
    // _slideTime runs from _slideDuration at rest (share 0) down to 0 when fully out (share 1);
    // for example, 0.05 s left of 0.2 s gives share 0.75.
    const float share = 1.0f - _slideTime / _slideDuration;
    return FPoint(_slideVector.GetX() * share, _slideVector.GetY() * share);
}

void SlideButton::Draw() {
    // The scope limits the translation to this draw only.
    MatrixScope matrix(Render::device);
    const FPoint offset = GetSlideOffset();
    Render::device.Translate(offset.GetX(), offset.GetY(), 0.0f);
    _textureChanger->Draw(_position.x, _position.y);
}

void SlideButton::Update(float dt) {
    _textureChanger->Update(dt);
    // Only a held press with the mouse over the button slides the knob out; any other state brings
    // it back, and the time stays within [0, duration].
    if (_isOver && _isDown) {
        _slideTime = std::max(_slideTime - dt, 0.0f);
    } else {
        _slideTime = std::min(_slideTime + dt, _slideDuration);
    }
}

// The test uses the normal image at the rest position, whatever the current slide offset.
bool SlideButton::HitTest(int x, int y) { return IsOpaqueAt(_normalTexture, Point(x, y), _position); }

void SlideButton::OnEnter() {
    _isOver = true;
    ChangeTo(_activeTexture);
    Play(_widget.overSound);
}

void SlideButton::OnLeave() {
    _isOver = false;
    ChangeTo(_normalTexture);
}

void SlideButton::OnPress() {
    ChangeTo(_normalTexture);
    // A press while the button is already down does not send the down message again.
    if (!_widget.onDownMsg.empty() && !_isDown) SendMessage(_widget.receiver, _widget.onDownMsg);
    if (_isOver) Play(_widget.downSound);
    _isOver = true;
    _isDown = true;
}

void SlideButton::OnRelease() {
    if (_isOver && _isDown) {
        ChangeTo(_activeTexture);
        if (!_widget.onPressedMsg.empty()) {
            SendMessage(_widget.receiver, _widget.onPressedMsg);
            Play(_widget.pressedSound);
        }
    } else {
        ChangeTo(_normalTexture);
    }
    _isDown = false;
}

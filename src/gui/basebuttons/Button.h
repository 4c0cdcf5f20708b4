#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/basebuttons/BaseButton.h"
#include "gui/basebuttons/BaseButtonData.h"

#include <string>

class XmlElement;

// A widget button with normal, active (hovered), pressed and optional disabled pictures, a
// message on the press and another on a release over it, and three samples. With its manager a
// held press behaves like a ButtonControl's: dragging off shows the normal picture, dragging back
// the pressed one without a second down message, and only a release over it sends the pressed
// message. Messages: "down?", "enable?", "enable=true|false", "start flashing".
class Button : public BaseButton {
public:
    static constexpr float CHANGE_TIME = 0.142857f;

    explicit Button(const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    // Only while enabled, on the normal picture's opaque pixels.
    bool HitTest(int x, int y) override;
    void OnEnter() override;
    void OnLeave() override;
    void OnPress() override;
    void OnRelease() override;
    bool AcceptMessage(const std::string& message) override;

    void SendPressedMessage();
    bool IsEnabled() const { return _isEnabled; }

private:
    void ChangeTo(const UsingPointer<Texture>& texture);

    UsingPointer<Texture> _normalTexture, _activeTexture, _pressedTexture, _disabledTexture;
    Point _position;
    bool _isEnabled = true;
    bool _isOver = false;
    bool _isDown = false;
    ObjectSmartPointer<SmoothTextureChanger> _textureChanger;
    // The receiver, its messages and the sounds, as the element gives them.
    PushWidgetData _widget;
};

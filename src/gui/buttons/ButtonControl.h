#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressProtocol.h"

#include <string>

// The four-state image button: normal, active (hovered), pressed and disabled, with a cross-fade
// of 1/7 s between its images, an optional frame drawn over every state, an optional pulse of the
// active image over the normal one, a sample when it lights up and when it is pressed, and a
// state message to one receiver on every change of state. Only the opaque pixels of its images
// take the mouse.
//
// Input follows PressProtocol, each state's image being its shape: a free move over the normal
// image lights the button up; a press while lit presses it; while the press is held the button
// shows the pressed image only while the mouse stays over it; the release makes it normal, and the
// next move lights it again. A disabled button swallows presses on its disabled image. The base of
// the message buttons, the buttons with effect and the scroll buttons, which call the state
// operations below.
//
// A button without images (a missing "textures", reported) draws nothing and takes no input.
class ButtonControl : public Control, public MousePosRememberer, public PressProtocol {
public:
    // The cross-fade between the images.
    static constexpr float CHANGE_TIME = 0.142857f;

    ButtonControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The images through the changer, then the frame.
    void Draw() override;
    void Update(float dt) override;

    // Whether the remembered mouse position lies on an opaque pixel of that image.
    virtual bool IsMouseInNormalTexture();
    virtual bool IsMouseInActiveTexture();
    virtual bool IsMouseInPressedTexture();
    virtual bool IsMouseInDisabledTexture();

    // Each enters its state: the state, the cross-fade to its image, its sample (active and
    // pressed), then its message to the receiver when there is one (sent whatever its text, also
    // when it is empty). None tests the state it leaves.
    void SetNormal();
    void SetActive();
    void SetPressed();
    // Reported without a disabled image; the button then shows nothing while disabled.
    void SetDisabled();

protected:
    // A press of this button released over it, after the normal state's message.
    virtual void OnClick() {}

    UsingPointer<Texture> _normalTexture;
    UsingPointer<Texture> _activeTexture;
    UsingPointer<Texture> _pressedTexture;
    UsingPointer<Texture> _disabledTexture;
    UsingPointer<Texture> _frameTexture;
    Point _frameOffset;
    ObjectSmartPointer<SmoothTextureChanger> _textureChanger;
    std::string _activeSound;
    std::string _pressedSound;
    std::string _receiver;
    std::string _onActive, _onPressed, _onNormal, _onDisabled;

    bool IsMouseInShape(State state) override;
    void EnterState(State state) override;

private:
    void ChangeState(
        State state, const UsingPointer<Texture>& texture, const std::string& sound, const std::string& message);
    bool IsMouseIn(const UsingPointer<Texture>& texture);
};

#pragma once
#include "core/math/Point.h"
#include "core/math/TimedSpline.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressProtocol.h"

#include <string>

// A button that sinks when pressed and rises when released: its image (and a second image layer
// over it, the light layer) moves down by "downShift" pixels in 1/7 s, accelerating, and is
// squashed towards its bottom edge by up to 5 %, while the frame stays put over both. Hover and
// press follow PressProtocol as ButtonControl's do, but a held press stays pressed over the
// active image (the sunk, squashed picture is no shape to hit); it sends no state messages and
// has no disabled state of its own.
//
// Without "downShift" nothing moves and nothing is squashed.
class ButtonDownControl : public Control, public MousePosRememberer, public PressProtocol {
public:
    // Both the cross-fade and the sink or rise.
    static constexpr float SHIFT_TIME = 0.142857f;

    ButtonDownControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void SetNormal();
    void SetActive();
    void SetPressed();

    bool IsMoving() const { return _isMovingDown || _isMovingUp; }

protected:
    bool IsMouseInNormalTexture();
    bool IsMouseInActiveTexture();
    bool IsMouseInDisabledTexture();
    bool IsMouseInShape(State state) override;
    void EnterState(State state) override;
    bool ExpectsPressOnActiveShape() const override { return false; }
    // A press of this button released over it; the rise has begun.
    virtual void OnClick() {}

private:
    void ChangeTextures(const UsingPointer<Texture>& texture, const UsingPointer<Texture>& light);
    void BuildCurve(bool sinking);
    // The vertical scale of the sunk image.
    float GetSquash() const;

    UsingPointer<Texture> _normalTexture, _activeTexture, _pressedTexture;
    UsingPointer<Texture> _normalLightTexture, _activeLightTexture, _pressedLightTexture;
    UsingPointer<Texture> _frameTexture;
    UsingPointer<Texture> _disabledTexture;
    ObjectSmartPointer<SmoothTextureChanger> _textureChanger;
    ObjectSmartPointer<SmoothTextureChanger> _lightChanger;
    float _downShift = 0.0f;
    TimedSpline _shiftCurve;
    float _shiftTimeCurrent = 0.0f;
    Point _shiftOffset;
    bool _isMovingDown = false;
    bool _isMovingUp = false;
    std::string _activeSound;
    std::string _pressedSound;
};

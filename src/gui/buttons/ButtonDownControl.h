#pragma once
#include "core/math/Point.h"
#include "core/math/TimedSpline.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/Control.h"
#include "gui/MousePosRememberer.h"

#include <string>

// A button that sinks when pressed and rises when released: its image (and a second image layer
// over it, the light layer) moves down by "downShift" pixels in 1/7 s, accelerating, and is
// squashed towards its bottom edge by up to 5 %, while the frame stays put over both. Hover and
// press as ButtonControl (the pressed image counts as over the button wherever the active image
// is opaque); it sends no state messages and has no disabled state of its own.
//
// Without "downShift" nothing moves and nothing is squashed.
class ButtonDownControl : public Control, public MousePosRememberer {
public:
    enum State { NORMAL_STATE = 0, ACTIVE_STATE = 1, PRESSED_STATE = 2, DISABLED_STATE = 3 };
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

    int GetState() const { return _state; }
    bool IsMoving() const { return _isMovingDown || _isMovingUp; }
    const Point& GetShiftOffset() const { return _shiftOffset; }

protected:
    bool IsMouseInNormalTexture();
    bool IsMouseInActiveTexture();
    bool IsMouseInDisabledTexture();

    int _state = NORMAL_STATE;
    bool _isMouseCapturedByThis = false;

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

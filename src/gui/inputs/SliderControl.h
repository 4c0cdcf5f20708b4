#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/storage/Variable.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"

#include <string>

// A horizontal slider over one persistent float between 0 and 1, kept equal in the global and
// the active player's variables. Three layers: the bar, a fill clipped to reach range units into
// the knob, and the knob. Dragging the knob, or pressing the bar (which puts the knob's grab
// point under the mouse), writes the value at once and plays the sound when it changed. The knob
// stands on whole units: the value written is always that of a whole knob position, and every
// draw writes the shown position back, so a stored value is rounded to the knob's steps.
//
// A stored value outside 0..1 (a hand-edited file) is reported and taken as the nearer end, one
// that is not a number as the default; with minX not below maxX the knob stands at minX and the
// slider writes nothing, so nothing but a number between 0 and 1 ever reaches the store.
class SliderControl : public Control, public MousePosRememberer {
public:
    static constexpr float CHANGE_TIME = 0.142857f;

    SliderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    // The knob's x relative to the control, from the stored value.
    int GetButtonX();
    // Writes the value of a knob at buttonX; with sound, plays the sample when the value changes.
    void SetButtonX(int buttonX, bool withSound);

    bool IsMouseInNormal(int buttonX);
    bool IsMouseInActive(int buttonX);
    bool IsMouseInActiveButton(int buttonX);
    void SetActive();
    void SetNormal();
    bool IsActive() const { return _isActive; }

private:
    // The remembered mouse position relative to the control.
    Point MouseRelative();
    int ClampButtonX(int buttonX) const;

    UsingPointer<Texture> _backNormalTexture, _backActiveTexture;
    UsingPointer<Texture> _frontNormalTexture, _frontActiveTexture;
    UsingPointer<Texture> _buttonNormalTexture, _buttonActiveTexture;
    ObjectSmartPointer<SmoothTextureChanger> _backChanger, _frontChanger, _buttonChanger;
    int _buttonMinX = 0;
    int _buttonMaxX = 0;
    int _buttonRange = 0;
    int _buttonDefaultDragX = 0;
    int _buttonOffsetY = 0;
    int _frontHeight = 0;
    int _dragOffset = 0;
    bool _isActive = false;
    PressCapture _press;
    std::string _sound;
    float _defaultValue = 0.0f;
    ObjectSmartPointer<Variable<float>> _variable;
};

#pragma once
#include "core/math/Rect.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/storage/Variable.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"

// Shows and toggles one persistent bool variable. A click (press and release inside) flips the
// variable at once; the picture follows the variable on every move, so a change a script or
// another control makes shows within a frame (the root container repeats the move before each
// draw). The active pictures show while the mouse is over the box. The clickable area is the
// bounding box of the pixels that are opaque in any of the four pictures, so a transparent
// corner inside it still takes the click.
class CheckBoxControl : public Control, public MousePosRememberer {
public:
    static constexpr float CHANGE_TIME = 0.142857f;

    CheckBoxControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    bool IsMouseInside();
    // Read from the store on every call.
    bool GetValue();
    // Writes the value, then plays "checkbox_change".
    void SetValue(bool value);

    const Rect& GetHitRect() const { return _hitRect; }

private:
    const UsingPointer<Texture>& NormalTexture(bool value) const;
    const UsingPointer<Texture>& ActiveTexture(bool value) const;
    // The bounding box of the opaque pixels of the four pictures; empty (never hit) when a
    // picture is missing or none has an opaque pixel.
    void FindHitRect();

    UsingPointer<Texture> _uncheckedNormalTexture;
    UsingPointer<Texture> _uncheckedActiveTexture;
    UsingPointer<Texture> _checkedNormalTexture;
    UsingPointer<Texture> _checkedActiveTexture;
    PressCapture _press;
    ObjectSmartPointer<SmoothTextureChanger> _textureChanger;
    Rect _hitRect;
    ObjectSmartPointer<Variable<bool>> _variable;
};

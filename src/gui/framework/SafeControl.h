#pragma once
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"

#include <string>

// A control that follows the whole input protocol of the events (capture and its confirmation,
// the hover, the cursor, keys, the wheel and the right button) once, correctly, and turns it into
// simple hooks. A subclass says whether the mouse is over it (HitTest, at the remembered mouse
// position) and reacts to the hooks; it never touches an event's flags, so it cannot break the
// protocol for the rest of the tree. It draws and updates nothing of its own.
class SafeControl : public Control, public MousePosRememberer {
public:
    SafeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // Takes the press when nobody has and the mouse is over this control.
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    // Gives the capture back; every release reaches OnRelease, captured here or not.
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    // Moves, keys, characters, the wheel and the right button: see SafeControl.cpp.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override {}
    void Update(float) override {}

    // Whether the remembered mouse position is over the control.
    virtual bool HitTest() = 0;
    // This control took a press (the result is not used).
    virtual bool OnPress() { return false; }
    virtual void OnRightButtonDown() {}
    // Every left release that reaches the control; IsPressedInside says whether the press was its own.
    virtual void OnRelease() {}
    // +1 for a step forward, -1 backward; called whatever the hover, the subclass decides.
    virtual void OnWheel(int direction) { (void)direction; }
    virtual bool WantsActiveCursor() { return false; }
    // The mouse left the control (or a control above took the hover).
    virtual void OnHoverLost() {}
    // Not called by the framework; a hook for subclasses that take text.
    virtual bool HandleText(const std::string& text) {
        (void)text;
        return false;
    }
    // A key going down that nobody has taken; true takes it.
    virtual bool OnKeyDown(int keyCode) {
        (void)keyCode;
        return false;
    }

    bool IsMouseCapturedByThis() const { return _isMouseCapturedByThis; }
    bool IsPressedInside() const { return _isPressedInside; }
    bool IsHit() const { return _isHit; }

protected:
    bool _isMouseCapturedByThis = false;
    bool _isPressedInside = false;
    bool _isHit = false;
    bool _wasHit = false;
};

#pragma once
#include "core/math/FPoint.h"
#include "core/object/Interface.h"
#include "core/math/Point.h"

#include <vector>

// The pictures of the application's cursor that input events ask for.
enum class CursorPicture { Normal, Active, Pressed, Text };
// Makes a picture current; installed by whoever owns the cursor (nothing happens without one).
using CursorPictureHook = void (*)(CursorPicture picture);

// One mouse position passed down the control tree. Through its flags the controls agree, without
// knowing each other, on who holds the capture, who is under the mouse, and which picture the
// cursor shows. Keys, characters, wheel steps and the right button travel as kinds of it, so
// they carry the mouse position and capture state too.
class MouseMoveEvent : public Interface {
public:
    // Every new move starts with the normal cursor; a control under the mouse may ask for another.
    MouseMoveEvent(int x, int y, bool isMouseCaptured);
    ~MouseMoveEvent() override;

    bool IsMouseCaptured() const { return _isMouseCaptured; }
    bool IsCaptureConfirmed() const { return _isCaptureConfirmed; }
    bool IsMouseHandled() const { return _isMouseHandled; }
    const Point& GetMousePos() const { return _mousePos; }
    const FPoint& GetExactMousePos() const { return _exactMousePos; }

    void ConfirmCapture();
    void SetMouseHandled();
    // Containers hide the mouse from their children by pushing the handled flag set.
    void PushHandled();
    void PopHandled();
    // Containers with their own coordinates show their children a transformed position.
    void PushMousePos(const FPoint& p);
    void PopMousePos();

    void RequestActiveCursor();
    void RequestPressedCursor();
    void RequestTextCursor();

    static void SetCursorHook(CursorPictureHook hook);

private:
    void RequestCursor(CursorPicture picture);

    bool _isMouseCaptured;
    bool _isCaptureConfirmed = false;
    bool _isMouseHandled = false;
    std::vector<bool> _isHandledStack;
    Point _mousePos;
    FPoint _exactMousePos;
    std::vector<FPoint> _mousePosStack;
    bool _isCursorSet = false;
};

// A key going down: a virtual-key code 1 to 255.
class KeyDownEvent : public MouseMoveEvent {
public:
    KeyDownEvent(int x, int y, bool isMouseCaptured, int keyCode)
        : MouseMoveEvent(x, y, isMouseCaptured), _keyCode(keyCode) {}
    int GetKeyCode() const { return _keyCode; }
    bool IsKeyHandled() const { return _isKeyHandled; }
    void SetKeyHandled();

private:
    int _keyCode;
    bool _isKeyHandled = false;
};

// A typed character, one byte of the window's code page.
class CharEvent : public MouseMoveEvent {
public:
    CharEvent(int x, int y, bool isMouseCaptured, unsigned char charCode)
        : MouseMoveEvent(x, y, isMouseCaptured), _charCode(charCode) {}
    unsigned char GetCharCode() const { return _charCode; }
    bool IsCharHandled() const { return _isCharHandled; }
    void SetCharHandled();

private:
    unsigned char _charCode;
    bool _isCharHandled = false;
};

// One wheel step.
class MouseWheelEvent : public MouseMoveEvent {
public:
    MouseWheelEvent(int x, int y, bool isMouseCaptured, bool isWheelUp)
        : MouseMoveEvent(x, y, isMouseCaptured), _isWheelUp(isWheelUp) {}
    bool IsWheelUp() const { return _isWheelUp; }
    bool IsWheelHandled() const { return _isWheelHandled; }
    void SetWheelHandled();

private:
    bool _isWheelUp;
    bool _isWheelHandled = false;
};

// The right button never captures; its kind is all it says.
class RightMouseButtonEvent : public MouseMoveEvent {
public:
    using MouseMoveEvent::MouseMoveEvent;
};

class RightButtonDownEvent : public RightMouseButtonEvent {
public:
    using RightMouseButtonEvent::RightMouseButtonEvent;
};

class RightButtonUpEvent : public RightMouseButtonEvent {
public:
    using RightMouseButtonEvent::RightMouseButtonEvent;
};

// Not a kind of RightButtonDownEvent: a double click is seen only as itself.
class RightButtonDoubleEvent : public RightMouseButtonEvent {
public:
    using RightMouseButtonEvent::RightMouseButtonEvent;
};

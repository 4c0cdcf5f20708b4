#pragma once
#include "core/math/FPoint.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"

// Guards for a container that shows its children an event changed: each pushes when it is made
// and pops when it goes, so the push is popped within the dispatch even when a report leaves the
// children's call by an exception.
//
//   if (IsMouseInside()) {
//       FixedChildrenListControl::MouseDown(event);
//   } else {
//       HiddenPressScope hidden(*down);   // the children see the press already captured
//       FixedChildrenListControl::MouseDown(event);
//   }

// The press looks captured to the children (PushCaptured / PopCaptured).
class HiddenPressScope {
public:
    explicit HiddenPressScope(MouseDownEvent& event) : _event(event) { _event.PushCaptured(); }
    ~HiddenPressScope() { _event.PopCaptured(); }
    HiddenPressScope(const HiddenPressScope&) = delete;
    HiddenPressScope& operator=(const HiddenPressScope&) = delete;

private:
    MouseDownEvent& _event;
};

// The move looks handled to the children: none claims the hover (PushHandled / PopHandled).
class HiddenMoveScope {
public:
    explicit HiddenMoveScope(MouseMoveEvent& event) : _event(event) { _event.PushHandled(); }
    ~HiddenMoveScope() { _event.PopHandled(); }
    HiddenMoveScope(const HiddenMoveScope&) = delete;
    HiddenMoveScope& operator=(const HiddenMoveScope&) = delete;

private:
    MouseMoveEvent& _event;
};

// The children see the mouse at another point (PushMousePos / PopMousePos).
class MousePosScope {
public:
    MousePosScope(MouseMoveEvent& event, const FPoint& position) : _event(event) { _event.PushMousePos(position); }
    ~MousePosScope() { _event.PopMousePos(); }
    MousePosScope(const MousePosScope&) = delete;
    MousePosScope& operator=(const MousePosScope&) = delete;

private:
    MouseMoveEvent& _event;
};

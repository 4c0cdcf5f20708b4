#pragma once
#include "core/object/Interface.h"
#include "core/messages/Message.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

class Control;
class MouseMoveEvent;
class XmlElement;

// One screen: it owns the root control, carries the mouse capture from one event to the next,
// turns the window's input into events for the tree, and runs the tree's update and draw.
//
// Every entry point is one complete dispatch: it reports re-entry, runs its body, and then
// delivers the messages posted meanwhile ("post:") and frees what the tree dropped during it
// (DeferredRelease), touching nothing of its own after that, so a posted message may replace the
// screen and destroy this container. A screen loaded during a dispatch (a script that a click
// calls at once) becomes current at once, but the one it replaces is freed only at that end.
class ControlContainer : public Interface {
public:
    // xe is a screen file's root element "ControlContainer"; its first child element becomes the
    // root control, built with its whole tree before the constructor returns.
    explicit ControlContainer(const ObjectWeakPointer<XmlElement>& xe);
    ~ControlContainer() override;

    virtual void OnMouseMove(int x, int y);
    // A synthetic move at the last position first, so hover and cursor follow controls that
    // move under a still mouse.
    virtual void Draw();
    // dt above a second is cut to one second.
    virtual void Update(float dt);
    // "KeyPress" (negative: key code, else character) and "MouseWheel" ("true" up, "false" down).
    virtual void OnMessage(const Message& message);

    void OnMouseDown(int x, int y);
    void OnMouseUp(int x, int y);
    void OnMouseDoubleClick(int x, int y);
    // The right button uses the position of the last move, never the one given.
    void OnRightButtonDown(int x, int y);
    void OnRightButtonUp(int x, int y);
    void OnRightButtonDouble(int x, int y);

    ObjectWeakPointer<Control> GetRootControl() const { return ObjectWeakPointer<Control>(_rootControl); }

private:
    void Enter();
    void Leave();
    void SendMouseMove(int x, int y);
    // Passes a move event (of any kind) to the root, then drops a capture nobody confirmed.
    void DispatchMove(const ObjectSmartPointer<MouseMoveEvent>& event);
    template <class DownEvent>
    void DispatchMouseDown(int x, int y);
    template <class RightEvent>
    void DispatchRightButton();

    bool _isMouseDown = false;
    bool _isMouseCaptured = false;
    int _lastMouseX = 0;
    int _lastMouseY = 0;
    ObjectSmartPointer<Control> _rootControl;
    bool _isControlFlowInside = false;
};

// The current screen. Assigning another container (or an empty pointer) destroys the previous
// one at once, with every control of it.
extern ObjectSmartPointer<ControlContainer> rootControlContainer;

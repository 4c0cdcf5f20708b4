#pragma once
#include "gui/framework/MouseTransparentControl.h"

#include <string>

class ElementReader;

// What a MouseMovingListenControl element says: "time" (seconds without activity before the
// mouse counts as idle) and "messages" with "receiver", "onAction" and "onIdle".
struct MouseMovingListenControlData {
    float time = 0.0f;
    std::string receiver;
    std::string onAction;
    std::string onIdle;

    static MouseMovingListenControlData Read(const ElementReader& reader);
};

// Tells a receiver when the mouse has been idle for "time" seconds (onIdle, once per idle
// period) and when it is active again (onAction, at the first movement or click after that).
// Keys, characters, wheel steps and the right button are no activity. It only watches: it never
// changes an event's flags and draws nothing.
class MouseMovingListenControl : public MouseTransparentControl {
public:
    MouseMovingListenControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override { OnPressOrRelease(); }
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override { OnPressOrRelease(); }
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override {}
    void Update(float dt) override;

private:
    void OnPressOrRelease();

    MouseMovingListenControlData _data;
    Point _lastMousePos;
    float _timeLeft;
};

#pragma once
#include "core/object/Interface.h"

#include <vector>

// A left press. It carries no position: controls use the move that the root container always
// sends to the same point first. The top-most willing control captures it.
class MouseDownEvent : public Interface {
public:
    explicit MouseDownEvent(bool isMouseCaptured) : _isMouseCaptured(isMouseCaptured) {}
    ~MouseDownEvent() override;

    bool IsMouseCaptured() const { return _isMouseCaptured; }
    void CaptureMouse();
    // Containers hide a press from their children by pushing the captured flag set.
    void PushCaptured();
    void PopCaptured();

private:
    bool _isMouseCaptured;
    std::vector<bool> _isCapturedStack;
};

class MouseDoubleClickEvent : public MouseDownEvent {
public:
    using MouseDownEvent::MouseDownEvent;
};

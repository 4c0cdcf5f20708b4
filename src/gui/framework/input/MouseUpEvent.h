#pragma once
#include "core/object/Interface.h"
#include "core/report/ReportError.h"

// A left release; the capturing control releases the mouse on it.
class MouseUpEvent : public Interface {
public:
    explicit MouseUpEvent(bool isMouseCaptured) : _isMouseCaptured(isMouseCaptured) {}

    bool IsMouseCaptured() const { return _isMouseCaptured; }
    void ReleaseMouse() {
        ASSERT(_isMouseCaptured);
        _isMouseCaptured = false;
    }

private:
    bool _isMouseCaptured;
};

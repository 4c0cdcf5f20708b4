#pragma once
#include "core/math/Point.h"
#include "core/object/Interface.h"

// The last mouse position a control saw, for hit tests made outside a mouse call (the press and
// the release carry no position). Controls remember the position at the start of every move.
class MousePosRememberer : public Interface {
public:
    void RememberMousePos(const Point& p) {
        _rememberedMousePos = p;
        _isMousePosRemembered = true;
    }
    // (0, 0) while nothing was remembered.
    const Point& GetMousePos() const { return _rememberedMousePos; }
    bool IsMousePosRemembered() const { return _isMousePosRemembered; }

private:
    Point _rememberedMousePos;
    bool _isMousePosRemembered = false;
};

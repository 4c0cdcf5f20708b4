#pragma once
#include "core/math/FPoint.h"
#include "gui/motion/CommonMovingControl.h"

#include <map>
#include <string>

class ElementReader;

// What a MovingControl element says besides its bases': "speed" (screen units per second, an
// int, required) and "namedPositions" (at least one "position" with "name", "x", "y": in-parent
// points).
struct MovingControlData {
    int speed = 0;
    std::map<std::string, Point> positions;

    static MovingControlData Read(const ElementReader& reader);
};

// A mover that goes straight, at a constant speed, from wherever it stands to any of its named
// in-parent positions on "move to " + name. The update that covers the rest of the way lands
// exactly on the target and reports the arrival; a move to the point it stands on arrives at the
// next update. A speed that is not above 0 (reported) makes every move one step.
class MovingControl : public CommonMovingControl {
public:
    MovingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;

    bool IsMoving() override { return _isMoving; }
    void StopMoving() override;
    void MoveTo(const std::string& name) override;

    const FPoint& GetCurrentPosition() const { return _currentPosition; }

private:
    // Each coordinate truncated toward zero.
    static Point Truncated(const FPoint& p);

    std::map<std::string, Point> _positions;
    int _speed;
    FPoint _currentPosition;
    Point _targetPosition;
    bool _isMoving = false;
};

/*
 * Moves a control along a straight line toward one of its named in-parent points at a constant
 * speed. The exact position is kept in floats, and each update writes it truncated into the
 * control's in-parent position. MoveTo picks a target and starts the move; Update advances by
 * speed × dt and reports the arrival.
 */
#include "gui/motion/MovingControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/motion/MoverData.h"

MovingControlData MovingControlData::Read(const ElementReader& reader) {
    MovingControlData data;
    data.speed = reader.GetInt("speed");
    if (!(data.speed > 0)) reader.ReportFault("speed", "_speed > 0");
    const ElementReader namedPositions = reader.GetChild("namedPositions");
    // Only an element that is present but has no children is reported here.
    if (namedPositions && namedPositions.GetChildren().empty())
        ReportElementFault(namedPositions, "there is no named position", "onePositionXml != NULL");
    data.positions = ReadNamedPositions(namedPositions, "_positions.find(name) == _positions.end()");
    return data;
}

MovingControl::MovingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonMovingControl(parent, xe) {
    MovingControlData data = MovingControlData::Read(ElementReader(xe));
    _positions = std::move(data.positions);
    _speed = data.speed;
    // The float position starts at the control's own in-parent position, so the control stays put
    // until the first MoveTo.
    _currentPosition = FPoint(GetInParentPos().x, GetInParentPos().y);
    _targetPosition = GetInParentPos();
}

Point MovingControl::Truncated(const FPoint& p) {
    return Point(static_cast<int>(p.GetX()), static_cast<int>(p.GetY()));
}

void MovingControl::Update(float dt) {
    if (_isMoving) {
        const FPoint target(_targetPosition.x, _targetPosition.y);
        bool arrived = _currentPosition == target;
        if (!arrived) {
            ASSERT(dt > 0);
            const float step = _speed * dt;
            const FPoint d = target - _currentPosition;
            const float actualDistance = d.Length();
            ASSERT(actualDistance > 0);
            // Example: speed 100 and dt 0.05 give a step of 5. At distance 3 the control snaps
            // onto the target. At distance 10 it moves 5 units along d / |d|. A speed of 0 or
            // below always snaps.
            if (actualDistance <= step || _speed <= 0 || !(actualDistance > 0)) {
                _currentPosition = target;
                arrived = true;
            } else {
                _currentPosition += FPoint(d.GetX() * step / actualDistance, d.GetY() * step / actualDistance);
            }
        }
        if (arrived) {
            // At rest and in place before the report: its receiver may start the next move at once.
            _isMoving = false;
            SetInParentPos(Truncated(_currentPosition));
            ReportArrival();
        }
    }
    // This runs on every update, even at rest, so any in-parent position set elsewhere is replaced
    // by the truncated float position.
    SetInParentPos(Truncated(_currentPosition));
    FixedChildrenListControl::Update(dt);
}

void MovingControl::StopMoving() {
    ASSERT(IsMoving());
    // Stopping keeps the current float position and the old target. A later MoveTo sets a new
    // target.
    _isMoving = false;
}

void MovingControl::MoveTo(const std::string& name) {
    const auto i = _positions.find(name);
    // An unknown name fails the check and leaves both the target and the moving state unchanged.
    if (!CHECK(i != _positions.end())) return;
    _targetPosition = i->second;
    SetInParentPos(Truncated(_currentPosition));
    _isMoving = true;
}

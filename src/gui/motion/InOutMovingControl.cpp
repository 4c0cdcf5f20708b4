/*
 * Slides a panel between two in-parent points. A fraction runs from 0 (in) to 1 (out), advancing
 * by dt over the total time in the current direction. The timing curve maps it to a share of the
 * way, and the rounded point becomes the panel's position. The constructor sets the starting
 * fraction from where the panel stands. MoveTo only picks a direction, which Update follows to an
 * end, where it stops and sends the inherited arrival report.
 */
#include "gui/motion/InOutMovingControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <algorithm>

InOutMovingControlData InOutMovingControlData::Read(const ElementReader& reader) {
    InOutMovingControlData data;
    data.time = reader.GetFloat("time");
    // A time not above 0, NaN included, is reported but kept; Update then makes the whole way one
    // step.
    if (!(data.time > 0)) reader.ReportFault("time", "_totalTime > 0");
    data.positions = InOutPositions::Read(reader.GetChild("namedPositions"));
    return data;
}

InOutMovingControl::InOutMovingControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonMovingControl(parent, xe) {
    const ElementReader reader(xe);
    const InOutMovingControlData data = InOutMovingControlData::Read(reader);
    _totalTime = data.time;
    // Without valid named positions both ends are the current spot, so the fraction starts at 0
    // and any move leaves the panel where it is.
    const Point in = data.positions.isValid ? data.positions.in : GetInParentPos();
    const Point out = data.positions.isValid ? data.positions.out : GetInParentPos();
    _inPosition = FPoint(in.x, in.y);
    _outPosition = FPoint(out.x, out.y);
    if (GetInParentPos() == in) {
        _fraction = 0.0f;
    } else if (GetInParentPos() == out) {
        _fraction = 1.0f;
    } else {
        ReportElementFault(reader, "the position is neither \"in\" nor \"out\"", "false");
        // Placed at neither point, it starts from the nearer one rather than from nowhere.
        _fraction = NearerEnd(GetInParentPos(), in, out);
        SetInParentPos(_fraction == 0.0f ? in : out);
    }
    ReadTimingCurve(reader.GetChild("path"), _path);
}

FPoint InOutMovingControl::CurrentPos() const {
    // Worked: a curve share of 0.5 from in (0,0) to out (100,40) gives (50,20).
    return _inPosition + (_outPosition - _inPosition) * _path.getGlobalFrame(_fraction);
}

void InOutMovingControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (_direction != DIRECTION_NONE) {
        if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(event.GetIfAlive())) {
            if (!key->IsKeyHandled()) key->SetKeyHandled();
        }
    }
    FixedChildrenListControl::MouseMove(event);
}

void InOutMovingControl::Update(float dt) {
    if (_direction != DIRECTION_NONE) {
        ASSERT(dt > 0);
        const FPoint currentPos = CurrentPos();
        CHECK_AS(currentPos.ToPoint() == GetInParentPos(), "currentPos.Round() == GetInParentPos()");
        ASSERT(_totalTime > 0);
        // A time that is not above 0 (reported) makes the whole way one step.
        const float step = _totalTime > 0 ? dt / _totalTime : 1.0f;
        // Worked: time 0.5, dt 0.1 and fraction 0.9 going out give 0.9 + 0.2 = 1.1, clamped to 1,
        // so the panel arrives on this step.
        _fraction = std::min(1.0f, std::max(0.0f, _fraction + _direction * step));
        const bool arrived = (_direction == -1 && _fraction == 0.0f) || (_direction == 1 && _fraction == 1.0f);
        SetInParentPos(CurrentPos().ToPoint());
        if (arrived) {
            // At rest and in place before the report: its receiver may start the next move at once.
            _direction = DIRECTION_NONE;
            ReportArrival();
        }
    }
    FixedChildrenListControl::Update(dt);
}

bool InOutMovingControl::IsMoving() {
    if (_direction == -1 || _direction == 1) return true;
    ASSERT(_direction == DIRECTION_NONE);
    return false;
}

void InOutMovingControl::StopMoving() {
    ASSERT(IsMoving());
    _direction = DIRECTION_NONE;
}

// Sets the direction only; the next Update takes the first step. An unknown name leaves the
// direction as it was.
void InOutMovingControl::MoveTo(const std::string& name) {
    if (name == "in") {
        _direction = -1;
    } else if (name == "out") {
        _direction = 1;
    } else {
        ASSERT(false);
    }
}

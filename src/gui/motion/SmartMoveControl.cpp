/*
 * Slides a control between an "out" and an "in" point over a fixed time, moving linearly. It
 * follows a permanent string variable: a change to "in" or "out" starts the matching move. While
 * the state is "in", mouse activity brings the control in and restarts a countdown, and when the
 * countdown runs out the control moves out. MoveIn and MoveOut only set the direction and the
 * remaining time; Update does the positioning.
 */
#include "gui/motion/SmartMoveControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/templates/TemplateLib.h"
#include "gui/motion/MoverData.h"

SmartMoveControlData SmartMoveControlData::Read(const ElementReader& reader) {
    SmartMoveControlData data;
    data.time = reader.GetFloat("time");
    data.hideOut = reader.GetFloat("hideOut");
    data.variableName = reader.GetChild("stateVariable").GetString("name");
    const ElementReader position = reader.GetChild("position");
    data.outPosition = position.GetPoint();
    if (position) {
        const std::vector<ElementReader> children = reader.GetChildren();
        size_t i = 0;
        while (i < children.size() && children[i].GetName() != "position") ++i;
        // The "in" point is the element that directly follows the first "position" child, whatever
        // its name. With the children [stateVariable, position, foo], the point is read from foo.
        if (i + 1 < children.size()) {
            data.inPosition = children[i + 1].GetPoint();
        } else {
            // As the getter reports the sibling that is not there.
            ReportElementFault(reader, "no element follows \"position\" to give the \"in\" point", "_object != NULL");
            // Using the "out" point as the "in" point makes every move stay in place.
            data.inPosition = data.outPosition;
        }
    }
    data.pathTemplate = reader.GetString("pathTemplate");
    return data;
}

SmartMoveControl::SmartMoveControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {
    const SmartMoveControlData data = SmartMoveControlData::Read(ElementReader(xe));
    _time = data.time;
    _hideOutTime = data.hideOut;
    _state = "out";
    // Without a name (reported) there is nothing to follow: the control stays out.
    if (!data.variableName.empty()) {
        _stateVariable = ObjectSmartPointer<PermanentVariable<Local, std::string>>(
            new PermanentVariable<Local, std::string>(data.variableName));
        _stateVariable->SetValue("out");
    }
    _outPosition = data.outPosition;
    _inPosition = data.inPosition;
    if (!data.pathTemplate.empty()) ReadPath(TemplateLib::GetTemplate(data.pathTemplate), _path);
}

void SmartMoveControl::ReadPath(const ObjectWeakPointer<XmlElement>& templateXml, TimedSpline& curve) {
    curve.keys.clear();
    const ElementReader keys(templateXml);
    bool started = false;
    // Children before the first "key" are skipped. After it, every child is read as a key whatever
    // its name. Unlike ReadTimingCurve, no (0,0) key is added, only the end key (1,1).
    for (const ElementReader& key : keys.GetChildren()) {
        started = started || key.GetName() == "key";
        if (started) curve.addKey(key.GetFloat("time"), key.GetFloat("value"));
    }
    curve.addKey(1.0f, 1.0f);
    curve.CalculateGradient(false);
}

void SmartMoveControl::MoveIn() {
    ASSERT(_action != ACTION_MOVING_IN);
    // Reversing in mid-move reuses the time already travelled. With _time 2 and 0.5 left moving
    // out, the move in has 1.5 left.
    _timeLeft = _action == ACTION_MOVING_OUT ? _time - _timeLeft : _time;
    _action = ACTION_MOVING_IN;
}

void SmartMoveControl::MoveOut() {
    ASSERT(_action != ACTION_MOVING_OUT);
    _timeLeft = _action == ACTION_MOVING_IN ? _time - _timeLeft : _time;
    _action = ACTION_MOVING_OUT;
}

void SmartMoveControl::Update(float dt) {
    FixedChildrenListControl::Update(dt);
    const float r = _timeLeft - dt;
    // The time left keeps falling even at rest. MoveIn and MoveOut set it again before it matters.
    _timeLeft = r;
    // Linear in time: the share of the way still to go, truncated toward zero per coordinate.
    const auto between = [this, r](const Point& to, const Point& from) {
        return Point(
            to.x + static_cast<int>((from.x - to.x) * r / _time), to.y + static_cast<int>((from.y - to.y) * r / _time));
    };
    // A time that is not above 0 makes every move one step.
    const bool isOnTheWay = r > 0 && _time > 0;
    switch (_action) {
        case ACTION_MOVING_IN:
            if (isOnTheWay) {
                SetInParentPos(between(_inPosition, _outPosition));
            } else {
                SetInParentPos(_inPosition);
                _action = ACTION_IN;
            }
            break;
        case ACTION_MOVING_OUT:
            if (isOnTheWay) {
                SetInParentPos(between(_outPosition, _inPosition));
            } else {
                SetInParentPos(_outPosition);
                _action = ACTION_OUT;
            }
            break;
        case ACTION_IN:
        case ACTION_OUT:
            if (_hideCountdown > 0) {
                _hideCountdown -= dt;
                // Hiding happens only when the followed state is "in" and the control has fully
                // arrived. The state itself stays "in", so the next mouse movement brings the
                // control back.
                if (_hideCountdown <= 0 && _state == "in" && _action == ACTION_IN) MoveOut();
                // The remaining countdown is announced only while it is still running.
                if (_hideCountdown > 0) ComingChanges::Announce(_hideCountdown);
            }
            break;
    }
    if (_stateVariable == NULL) return;
    const std::string value = _stateVariable->GetValue();
    // Only a change of the variable triggers a move. Values other than "in" and "out" are stored
    // and move nothing.
    if (value == _state) return;
    _state = value;
    if (_state == "in") {
        if (_action != ACTION_MOVING_IN && _action != ACTION_IN) MoveIn();
    } else if (_state == "out") {
        if (_action != ACTION_MOVING_OUT && _action != ACTION_OUT) MoveOut();
    }
}

void SmartMoveControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    const bool wasHandled = move->IsMouseHandled();
    FixedChildrenListControl::MouseMove(event);
    if (_state != "in") return;
    // A child that took the handling during this event counts as activity even when the mouse has
    // not moved.
    const bool overChild = !wasHandled && move->IsMouseHandled();
    if (move->GetMousePos() == _lastMousePos && !overChild) return;
    _lastMousePos = move->GetMousePos();
    // Every counted activity restarts the full hide countdown.
    _hideCountdown = _hideOutTime;
    if (_action != ACTION_IN && _action != ACTION_MOVING_IN) MoveIn();
}

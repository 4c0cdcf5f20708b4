#pragma once
#include "core/math/TimedSpline.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariable.h"
#include "gui/framework/FixedChildrenListControl.h"

#include <string>

class ElementReader;

// What a SmartMoveControl element says: "time" (seconds of the whole way) and "hideOut" (seconds
// without mouse activity before it hides), "stateVariable" with "name" (the active player's
// string variable, "in" or "out"), "position" (the "out" point, where it starts), the element
// after "position", whatever its name ("x", "y": the "in" point), and "pathTemplate" (a template
// of "key" elements, kept with the control).
struct SmartMoveControlData {
    float time = 0.0f;
    float hideOut = 0.0f;
    std::string variableName;
    Point outPosition;
    Point inPosition;
    std::string pathTemplate;

    static SmartMoveControlData Read(const ElementReader& reader);
};

// A panel that follows a variable of the active player: "in" slides it to its "in" point, "out"
// back to where it started, linearly in "time" seconds; a change during a move turns it round
// from where it is. While the variable says "in" it also hides itself (slides out) "hideOut"
// seconds after the mouse last moved, unless the mouse rests over one of its children, and comes
// back at the next movement; the hiding leaves the variable as it is. It takes no messages, and
// sets the variable to "out" when it is built.
class SmartMoveControl : public FixedChildrenListControl {
public:
    enum Action { ACTION_IN = 0, ACTION_OUT = 1, ACTION_MOVING_IN = 2, ACTION_MOVING_OUT = 3 };

    SmartMoveControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Update(float dt) override;

    const TimedSpline& GetPath() const { return _path; }

private:
    void MoveIn();
    void MoveOut();
    // The curve's keys: the template's first "key" and every element after it, then (1, 1).
    static void ReadPath(const ObjectWeakPointer<XmlElement>& templateXml, TimedSpline& curve);

    ObjectSmartPointer<PermanentVariable<Local, std::string>> _stateVariable;
    std::string _state;
    float _time;
    float _timeLeft = 0.0f;
    Point _outPosition;
    Point _inPosition;
    float _hideOutTime;
    float _hideCountdown = 0.0f;
    Point _lastMousePos = Point(-1, -1);
    TimedSpline _path;
    Action _action = ACTION_OUT;
};

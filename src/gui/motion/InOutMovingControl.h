#pragma once
#include "core/math/FPoint.h"
#include "core/math/TimedSpline.h"
#include "gui/motion/CommonMovingControl.h"
#include "gui/motion/MoverData.h"

// What an InOutMovingControl element says besides its bases': "time" (seconds of the whole way,
// required), "namedPositions" (the in-parent points "in" and "out") and "path" (its
// "templateName" names the keys of the timing curve).
struct InOutMovingControlData {
    float time = 0.0f;
    InOutPositions positions;

    static InOutMovingControlData Read(const ElementReader& reader);
};

// A panel that slides between its in-parent positions "in" and "out" in a fixed time along the
// timing curve of a path template, on "move to in" and "move to out". It moves itself (its
// children follow) and must stand at one of the two points when built. While it moves, key
// presses never reach its children. Nothing else may move it during a move (that is reported).
class InOutMovingControl : public CommonMovingControl {
public:
    InOutMovingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Update(float dt) override;

    bool IsMoving() override;
    void StopMoving() override;
    void MoveTo(const std::string& name) override;

    float GetFraction() const { return _fraction; }

private:
    static constexpr int DIRECTION_NONE = 0;

    // Where the curve puts the control at the current fraction.
    FPoint CurrentPos() const;

    FPoint _inPosition;
    FPoint _outPosition;
    float _totalTime;
    float _fraction = 0.0f;
    int _direction = DIRECTION_NONE;
    TimedSpline _path;
};

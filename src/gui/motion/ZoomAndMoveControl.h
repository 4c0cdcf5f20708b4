#pragma once
#include "core/math/FPoint.h"
#include "core/math/TimedSpline.h"
#include "gui/motion/CommonMovingControl.h"
#include "gui/motion/MoverData.h"

class ElementReader;

// What a ZoomAndMoveControl element says besides its bases': "time" (seconds of the whole way,
// required), the zoom it starts with ("zoom" for both axes, or "xZoom" and "yZoom"),
// "namedPositions" (the screen points "in" and "out"), "namedZooms" (children "zoom" with "name"
// and "value", or "xValue" and "yValue" when the control has no "zoom") and "path" (its
// "templateName" names the keys of the timing curve).
struct ZoomAndMoveControlData {
    float time = 0.0f;
    float xZoom = 1.0f;
    float yZoom = 1.0f;
    InOutPositions positions;
    bool hasNamedZooms = false;  // both "in" and "out" read
    float inXZoom = 1.0f, inYZoom = 1.0f, outXZoom = 1.0f, outYZoom = 1.0f;

    static ZoomAndMoveControlData Read(const ElementReader& reader);
};

// A mover that carries its children between the two screen points "in" and "out" and zooms them
// on the way, in a fixed time along the timing curve of a path template. Its children are laid
// out around the screen origin: they are drawn translated to the current point and scaled, while
// the mouse reaches them unchanged. "move to in" / "move to out" start a move; "in strictly" /
// "out strictly" jump there at once and report the arrival at the next update.
class ZoomAndMoveControl : public CommonMovingControl {
public:
    ZoomAndMoveControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    bool IsMoving() override;
    void StopMoving() override;
    void MoveTo(const std::string& name) override;

    float GetFraction() const { return _fraction; }
    const FPoint& GetCurrentPosition() const { return _currentPosition; }

private:
    static constexpr int DIRECTION_NONE = 0;

    FPoint _inPosition;
    FPoint _outPosition;
    FPoint _currentPosition;
    float _totalTime;
    float _fraction = 0.0f;
    int _direction = DIRECTION_NONE;
    TimedSpline _path;
    float _currentXZoom, _inXZoom, _outXZoom;
    float _currentYZoom, _inYZoom, _outYZoom;
};

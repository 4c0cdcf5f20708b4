/*
 * Reads the element into ZoomAndMoveControlData, reporting each bad value and going on, then
 * places the control at its "in" or "out" end with the matching zooms. A move is a fraction from 0
 * (in) to 1 (out). Update walks it by dt over the total time in the direction that MoveTo sets.
 * The timing curve maps that fraction to one share of the way, which drives the position and both
 * zooms alike. Draw applies the current point and zoom as a transform around the children, whose
 * own in-parent position is zeroed.
 */
#include "gui/motion/ZoomAndMoveControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

void ReportNamedZooms(const ElementReader& element, const char* check) {
    ReportElementFault(element, "the named zooms are not exactly \"in\" and \"out\"", check);
}

}  // namespace

ZoomAndMoveControlData ZoomAndMoveControlData::Read(const ElementReader& reader) {
    ZoomAndMoveControlData data;
    data.time = reader.GetFloat("time");
    if (!(data.time > 0)) reader.ReportFault("time", "_totalTime > 0");
    // "zoom" wins when present. "xZoom" and "yZoom" count only as a pair, and with neither the
    // zoom stays at 1.
    const bool hasZoom = reader.Has("zoom");
    if (hasZoom) {
        data.xZoom = data.yZoom = reader.GetFloat("zoom");
        if (!(data.xZoom > 0.0f)) reader.ReportFault("zoom", "_currentXZoom > 0.0f");
    } else if (reader.Has("xZoom") && reader.Has("yZoom")) {
        data.xZoom = reader.GetFloat("xZoom");
        data.yZoom = reader.GetFloat("yZoom");
        if (!(data.xZoom > 0.0f)) reader.ReportFault("xZoom", "_currentXZoom > 0.0f");
        if (!(data.yZoom > 0.0f)) reader.ReportFault("yZoom", "_currentYZoom > 0.0f");
    } else {
        // The missing attribute is named: a lone "xZoom" reports "yZoom", while a lone "yZoom" or
        // neither reports "xZoom".
        reader.ReportFault(reader.Has("xZoom") ? "yZoom" : "xZoom", "false");
    }

    data.positions = InOutPositions::Read(reader.GetChild("namedPositions"));

    const ElementReader namedZooms = reader.GetChild("namedZooms");
    std::map<std::string, std::pair<float, float>> zooms;
    const std::vector<ElementReader> zoomElements = namedZooms.GetChildren();
    // A present "namedZooms" with no children is a fault. An absent one is not, and leaves
    // hasNamedZooms false.
    if (namedZooms && zoomElements.empty()) namedZooms.ReportFault("zoom", "oneZoomXml != NULL");
    for (const ElementReader& zoom : zoomElements) {
        if (zoom.GetName() != "zoom") {
            zoom.ReportFault("name", "oneZoomXml->GetName() == \"zoom\"");
            continue;
        }
        const std::string name = zoom.GetString("name");
        std::pair<float, float> value;
        // Each value takes the control's form: one "value" when the control has "zoom", otherwise
        // "xValue" and "yValue".
        if (hasZoom) {
            value.first = value.second = zoom.GetFloat("value");
            if (!(value.first > 0.0f)) zoom.ReportFault("value", "zoom > 0.0f");
        } else {
            value = {zoom.GetFloat("xValue"), zoom.GetFloat("yValue")};
            if (!(value.first > 0.0f)) zoom.ReportFault("xValue", "xZoom > 0.0f");
            if (!(value.second > 0.0f)) zoom.ReportFault("yValue", "yZoom > 0.0f");
        }
        // A repeated name is reported, and the later value still replaces the earlier one.
        if (zooms.count(name) != 0) zoom.ReportFault("name", "zooms.find(name) == zooms.end()");
        zooms[name] = value;
    }
    if (namedZooms && !zoomElements.empty()) {
        // std::map keeps names sorted, so with two entries "in" must come first and "out" last.
        // For example, names "in" and "middle" fail the last test because "middle" sorts last.
        if (zooms.size() != 2) {
            ReportNamedZooms(namedZooms, "zooms.size() == 2");
        } else if (zooms.begin()->first != "in") {
            ReportNamedZooms(namedZooms, "zooms.begin()->first == \"in\"");
        } else if (zooms.rbegin()->first != "out") {
            ReportNamedZooms(namedZooms, "zooms.rbegin()->first == \"out\"");
        } else {
            data.hasNamedZooms = true;
            data.inXZoom = zooms.begin()->second.first;
            data.inYZoom = zooms.begin()->second.second;
            data.outXZoom = zooms.rbegin()->second.first;
            data.outYZoom = zooms.rbegin()->second.second;
        }
    }
    if (!data.hasNamedZooms) {
        // Without both zooms the control keeps the one it starts with.
        data.inXZoom = data.outXZoom = data.xZoom;
        data.inYZoom = data.outYZoom = data.yZoom;
    }
    return data;
}

ZoomAndMoveControl::ZoomAndMoveControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonMovingControl(parent, xe) {
    const ElementReader reader(xe);
    const ZoomAndMoveControlData data = ZoomAndMoveControlData::Read(reader);
    _totalTime = data.time;
    _currentXZoom = data.xZoom;
    _currentYZoom = data.yZoom;

    const Point screenPos = GetScreenPos();
    _currentPosition = FPoint(screenPos.x, screenPos.y);
    // The children are carried to the current point by the draw's transform.
    SetInParentPos(Point(0, 0));

    const InOutPositions& positions = data.positions;
    // Without valid named positions both ends are the start point, so a move changes only the
    // zoom.
    const Point in = positions.isValid ? positions.in : screenPos;
    const Point out = positions.isValid ? positions.out : screenPos;
    _inPosition = FPoint(in.x, in.y);
    _outPosition = FPoint(out.x, out.y);
    const Point at = _currentPosition.ToPoint();
    // The start point chooses the starting fraction: 0 at "in" and 1 at "out". When both ends are
    // equal, "in" wins.
    if (at == in) {
        _fraction = 0.0f;
    } else if (at == out) {
        _fraction = 1.0f;
    } else {
        ReportElementFault(reader, "the position is neither \"in\" nor \"out\"", "false");
        // Placed at neither point, it starts from the nearer one rather than from nowhere.
        _fraction = NearerEnd(at, in, out);
        // The point snaps to the end that NearerEnd chose: "in" for 0, "out" otherwise.
        _currentPosition = _fraction == 0.0f ? _inPosition : _outPosition;
    }

    _inXZoom = data.inXZoom;
    _inYZoom = data.inYZoom;
    _outXZoom = data.outXZoom;
    _outYZoom = data.outYZoom;
    // A starting zoom that matches neither end on some axis is only reported. The first step of
    // any move replaces it with the interpolated value.
    if (!((_inXZoom == _currentXZoom || _outXZoom == _currentXZoom) &&
            (_inYZoom == _currentYZoom || _outYZoom == _currentYZoom)))
        reader.ReportFault(reader.Has("zoom") ? "zoom" : "xZoom",
            "(_inXZoom == _currentXZoom || _outXZoom == _currentXZoom) && "
            "(_inYZoom == _currentYZoom || _outYZoom == _currentYZoom)");

    ReadTimingCurve(reader.GetChild("path"), _path);
}

void ZoomAndMoveControl::Draw() {
    ASSERT(_currentXZoom != 0 && _currentYZoom != 0);
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    // Translation comes before scaling, so the children are scaled about the current point, which
    // is the origin of their layout.
    device.Translate(_currentPosition.GetX(), _currentPosition.GetY(), 0.0f);
    device.Scale(_currentXZoom, _currentYZoom, 1.0f);
    FixedChildrenListControl::Draw();
}

void ZoomAndMoveControl::Update(float dt) {
    if (_direction != DIRECTION_NONE) {
        ASSERT(dt > 0);
        ASSERT(_totalTime > 0);
        // A time that is not above 0 (reported) makes the whole way one step.
        const float step = _totalTime > 0 ? dt / _totalTime : 1.0f;
        // The fraction is clamped to [0, 1]. For example, with time 2 s and dt 0.5 s, moving out
        // from 0.9 gives 1.15, which is clamped to 1 and ends the move.
        _fraction = std::min(1.0f, std::max(0.0f, _fraction + _direction * step));
        if ((_direction == -1 && _fraction == 0.0f) || (_direction == 1 && _fraction == 1.0f)) {
            // At rest before the report: its receiver may start the next move at once.
            _direction = DIRECTION_NONE;
            ReportArrival();
        }
        // One curve value s drives the point and both zooms. For example, s = 0.5 between in (0,
        // 0) and out (200, 100) gives (100, 50).
        const float s = _path.getGlobalFrame(_fraction);
        _currentPosition = _inPosition + (_outPosition - _inPosition) * s;
        _currentXZoom = _inXZoom + (_outXZoom - _inXZoom) * s;
        _currentYZoom = _inYZoom + (_outYZoom - _inYZoom) * s;
    }
    // The children update after the move, whether or not the control moved.
    FixedChildrenListControl::Update(dt);
}

bool ZoomAndMoveControl::IsMoving() {
    // The direction is only ever -1, 0 or 1. Any other value is asserted and read as not moving.
    if (_direction == -1 || _direction == 1) return true;
    ASSERT(_direction == DIRECTION_NONE);
    return false;
}

void ZoomAndMoveControl::StopMoving() {
    ASSERT(IsMoving());
    // The fraction stays where it stopped, so the next MoveTo continues from there.
    _direction = DIRECTION_NONE;
}

void ZoomAndMoveControl::MoveTo(const std::string& name) {
    // The plain names keep the fraction, so a change mid-way turns round from the current point.
    // The strict names jump to the end but leave the direction set, so the next update clamps
    // there and reports the arrival.
    if (name == "in") {
        _direction = -1;
    } else if (name == "out") {
        _direction = 1;
    } else if (name == "in strictly") {
        _direction = -1;
        _currentPosition = _inPosition;
        _currentXZoom = _inXZoom;
        _currentYZoom = _inYZoom;
        _fraction = 0.0f;
    } else if (name == "out strictly") {
        _direction = 1;
        _currentPosition = _outPosition;
        _currentXZoom = _outXZoom;
        _currentYZoom = _outYZoom;
        _fraction = 1.0f;
    } else {
        // An unknown name leaves the current move as it was.
        ASSERT(false);
    }
}

/*
 * Glides a uniform zoom toward a destination chosen by name. Messages set the destination or jump
 * straight to it. Each update moves the current zoom one speed-limited step toward it and applies
 * it before the base update.
 */
#include "gui/panels/zoom/ZoomChangeControl.h"

#include "core/convert/String.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

#include <algorithm>

ZoomChangeControl::ZoomChangeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonZoomControl(parent, xe), MessageReceiver(xe), _data(ZoomChangeData::Read(ElementReader(xe))) {
    // Starts at rest, with current and destination equal, so nothing glides until a message
    // arrives.
    _currentZoom = _data.zoom;
    _destinationZoom = _data.zoom;
    SetZoom(_currentZoom, _currentZoom);
}

void ZoomChangeControl::Update(float dt) {
    ASSERT(dt > 0.0f);
    if (_currentZoom < _destinationZoom) {
        // Example: a zoom of 1 gliding to 2 at speed 0.5 with dt 0.1 gives 1.05. The min makes the
        // last step land exactly on the destination, so the equal branch is reached.
        _currentZoom = std::min(_currentZoom + dt * _data.speed, _destinationZoom);
        SetZoom(_currentZoom, _currentZoom);
    } else if (_currentZoom > _destinationZoom) {
        _currentZoom = std::max(_currentZoom - dt * _data.speed, _destinationZoom);
        SetZoom(_currentZoom, _currentZoom);
    } else {
        ASSERT(_currentZoom == _destinationZoom);
    }
    CommonZoomControl::Update(dt);
}

bool ZoomChangeControl::FindZoom(const std::string& name, float& zoom) const {
    const auto found = _data.zooms.find(name);
    if (!CHECK_AS(found != _data.zooms.end(), "_zooms.find(destinationName) != _zooms.end()")) return false;
    zoom = found->second;
    return true;
}

void ZoomChangeControl::AcceptMessage(std::string message) {
    // The prefix is cut from a copy, so the whole message still reaches the default handler.
    std::string name = message;
    float zoom = 0.0f;
    if (String::IsHeadCut(name, "change zoom to ")) {
        if (FindZoom(name, zoom)) _destinationZoom = zoom;
    } else if (String::IsHeadCut(name, "jump zoom to ")) {
        if (!FindZoom(name, zoom)) return;
        _currentZoom = zoom;
        _destinationZoom = zoom;
        SetZoom(_currentZoom, _currentZoom);
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/panels/zoom/CommonZoomControl.h"
#include "gui/panels/PanelData.h"

#include <string>

// A zoom that glides at a steady speed between named values on command:
//
//   "change zoom to " + name   glides from the current zoom to the named one at "speed" per second
//   "jump zoom to " + name     takes the named zoom at once and ends any glide
//
// XML: "zoom" (the starting zoom), "speed", "namedZooms" with children "zoom" ("name", "value"),
// "messageReceiver". An unknown name is reported and changes nothing.
class ZoomChangeControl : public CommonZoomControl, public MessageReceiver {
public:
    ZoomChangeControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

    bool IsGliding() const { return _currentZoom != _destinationZoom; }

private:
    // The named zoom, or false (reported) when no zoom has the name.
    bool FindZoom(const std::string& name, float& zoom) const;

    ZoomChangeData _data;
    float _currentZoom;
    float _destinationZoom;
};

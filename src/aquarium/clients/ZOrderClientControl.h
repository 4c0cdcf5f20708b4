#pragma once
#include "aquarium/clients/VolumeObject.h"
#include "aquarium/clients/WayPoint.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/Control.h"

#include <map>
#include <string>
#include <vector>

class XmlElement;

// The base of everything that lives in a tank and is ordered by depth by the tank scene (the fish,
// the water plants) and of the fish's school followers: what the scene asks of every client
// (saving, kind, depth key, box, messages, partner), and the fog that makes far clients hazier.
class ZOrderClientControl : public Control {
public:
    ZOrderClientControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // The client's element for the stored tank; empty when the client is not stored.
    virtual ObjectSmartPointer<XmlElement> Save() = 0;
    // "WaterPlant", a fish's type followed by "ControlTemplate"; "" here.
    virtual std::string GetKindName() { return ""; }
    // The depth sort key: larger is nearer the viewer.
    virtual float GetZOrder() = 0;
    virtual float GetX() = 0;
    virtual float GetY() = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    // The box centred on x and standing on y.
    virtual ObjectSmartPointer<VolumeObject> CreateVolumeObject();
    // Joins a group swimming along the waypoints as its index-th member; false when the client
    // does not take part (only fish do).
    virtual bool JoinGroup(const std::vector<WayPoint>& waypoints, int index, const std::string& groupName) {
        (void)waypoints, (void)index, (void)groupName;
        return false;
    }
    virtual bool IsUnderMouse() { return false; }
    // True when the client took the message.
    virtual bool AcceptMessage(const std::string& message) = 0;
    virtual void SetPartner(const ObjectSmartPointer<ZOrderClientControl>& partner) { (void)partner; }

    // The haze for height y: the fixed rate when one is set (0 or more), else the table
    // interpolated linearly between its heights and held beyond its ends.
    float GetFogRate(int y) const;

protected:
    std::map<int, float> _fogRate;
    float _fixedFogRate = -1.0f;
};

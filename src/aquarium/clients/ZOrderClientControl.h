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
// (saving, kind, depth key, box, partner, the typed calls below), and the fog that makes far clients hazier.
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
    virtual void SetPartner(const ObjectSmartPointer<ZOrderClientControl>& partner) { (void)partner; }

    // --- what the tank asks of its clients; a client that takes no part ignores it (false) ---
    // The player's hand: the item follows the mouse, is put down where it hangs, or goes back
    // to where it was picked up; whether it hangs over a place it may stand; turned around.
    virtual void StartDragging() {}
    virtual void Drop() {}
    virtual void PutBack() {}
    virtual bool IsValidPlace() const { return false; }
    virtual void Mirror() {}
    // A plant's effect: whether it has one; played now (true when it answers a fear command);
    // started as a scare, a fish being sent to it first (true then).
    virtual bool HasEffect() { return false; }
    virtual bool StartEffect() { return false; }
    virtual bool StartFearEffect() { return false; }
    // A fish's school: whether it is free to wish or join one; gathering its kind around it
    // (true when it did); leaving it.
    virtual bool IsReadyForGroup() { return false; }
    virtual bool TryCreateGroup() { return false; }
    virtual void LeaveGroup() {}
    // A fish's wish: the item the shop suggests, or a fixed picture ("wish_eat"); true when the
    // bubble shows.
    virtual bool ShowWish() { return false; }
    virtual bool ShowWishPicture(const std::string& textureId) {
        (void)textureId;
        return false;
    }
    // A command of the tank's action script ("eat 3..4", "swim 20", "order to x,y,z,distance,
    // angle"); true when the fish took it.
    virtual bool TakeCommand(const std::string& command) {
        (void)command;
        return false;
    }
    // Hearts over the fish; its sale begins; it flees from a point; it stops studying; it blows
    // bubbles towards the mouse (a developer key).
    virtual void ShowHearts() {}
    virtual void StartSell() {}
    virtual void RunAwayFrom(int x, int y) { (void)x, (void)y; }
    virtual void StopActivity() {}
    virtual void BlowBubbles() {}

    // The haze for height y: the fixed rate when one is set (0 or more), else the table
    // interpolated linearly between its heights and held beyond its ends.
    float GetFogRate(int y) const;

protected:
    std::map<int, float> _fogRate;
    float _fixedFogRate = -1.0f;
};

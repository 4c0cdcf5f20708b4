#pragma once
#include "aquarium/clients/ZOrderClientControl.h"
#include "aquarium/fish/FishSlave.h"
#include "aquarium/fish/FishWay.h"
#include "core/xml/model/XmlElement.h"

#include <string>
#include <vector>

// A tank client that only swims: it goes from one destination of its trajectory to the next,
// turning and changing depth on the way, and leads three followers when its kind's "school" is
// exactly 1.0 and its parent is a tank (or it has none). It has no wishes, actions or messages
// and is never stored. Element "WaySwimmerControl", attribute "name": the kind, whose template
// is "<name>ControlTemplate".
class WaySwimmerControl : public ZOrderClientControl, public FishWay {
public:
    WaySwimmerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~WaySwimmerControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float dt) override;

    ObjectSmartPointer<XmlElement> Save() override { return ObjectSmartPointer<XmlElement>(); }
    std::string GetKindName() override { return _name + "ControlTemplate"; }
    float GetZOrder() override { return float(_pointB.z) / float(FRONT_LEVEL); }
    float GetX() override;
    float GetY() override;
    float GetWidth() override;
    float GetHeight() override;

    using FishTrajectory::UnprojectY;
    float UnprojectY(float screenY) override { return UnprojectY(screenY, GetZOrder()); }
    bool IsFree() override { return true; }

    const std::vector<ObjectSmartPointer<FishSlave>>& GetFollowers() const { return _followers; }

    // For tests: the way of the swimmer (its legs, turns and speed) to steer and look at.
    FishWay& Way() { return *this; }

private:
    using FishTrajectory::_position;

    std::string _name;
    ObjectSmartPointer<XmlElement> _kindTemplate;
    std::vector<ObjectSmartPointer<FishSlave>> _followers;
};

#pragma once
#include "gui/framework/MouseTransparentControl.h"
#include "hiddenobject/fish/FishBase.h"

// A decorative fish of a hidden-object screen: one fish of random waypoints from the child
// "FishBase", whose swim rectangle is relative to the control's place.
//
//   <SimpleFishControl>
//     <position x="100" y="200"/>
//     <FishBase>
//       <animations side="fish_swim" front="fish_turn"/>
//       <rect x="0" y="0" width="500" height="150" minDistX="120" maxAngleDegrees="20"/>
//       <speed value="60"/>
//     </FishBase>
//   </SimpleFishControl>
class SimpleFishControl : public MouseTransparentControl {
public:
    SimpleFishControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override { _fish.Update(dt); }
    void Draw() override;

    const FishBase& GetFish() const { return _fish; }

private:
    FishBase _fish;
};

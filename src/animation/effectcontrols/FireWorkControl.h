#pragma once
#include "animation/effectcontrols/PlacedEffectsControl.h"

#include <string>

class ElementReader;

// What a FireWorkControl element says, all of it required: the attributes "effect", "width",
// "heigth" (so written), "minPause" and "maxPause" (seconds), and the child "sound" with
// "soundId".
struct FireWorkControlData {
    std::string effectName;
    int width = 0;
    int height = 0;
    float minPause = 0.0f;
    float maxPause = 0.0f;
    std::string soundId;

    static FireWorkControlData Read(const ElementReader& reader);
};

// Fireworks: a new copy of the effect at a random point of the rectangle width x height whose
// lower-left corner is the control's position, each with its sound, the first at the first
// update and then after a random pause of minPause to maxPause seconds. Old fireworks are not
// ended by the control; each ends by itself. A width or height of 0 keeps every firework on that
// edge.
class FireWorkControl : public PlacedEffectsControl {
public:
    FireWorkControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;

private:
    FireWorkControlData _data;
    float _pauseTimer = 0.0f;
};

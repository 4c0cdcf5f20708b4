#pragma once
#include "animation/effectcontrols/PlacedEffectsControl.h"

// Starts the particle effect its attribute "effect" names (required) when the screen is built
// and shows it at its position. It is never restarted, so a finite effect plays once.
class ShowEffectControl : public PlacedEffectsControl {
public:
    ShowEffectControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float) override {}
};

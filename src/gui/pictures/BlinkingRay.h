#pragma once
#include "gui/pictures/StaticTextureControl.h"

// A ray of light that wanders between bright and dim: its alpha drifts towards a random target at
// a random speed, and a new target and speed are drawn (from the game's one generator) whenever it
// gets there or reaches 0 or 1. The children are drawn under the same alpha but not updated.
// Input as StaticTextureControl.
class BlinkingRay : public StaticTextureControl {
public:
    BlinkingRay(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    float GetAlpha() const { return _alpha; }

private:
    float _alpha = 0.0f;
    float _target = 1.0f;
    float _speed;  // alpha per second
};

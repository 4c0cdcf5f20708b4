#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// The base of the controls that start particle effects at points of their parent's frame and
// forget them: the effects run on the effect observer (which deletes each when it has finished)
// and carry their place relative to the parent, so the control draws them in the parent's frame.
// Destroying the control ends its effects at once. Takes no mouse input.
class PlacedEffectsControl : public MouseTransparentControl {
public:
    PlacedEffectsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe) {}

    void Draw() override;

    const ParticleEffectHolder& GetEffects() const { return _effects; }

protected:
    // Starts a copy of the named effect at the point; nothing for a name that names no effect
    // (the library reports it).
    void StartAt(const std::string& name, float x, float y);

    ParticleEffectHolder _effects;
};

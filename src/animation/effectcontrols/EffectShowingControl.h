#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// A particle effect prepared when the screen is built (the effect of its child "effect",
// attribute "name", required) and shown frozen at the control's position until the message
// "start" lets it run; "restart" ends what runs and starts a fresh copy (also from the prepared
// state). Each plays the sample of the element's attribute "soundId" unless it is "none" (the
// default). A second "start" is reported and lets the effects run again. Registered under the
// name of its child "messageReceiver"; takes no mouse input.
class EffectShowingControl : public MouseTransparentControl, public MessageReceiver {
public:
    EffectShowingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float) override {}

    // "start", "restart"; every other message is the default's (reported as not handled).
    void AcceptMessage(std::string message) override;

    bool IsStarted() const { return _isStarted; }
    const ParticleEffectHolder& GetEffects() const { return _effects; }

private:
    void PlaySound();

    std::string _effectName;
    std::string _soundId;
    bool _isStarted = false;
    ParticleEffectHolder _effects;
};

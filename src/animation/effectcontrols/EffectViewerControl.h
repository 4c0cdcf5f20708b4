#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "gui/framework/Control.h"

#include <cstddef>
#include <string>
#include <vector>

// A developer's browser of particle effects: it plays the effects its "effect" children name
// ("idEffect", one or more, in order) one at a time at the centre of the screen (400, 300), and
// goes on to the next at every press that no control in front of it captured, back to the first
// after the last; it captures nothing, so the controls behind it get the press too. The name of
// the effect on show stands at (10, 570) in the font "arial". An effect that ends by itself
// simply disappears until the next press. The control runs and draws the effect itself.
class EffectViewerControl : public Control {
public:
    EffectViewerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
    void Draw() override;
    void Update(float dt) override;

    // The name on show; "" without names.
    std::string GetCurrentEffect() const;
    const ParticleEffectWrapperList& GetRunning() const { return _running; }

private:
    // Ends what runs and starts the current effect.
    void ShowCurrentEffect();

    std::vector<std::string> _effects;
    std::size_t _currentEffect = 0;
    ParticleEffectWrapperList _running;
};

#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/MouseTransparentControl.h"
#include "hiddenobject/hints/HintFish.h"

#include <list>
#include <string>

// The hint seahorses of a level (receiver "FishContainerControl"): "init seahorses" fills the
// vessel with the player's "nHints" seahorses ("StartHints" the first time); "show hint at X:Y on
// item ID" sends one out and spends a hint; "Create seahorse" makes one where a hidden seahorse
// was found, which swims in and adds a hint ("Increase active hints number"). The field's hint
// button ("GameFieldHintButton") is enabled while a hint is in stock and disabled when the last
// one goes.
class FishContainerControl : public MouseTransparentControl, public MessageReceiver {
public:
    FishContainerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

    int GetActiveHints() const { return _nActiveHints; }
    const std::list<ObjectSmartPointer<HintFish>>& GetSeahorses() const { return _seahorses; }

private:
    void InitSeahorses();
    void ShowHint(const std::string& argument);
    void CreateSeahorse(const std::string& argument);
    void SetSeahorse(const std::string& argument);
    void IncreaseActiveHints();

    std::list<ObjectSmartPointer<HintFish>> _seahorses;
    ParticleEffectWrapperList _effects;
    int _nActiveHints = 0;
};

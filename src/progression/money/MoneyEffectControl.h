#pragma once
#include "animation/effects/LayeredEffectList.h"
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// Shows a rising money text for every message it gets: text + "," + x + "," + y (decimal ints,
// screen units); the shop sends its payments and sales to it by its receiver name ("Money
// effect"). It has no attributes of its own and takes no mouse input.
//
//   <MoneyEffectControl>
//     <position x="0" y="0"/>
//     <messageReceiver name="Money effect"/>
//   </MoneyEffectControl>
class MoneyEffectControl : public MouseTransparentControl, public MessageReceiver {
public:
    MoneyEffectControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

    void Draw() override { _effects.Draw(1); }
    void Update(float dt) override { _effects.Update(dt); }
    // A message without both commas is reported and shows nothing.
    void AcceptMessage(std::string message) override;

    std::size_t GetEffectCount() const { return _effects.GetCount(); }

private:
    LayeredEffectList _effects;
};

#pragma once
#include "core/math/Color.h"
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// One line of text (a string resource) that the message "flash" overlays once with a pulse of
// colour: over "period" seconds the overlay's alpha rises from 0 to "maxAlpha" and falls back.
// "flash" during a pulse does not restart it.
//
//   <FlashingStringControl>
//     <position x="400" y="60"/>
//     <messageReceiver name="Score flash"/>
//     <line fontName="arial" align="center" resourceName="Score"/>
//     <flash color="#FFD040" period="0.6" maxAlpha="0.9"/>
//   </FlashingStringControl>
class FlashingStringControl : public MouseTransparentControl, public MessageReceiver {
public:
    FlashingStringControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    // "flash"; every other message is the default's (reported as not handled).
    void AcceptMessage(std::string message) override;

    bool IsFlashing() const { return _isFlashing; }
    float GetPhase() const { return _phase; }

private:
    std::string _fontName;
    int _align = 2;  // the codes of PrintString: 0 left, 1 right, 2 centre
    std::string _text;
    Color _color;
    float _phase = 0.0f;
    bool _isFlashing = false;
    float _period = 1.0f;
    float _maxAlpha = 1.0f;
    bool _hasFont = false;
    bool _isPulseReported = false;
};

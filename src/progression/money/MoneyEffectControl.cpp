/*
 * Turns each message into a floating text effect on layer 1, the layer Draw shows.
 */
#include "progression/money/MoneyEffectControl.h"

#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "progression/money/FloatingTextEffect.h"

void MoneyEffectControl::AcceptMessage(std::string message) {
    const size_t firstCommaPos = message.find(',');
    if (!CHECK(firstCommaPos != std::string::npos)) return;
    const size_t secondCommaPos = message.find(',', firstCommaPos + 1);
    if (!CHECK(secondCommaPos != std::string::npos)) return;
    const std::string text = message.substr(0, firstCommaPos);
    const int x = Int::Parse(message.substr(firstCommaPos + 1, secondCommaPos - firstCommaPos - 1));
    // Example: "+50,120,300" gives the text "+50" at (120, 300); any further commas fall into the
    // y part.
    const int y = Int::Parse(message.substr(secondCommaPos + 1));
    // The text rises 20 units over 1 s at scale 1.5 in "money23"; opacity 1.5 keeps it opaque
    // through its middle.
    _effects.Add(1, ObjectSmartPointer<EffectBase>(new FloatingTextEffect(
                        static_cast<float>(x), static_cast<float>(y), text, 20.0f, 1.0f, 1.5f, "money23", 1.5f, 0.0f)));
}

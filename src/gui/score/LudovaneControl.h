#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

class ElementReader;

// What a LudovaneControl element says besides its position and receiver name: the child
// "progress" with the float attributes "period" and "radius" and the particle effect's name.
struct LudovaneControlData {
    float period = 0.0f;
    float radius = 0.0f;
    std::string effect;

    static LudovaneControlData Read(const ElementReader& reader);
};

// The place on a screen meant for a distributor's high-score and medal service. That service's
// library is never part of this program, so the control shows nothing and only tells, once, that
// it is missing. It still reads its element and answers to its receiver name like any control.
class LudovaneControl : public MouseTransparentControl, public MessageReceiver {
public:
    // The element: the position, the "messageReceiver" child and the child "progress" with the
    // float attributes "period" and "radius" and the particle effect's name "effect".
    LudovaneControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // No effect is ever started here, so there is nothing to draw.
    void Draw() override {}
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

private:
    // Both report where the service would have been used; the control reports only once, since
    // a screen calls it every frame and the log would grow by two lines each time.
    void ReportMissingService(int line);

    // Read, kept for the service that would have used it.
    LudovaneControlData _data;
    bool _reported = false;
};

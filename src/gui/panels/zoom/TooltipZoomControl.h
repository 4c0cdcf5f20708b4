#pragma once
#include "core/math/SplinePath.h"
#include "core/messages/MessageReceiver.h"
#include "gui/panels/zoom/CommonZoomControl.h"
#include "gui/panels/PanelData.h"

#include <string>

// A pop for tooltips: "show" grows the children out of nothing, overshooting to 120 % and
// settling at 100 %, over "showTime" seconds; "hide" does the reverse and ends at 0.00001
// (invisible). Each message restarts its curve from its first key; until the first one the
// children stand at the element's "zoom". XML: "showTime", "zoom", "messageReceiver".
class TooltipZoomControl : public CommonZoomControl, public MessageReceiver {
public:
    TooltipZoomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

private:
    void Start(std::initializer_list<float> keys);

    TooltipZoomData _data;
    float _elapsed;
    SplinePath<float> _curve;  // empty until the first "show" or "hide"
};

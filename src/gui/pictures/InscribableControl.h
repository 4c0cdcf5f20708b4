#pragma once
#include "core/math/FPoint.h"
#include "gui/framework/Control.h"

#include <vector>

// A control whose content covers points of the screen that someone around it wants to know (a
// tooltip sizing its frame to its texts, say): texts and indicators. Built inside an
// InscribableConsumer, it puts itself on that consumer's list; built anywhere else it stays
// unlisted.
class InscribableControl : public Control {
public:
    InscribableControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // Appends the screen points the content covers.
    virtual void AddPoints(std::vector<FPoint>& points) = 0;
};

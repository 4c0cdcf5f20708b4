#pragma once
#include "core/xml/Definition.h"

// Plays the sample named by the attribute "name" once, with the sample's own pan, when its screen
// is built ("null" plays nothing).
class PlaySampleDefinition : public Definition {
public:
    explicit PlaySampleDefinition(const ObjectWeakPointer<XmlElement>& xe);
};

#pragma once
#include "core/xml/Definition.h"

#include <string>

// Removes a per-player variable when its screen goes: the child "variable" with "name". A name
// that a live DefUndefVariableDefinition holds (the next screen's) is left alone.
class UndefVariableDefinition : public Definition {
public:
    explicit UndefVariableDefinition(const ObjectWeakPointer<XmlElement>& xe);
    ~UndefVariableDefinition() override;

private:
    std::string _name;
    bool _isRead = false;
};

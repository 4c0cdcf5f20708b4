#pragma once
#include "core/xml/Definition.h"

#include <string>

// A per-player string variable for the life of its screen: the child "variable" with "name" and
// "value" sets it when the screen is built and removes it when the screen goes, unless another
// live definition of this kind holds the same name (the next screen's, built first, which has
// just set it for itself).
class DefUndefVariableDefinition : public Definition {
public:
    explicit DefUndefVariableDefinition(const ObjectWeakPointer<XmlElement>& xe);
    ~DefUndefVariableDefinition() override;

private:
    std::string _name;
    bool _isDefined = false;
};

/*
 * Registrations go to the factory first and then the name is recorded; Note skips a name already
 * listed, so a name registered twice keeps the place of its first registration.
 */
#include "gui/framework/factory/LayerNames.h"

#include <algorithm>

void LayerNames::RegisterControl(const std::string& name, ControlFactory::Creator creator) {
    ControlFactory::RegisterControl(name, creator);
    Note(name);
}

void LayerNames::RegisterDefinition(const std::string& name, ControlFactory::DefinitionCreator creator) {
    ControlFactory::RegisterDefinition(name, creator);
    Note(name);
}

void LayerNames::Note(const std::string& name) {
    if (std::find(_names.begin(), _names.end(), name) == _names.end()) _names.push_back(name);
}

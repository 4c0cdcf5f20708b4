#pragma once
// The names one layer registers with the factory, kept in registration order (each once), so the
// layer's data check can find every one of them in the game's data.
#include "gui/framework/factory/ControlFactory.h"

#include <string>
#include <vector>

class LayerNames {
public:
    void RegisterControl(const std::string& name, ControlFactory::Creator creator);
    void RegisterDefinition(const std::string& name, ControlFactory::DefinitionCreator creator);
    // A name the layer registers some other way (a tank piece, a decoration).
    void Note(const std::string& name);
    const std::vector<std::string>& Names() const { return _names; }

private:
    std::vector<std::string> _names;
};

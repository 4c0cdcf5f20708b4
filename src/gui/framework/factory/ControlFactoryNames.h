#pragma once
#include <string>
#include <vector>

// Every element name a screen file may use for a control (154) and for a definition (12). The
// control factory knows them all from the start: a name whose class a layer has not registered
// yet builds an inert placeholder (PlaceholderControl, PlaceholderDefinition).
struct ControlFactoryNames {
    static const std::vector<std::string>& Controls();
    static const std::vector<std::string>& Definitions();
};

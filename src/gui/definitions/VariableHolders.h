#pragma once
#include <string>

// The per-player variables that live definitions (DefUndefVariableDefinition) hold for as long as
// their screens live. A screen is built before the one it replaces goes, so a name that both
// define is held twice for a moment: the old screen's definition must not remove the variable
// the new one has just set.
class VariableHolders {
public:
    static void Hold(const std::string& name);
    // True when no live definition holds the name any more.
    static bool Drop(const std::string& name);
    static bool IsHeld(const std::string& name);
};

#pragma once
#include "core/xml/Definition.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>

class PermanentVariableSet;
class XmlElement;

// The definition that loads the game's constants: its attribute "filename" names a file whose
// root element holds "Variable" elements. Each GameplayConst replaces the whole constant set;
// scripts and the hidden-object mode read the constants by name.
class GameplayConst : public Definition {
public:
    explicit GameplayConst(const ObjectWeakPointer<XmlElement>& xe);

    // The game-constant set.
    static PermanentVariableSet& GetConstants();

    // A missing constant is reported as the set reports a missing variable.
    static float GetFloat(const std::string& name);
    static int GetInt(const std::string& name);
    static std::string GetString(const std::string& name);
    static bool GetBool(const std::string& name);
};

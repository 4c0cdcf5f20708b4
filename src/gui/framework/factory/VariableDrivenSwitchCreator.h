#pragma once
#include "gui/framework/factory/ControlFactory.h"

// The six variable-driven switches: a per-player ("local") or global variable of type string,
// int or bool chooses what the switch shows.
enum class SwitchScope { Local, Global };
enum class SwitchType { String, Int, Bool };

// The creator behind "VariableDrivenSwitchControl": its required child "variable" names the
// scope ("local", "global") and the type ("string", "int", "bool"), which choose the class. Any
// other scope or type is reported ("false") and builds nothing, so the element goes on to the
// definition path (and is reported there once more).
ObjectSmartPointer<Control> CreateVariableDrivenSwitchControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

// The class each combination builds; a placeholder until the switches register theirs.
void SetVariableDrivenSwitchCreator(SwitchScope scope, SwitchType type, ControlFactory::Creator creator);

#pragma once

// The six variable-driven switches (one element name, the class chosen by the variable's scope
// and type) and "IfControl", registered with the control factory.
void RegisterSwitchControls();

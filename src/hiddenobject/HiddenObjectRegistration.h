#pragma once
#include <string>
#include <vector>

// Hands the hidden-object layer's element names to the control factory. The game program calls
// it once, last of the layers, before the application starts.
void RegisterHiddenObjectControls();

// Every element name RegisterHiddenObjectControls has registered, controls and definitions, in
// order.
const std::vector<std::string>& HiddenObjectElementNames();

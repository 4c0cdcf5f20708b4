#pragma once

// Hands the hidden-object layer's element names to the control factory. The game program calls
// it once, last of the layers, before the application starts.
void RegisterHiddenObjectControls();

#pragma once

// Hands the progression layer's control names to the control factory. The game program calls it
// once, before the application starts.
void RegisterProgressionControls();

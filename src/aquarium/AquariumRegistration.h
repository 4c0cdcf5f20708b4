#pragma once

// Hands the aquarium layer's controls to the control factory ("TankShowcaseControl") and its
// tank pieces to the showcase. The game program calls it once, after the animation layer's.
void RegisterAquariumControls();

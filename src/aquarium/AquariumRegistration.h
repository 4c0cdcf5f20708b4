#pragma once
#include <string>
#include <vector>

// Hands the aquarium layer's controls to the control factory ("TankShowcaseControl", the tank
// scene "ZOrderControl", the basket "BasketControl" ...) and its tank pieces to the showcase
// ("thermoregulatorComfort", "compressor1Comfort", "compressor2Comfort", "medicComfort").
// The game program calls it once, after the animation layer's.
void RegisterAquariumControls();

// Every element name RegisterAquariumControls has registered, controls and pieces, in order.
const std::vector<std::string>& AquariumElementNames();

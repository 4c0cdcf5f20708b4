#pragma once
#include "Picture.h"
#include "Sounds.h"
#include "TankArt.h"

namespace assetgen {

// The tank's comfort equipment: a thermometer (back plate with a dial, glass face, the tube's
// shade, the spirit column, the dial's arrow), two air compressors (each layer at rest, lit and
// unlit), a medicine box (its back, its front flap) and a pill; the buy chime and the
// compressor's hum, whose end joins its start.
void MakeEquipmentArt(const GamePath& out);

Picture DrawThermometerBack(int width, int height);
Picture DrawThermometerFace(int width, int height);
Picture DrawThermometerShade(int width, int height);
Picture DrawThermometerSpirit(int width, int height);
Picture DrawThermometerArrow(int width, int height);
// kind 0 at rest, 1 lit (a warm glow to lay over it), 2 unlit (a shadow to lay over it).
Picture DrawCompressorPart(int width, int height, int kind, double hue);
Picture DrawMedicBoxBack(int width, int height);
Picture DrawMedicBoxFront(int width, int height);
Picture DrawPill(int width, int height);

Sound SynthEquipmentBuy();
Sound SynthCompressorHum();

}  // namespace assetgen

#pragma once
#include "Sounds.h"

namespace assetgen {

// The periphery controls' samples.
Sound SynthFirework();  // "firework": a soft thump, then a crackle that fades

}  // namespace assetgen

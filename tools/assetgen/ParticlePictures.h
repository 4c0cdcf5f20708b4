#pragma once
#include "Picture.h"

namespace assetgen {

// Particle pictures: white shapes on transparency, so the particles' colour curves tint them.
// Sides are powers of two, as the particle textures need.
Picture DrawParticleDot(int size);    // a soft round dot
Picture DrawParticleSpark(int size);  // a four-pointed spark with a glow
// One sheet of columns x rows frames of frameSize: a star that turns and pulses, frame by frame
// from the top-left corner, row after row.
Picture DrawParticleSheet(int frameSize, int columns, int rows);
// A soft halo; round, or a diamond (the second language's picture, so the two can be told apart).
Picture DrawParticleGlow(int size, bool diamond);

}  // namespace assetgen

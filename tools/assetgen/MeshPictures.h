#pragma once
#include "Picture.h"

namespace assetgen {

// Pictures of the mesh sprites, which bend or turn them: a sail, rays of light, a tentacle,
// drifting crumbs and a soft shadow (the plant is one of the plants of Pictures.h). Sizes in
// pixels; the light and the shadow are mostly transparency.
Picture DrawSail(int width, int height);
Picture DrawLightRays(int width, int height);
Picture DrawTentacle(int size);
Picture DrawCrumbs(int size);
Picture DrawSoftShadow(int width, int height);

// The layers of the mesh animated control's sample: opaque water to bend, a warm light to add
// (black where it adds nothing) and a shade to multiply (white where it leaves the colours).
Picture DrawMeshWater(int width, int height);
Picture DrawMeshLight(int size);
Picture DrawMeshShade(int width, int height);

// One frame of the short looping clip: rings spreading over bright water, seconds from the
// start. The clip loops: its last frame leads back to the first.
Picture DrawRippleFrame(int width, int height, double seconds, double length);

}  // namespace assetgen

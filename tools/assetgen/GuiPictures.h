#pragma once
#include "Picture.h"

#include <string>

namespace assetgen {

// The pictures of the picture controls and image buttons of the gallery.

// A four-state button with transparent rounded corners: its normal, hovered (active), pressed
// and disabled faces, and a golden frame 8 pixels larger that is drawn over every state.
enum class FaceState { Normal, Active, Pressed, Disabled };
Picture DrawButtonFace(int width, int height, FaceState state);
Picture DrawButtonFrame(int width, int height);

// A round button that sinks when pressed: its face per state, the gloss drawn over it (the light
// layer, per state) and the bezel ring that stays put over both.
Picture DrawSinkFace(int size, FaceState state);
Picture DrawSinkLight(int size, FaceState state);
Picture DrawSinkBezel(int size);

// A brass porthole whose glass is a transparent hole: presses there go to what lies below.
Picture DrawPorthole(int size);
// A soft four-pointed star, for blinking.
Picture DrawStar(int size);
// A ray of light falling from the top, fading downwards.
Picture DrawLightRay(int width, int height);
// A column with a plain shaft in its middle row, made taller by repeating that row.
Picture DrawColumn(int width, int height);
// A small deep-water gradient, stretched over the whole screen.
Picture DrawBackdrop(int width, int height);
// A pearl to be taken.
Picture DrawPearl(int size);
// A note card with a line of text, which grows in and shrinks away.
Picture DrawNoteCard(int width, int height, const std::string& text);
// A brass rim of `border` pixels around a transparent window of the inner size, laid over a
// scene that draws only inside its window (a layered animation, a mesh, a film).
Picture DrawStageFrame(int innerWidth, int innerHeight, int border);

}  // namespace assetgen

#pragma once
#include "Picture.h"

namespace assetgen {

// The pictures of the help and hint panels.

// A tooltip's frame, drawn to be cut into nine: rounded corners and a gold rim of `border`
// pixels around a dark translucent middle that stretches.
Picture DrawTooltipFrame(int size, int border);
// A description panel's background, cut into 3 x 6 cells by the panel: a sandy card with a
// rounded rim; the fifth row of cells is plain, since it stretches.
Picture DrawDescriptionPanel(int width, int height);
// The golden line under a description's title.
Picture DrawInfoLine(int width, int height);
// A five-pointed rating star, lit (gold) or unlit (a grey outline).
Picture DrawRatingStar(int size, bool lit);
// The expanding hint's body: the rounded top of a speech card (its lower half stretches) and
// the bottom with its rounded corners.
Picture DrawHintTop(int width, int height);
Picture DrawHintBottom(int width, int height);

}  // namespace assetgen

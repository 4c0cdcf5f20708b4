#pragma once
#include "Picture.h"

namespace assetgen {

// The pictures of the panels and dialogs of the gallery.

// A mask: opaque dark all over but for a transparent circle of the radius in its middle, with a
// soft rim; its invert is the same size, pale and opaque exactly where the mask is not.
Picture DrawCircleMask(int size, int radius, bool invert);
// A wooden picture frame whose window is transparent, split into four panes by an opaque cross.
Picture DrawWindowFrame(int width, int height, int border);
// The card a dialog's content stands on: a rounded panel, with a band across its top for a title
// (a message without a title stands on a card without one).
Picture DrawDialogCard(int width, int height, bool titleBand = true);

}  // namespace assetgen

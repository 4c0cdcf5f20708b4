/*
 * Holds the preview's pixel bytes, built into the program, and hands out their address.
 */
#include "screensaver/PreviewPicture.h"

namespace {

const unsigned char kPixels[] = {
#include "ScreensaverPreview.inc"
};
static_assert(sizeof kPixels == kPreviewWidth * kPreviewHeight * 3, "the preview is 152 x 112 RGB");

}  // namespace

const unsigned char* PreviewPixels() { return kPixels; }

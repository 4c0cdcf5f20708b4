#pragma once
#include "Picture.h"

#include <string>

namespace assetgen {

// The screensaver launcher's preview: 152 x 112, opaque, a small tank with two fish.
Picture DrawScreensaverPreview();

// The preview as the launcher embeds it: red, green, blue of every pixel, top row first, as a
// list of C numbers (a file the launcher's source includes into an array).
void WritePreviewInclude(const std::string& path, const Picture& picture);

}  // namespace assetgen

#pragma once
#include "Picture.h"

#include <functional>
#include <string>

namespace assetgen {

// Encodes frames into an Ogg Theora file (4:2:0, fixed stream serial number, so the bytes are the
// same every run). Width and height must be multiples of 16: the picture then fills the coded
// frame and every reader agrees on its size.
void WriteTheora(const std::string& path, int width, int height, int fps, int frameCount,
    const std::function<Picture(int frame)>& drawFrame);

}  // namespace assetgen

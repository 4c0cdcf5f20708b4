#pragma once
#include "Picture.h"

namespace assetgen {

// The pictures of the text page of the gallery.

// A small gold coin with a rim and a shine, to stand inline in a line of text.
Picture DrawCoinIcon(int size);

}  // namespace assetgen

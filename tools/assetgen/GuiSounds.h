#pragma once
#include "Sounds.h"

namespace assetgen {

// The image buttons' samples and the sample of a picture taken.
Sound SynthButtonActive();   // "button_active": a soft high tick as a button lights up
Sound SynthButtonPressed();  // "button_pressed": a short low click
Sound SynthBeautyTake();     // "beauty_take": a rising sparkle of three bell notes

}  // namespace assetgen

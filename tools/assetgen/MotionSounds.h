#pragma once
#include "Sounds.h"

namespace assetgen {

// The sample of a picture that rises under the mouse.
Sound SynthButtonUpMoving();  // "button_up_moving": a soft rising blip

}  // namespace assetgen

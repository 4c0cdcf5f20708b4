#pragma once
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"

// The one-shot timer of one fade: its progress rises from 0 to 1 over the given seconds, from
// the first frame on, and it has flared once the time has run out.
inline ObjectSmartPointer<FlarePosition> NewFadeTimer(float seconds) {
    return ObjectSmartPointer<FlarePosition>(new FlarePosition(seconds, true, 0.0f, 0.0f, 0.0f));
}

#pragma once
// What a fish and the followers of its school share about arriving in the tank.
#include "aquarium/scene/ZOrderControl.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/framework/Control.h"

// A new fish, and each follower it brings, drops in from near the top of the screen over
// DROP_TIME seconds.
inline constexpr float DROP_TIME = 0.75f;
inline constexpr float DROP_TOP = 640.0f;

// A school follows only a fish of the tank itself (or one standing alone, as in a test).
inline bool MayLeadSchool(const ObjectWeakPointer<Control>& parent) {
    Control* control = parent.GetIfAlive();
    return control == nullptr || dynamic_cast<ZOrderControl*>(control) != nullptr;
}

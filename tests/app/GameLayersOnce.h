#pragma once
// The layers above the GUI, registered as the game registers them at its start, once per test
// program: a control name registered twice is an error, and several fixtures of one program
// need the layers (the GUI layer is the test harness's own).
#include "animation/AnimationRegistration.h"
#include "aquarium/AquariumRegistration.h"
#include "engine/EngineRegistration.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "progression/ProgressionRegistration.h"

inline void RegisterGameLayersOnce() {
    static const bool registered = [] {
        RegisterEngineServices();
        RegisterAnimationControls();
        RegisterAquariumControls();
        RegisterProgressionControls();
        RegisterHiddenObjectControls();
        return true;
    }();
    (void)registered;
}

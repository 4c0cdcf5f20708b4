#include "app/GameRegistration.h"

#include "animation/AnimationRegistration.h"
#include "aquarium/AquariumRegistration.h"
#include "engine/EngineRegistration.h"
#include "gui/GuiRegistration.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "progression/ProgressionRegistration.h"

void RegisterGameLayers() {
    // Lowest first: a layer may replace what one below it registered under the same name.
    RegisterEngineServices();
    RegisterGuiControls();
    RegisterAnimationControls();
    RegisterAquariumControls();
    RegisterProgressionControls();
    RegisterHiddenObjectControls();
}

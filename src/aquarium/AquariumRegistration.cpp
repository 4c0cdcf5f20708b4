#include "aquarium/AquariumRegistration.h"

#include "aquarium/decorations/DecorationRegistration.h"
#include "aquarium/pages/TankShowcaseControl.h"
#include "gui/framework/factory/ControlFactory.h"

void RegisterAquariumControls() {
    ControlFactory::RegisterControl("TankShowcaseControl", ControlFactory::Create<TankShowcaseControl>);
    RegisterDecorations();
}

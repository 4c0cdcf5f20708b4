#include "aquarium/AquariumRegistration.h"

#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/pages/ComfortSetPiece.h"
#include "aquarium/pages/TankShowcaseControl.h"
#include "gui/framework/factory/ControlFactory.h"

void RegisterAquariumControls() {
    ControlFactory::RegisterControl("TankShowcaseControl", ControlFactory::Create<TankShowcaseControl>);
    RegisterItemPiece<SunlightBackComfort>("sunlightComfort", TankUpdateStep::Sunlight, TankDrawStep::SunlightRays);
    RegisterItemPiece<FeedComfort>("feederComfort", TankUpdateStep::Feeder, TankDrawStep::Feeder);
    RegisterItemPiece<AquaFilterComfort>("aquaFilterComfort", TankUpdateStep::AquaFilter, TankDrawStep::AquaFilter);
    // A whole set draws its items in the tank's order from the step of the rays on.
    TankPieces::Register("comfortSet", {TankUpdateStep::Sunlight, TankDrawStep::SunlightRays,
                                           [](const ElementReader& reader) -> std::unique_ptr<TankPiece> {
                                               return std::make_unique<ComfortSetPiece>(reader);
                                           }});
}

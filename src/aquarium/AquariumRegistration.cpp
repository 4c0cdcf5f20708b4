#include "aquarium/AquariumRegistration.h"

#include "aquarium/progress/PlayerProgress.h"
#include "aquarium/basket/BasketControl.h"
#include "aquarium/clients/TankClientKinds.h"
#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/CompressorComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/MedicComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/comfort/ThermoregulatorComfort.h"
#include "aquarium/decorations/DecorationRegistration.h"
#include "aquarium/definitions/BackGroundDefinition.h"
#include "aquarium/definitions/ShopContentDefinition.h"
#include "aquarium/fish/FishControl.h"
#include "aquarium/fish/WaySwimmerControl.h"
#include "aquarium/pages/ComfortSetPiece.h"
#include "aquarium/pages/TankPiece.h"
#include "aquarium/pages/TankShowcaseControl.h"
#include "aquarium/plants/ExtendedWaterPlantControl.h"
#include "aquarium/plants/InsertWaterPlantControl.h"
#include "aquarium/scene/ZOrderControl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/factory/LayerNames.h"

namespace {

LayerNames names;

// A control a stored tank may hold (TankClientKinds).
void RegisterClient(const std::string& name, ControlFactory::Creator creator) {
    TankClientKinds::Register(name, creator);
    names.Note(name);
}

template <class Item>
void RegisterPiece(const std::string& name, TankUpdateStep update, TankDrawStep draw) {
    RegisterItemPiece<Item>(name, update, draw);
    names.Note(name);
}

}  // namespace

void RegisterAquariumControls() {
    PlayerProgress::RegisterBounds();
    names.RegisterControl("TankShowcaseControl", ControlFactory::Create<TankShowcaseControl>);
    names.RegisterControl("ZOrderControl", ControlFactory::Create<ZOrderControl>);
    // The tank's water plants: as a layout or the shop declares them, and as a stored tank holds them.
    RegisterClient("ExtendedWaterPlantControl", ControlFactory::Create<ExtendedWaterPlantControl>);
    RegisterClient("InsertWaterPlantControl", ControlFactory::Create<InsertWaterPlantControl>);
    names.RegisterControl("BasketControl", ControlFactory::Create<BasketControl>);
    // A random tank: the shop's fish databases, then the definition that fills the tank from them.
    names.RegisterDefinition("ShopContentDefinition", ControlFactory::CreateDefinitionOf<ShopContentDefinition>);
    names.RegisterDefinition("BackGroundDefinition", ControlFactory::CreateDefinitionOf<BackGroundDefinition>);
    // The comfort equipment, each at its place in the tank's order.
    RegisterPiece<ThermoregulatorComfort>(
        "thermoregulatorComfort", TankUpdateStep::Thermoregulator, TankDrawStep::Thermoregulator);
    RegisterPiece<CompressorComfort>("compressor1Comfort", TankUpdateStep::Compressor1, TankDrawStep::Compressor1);
    RegisterPiece<CompressorComfort>("compressor2Comfort", TankUpdateStep::Compressor2, TankDrawStep::Compressor2);
    RegisterPiece<MedicComfort>("medicComfort", TankUpdateStep::Medic, TankDrawStep::Medic);
    RegisterPiece<SunlightBackComfort>("sunlightComfort", TankUpdateStep::Sunlight, TankDrawStep::SunlightRays);
    RegisterPiece<FeedComfort>("feederComfort", TankUpdateStep::Feeder, TankDrawStep::Feeder);
    RegisterPiece<AquaFilterComfort>("aquaFilterComfort", TankUpdateStep::AquaFilter, TankDrawStep::AquaFilter);
    // A whole set draws its items in the tank's order from the step of the rays on.
    TankPieces::Register("comfortSet", {TankUpdateStep::Sunlight, TankDrawStep::SunlightRays,
                                           [](const ElementReader& reader) -> std::unique_ptr<TankPiece> {
                                               return std::make_unique<ComfortSetPiece>(reader);
                                           }});
    names.Note("comfortSet");
    for (const std::string& name : RegisterDecorations()) names.Note(name);
    // A fish that only swims (and leads its school): the fish pages' swimmer.
    RegisterClient("WaySwimmerControl", ControlFactory::Create<WaySwimmerControl>);
    RegisterClient("FishControl", ControlFactory::Create<FishControl>);
}

const std::vector<std::string>& AquariumElementNames() { return names.Names(); }

#include "aquarium/AquariumRegistration.h"

#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/CompressorComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/MedicComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/comfort/ThermoregulatorComfort.h"
#include "aquarium/decorations/DecorationRegistration.h"
#include "aquarium/fish/WaySwimmerControl.h"
#include "aquarium/pages/ComfortSetPiece.h"
#include "aquarium/pages/TankPiece.h"
#include "aquarium/pages/TankShowcaseControl.h"
#include "aquarium/scene/ZOrderControl.h"
#include "aquarium/standins/StandInReceiverControl.h"
#include "gui/framework/factory/ControlFactory.h"

#include <algorithm>

namespace {

std::vector<std::string> registered;

void Note(const std::string& name) {
    if (std::find(registered.begin(), registered.end(), name) == registered.end()) registered.push_back(name);
}

void RegisterControl(const std::string& name, ControlFactory::Creator creator) {
    ControlFactory::RegisterControl(name, creator);
    Note(name);
}

template <class Item>
void RegisterPiece(const std::string& name, TankUpdateStep update, TankDrawStep draw) {
    RegisterItemPiece<Item>(name, update, draw);
    Note(name);
}

}  // namespace

void RegisterAquariumControls() {
    RegisterControl("TankShowcaseControl", ControlFactory::Create<TankShowcaseControl>);
    RegisterControl("ZOrderControl", ControlFactory::Create<ZOrderControl>);
    RegisterControl("StandInReceiverControl", ControlFactory::Create<StandInReceiverControl>);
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
    Note("comfortSet");
    for (const std::string& name : RegisterDecorations()) Note(name);
    // A fish that only swims (and leads its school): the fish pages' swimmer.
    RegisterControl("WaySwimmerControl", ControlFactory::Create<WaySwimmerControl>);
}

const std::vector<std::string>& AquariumElementNames() { return registered; }

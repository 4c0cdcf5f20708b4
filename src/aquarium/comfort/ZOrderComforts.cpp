#include "aquarium/comfort/ZOrderComforts.h"

#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/CompressorComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/MedicComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/comfort/ThermoregulatorComfort.h"
#include "aquarium/comfort/TankVariableName.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"

const char* const ZOrderComforts::kElementNames[SlotCount] = {"sunlightComfort", "feederComfort",
    "thermoregulatorComfort", "compressor1Comfort", "compressor2Comfort", "aquaFilterComfort", "medicComfort"};

namespace {

// The item of a slot from its element.
std::unique_ptr<BaseComfort> Make(ZOrderComforts::Slot slot, const ElementReader& reader) {
    switch (slot) {
        case ZOrderComforts::Sunlight:
            return std::make_unique<SunlightBackComfort>(reader);
        case ZOrderComforts::Feeder:
            return std::make_unique<FeedComfort>(reader);
        case ZOrderComforts::Thermoregulator:
            return std::make_unique<ThermoregulatorComfort>(reader);
        case ZOrderComforts::Compressor1:
        case ZOrderComforts::Compressor2:
            return std::make_unique<CompressorComfort>(reader);
        case ZOrderComforts::AquaFilter:
            return std::make_unique<AquaFilterComfort>(reader);
        case ZOrderComforts::Medic:
            return std::make_unique<MedicComfort>(reader);
        default:
            return nullptr;
    }
}

}  // namespace

ZOrderComforts::ZOrderComforts(const ElementReader& reader) {
    for (int slot = 0; slot < SlotCount; ++slot) Build(Slot(slot), reader);
}

ZOrderComforts::~ZOrderComforts() = default;

// A missing element is reported where it was looked for, and the slot stays empty.
void ZOrderComforts::Build(Slot slot, const ElementReader& tank) {
    const ElementReader element = tank.GetChild(kElementNames[slot]);
    std::unique_ptr<BaseComfort> item = element ? Make(slot, element) : nullptr;
    _items[slot] = std::move(item);  // the old item goes after the new one exists
}

void ZOrderComforts::Load() {
    const ElementReader tank(TemplateLib::GetTemplate(TankVariableName::CurrentTank() + " Comforts"));
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The old filter stops the work loop when it goes: it must go before the new one starts
        // its own, or the loop would end with the old filter.
        if (slot == AquaFilter) _items[slot].reset();
        Build(Slot(slot), tank);
    }
}

void ZOrderComforts::Rebind() {
    for (const std::unique_ptr<BaseComfort>& item : _items)
        if (item) item->Rebind();
}

SunlightBackComfort* ZOrderComforts::GetSunlight() const {
    return static_cast<SunlightBackComfort*>(_items[Sunlight].get());
}
FeedComfort* ZOrderComforts::GetFeeder() const { return static_cast<FeedComfort*>(_items[Feeder].get()); }
AquaFilterComfort* ZOrderComforts::GetAquaFilter() const {
    return static_cast<AquaFilterComfort*>(_items[AquaFilter].get());
}

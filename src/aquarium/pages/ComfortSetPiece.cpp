/*
 * Builds a comfort set from the named template and runs it as a showcase piece. Update walks every
 * slot by index, while Draw reaches each item through its typed getter or casts a slot to its
 * known class; empty slots are skipped in both.
 */
#include "aquarium/pages/ComfortSetPiece.h"

#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/CompressorComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/MedicComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/comfort/ThermoregulatorComfort.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"

ComfortSetPiece::ComfortSetPiece(const ElementReader& reader) {
    const std::string name = reader.GetString("template");
    _comforts = std::make_unique<ZOrderComforts>(ElementReader(TemplateLib::GetTemplate(name)));
}

void ComfortSetPiece::Update(float dt) {
    // Slot indices run from 0 to SlotCount-1 in the set's own order, so this order can differ from
    // Draw's.
    for (int slot = 0; slot < ZOrderComforts::SlotCount; ++slot)
        if (BaseComfort* item = _comforts->GetComfort(ZOrderComforts::Slot(slot))) item->Update(dt);
}

// The items in the tank's drawing order: the rays, the compressors, the filter, the feeder, the
// thermometer, the medicine box.
void ComfortSetPiece::Draw() {
    if (SunlightBackComfort* lamp = _comforts->GetSunlight()) lamp->Draw();
    for (ZOrderComforts::Slot slot : {ZOrderComforts::Compressor1, ZOrderComforts::Compressor2})
        if (BaseComfort* item = _comforts->GetComfort(slot)) static_cast<CompressorComfort*>(item)->Draw();
    if (AquaFilterComfort* filter = _comforts->GetAquaFilter()) filter->Draw();
    if (FeedComfort* feeder = _comforts->GetFeeder()) feeder->Draw();
    if (BaseComfort* item = _comforts->GetComfort(ZOrderComforts::Thermoregulator))
        static_cast<ThermoregulatorComfort*>(item)->Draw();
    if (BaseComfort* item = _comforts->GetComfort(ZOrderComforts::Medic)) static_cast<MedicComfort*>(item)->Draw();
}

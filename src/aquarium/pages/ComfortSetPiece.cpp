#include "aquarium/pages/ComfortSetPiece.h"

#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"

ComfortSetPiece::ComfortSetPiece(const ElementReader& reader) {
    const std::string name = reader.GetString("template");
    _comforts = std::make_unique<ZOrderComforts>(ElementReader(TemplateLib::GetTemplate(name)));
}

void ComfortSetPiece::Update(float dt) {
    for (int slot = 0; slot < ZOrderComforts::SlotCount; ++slot)
        if (BaseComfort* item = _comforts->GetComfort(ZOrderComforts::Slot(slot))) item->Update(dt);
}

void ComfortSetPiece::Draw() {
    if (SunlightBackComfort* lamp = _comforts->GetSunlight()) lamp->Draw();
    if (AquaFilterComfort* filter = _comforts->GetAquaFilter()) filter->Draw();
    if (FeedComfort* feeder = _comforts->GetFeeder()) feeder->Draw();
}

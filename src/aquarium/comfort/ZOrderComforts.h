#pragma once
#include "aquarium/comfort/BaseComfort.h"

#include <array>
#include <memory>

class AquaFilterComfort;
class ElementReader;
class FeedComfort;
class SunlightBackComfort;

// The seven comfort items of the current tank, built from the tank's comforts template
// ("<tank> Comforts"), one child element each, and kept in a fixed order that is also the order
// in which they are built, updated and rebuilt. The tank reaches each item directly to update and
// draw it at its place. A slot whose element is missing (reported) stays empty: every user looks
// before it touches.
class ZOrderComforts {
public:
    enum Slot { Sunlight, Feeder, Thermoregulator, Compressor1, Compressor2, AquaFilter, Medic, SlotCount };
    // The child element of each slot, in slot order.
    static const char* const kElementNames[SlotCount];

    explicit ZOrderComforts(const ElementReader& reader);
    virtual ~ZOrderComforts();
    ZOrderComforts(const ZOrderComforts&) = delete;
    ZOrderComforts& operator=(const ZOrderComforts&) = delete;

    // Rebuilds the items from the template of the active player's current tank ("1" when the
    // player has none; the stored value is left as it is).
    void Load();
    // Binds every item to the current tank again.
    void Rebind();

    // Null for an empty slot.
    BaseComfort* GetComfort(Slot slot) const { return _items[slot].get(); }
    SunlightBackComfort* GetSunlight() const;
    FeedComfort* GetFeeder() const;
    AquaFilterComfort* GetAquaFilter() const;

private:
    void Build(Slot slot, const ElementReader& tank);

    std::array<std::unique_ptr<BaseComfort>, SlotCount> _items;
};

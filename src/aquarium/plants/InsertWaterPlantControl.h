#pragma once
#include "aquarium/plants/ExtendedWaterPlantControl.h"

// A bought water plant as a player's stored tank holds it: the shop's plant template named by
// "item" (+ "ControlTemplate"), standing at "x", "y" of the tank, mirrored when "mirror" says so.
// It saves itself in the same form.
class InsertWaterPlantControl : public ExtendedWaterPlantControl {
public:
    InsertWaterPlantControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

private:
    // The shop's template the element names (an empty pointer, reported, when there is none).
    static ObjectWeakPointer<XmlElement> ShopTemplate(const ObjectWeakPointer<XmlElement>& xe);
};

#pragma once
#include "aquarium/comfort/ZOrderComforts.h"
#include "aquarium/pages/TankPiece.h"

class ElementReader;

// A whole comfort set on a showcase, built from the template its "template" attribute names
// (as a tank builds its set from "<tank> Comforts"): the items are updated in the set's order
// and drawn in the tank's order (the rays, the compressors and the filter, the feeder, the
// thermometer and the medicine box), all at the showcase's step for the rays.
class ComfortSetPiece : public TankPiece {
public:
    explicit ComfortSetPiece(const ElementReader& reader);

    void Update(float dt) override;
    void Draw() override;

private:
    std::unique_ptr<ZOrderComforts> _comforts;
};

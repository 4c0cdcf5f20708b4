#pragma once
#include "aquarium/pages/TankPiece.h"
#include "gui/framework/MouseTransparentControl.h"

#include <memory>
#include <vector>

class ElementReader;

// Pieces of a tank without the tank scene, for the pages that show them: each child element
// that names a tank piece ("thermoregulatorComfort", "compressor1Comfort", ...) is built, and the
// pieces are updated and drawn in the tank's order (TankOrder.h), in the control's coordinates.
// Another child than "position" and the pieces is reported and left out.
class TankShowcaseControl : public MouseTransparentControl {
public:
    TankShowcaseControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~TankShowcaseControl() override;

    void Update(float dt) override;
    void Draw() override;

    // The piece built from the first child of the name, or nullptr; tests and pages reach the
    // items through it.
    TankPiece* FindPiece(const std::string& elementName) const;

private:
    struct Entry {
        std::string name;
        TankUpdateStep update;
        TankDrawStep draw;
        std::unique_ptr<TankPiece> piece;
    };

    void Build(const ElementReader& reader);

    std::vector<Entry> _pieces;            // in the element's order
    std::vector<TankPiece*> _updateOrder;  // the tank's update order
    std::vector<TankPiece*> _drawOrder;    // back to front
};

/*
 * Registers four control classes with the control factory by element name, registers the caustics
 * as a tank piece at the caustics update and draw steps, and then registers the background layer
 * pieces. The returned list is written out apart from these calls, so a new registration needs its
 * name added there as well.
 */
#include "aquarium/decorations/DecorationRegistration.h"

#include "aquarium/background/ShowcaseBackground.h"
#include "aquarium/decorations/BubblesBackGround.h"
#include "aquarium/decorations/CausticsLight.h"
#include "aquarium/decorations/CrabControl.h"
#include "aquarium/decorations/PiratesBellControl.h"
#include "aquarium/decorations/SunHole.h"
#include "aquarium/pages/TankPiece.h"
#include "gui/framework/factory/ControlFactory.h"

namespace {

// The caustics in the showcase: both bands at the caustics' step. A tank scene draws the bottom
// band after its front background instead.
class CausticsPiece : public TankPiece {
public:
    explicit CausticsPiece(const ElementReader& reader) : _light(reader) {}
    void Update(float dt) override { _light.Update(dt); }
    // Both passes are drawn back to back, so nothing lies between the top band and the bottom band
    // here.
    void Draw() override {
        _light.DrawFirstPass();
        _light.DrawSecondPass();
    }
    CausticsLight& Get() { return _light; }

private:
    CausticsLight _light;
};

}  // namespace

std::vector<std::string> RegisterDecorations() {
    ControlFactory::RegisterControl("SunHole", ControlFactory::Create<SunHole>);
    ControlFactory::RegisterControl("CrabControl", ControlFactory::Create<CrabControl>);
    ControlFactory::RegisterControl("PiratesBellControl", ControlFactory::Create<PiratesBellControl>);
    ControlFactory::RegisterControl("BubblesBackGround", ControlFactory::Create<BubblesBackGround>);
    // Each "caustica" element gets its own CausticsPiece through this factory.
    TankPieces::Register("caustica", {TankUpdateStep::Caustics, TankDrawStep::Caustics,
                                         [](const ElementReader& reader) -> std::unique_ptr<TankPiece> {
                                             return std::make_unique<CausticsPiece>(reader);
                                         }});
    BackgroundLayerPiece::Register();
    return {"SunHole", "CrabControl", "PiratesBellControl", "BubblesBackGround", "caustica", "backLayer", "frontLayer"};
}

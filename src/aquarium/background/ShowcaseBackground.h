#pragma once
#include "aquarium/background/SunlightSource.h"
#include "aquarium/background/ZOrderBackground.h"
#include "aquarium/pages/TankPiece.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"

#include <memory>
#include <string>

class ElementReader;

// A tank background on a page, without the tank scene: the template "template" (the current
// tank's "<tank> Background" when absent), lit while the active player's int variable named by
// "sunlight" (".tankId." standing for the tank) is above 0. The switch is immediate: the
// cross-fade belongs to the tank scene.
class ShowcaseBackground : public SunlightSource {
public:
    explicit ShowcaseBackground(const ElementReader& reader);

    bool IsSunlightOn() const override;
    float GetSunlightBlend() const override { return 0.0f; }

    ZOrderBackground& Get() { return _background; }

private:
    using IntVariable = PermanentVariableOrDef<Local, int>;

    ObjectSmartPointer<IntVariable> _sunlight;
    ZOrderBackground _background;
};

// The showcase's pieces of a background: "backLayer" draws layer 0 at the back background's
// step and advances the background; "frontLayer" draws layer 1 of the "backLayer" just before it
// in the same showcase at the front background's step (alone, it reads and advances its own).
class BackgroundLayerPiece : public TankPiece {
public:
    BackgroundLayerPiece(const ElementReader& reader, int layer);

    void Update(float dt) override;
    void Draw() override;

    ZOrderBackground& Get() { return _background->Get(); }

    static void Register();

private:
    std::shared_ptr<ShowcaseBackground> _background;
    int _layer;
    bool _advances;
};

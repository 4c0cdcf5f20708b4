#pragma once
// The bottom items' and water plants' tests: the tank scene's surroundings (TankSceneTest) with
// the plants' pictures, their sample and their effects:
// - "plant": 40 x 100, opaque; "leaf": 20 x 40, its left half opaque; "mask": 10 x 10, opaque;
//   "flash": 8 x 8; "placement_disallowed": 16 x 16;
// - the sample "not_allow";
// - the effects "Puff" (ends by itself after 0.5 s) and "Glow" (never ends).
//
//   auto plant = MakePlant(Plant(400, 100, "<static textureId='plant' x='0' y='0'/>"));
#include "aquarium/plants/ExtendedWaterPlantControl.h"
#include "aquarium/scene/TankSceneTest.h"

#include <string>

class PlantTest : public TankSceneTest {
protected:
    void SetUp() override;
    // Takes away the shop's plant template a test registered ("FernControlTemplate").
    void TearDown() override;

    // An ExtendedWaterPlantControl standing at (x, y) with the layers, attributes and further
    // children given; without layers it has the static "plant". Fog is off unless the attributes
    // say otherwise, so its scale is 1.
    static std::string Plant(int x, int y, const std::string& layers = "", const std::string& attributes = "",
        const std::string& children = "");
    // The plant built on its own, with no parent.
    ObjectSmartPointer<ExtendedWaterPlantControl> MakePlant(const std::string& xml);
    // A screen whose root is the plant; the plant itself.
    ExtendedWaterPlantControl& OpenPlant(const std::string& xml);
    // The draws of a frame that draws the plant (the screen's root, or one built on its own) once.
    std::vector<DrawnQuad> DrawnPlant(ExtendedWaterPlantControl& plant);
    // The draws of one picture among them.
    std::vector<DrawnQuad> DrawsOf(const std::vector<DrawnQuad>& quads, const std::string& texture) const;
};

/*
 * Builds the plant tests' scene and gives them helpers to make plants and read what they draw.
 * SetUp adds pictures, a sample and two effects on top of the tank scene, and TearDown drops a
 * template a test may have registered. Plant writes a plant's XML, which MakePlant builds with no
 * parent and OpenPlant loads as a screen. DrawnPlant records one draw of the plant, and DrawsOf
 * keeps only the quads of one picture.
 */
#include "aquarium/plants/PlantTest.h"

#include "animation/particles/EffectLibrary.h"
#include "gui/framework/ControlContainer.h"
#include "gui/templates/TemplateLib.h"

void PlantTest::SetUp() {
    // The base scene is set up first, and the pictures, sample and effects below are added on top
    // of it.
    TankSceneTest::SetUp();
    AddTexture("plant", 40, 100, [](int, int) { return 0xFFFFFFFFu; });
    // Only the top byte differs between the two colours, so columns x < 10 are the opaque left
    // half of the leaf.
    AddTexture("leaf", 20, 40, [](int x, int) { return x < 10 ? 0xFF00FF00u : 0x0000FF00u; });
    AddTexture("mask", 10, 10, [](int, int) { return 0xFF000000u; });
    AddTexture("flash", 8, 8, [](int, int) { return 0xFFFFFF00u; });
    AddTexture("placement_disallowed", 16, 16, [](int, int) { return 0xFFFF0000u; });
    AddSample("not_allow");
    // "Puff" has a dead counter of 0.3 s after its 0.2 s life; "Glow" has none.
    effectLibrary.LoadEffects(dir.Write("plant_effects.xml",
        "<Effects><Effect name='Puff'><ParticleSystem numOfParticles='1' lifeInitial='0.2' needStartDeadCounter='true' "
        "deadCountTime='0.3'><Param name='size' initial='3'/></ParticleSystem></Effect>"
        "<Effect name='Glow'><ParticleSystem numOfParticles='1' lifeInitial='1'><Param name='size' initial='3'/>"
        "</ParticleSystem></Effect></Effects>"));
}

void PlantTest::TearDown() {
    TankSceneTest::TearDown();
    // The template is removed only when it is registered, so tests that never loaded it tear down
    // the same way.
    if (TemplateLib::HasTemplate("FernControlTemplate")) TemplateLib::RemoveTemplate("FernControlTemplate");
}

std::string PlantTest::Plant(
    int x, int y, const std::string& layers, const std::string& attributes, const std::string& children) {
    // The default is left out when the caller sets fog. Attributes "fog='true'" give no prefix, so
    // fog is not written twice; "" gives " fog='false'".
    const std::string fog = attributes.find("fog=") == std::string::npos ? " fog='false'" : "";
    // Empty layers fall back to one static "plant" picture at the plant's origin.
    return "<ExtendedWaterPlantControl" + fog + " " + attributes + "><position x='" + std::to_string(x) + "' y='" +
           std::to_string(y) + "'/><layers>" + (layers.empty() ? "<static textureId='plant' x='0' y='0'/>" : layers) +
           "</layers>" + children + "</ExtendedWaterPlantControl>";
}

ObjectSmartPointer<ExtendedWaterPlantControl> PlantTest::MakePlant(const std::string& xml) {
    const ElementReader element = ReadElement(xml);
    // The empty weak pointer builds the plant with no parent; it reads its settings from the
    // parsed element.
    return ObjectSmartPointer<ExtendedWaterPlantControl>(new ExtendedWaterPlantControl(
        ObjectWeakPointer<Control>(), ObjectWeakPointer<XmlElement>(element.GetElement())));
}

ExtendedWaterPlantControl& PlantTest::OpenPlant(const std::string& xml) {
    LoadScreen("<ControlContainer>" + xml + "</ControlContainer>");
    static ExtendedWaterPlantControl* none = nullptr;
    // The cast is null when the screen's root is not a plant, and the expectation below records
    // that as a failure.
    auto* plant = dynamic_cast<ExtendedWaterPlantControl*>(Screen()->GetRootControl().GetIfAlive());
    EXPECT_NE(plant, nullptr);
    return plant != nullptr ? *plant : *none;
}

std::vector<DrawnQuad> PlantTest::DrawnPlant(ExtendedWaterPlantControl& plant) {
    // A plant that is the screen's root is drawn by a whole frame; any other plant has only its
    // own Draw recorded.
    if (Screen() != nullptr && Screen()->GetRootControl().GetIfAlive() == &plant) {
        Draw();
        return DrawnQuads();
    }
    return DrawnBy([&plant] { plant.Draw(); });
}

std::vector<DrawnQuad> PlantTest::DrawsOf(const std::vector<DrawnQuad>& quads, const std::string& texture) const {
    std::vector<DrawnQuad> found;
    // Quads are matched by the name of their texture, so every draw of that picture is kept in
    // drawing order.
    for (const DrawnQuad& quad : quads)
        if (TextureName(quad.texture) == texture) found.push_back(quad);
    return found;
}

/*
 * Builds the fixture for tank scene tests. SetUp writes into the test folder the pictures,
 * samples, a tiling caustics animation, three particle effects and the comfort and background
 * templates of tanks 1 to 3, then makes that folder the working folder; TearDown removes the
 * templates and resets the stub clients. Scene and State build XML text, and OpenScene and
 * OpenTank load it once LeaveScreen has replaced any current scene. StoreTank and StoredTank pass
 * a tank's state through PermanentStorage under "<tank> Aquarium bottom", and DrawnPieces turns
 * the recorded quads back into picture names.
 */
#include "aquarium/scene/TankSceneTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/comfort/TankVariableName.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "gui/framework/ControlContainer.h"
#include "gui/support/ElementText.h"
#include "gui/templates/TemplateLib.h"

#include <set>

namespace {

// The templates this fixture owns: SetUp removes any left from an earlier run before loading its
// own, and TearDown removes them again.
const char* const kTemplates[] = {
    "1 Comforts", "2 Comforts", "3 Comforts", "1 Background", "2 Background", "3 Background"};

// Every piece of a tank's equipment, each with its own picture and buy sample.
std::string Comforts(const std::string& tank) {
    // Every comfort keeps the literal ".tankId." placeholder in its variable, matching
    // kComfortVariables; only the template name varies, so Comforts("2") yields the template "2
    // Comforts".
    return "<Template templateName='" + tank +
           " Comforts'><comforts>"
           "<sunlightComfort variable='.tankId. Sunlight'><sounds buy='buy_sunlight'/><hartsAround x='0' y='0'/>"
           "<rays minAngle='-10' maxAngle='20' minX='100' maxX='700' minY='200'><usual maxCount='1' maxY='500'/>"
           "<upgraded maxCount='1' maxY='560'/></rays></sunlightComfort>"
           "<feederComfort variable='.tankId. Feed'><sounds buy='buy_feeder'/><hartsAround x='0' y='0'/>"
           "<textures backId='feeder' frontId='feeder' ropeId='feeder'/>"
           "<physModel xCenter='4' yCenter='4' ropeUp='2' ropeWidth='2'/><position x='300' y='400'/>"
           "<kroshki shift='2' textureId='feeder' x='1' y='1'/><effects staticEffect='Sparkle'/></feederComfort>"
           "<thermoregulatorComfort variable='.tankId. Thermoregulator'><sounds buy='buy_thermo'/>"
           "<hartsAround x='0' y='0'/><textures x='480' y='200' back='thermo' face='thermo' face1='thermo' "
           "spirt='thermo' arrow='thermo'/><spirtPos x='2' y='2'/><arrowPos x='2' y='2'/><effPos x='2' y='2'/>"
           "</thermoregulatorComfort>"
           "<compressor1Comfort variable='.tankId. Compressor1'><sounds buy='buy_comp1'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='.tankId. Sunlight'/><textures><texture usual='comp1' x='60' y='90'/></textures>"
           "</compressor1Comfort>"
           "<compressor2Comfort variable='.tankId. Compressor2'><sounds buy='buy_comp2'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='.tankId. Sunlight'/><textures><texture usual='comp2' x='150' y='90'/></textures>"
           "</compressor2Comfort>"
           "<aquaFilterComfort variable='.tankId. Filter'><sounds buy='buy_filter'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='.tankId. Sunlight'/><render><sprite textureId='filter' x='200' y='300'/></render>"
           "<lightBefore textureId='filter' x='200' y='300'/>"
           "</aquaFilterComfort>"
           "<medicComfort variable='.tankId. Medic'><sounds buy='buy_medic'/><hartsAround x='0' y='0'/>"
           "<texture backId='medic' frontId='medic' x='300' y='90'/></medicComfort></comforts></Template>";
}

// The back layer: a plain group ("back") and one bound to the lamp ("lit", unlit "unlit"); the
// front layer: a group bound to the lamp ("front", unlit "unlitFront").
std::string Background(const std::string& tank, const std::string& color) {
    // The colour goes into the attribute as given, so Background("3", "#708090") gives tank 3 that
    // colour.
    return "<Template templateName='" + tank + " Background'><Background color='" + color +
           "'><ground><sprite textureId='back' x='0' y='0'/></ground>"
           "<lit name='sunlight'><sprite textureId='lit' x='100' y='0'/><else><sprite textureId='unlit' x='100' "
           "y='0'/></else></lit><front name='sunlight'><fishZone/><sprite textureId='front' x='0' y='0'/>"
           "<else><sprite textureId='unlitFront' x='0' y='0'/></else></front></Background></Template>";
}

}  // namespace

// In the same order as the comforts appear in the Comforts template.
const char* const TankSceneTest::kComfortVariables[7] = {".tankId. Sunlight", ".tankId. Feed",
    ".tankId. Thermoregulator", ".tankId. Compressor1", ".tankId. Compressor2", ".tankId. Filter", ".tankId. Medic"};

// The base fixture is set up first; the stub clients are registered and then reset so no journal
// or state carries over from an earlier test.
void TankSceneTest::SetUp() {
    DecorationTest::SetUp();
    StubClientControl::Register();
    StubClientControl::Reset();
    // Besides one buy sample per comfort, the filter's and compressor's working sounds are added.
    for (const char* sample : {"buy_sunlight", "buy_feeder", "buy_thermo", "buy_comp1", "buy_comp2", "buy_filter",
             "buy_medic", "filter_work", "compressor_work"})
        AddSample(sample);
    // All pictures are identical 8 by 8 white squares, so drawn pieces are told apart only by
    // texture name.
    for (const char* id : {"back", "front", "lit", "unlit", "unlitFront", "comp1", "comp2", "filter", "feeder",
             "thermo", "medic", "ray", "hole"})
        AddTexture(id, 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    // The caustics' frames tile, as the game's do.
    const std::string frame = dir.Write("light0.png", "");
    // One 32 by 16 grey frame on disk, referenced by the animation below through its "[frameId]"
    // path with start 0 and a count of 1.
    testpictures::WritePng(frame, 32, 16, [](int, int) { return 0xFF404040u; });
    resourceManager.LoadResourceFile(dir.Write("light.xml",
        "<Resources><Animations><TextureSetAnimation id='light' start='0' step='1' count='1'><texture path='" +
            dir.File("light[frameId].png") +
            "' upload='always' storage='disk-preload' "
            "address='wrap'/></TextureSetAnimation></Animations></Resources>"));
    // Their particles are 3 pixels wide, so no draw of theirs looks like a stub client's square.
    effectLibrary.LoadEffects(dir.Write("effects.xml",
        "<Effects><Effect name='ThermSpirtBubbles'><ParticleSystem numOfParticles='1' lifeInitial='1'>"
        "<Param name='size' initial='3'/></ParticleSystem></Effect>"
        "<Effect name='Sparkle'><ParticleSystem numOfParticles='1' lifeInitial='1'>"
        "<Param name='size' initial='3'/></ParticleSystem></Effect>"
        "<Effect name='BuySunlight'><ParticleSystem numOfParticles='1' lifeInitial='1'>"
        "<Param name='size' initial='3'/></ParticleSystem></Effect></Effects>"));
    // Clears leftovers so each test loads exactly these six templates.
    for (const char* name : kTemplates)
        if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
    // Loads the three comfort sets and three backgrounds, each background with its own colour.
    LoadTemplate(dir.Write("tanks.xml", "<Templates>" + Comforts("1") + Comforts("2") + Comforts("3") +
                                            Background("1", "#102030") + Background("2", "#405060") +
                                            Background("3", "#708090") + "</Templates>"));
    // Default periods and script; a test may rewrite these files before opening a tank, since they
    // are read from the working folder.
    dir.Write("ini.xml", "<ini NEXT_ACTION_TIME='3.5'/>");
    dir.Write("all_fishes.s", "swim 1..5\n");
    _folder = std::make_unique<WorkingFolder>(dir.Path());
    // Any report raised while loading fails SetUp, showing the first one.
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The base fixture is torn down before the working folder is dropped and the templates are
// removed.
void TankSceneTest::TearDown() {
    DecorationTest::TearDown();
    _folder.reset();
    for (const char* name : kTemplates) TemplateLib::RemoveTemplate(name);
    StubClientControl::Reset();
}

// A default is skipped when its name, followed by "=", starts the attributes or follows a space.
// For example, attributes "invisibleMinX='1'" drop only the invisibleMinX default: "minX=" is
// found at offset 9, not 0 and not after a space, so minX='50' stays.
std::string TankSceneTest::Scene(const std::string& attributes, const std::string& children) {
    std::string defaults;
    for (const char* pair : {"minZ='0.25'", "minY='40'", "maxY='560'", "minX='50'", "maxX='750'", "invisibleMinX='300'",
             "invisibleMaxX='500'"}) {
        const std::string name = std::string(pair).substr(0, std::string(pair).find('='));
        if (attributes.find(" " + name + "=") == std::string::npos && attributes.find(name + "=") != 0)
            defaults += " " + std::string(pair);
    }
    return "<ControlContainer><ZOrderControl" + defaults + " " + attributes +
           "><messageReceiver name='Aquarium bottom'/><caustica><animation animationId='light'/>"
           "<causticBottom widthBottom='400' height='150' light='100'/>"
           "<causticTop offset='10' widthTop='600' widthBottom='400' height='120' light='200'/></caustica>" +
           children + "</ZOrderControl></ControlContainer>";
}

// Wraps stored clients in the root element that StoreTank parses.
std::string TankSceneTest::State(const std::string& children) {
    return "<ZOrderControlState>" + children + "</ZOrderControlState>";
}

// The old screen is left first so the new scene never meets it.
void TankSceneTest::OpenScene(const std::string& screen) {
    LeaveScreen();
    LoadScreen(screen);
}

// Stores the clients as the current tank's state before the default scene is loaded, so the scene
// starts from them.
void TankSceneTest::OpenTank(const std::string& clients) {
    LeaveScreen();
    StoreTank(TankVariableName::CurrentTank(), State(clients));
    LoadScreen(Scene());
}

// A screen with only a Probe control, and so no scene, replaces the current one; nothing happens
// when no screen is loaded.
void TankSceneTest::LeaveScreen() {
    if (Screen() != nullptr) LoadScreen("<ControlContainer><Probe/></ControlContainer>");
}

// Parses the text; if it has no root, the assertion returns early and storage is left unchanged.
void TankSceneTest::StoreTank(const std::string& tank, const std::string& state) {
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(state.data(), state.data() + state.size()));
    ASSERT_TRUE(document->GetRoot() != NULL);
    PermanentStorage::SetLocalXml(
        tank + " Aquarium bottom", ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot().operator->())));
}

// The same storage name as StoreTank; an undefined name gives an empty string instead of reading
// storage.
std::string TankSceneTest::StoredTank(const std::string& tank) const {
    const std::string name = tank + " Aquarium bottom";
    if (!PermanentStorage::IsLocalNameDefined(name)) return "";
    return ElementText(PermanentStorage::GetLocalXml(name));
}

// Looks the scene up as the root control of the current screen; with no screen or a root of
// another type, EXPECT_NE records a failure.
ZOrderControl& TankSceneTest::SceneControl() const {
    static ZOrderControl* none = nullptr;
    ZOrderControl* scene = nullptr;
    if (Screen() != nullptr) scene = dynamic_cast<ZOrderControl*>(Screen()->GetRootControl().GetIfAlive());
    EXPECT_NE(scene, nullptr) << "no scene on the screen";
    return scene != nullptr ? *scene : *none;
}

// Walks the quads of the last draw and keeps the tank's pictures and the stub clients' squares.
// Caustics, particles and anything else are dropped, and consecutive repeats merge, so back, back,
// lit gives back, lit, while back, lit, back keeps all three.
std::vector<std::string> TankSceneTest::DrawnPieces() const {
    static const std::set<std::string> pieces = {
        "back", "lit", "unlit", "front", "unlitFront", "ray", "comp1", "comp2", "filter", "feeder", "thermo", "medic"};
    std::vector<std::string> names;
    for (const DrawnQuad& quad : DrawnQuads()) {
        std::string name = TextureName(quad.texture);
        // A stub client draws an untextured 2 by 2 square; its left edge, truncated to an int,
        // names it, so a square at 400.0 becomes "client 400".
        if (quad.texture == 0 && quad.right - quad.left == 2 && quad.top - quad.bottom == 2)
            name = "client " + std::to_string(int(quad.left));
        else if (pieces.count(name) == 0)
            continue;
        // Collapses only adjacent duplicates, keeping the order of first appearance within each
        // run.
        if (names.empty() || names.back() != name) names.push_back(name);
    }
    return names;
}

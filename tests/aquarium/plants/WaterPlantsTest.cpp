#include "aquarium/plants/PlantTest.h"

#include "aquarium/support/TankTest.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "gui/support/ElementText.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>

namespace {

class WaterPlantsTest : public PlantTest {};

// The developer's width bar: an untextured quad 10 pixels high.
int WidthBars(const std::vector<DrawnQuad>& draws) {
    int count = 0;
    for (const DrawnQuad& quad : draws) count += quad.texture == 0 && quad.top - quad.bottom == 10;
    return count;
}

int CountSamples(const std::vector<std::string>& played, const std::string& sample) {
    return int(std::count(played.begin(), played.end(), sample));
}

// A plant without "disallowed" is part of the tank: the mouse neither hovers nor drags it and it
// is not stored; it still mirrors, plays its effect and answers the bottom item's messages. A
// bought one is stored by its shop item at its place.
TEST_F(WaterPlantsTest, AFixedPlantIgnoresTheMouseAndIsNotStored) {
    const std::string effect = "<onFishEffect name='Puff' x='5' y='5'/>";
    ExtendedWaterPlantControl& fixed = OpenPlant(Plant(400, 100, "<static textureId='plant' x='0' y='0'/>" + effect,
        "canBeMirrored='true'", "<shopItem tankItemId='Fern'/>"));
    MoveTo(400, 150);
    EXPECT_FALSE(fixed.IsUnderMouse());
    fixed.StartDragging();
    MoveTo(300, 150);
    EXPECT_EQ(fixed.GetInParentPos(), Point(400, 100));
    fixed.Drop();
    EXPECT_TRUE(fixed.Save() == NULL);
    EXPECT_TRUE(fixed.HasEffect());
    EXPECT_TRUE(fixed.IsValidPlace());
    fixed.Mirror();
    EXPECT_TRUE(fixed.IsMirrored());
    fixed.StartEffect();
    EXPECT_EQ(RunningEffects(), 1u);

    ExtendedWaterPlantControl& bought =
        OpenPlant(Plant(400, 100, "", "", "<shopItem tankItemId='Fern'/><disallowed centerX='20' centerY='50'/>"));
    MoveTo(400, 150);
    EXPECT_TRUE(bought.IsUnderMouse());
    EXPECT_EQ(ElementText(bought.Save()), "InsertWaterPlantControl(item=Fern,x=400,y=100)");
    // Held by the mouse, it is stored where it stood: a tank stored meanwhile keeps it.
    bought.StartDragging();
    MoveTo(300, 160);
    ASSERT_NE(bought.GetInParentPos(), Point(400, 100));
    EXPECT_EQ(ElementText(bought.Save()), "InsertWaterPlantControl(item=Fern,x=400,y=100)");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A plant the shop makes hanging on the mouse has no place in the tank until it is put down on
// a valid one; then it is stored like any other, held or not.
TEST_F(WaterPlantsTest, APlantFromTheShopIsStoredOnceItWasPutDown) {
    MoveTo(400, 150);
    ExtendedWaterPlantControl& plant = OpenPlant(Plant(
        400, 100, "", "", "<shopItem tankItemId='Fern'/><disallowed centerX='20' centerY='50'/><createInDragging/>"));
    plant.StartDragging();
    EXPECT_TRUE(plant.Save() == NULL);
    MoveTo(380, 160);
    ASSERT_TRUE(plant.IsValidPlace());
    plant.Drop();
    const Point placed = plant.GetInParentPos();
    const std::string stored =
        "InsertWaterPlantControl(item=Fern,x=" + std::to_string(placed.x) + ",y=" + std::to_string(placed.y) + ")";
    EXPECT_EQ(ElementText(plant.Save()), stored);
    plant.StartDragging();
    MoveTo(300, 170);
    EXPECT_EQ(ElementText(plant.Save()), stored);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// Mirroring needs "canBeMirrored" or mirrored layers; without either the plant says no with a
// sound. Mirrored without layers of its own, the picture is drawn flipped; with them, they are
// drawn in place of the plain ones, which still give the size and the hits.
TEST_F(WaterPlantsTest, MirroringFlipsTheLayersOrShowsTheMirroredOnes) {
    const std::string mirroredLayers = "<mirrored><static textureId='leaf' x='0' y='0'/></mirrored>";
    const struct {
        const char* attributes;
        std::string children;
        bool mirrors;
        const char* drawn;
        float left;
    } cases[] = {
        {"", "", false, "plant", 380},
        {"canBeMirrored='true'", "", true, "plant", 380},
        {"", mirroredLayers, true, "leaf", 380},
    };
    for (const auto& c : cases) {
        auto plant = MakePlant(Plant(400, 100, "", c.attributes, c.children));
        const int before = CountSamples(PlayedSamples(), "not_allow");
        plant->Mirror();
        EXPECT_EQ(plant->IsMirrored(), c.mirrors) << c.attributes << c.children;
        EXPECT_EQ(CountSamples(PlayedSamples(), "not_allow") - before, c.mirrors ? 0 : 1) << c.attributes;
        const std::vector<DrawnQuad> draws = DrawsOf(DrawnPlant(*plant.operator->()), c.drawn);
        ASSERT_EQ(draws.size(), 1u) << c.drawn;
        EXPECT_EQ(draws[0].left, c.left);
        EXPECT_EQ(plant->GetWidth(), 40.0f);
        EXPECT_EQ(plant->GetHeight(), 100.0f);
    }
}

// A layer with `skipMirrorX` keeps its own way round when the plant is mirrored: turned back and
// moved by that amount, the 40 wide picture of a plant at 400 begins at 420 + amount, unflipped.
TEST_F(WaterPlantsTest, ALayerThatSkipsTheMirrorKeepsItsWayRoundAndMovesByItsAmount) {
    auto plant =
        MakePlant(Plant(400, 100, "<static textureId='plant' x='0' y='0' skipMirrorX='-30'/>", "canBeMirrored='true'"));
    std::vector<DrawnQuad> draws = DrawsOf(DrawnPlant(*plant.operator->()), "plant");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].left, 380);
    plant->Mirror();
    ASSERT_TRUE(plant->IsMirrored());
    draws = DrawsOf(DrawnPlant(*plant.operator->()), "plant");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].left, 390);
    EXPECT_EQ(draws[0].right, 430);
}

// A mask layer is never drawn; its opaque pixels make the plant hit where its pictures are clear.
TEST_F(WaterPlantsTest, AMaskLayerHitsButIsNeverDrawn) {
    // The leaf's left half at x 380 .. 389 is opaque; the mask stands at x 410 .. 419.
    ExtendedWaterPlantControl& plant =
        OpenPlant(Plant(400, 100, "<static textureId='leaf' x='0' y='0'/><static maskId='mask' x='30' y='0'/>", "",
            "<disallowed centerX='0' centerY='0'/>"));
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{385, 130, true}, {395, 130, false}, {415, 105, true}, {415, 115, false}, {430, 105, false}};
    for (const auto& c : cases) {
        MoveTo(c.x, c.y);
        EXPECT_EQ(plant.IsUnderMouse(), c.hit) << c.x << "," << c.y;
    }
    const std::vector<DrawnQuad> draws = DrawnPlant(plant);
    EXPECT_EQ(DrawsOf(draws, "leaf").size(), 1u);
    EXPECT_TRUE(DrawsOf(draws, "mask").empty());
}

// An alpha layer with visible 2, hide 1, change 0.5 and no variety: hidden for 1 s, fading in
// for 0.5 s, shown for 2 s, fading out for 0.5 s, and again.
TEST_F(WaterPlantsTest, AnAlphaLayerCyclesHiddenFadingInShownFadingOut) {
    ExtendedWaterPlantControl& plant = OpenPlant(
        Plant(400, 100, "<alpha textureId='flash' x='0' y='0' visible='2' hide='1' change='0.5' variety='0'/>"));
    const struct {
        float at;
        int alpha;
    } cases[] = {{0.5f, 0}, {1.0f, 0}, {1.25f, 127}, {2.5f, 255}, {3.5f, 255}, {3.75f, 127}, {4.5f, 0}, {5.25f, 127}};
    float now = 0;
    for (const auto& c : cases) {
        for (; now < c.at; now += 0.25f) Update(0.25f);
        const std::vector<DrawnQuad> draws = DrawsOf(DrawnPlant(plant), "flash");
        ASSERT_LE(draws.size(), 1u);
        // Each cycle's times are drawn at most 0.001 s short of their means.
        EXPECT_NEAR(draws.empty() ? 0 : draws[0].alpha(), c.alpha, 3) << "at " << c.at;
    }
}

// `timeMult` 2 runs the same layer's cycle twice as fast: hidden 0.5 s, fading in 0.25 s, shown 1 s.
TEST_F(WaterPlantsTest, ALayersTimeFactorRunsItsAnimationFaster) {
    ExtendedWaterPlantControl& plant = OpenPlant(Plant(
        400, 100, "<alpha textureId='flash' x='0' y='0' visible='2' hide='1' change='0.5' variety='0' timeMult='2'/>"));
    const struct {
        float at;
        int alpha;
    } cases[] = {{0.25f, 0}, {0.5f, 0}, {0.625f, 127}, {1.25f, 255}, {1.75f, 255}, {1.875f, 127}, {2.25f, 0}};
    float now = 0;
    for (const auto& c : cases) {
        for (; now < c.at; now += 0.125f) Update(0.125f);
        const std::vector<DrawnQuad> draws = DrawsOf(DrawnPlant(plant), "flash");
        ASSERT_LE(draws.size(), 1u);
        EXPECT_NEAR(draws.empty() ? 0 : draws[0].alpha(), c.alpha, 3) << "at " << c.at;
    }
}

// A start of the effect shuts out the next one for 0.5 s; each start is followed, after the
// effect layer's action time, by one "action" at the plant's foot and depth to the tank. With an
// action time of 0 no "action" is sent.
TEST_F(WaterPlantsTest, EffectStartsCoolDownAndSendTheActionAfterItsTime) {
    ProbeReceiver& tank = Receiver("Aquarium bottom");
    ExtendedWaterPlantControl& plant =
        OpenPlant(Plant(400, 160, "<onFishEffect name='Puff' x='10' y='20' actionTime='1'/>", "fog='true'"));
    EXPECT_FALSE(plant.StartFearEffect());
    EXPECT_EQ(RunningEffects(), 1u);
    TankPlay(0.25f, 0.25f);
    EXPECT_FALSE(plant.StartFearEffect());  // ignored: it would restart the action time
    TankPlay(0.5f, 0.25f);
    EXPECT_TRUE(tank.received.empty());
    TankPlay(0.25f, 0.25f);
    EXPECT_EQ(tank.received, std::vector<std::string>{"action 400,160,4.982143e-001/0x3EFF15F2"});
    TankPlay(2.0f, 0.1f);
    EXPECT_EQ(tank.received.size(), 1u);

    tank.received.clear();
    ExtendedWaterPlantControl& quiet = OpenPlant(Plant(400, 160, "<onFishEffect name='Puff' x='10' y='20'/>"));
    quiet.StartEffect();
    TankPlay(2.0f, 0.1f);
    quiet.StartEffect();
    TankPlay(2.0f, 0.1f);
    EXPECT_TRUE(tank.received.empty());
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// An effect that never ends runs from the plant's construction, already 7 s into its flow; a
// start plays it again from its beginning.
TEST_F(WaterPlantsTest, ALoopingEffectRunsFromTheStartAndAStartRestartsIt) {
    auto plant = MakePlant(Plant(400, 160, "<onFishEffect name='Glow' x='10' y='20'/>"));
    ASSERT_EQ(RunningEffects(), 1u);
    const ParticleEffect* effect = plant->GetLayers()[0].runningEffect.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->_time, 7.0f, 0.15f);
    EXPECT_EQ(effect->_x, 10.0f);
    EXPECT_FALSE(plant->StartEffect());
    EXPECT_EQ(effect->_time, 0.0f);
    EXPECT_EQ(RunningEffects(), 1u);
}

// Each kind of layer draws its picture its own way: a mesh as its grid over a standing strip, a
// flare added to what lies under it, the others as one picture (a turning one about its pivot).
// The plant's width reaches to the farthest right edge of its meshes, static and turning
// pictures; its height to the top of its highest picture (a turning one counts half its height).
TEST_F(WaterPlantsTest, EveryKindOfLayerDrawsAndMeasures) {
    auto plant = MakePlant(Plant(400, 100,
        "<mesh textureId='plant' x='0' y='0' bottomStaticLine='20' meshWidth='2' meshHeight='3' maxShift='4'/>"
        "<rotation textureId='leaf' x='50' y='10' pivotX='5' pivotY='0' maxShift='10' cyclic='false'/>"
        "<flare textureId='flash' x='0' y='120' flareLife='1' flareOnce='false' minFlarePause='0' "
        "maxFlarePause='0' beforeFirstFlare='0'/>"
        "<static textureId='flash' x='70' y='0'/>"));
    EXPECT_EQ(plant->GetWidth(), 78.0f);    // the static picture: 8 + 70 (the leaf: 20 - 5 + 50)
    EXPECT_EQ(plant->GetHeight(), 128.0f);  // the flare: 8 + 120
    plant->Update(0.5f);
    const std::vector<DrawnQuad> draws = DrawnPlant(*plant.operator->());
    EXPECT_EQ(DrawsOf(draws, "plant").size(), 7u);  // 2 x 3 cells and the strip
    const std::vector<DrawnQuad> flashes = DrawsOf(draws, "flash");
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[0].blendMode, 2);
    EXPECT_NEAR(flashes[0].alpha(), 255, 1);  // halfway through the flare: sin(pi / 2)
    EXPECT_EQ(flashes[1].blendMode, 0);
    EXPECT_EQ(flashes[1].left, 400 - 39 + 70);
    ASSERT_EQ(DrawsOf(draws, "leaf").size(), 1u);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// Values no plant can draw with are reported where they stand when the plant is read: a fade of
// no length, a static line at the top of its picture (nothing left to sway), a layer kind that
// does not exist.
TEST_F(WaterPlantsTest, LayersThatCannotBeDrawnAreReportedAtTheLoad) {
    const struct {
        std::string layer;
        const char* where;
    } cases[] = {
        {"<alpha textureId='flash' x='0' y='0' visible='1' hide='1' change='0' variety='0'/>", "attribute \"change\""},
        {"<mesh textureId='plant' x='0' y='0' bottomStaticLine='100' meshWidth='1' meshHeight='1' maxShift='4'/>",
            "attribute \"bottomStaticLine\""},
        {"<leaves textureId='flash' x='0' y='0'/>", "leaves"},
    };
    for (const auto& c : cases) {
        reports.Clear();
        lines.Clear();
        auto plant = MakePlant(Plant(400, 100, c.layer));
        EXPECT_EQ(reports.Texts().size(), 1u) << c.layer;
        EXPECT_NE(LocationLines().find(c.where), std::string::npos) << LocationLines();
        for (int i = 0; i < 10; ++i) plant->Update(0.25f);
        DrawnPlant(*plant.operator->());
        EXPECT_EQ(reports.Texts().size(), 1u) << c.layer;
    }
}

// Every number of a plant's layers has its finite range: nan, an infinity, 1e30, a negative time
// and a grid of a billion cells are reported at their attribute, and the plant draws on.
TEST_F(WaterPlantsTest, EveryNumberOfALayerIsHeldWithinItsRange) {
    const struct {
        const char* layer;
        const char* attribute;
    } layers[] = {
        {"<alpha textureId='flash' x='0' y='0' visible='V' hide='1' change='1' variety='0'/>", "visible"},
        {"<alpha textureId='flash' x='0' y='0' visible='1' hide='1' change='V' variety='0'/>", "change"},
        {"<mesh textureId='plant' x='0' y='0' bottomStaticLine='20' meshWidth='2' meshHeight='3' maxShift='V'/>",
            "maxShift"},
        {"<rotation textureId='leaf' x='0' y='0' pivotX='5' pivotY='5' maxShift='V' cyclic='true'/>", "maxShift"},
        {"<static textureId='leaf' x='0' y='0' timeMult='V'/>", "timeMult"},
        {"<onFishEffect name='Bubbles' x='0' y='0' minPause='V'/>", "minPause"},
    };
    for (const char* value : {"nan", "inf", "-1e30", "1e30", "-1"}) {
        for (const auto& c : layers) {
            std::string layer = c.layer;
            layer.replace(layer.find("'V'"), 3, std::string("'") + value + "'");
            SCOPED_TRACE(layer);
            // -1 is a sound sway (to the other side) and pace: only a time may not be negative.
            const bool sound = std::string(value) == "-1" && std::string(c.attribute) == "maxShift";
            reports.Clear();
            lines.Clear();
            auto plant = MakePlant(Plant(400, 100, layer));
            EXPECT_EQ(
                LocationLines().find(std::string("attribute \"") + c.attribute + "\"") != std::string::npos, !sound)
                << LocationLines();
            for (int i = 0; i < 10; ++i) plant->Update(0.25f);
            DrawnPlant(*plant.operator->());
        }
    }
    const std::string huge = "<mesh textureId='plant' x='0' y='0' bottomStaticLine='20' meshWidth='1000000000' "
                             "meshHeight='3' maxShift='4'/>";
    reports.Clear();
    lines.Clear();
    auto plant = MakePlant(Plant(400, 100, huge));
    EXPECT_NE(LocationLines().find("attribute \"meshWidth\""), std::string::npos) << LocationLines();
    reports.Clear();
}

// The measured width drawn over a plant is a developer's aid: only for the players "D", "E" and
// "V", and only while the global "dev" is set.
TEST_F(WaterPlantsTest, TheDevelopersWidthBarNeedsTheDeveloperSwitch) {
    PermanentStorage::CreatePlayer("D");
    PermanentStorage::SetActivePlayer("D");
    const auto bars = [this] {
        auto plant = MakePlant(Plant(400, 100));
        return WidthBars(DrawnPlant(*plant.operator->()));
    };
    EXPECT_EQ(bars(), 0);
    PermanentStorage::SetGlobalBool("dev", true);
    EXPECT_EQ(bars(), 1);
    PermanentStorage::SetActivePlayer("Tester");
    EXPECT_EQ(bars(), 0);
}

// The plant keeps the switch's value between changes: a plant on the screen sees the switch set
// or cleared (by a script, by a key) at its next frame.
TEST_F(WaterPlantsTest, APlantOnTheScreenSeesTheDeveloperSwitchAtItsNextFrame) {
    PermanentStorage::CreatePlayer("D");
    PermanentStorage::SetActivePlayer("D");
    auto plant = MakePlant(Plant(400, 100));
    const auto bars = [this, &plant] { return WidthBars(DrawnPlant(*plant.operator->())); };
    EXPECT_EQ(bars(), 0);
    PermanentStorage::SetGlobalBool("dev", true);
    EXPECT_EQ(bars(), 1);
    PermanentStorage::UndefGlobalName("dev");
    EXPECT_EQ(bars(), 0);
    PermanentStorage::SetGlobalBool("dev", true);
    EXPECT_EQ(bars(), 1);
    PermanentStorage::SetGlobalBool("dev", false);
    EXPECT_EQ(bars(), 0);
}

// A bought plant is stored as an InsertWaterPlantControl: its shop item, its last valid place
// (not the point it is gliding through) and whether it is mirrored; built again from that it
// stands and faces where it stood.
TEST_F(WaterPlantsTest, AStoredPlantIsRebuiltWhereItLastStoodValidly) {
    if (TemplateLib::HasTemplate("FernControlTemplate")) TemplateLib::RemoveTemplate("FernControlTemplate");
    LoadTemplate(dir.Write("fern.xml", "<Templates><Template templateName='FernControlTemplate'>" +
                                           Plant(0, 0, "", "canBeMirrored='true'",
                                               "<shopItem tankItemId='Fern'/><disallowed centerX='0' centerY='0'/>") +
                                           "</Template></Templates>"));
    const std::string stored = "<InsertWaterPlantControl item='Fern' x='150' y='120' mirror='true'/>";
    const std::string storedText = "ZOrderControlState[InsertWaterPlantControl(item=Fern,x=150,y=120,mirror=true)]";
    OpenTank(stored);
    ASSERT_EQ(SceneControl().GetClients().size(), 1u);
    auto* plant = dynamic_cast<ExtendedWaterPlantControl*>(SceneControl().GetClients()[0].operator->());
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->GetInParentPos(), Point(150, 120));
    EXPECT_TRUE(plant->IsMirrored());
    EXPECT_EQ(plant->GetKindName(), "WaterPlant");
    LeaveScreen();
    EXPECT_EQ(StoredTank("1"), storedText);

    OpenTank(stored);
    plant = dynamic_cast<ExtendedWaterPlantControl*>(SceneControl().GetClients()[0].operator->());
    plant->StartDragging();
    plant->SetInParentPos(Point(150, 520));
    plant->Drop();
    TankFrame(0.1f);  // gliding back: at y 420
    EXPECT_EQ(plant->GetInParentPos(), Point(150, 420));
    LeaveScreen();
    EXPECT_EQ(StoredTank("1"), storedText);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A click on a bought plant (released within 0.1 s of the pick) calls the frontmost fish to the
// plant's foot at its depth, facing it (360 when the plant is mirrored); a release after a longer
// drag calls none.
TEST_F(WaterPlantsTest, AClickOnABoughtPlantCallsAFish) {
    const struct {
        const char* attributes;
        int updates;
        std::vector<std::string> told;
    } cases[] = {
        {"", 1, {"A message please to 400,100,199,5,0"}},
        {"mirror='true' canBeMirrored='true'", 2, {"A message please to 400,100,199,5,360"}},
        {"", 4, {}},
    };
    for (const auto& c : cases) {
        OpenTank("<StubClientControl name='A' x='100' y='100' key='0.5'/>" +
                 Plant(400, 100, "", c.attributes, "<disallowed centerX='0' centerY='0'/>"));
        ExtendedWaterPlantControl* plant = nullptr;
        for (const ZOrderControl::ClientPointer& client : SceneControl().GetClients())
            if (auto* found = dynamic_cast<ExtendedWaterPlantControl*>(client.GetIfAlive())) plant = found;
        ASSERT_NE(plant, nullptr);
        Press(400, 150);  // the tank's own press picks the plant: here the test does
        plant->StartDragging();
        for (int i = 0; i < c.updates; ++i) Update(0.05f);  // held 0.05 s each
        StubClientControl::journal.clear();
        Release(400, 150);
        std::vector<std::string> told;
        for (const std::string& entry : StubClientControl::journal)
            if (entry.find(" message please to ") != std::string::npos) told.push_back(entry);
        EXPECT_EQ(told, c.told) << c.updates;
        EXPECT_EQ(plant->GetInParentPos(), Point(400, 100));
    }
}

}  // namespace

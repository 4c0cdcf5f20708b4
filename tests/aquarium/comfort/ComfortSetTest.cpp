// A tank's comfort set: built from "<tank> Comforts", rebuilt for another tank by Load (the
// current tank defaulting to "1"), the filter's work loop kept single across a reload, every
// item bound to another tank by Rebind, and a template that lacks items.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/comfort/AquaFilterComfort.h"
#include "aquarium/comfort/FeedComfort.h"
#include "aquarium/comfort/SunlightBackComfort.h"
#include "aquarium/comfort/ZOrderComforts.h"
#include "core/storage/PermanentStorage.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Lines = std::vector<std::string>;

// These are the templates SetUp loads and TearDown removes. "Thin" also serves as a tank id, so
// once it is the current tank, Load picks "Thin Comforts".
const char* const kTanks[] = {"1 Comforts", "2 Comforts", "Thin Comforts"};

// Tank 1 hangs its feeder on a rope, tank 2 on chains; both name the tank's variables.
std::string Comforts(const std::string& name, const std::string& hanger) {
    // The two full templates differ only in the feeder's hanger attribute, which IsChains reports.
    // Every variable begins with ".tankId.", so an item bound in tank 2 reads, for example, "2
    // Sunlight".
    return "<Template templateName='" + name +
           "'><comforts>"
           "<sunlightComfort variable='.tankId. Sunlight'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<rays minAngle='-10' maxAngle='20' minX='100' maxX='700' minY='200'><usual maxCount='8' maxY='500'/>"
           "<upgraded maxCount='12' maxY='560'/></rays></sunlightComfort>"
           "<feederComfort variable='.tankId. Feed'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<textures backId='box' frontId='box' " +
           hanger +
           "/><physModel xCenter='4' yCenter='4' ropeUp='2' ropeWidth='2'/><position x='300' y='400'/>"
           "<kroshki shift='2' textureId='box' x='1' y='1'/><effects staticEffect='Nothing'/></feederComfort>"
           "<thermoregulatorComfort variable='.tankId. Thermoregulator'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<textures x='480' y='200' back='box' face='box' face1='box' spirt='box' arrow='box'/>"
           "<spirtPos x='2' y='2'/><arrowPos x='2' y='2'/><effPos x='2' y='2'/></thermoregulatorComfort>"
           "<compressor1Comfort variable='.tankId. Compressor1'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='.tankId. Sunlight'/><textures><texture usual='box' x='60' y='90'/></textures>"
           "</compressor1Comfort>"
           "<compressor2Comfort variable='.tankId. Compressor2'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='.tankId. Sunlight'/><textures><texture usual='box' x='150' y='90'/></textures>"
           "</compressor2Comfort>"
           "<aquaFilterComfort variable='.tankId. Filter'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='.tankId. Sunlight'/><render><sprite textureId='box' x='0' y='0'/></render>"
           "</aquaFilterComfort><medicComfort variable='.tankId. Medic'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
           "<texture backId='box' frontId='box' x='300' y='90'/></medicComfort></comforts></Template>";
}

class ComfortSetTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Both samples must be registered before the templates load, so that the buy and work
        // sounds can be played and counted.
        for (const char* sample : {"buy", "filter_work"}) AddSample(sample);
        AddTexture("box", 16, 16, [](int, int) { return 0xFF808080u; });
        // The chain texture is tall (16 by 128), unlike the square box texture used for every
        // other picture.
        AddTexture("chain", 16, 128, [](int, int) { return 0xFF808080u; });
        AddTexture("ray", 8, 32, [](int, int) { return 0xFFFFFFFFu; });
        AddTexture("hole", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
        // The thermometer's spirit always bubbles.
        effectLibrary.LoadEffects(dir.Write("effects.xml",
            "<Effects><Effect name='ThermSpirtBubbles'><ParticleSystem numOfParticles='1' lifeInitial='1'>"
            "<Param name='size' initial='2'/></ParticleSystem></Effect></Effects>"));
        // Templates stay in the library across tests, so names left over from an earlier run are
        // removed before loading.
        for (const char* name : kTanks)
            if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
        LoadTemplate(dir.Write("comforts.xml",
            "<Templates>" + Comforts("1 Comforts", "ropeId='box'") + Comforts("2 Comforts", "chainsId='chain'") +
                "<Template templateName='Thin Comforts'><comforts>"
                "<aquaFilterComfort variable='.tankId. Filter'><sounds buy='buy'/><hartsAround x='0' y='0'/>"
                "<lightVariable name='.tankId. Sunlight'/><render/></aquaFilterComfort></comforts></Template>"
                "</Templates>"));
        // The rest of each test relies on template loading having reported nothing, so reports
        // start empty.
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        for (const char* name : kTanks) TemplateLib::RemoveTemplate(name);
        TankTest::TearDown();
    }
    // Build takes a named template directly. Load, by contrast, picks the template from the
    // current tank.
    static std::unique_ptr<ZOrderComforts> Build(const std::string& name) {
        return std::make_unique<ZOrderComforts>(ElementReader(TemplateLib::GetTemplate(name)));
    }
    int LiveLoops() const {
        int loops = 0;
        for (const auto& channel : audio.channels) loops += channel.second.playing && channel.second.loop ? 1 : 0;
        return loops;
    }
};

TEST_F(ComfortSetTest, TheSetIsBuiltFromItsTanksTemplateAndLoadRebuildsItForTheCurrentTank) {
    // A player who has no current tank yet is in tank 1.
    std::unique_ptr<ZOrderComforts> set = Build("1 Comforts");
    // No current tank has been set, so Load builds from tank 1's template: a rope feeder and "1
    // Sunlight".
    set->Load();
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_FALSE(set->GetFeeder()->IsChains());
    EXPECT_EQ(set->GetSunlight()->GetInstallVariableName(), "1 Sunlight");
    // A slot lookup returns the same object as the matching typed getter. The filter's pointer is
    // cast to the base type so the two can be compared.
    EXPECT_EQ(set->GetComfort(ZOrderComforts::Feeder), set->GetFeeder());
    EXPECT_EQ(set->GetComfort(ZOrderComforts::AquaFilter), static_cast<BaseComfort*>(set->GetAquaFilter()));

    SetCurrentTank("2");
    // After the tank changes, Load rebuilds from "2 Comforts", which gives chains and names bound
    // to tank 2. "Current Tank" is read back from storage as "2".
    set->Load();
    EXPECT_TRUE(set->GetFeeder()->IsChains());
    EXPECT_EQ(set->GetFeeder()->GetInstallVariableName(), "2 Feed");
    EXPECT_EQ(set->GetAquaFilter()->GetInstallVariableName(), "2 Filter");
    EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "2");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The old filter stops the loop when it goes; built after it, the new one keeps its own.
TEST_F(ComfortSetTest, AReloadWithTheFilterInstalledKeepsExactlyOneWorkLoop) {
    // With the filter already installed in tank 1, building the set alone starts one loop.
    SetTankInt(".tankId. Filter", 1);
    std::unique_ptr<ZOrderComforts> set = Build("1 Comforts");
    EXPECT_EQ(LiveLoops(), 1);
    // Each reload destroys the old filter, stopping its loop, and builds a new one that starts its
    // own loop, so the count stays at 1.
    for (int reload = 0; reload < 2; ++reload) {
        set->Load();
        EXPECT_EQ(LiveLoops(), 1) << reload;
    }
    // Destroying the set takes the last loop with it.
    set.reset();
    EXPECT_EQ(LiveLoops(), 0);
}

// Another tank whose lamp, feeder and filter are installed already: bound to it, none switches
// on; the lamp sets its rays up at once, the filter restarts its loop.
TEST_F(ComfortSetTest, RebindBindsEveryItemToTheCurrentTankWithoutASwitchOn) {
    std::unique_ptr<ZOrderComforts> set = Build("1 Comforts");
    EXPECT_EQ(LiveLoops(), 0);
    SetCurrentTank("2");
    // The three items are marked installed in tank 2 only; tank 1's values stay 0.
    for (const char* name : {".tankId. Sunlight", ".tankId. Feed", ".tankId. Filter"}) SetTankInt(name, 1);
    // The calls are cleared so that the played samples reflect only what happens from the rebind
    // on.
    audio.calls.clear();
    set->Rebind();
    struct Row {
        ZOrderComforts::Slot slot;
        std::string bound;
    };
    const Row rows[] = {{ZOrderComforts::Sunlight, "2 Sunlight"}, {ZOrderComforts::Feeder, "2 Feed"},
        {ZOrderComforts::AquaFilter, "2 Filter"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bound);
        ASSERT_NE(set->GetComfort(row.slot), nullptr);
        EXPECT_EQ(set->GetComfort(row.slot)->GetInstallVariableName(), row.bound);
        EXPECT_TRUE(set->GetComfort(row.slot)->IsInstalled());
    }
    // The lamp already has one ray right after Rebind, before any frame has run.
    EXPECT_EQ(set->GetSunlight()->GetRays().size(), 1u);
    EXPECT_EQ(LiveLoops(), 1);
    for (int slot = 0; slot < ZOrderComforts::SlotCount; ++slot)
        if (BaseComfort* item = set->GetComfort(ZOrderComforts::Slot(slot))) item->Update(0.05f);
    EXPECT_EQ(PlayedSamples(), Lines{"filter_work"});  // no buy sample: nothing switched on
}

// Each missing item is reported where it was looked for; its slot stays empty, and reloading or
// rebinding the set leaves it alone.
TEST_F(ComfortSetTest, MissingItemsAreReportedAndTheirSlotsStayEmpty) {
    std::unique_ptr<ZOrderComforts> set = Build("Thin Comforts");
    const Lines reported = ReportLines();
    // Each of the six missing items raises the same assertion once.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "Assertion failed: _object != NULL"), 6);
    std::string where;
    for (const std::string& line : lines.Texts()) where += line + "\n";
    for (int slot = 0; slot < ZOrderComforts::SlotCount; ++slot) {
        // Every slot except the filter's has its element name in a "missing" line.
        const std::string missing = std::string("child \"") + ZOrderComforts::kElementNames[slot] + "\" is missing";
        EXPECT_EQ(where.find(missing) != std::string::npos, slot != ZOrderComforts::AquaFilter) << missing;
    }
    EXPECT_EQ(set->GetSunlight(), nullptr);
    EXPECT_EQ(set->GetFeeder(), nullptr);
    EXPECT_NE(set->GetAquaFilter(), nullptr);
    // Rebind has to pass over the empty slots without touching them.
    set->Rebind();
    SetCurrentTank("Thin");
    // Reports are cleared so the count below covers only the reload from "Thin Comforts".
    reports.Clear();
    set->Load();
    const Lines again = ReportLines();
    EXPECT_EQ(std::count(again.begin(), again.end(), "Assertion failed: _object != NULL"), 6);
    EXPECT_EQ(set->GetSunlight(), nullptr);
    EXPECT_NE(set->GetAquaFilter(), nullptr);
}

}  // namespace

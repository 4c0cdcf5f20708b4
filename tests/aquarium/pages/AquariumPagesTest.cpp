// The aquarium's pages in the run folder, as the game shows them, with the start file's own
// script functions: the gallery's index opens the aquarium's index, whose buttons open every page
// of screens/aquarium, and every page leads back; each loads and plays without a report; the
// equipment page's buttons switch its pieces on. Every name the layer registers is shown on a
// page or used by the tank's data.
#include "aquarium/support/TankTest.h"

#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/AquariumRegistration.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"
#include "support/GameDir.h"

#include <dirent.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace {

using Lines = std::vector<std::string>;

Lines AquariumPages() {
    Lines pages;
    if (DIR* folder = opendir((kGame + "/screens/aquarium").c_str())) {
        while (dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) pages.push_back(name);
        }
        closedir(folder);
    }
    return pages;
}

// The screens a page's buttons load, and the templates it instantiates.
std::set<std::string> Targets(const std::string& file) {
    std::set<std::string> found;
    TiXmlDocument document;
    if (!document.LoadFile((kGame + "/" + file).c_str())) return found;
    std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            const std::string name = element->Value();
            if (name == "message" && element->Attribute("receiver") &&
                std::string(element->Attribute("receiver")) == "post:lua:LoadControlTree" &&
                element->Attribute("value"))
                found.insert(element->Attribute("value"));
            if (name == "base" && element->Attribute("templateName"))
                found.insert(std::string("template ") + element->Attribute("templateName"));
            walk(element->FirstChildElement());
        }
    };
    walk(document.RootElement());
    return found;
}

// The start file's loading calls are the harness's business.
const char* const kStubs = R"(
function LoadResource(path) end
function LoadText(path) end
function LoadTemplate(path) end
function LoadParticles(path) end
function LoadEffects(path) end
function LoadControlTree(path) end
Sound = {SetMusicVolume = function() end, SetSoundVolume = function() end, FadeInTrack = function() end}
)";

void CallScript(const std::string& function, const std::string& argument) { CallLuaFunction(function, argument); }

// The element names of every XML file of a folder and the folders inside it.
void CollectElementNames(const TiXmlElement* element, std::set<std::string>& names) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        names.insert(element->Value());
        CollectElementNames(element->FirstChildElement(), names);
    }
}
void CollectElementNames(const std::string& folder, std::set<std::string>& names) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        TiXmlDocument document;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) {
            if (document.LoadFile(path.c_str())) CollectElementNames(document.RootElement(), names);
        } else if (entry->d_type == DT_DIR) {
            CollectElementNames(path, names);
        }
    }
    closedir(dir);
}

class AquariumPagesTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();
        LoadGameResources(kGameSounds);
        resourceManager.LoadResourceFile("TankResources.xml");
        resourceManager.LoadResourceFile("ComfortResources.xml");
        resourceManager.LoadResourceFile("FishResources.xml");
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        effectLibrary.LoadEffects("particles/effects_fish.xml");
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
        MessageServer::SetLuaFunctionCaller(&CallScript);
        RunLuaString(kStubs);
        ASSERT_TRUE(RunLuaFile("start.lua")) << (reports.Texts().empty() ? LogText() : reports.Texts().front());
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        TankTest::TearDown();
        _folder.reset();
    }
    // The draws of the last frame that cover exactly the rectangle.
    size_t DrawnAt(float left, float bottom, float width, float height) const {
        size_t count = 0;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.left == left && quad.bottom == bottom && quad.right - quad.left == width &&
                quad.top - quad.bottom == height)
                ++count;
        return count;
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(AquariumPagesTest, TheIndexesLeadToEveryPageAndEveryPageLeadsBack) {
    EXPECT_EQ(Targets("screens/gallery/Index.xml").count("screens/aquarium/Index.xml"), 1u);
    const std::set<std::string> index = Targets("screens/aquarium/Index.xml");
    EXPECT_EQ(index.count("screens/gallery/Index.xml"), 1u);
    const Lines pages = AquariumPages();
    EXPECT_GE(pages.size(), 2u);
    for (const std::string& page : pages) {
        if (page == "Index.xml") continue;
        EXPECT_EQ(index.count("screens/aquarium/" + page), 1u) << page;
        EXPECT_EQ(Targets("screens/aquarium/" + page).count("template AquariumBackButton"), 1u) << page;
    }
}

TEST_F(AquariumPagesTest, EveryPageLoadsAndPlaysWithoutAReport) {
    for (const std::string& page : AquariumPages()) {
        SCOPED_TRACE(page);
        // The pages come in the folder's order: a tank page after another would be built while
        // the other's tank still holds the receiver name, so the frame goes in between.
        LoadScreen("<ControlContainer><Probe/></ControlContainer>");
        LoadScreenFile("screens/aquarium/" + page);
        ASSERT_NE(Screen(), nullptr);
        TankPlay(2.0f, 0.1f);
        EXPECT_FALSE(DrawnQuads().empty());
        // Back to the index, as the page's button leads: a tank page's scene has gone before the
        // next page's is built.
        LoadScreenFile("screens/aquarium/Index.xml");
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
    }
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos) << LogText();
}

// Each button switches its piece on in the showcase's own variables, never in a player's tank:
// the piece plays its buy sample and stands where the page puts it.
TEST_F(AquariumPagesTest, TheEquipmentPagesButtonsSwitchItsPiecesOn) {
    LoadScreenFile("screens/aquarium/Equipment.xml");
    TankPlay(1.0f, 0.1f);
    EXPECT_EQ(DrawnAt(480, 200, 48, 180), 0u);  // nothing installed yet
    const struct {
        int buttonY;
        const char* variable;
    } buttons[] = {{492, "showcase1 thermometer"}, {422, "showcase1 compressor1"}, {352, "showcase1 compressor2"},
        {282, "showcase1 medic"}, {212, "showcase1 light"}};
    for (const auto& button : buttons) {
        Click(700, button.buttonY);
        EXPECT_EQ(PermanentStorage::GetLocalIntOrDef(button.variable, 0), 1) << button.variable;
        TankPlay(0.1f, 0.1f);
    }
    const std::vector<std::string> played = PlayedSamples();
    EXPECT_EQ(std::count(played.begin(), played.end(), "tank/buy_equipment"), 4);
    TankPlay(3.0f, 0.1f);                       // every show is over
    EXPECT_EQ(DrawnAt(480, 200, 48, 180), 3u);  // the thermometer's back, shade and face
    EXPECT_EQ(DrawnAt(300, 90, 72, 64), 2u);    // the medicine box's back and front
    EXPECT_EQ(DrawnAt(60, 90, 64, 80), 2u);     // the compressor's body and its light
    EXPECT_EQ(DrawnAt(60, 170, 64, 24), 2u);    // its lid and the lid's light
    EXPECT_EQ(DrawnAt(150, 90, 48, 56), 2u);    // the small compressor and its light
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("1 thermometer"));
    Click(700, 492);  // and off again
    EXPECT_EQ(PermanentStorage::GetLocalIntOrDef("showcase1 thermometer", 1), 0);
    TankPlay(0.1f, 0.1f);
    EXPECT_EQ(DrawnAt(480, 200, 48, 180), 0u);  // switched off
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    EXPECT_NE(LogText().find("Aquarium: showcase1 light is 1"), std::string::npos);
}

TEST_F(AquariumPagesTest, EveryNameTheLayerRegistersIsShownOrUsedByTheTanksData) {
    std::set<std::string> used;
    for (const char* folder : {"screens/aquarium", "screens/tank", "templates/tank"})
        CollectElementNames(kGame + "/" + folder, used);
    ASSERT_FALSE(AquariumElementNames().empty());
    for (const std::string& name : AquariumElementNames()) EXPECT_EQ(used.count(name), 1u) << name;
}

// Switched on, the equipment page's lamp, filter and feeders play their shows and stand where
// the page puts them: the lamp's rays add light, the filter's body is at (380, 90) once faded in,
// the chains feeder's tray hangs at (370, 440), swaying a little.
TEST_F(AquariumPagesTest, TheEquipmentPagesComfortsSwitchOnAndStandInTheirPlaces) {
    LoadScreenFile("screens/aquarium/Equipment.xml");
    ASSERT_NE(Screen(), nullptr);
    TankFrame(0.1f);
    for (const char* name : {"showcase.tankId. light", "showcase.tankId. AquaFilter", "showcase.tankId. Feed",
             "showcase.tankId. Chains Feed"})
        SetTankInt(name, 1);
    TankPlay(5.0f, 0.1f);
    const Lines played = PlayedSamples();
    // The samples by their files' names in sounds/.
    for (const char* sample : {"tank/buy_sunlight", "tank/buy_filter", "tank/filter_work"})
        EXPECT_EQ(std::count(played.begin(), played.end(), sample), 1) << sample;
    EXPECT_EQ(std::count(played.begin(), played.end(), "tank/buy_feeder"), 2);
    int rays = 0;
    bool filter = false, tray = false;
    for (const DrawnQuad& quad : DrawnQuads()) {
        rays += quad.blendMode == 2 ? 1 : 0;
        filter = filter ||
                 (quad.left == 380 && quad.bottom == 90 && quad.right == 444 && quad.top == 218 && quad.alpha() == 255);
        tray = tray || (std::fabs(quad.left - 370) < 1.5f && quad.bottom == 440 && quad.right - quad.left == 80 &&
                           quad.top == 504);
    }
    EXPECT_GE(rays, 10);
    EXPECT_TRUE(filter);
    EXPECT_TRUE(tray);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace

// The sample game's hidden-object levels as the run folder holds them: the definitions load
// without a report, the visibility caches the build wrote are what a fresh computation gives,
// and every level builds its model and the targets of its mode.
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/support/HiddenObjectFixture.h"
#include "hiddenobject/targets/ISpyTarget.h"
#include "hiddenobject/targets/ISpyTargets.h"
#include "hiddenobject/visibility/ObjectsVisibility.h"

#include <fstream>
#include <sstream>

namespace PS = PermanentStorage;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleLevelsTest : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        _game = std::make_unique<WorkingFolder>(CD_GAME_DIR);
    }
    // The working folders go back in the order they came (the test's folder is removed last).
    void TearDown() override {
        _game.reset();
        HiddenObjectFixture::TearDown();
    }
    // The start file's hidden-object functions, as it defines them.
    void StartScriptFunctions() {
        const std::string start = ReadAll("start.lua");
        const size_t from = start.find("function GetVisibilityOfObject");
        const size_t to = start.find("function Clicks_Init");
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        // The slice runs from the start of GetVisibilityOfObject to the first "end" after the
        // start of Clicks_Init, plus its three letters; with that "end" at offset 130, the length
        // is 133 minus `from`. It assumes Clicks_Init comes after GetVisibilityOfObject and that
        // the first "end" after it closes it.
        Script(start.substr(from, start.find("end", to) + 3 - from));
    }

private:
    std::unique_ptr<WorkingFolder> _game;
};

TEST_F(SampleLevelsTest, TheCachesAreWhatAFreshComputationGives) {
    for (const char* locale : {"English", "German"}) {
        // The provider is set on each pass, so each locale's definitions below are loaded under
        // that locale.
        SetCurrentLocaleProvider([locale] { return std::string(locale); });
        // The ObjectsVisibility definition below names this flag as its variable; it is set before
        // the definitions are loaded.
        PS::SetGlobalBool("computeVisibility", true);
        // Each locale writes its own fresh file in the test's folder, so the German pass doesn't
        // overwrite the English result.
        const std::string fresh = dir.File(std::string("fresh-") + locale + ".xml");
        LoadDefinitionsOf("<Locations path=\"hiddenobject/locations.xml\"><messageReceiver name=\"Locations\"/>"
                          "</Locations><ObjectsVisibility variable=\"global:computeVisibility\" "
                          "pathToLocations=\"hiddenobject/locations.xml\"><messageReceiver name=\"ObjectsVisibility\"/>"
                          "<CacheFile value=\"" +
                          fresh + "\"/><TopTextures/></ObjectsVisibility>");
        // The fresh file is read only after the definitions have been released.
        ReleaseScriptDefinitions();
        const std::string built = ReadAll(std::string("local/") + locale + "/hiddenobject/visibility.xml");
        // This guards the comparison below: if both files were missing, both strings would be
        // empty and would compare equal.
        EXPECT_FALSE(built.empty()) << locale;
        EXPECT_TRUE(ReadAll(fresh) == built) << locale;
    }
    // Reports are checked once, after both locales. gtest builds the streamed message only when
    // the check fails, so front() is reached only when the list is not empty.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Each location's levels, in the mode each is played in, from the cache the game reads.
TEST_F(SampleLevelsTest, EveryLevelBuildsItsModelAndTargets) {
    // The start file's hidden-object functions are defined before the definitions file is loaded
    // through the script.
    StartScriptFunctions();
    resourceManager.LoadTexts("texts/HiddenObject.xml");
    Script("LoadDefinitions('definitions.xml')");
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    Locations* locations = Locations::GetInstance();
    ASSERT_NE(locations, nullptr);
    // Right after loading, and before any local value is set, the current location is "reef".
    EXPECT_EQ(locations->GetCurrentLocation(), "reef");
    for (const char* location : {"reef", "wreck", "kelp"})
        for (const char* mode : {"submersion", "diver", "collector", "goldrush"}) {
            SCOPED_TRACE(std::string(location) + " " + mode);
            PS::SetLocalString("CurrentLocation", location);
            PS::SetLocalString("CurrentMode", mode);
            // Together with the location and mode, the stage is one of the three values that
            // GetLevelFilename reads to choose the level file.
            PS::SetLocalInt("CurrentStage", std::string(location) == "reef" ? 0 : 3);
            const std::string file = locations->GetLevelFilename();
            ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(file));
            const ElementReader level(XmlRaw(document->GetRoot()));
            ObjectSmartPointer<ISpyItems> items(new ISpyItems(level.GetChild("objects"), nullptr, file));
            ISpyTargets targets;
            // The groups are given before any mode is set; in submersion, the reef's first target
            // names the group "starfish_red".
            targets.SetGroups(ObjectSmartPointer<ISpyGroups>(new ISpyGroups(level, file)));
            const std::string m = mode;
            // Collector and gold rush each give one target. That target carries the count of items
            // left: 10 for collector and 12 for gold rush.
            size_t expected = 1;
            if (m == "submersion") {
                targets.SetModeSubmersion(*items.operator->());
                expected = 12;
                if (std::string(location) == "reef") {
                    EXPECT_EQ(targets.GetTargets().front()->group, "starfish_red");
                }
            } else if (m == "diver") {
                // The diver counter is zeroed before the mode is set. SetModeDiver reports whether
                // it set its targets.
                targets.ZeroDiverCounter();
                EXPECT_TRUE(targets.SetModeDiver(*items.operator->()));
                expected = 3;
            } else if (m == "collector") {
                targets.SetModeCollect(*items.operator->());
                EXPECT_EQ(targets.GetTargets().front()->restItems, 10);
            } else {
                targets.SetModeGoldRush(*items.operator->());
                EXPECT_EQ(targets.GetTargets().front()->restItems, 12);
            }
            EXPECT_EQ(targets.GetTargets().size(), expected);
            items->ShowHints(5);
            // With five hints asked for, submersion and diver show all five, while collector and
            // gold rush show none.
            EXPECT_EQ(items->GetShownHints().size(), m == "submersion" || m == "diver" ? 5u : 0u);
            // Reports are checked after every location and mode pair, so a failure names the pair
            // through the scoped trace.
            EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
        }
}

}  // namespace

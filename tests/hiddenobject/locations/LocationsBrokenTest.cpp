// A broken locations file, as a downloaded level pack could bring it: each fault is reported with
// the file, the element and the attribute, and the game still chooses and names the next level.
#include "hiddenobject/locations/Locations.h"

#include "core/storage/PermanentStorage.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

#include <vector>

namespace {

class LocationsBrokenTest : public HiddenObjectFixture {
protected:
    // A sound locations file with one fault: the text what replaced by by.
    std::string Broken(const std::string& what, const std::string& by) {
        std::string text = "<Locations><LocationsList>" + Location("a") + Location("b", 1) +
                           "</LocationsList><StagesList><Stage mode=\"submersion\" location=\"a\"/></StagesList>"
                           "<RandomSettings><WeightClassic value=\"1\"/><WeightDiver value=\"1\"/>"
                           "<WeightGold value=\"1\"/><WeightCollector0 value=\"1\"/><WeightCollector1 value=\"1\"/>"
                           "<LastLocationsSize value=\"1\"/></RandomSettings></Locations>";
        const size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos) text.replace(at, what.size(), by);
        return text;
    }
};

TEST_F(LocationsBrokenTest, EachFaultIsReportedWhereItIsAndTheNextLevelIsStillChosen) {
    struct Case {
        const char* name;
        std::string what;
        std::string by;
        std::vector<std::string> fragments;  // each in one report
    };
    const std::string list = "element Locations/LocationsList/Location";
    const std::string random = "element Locations/RandomSettings/";
    const Case cases[] = {
        {"a missing attribute", "levelDive=\"b.xml\"", "", {list + "[2], attribute \"levelDive\" is missing"}},
        {"a wrong type", "minStage=\"1\"", "minStage=\"one\"",
            {list + "[2], attribute \"minStage\"", "not an integer"}},
        {"an absurd number", "<WeightDiver value=\"1\"/>", "<WeightDiver value=\"1e999\"/>",
            {random + "WeightDiver, attribute \"value\""}},
        {"an unknown mode", "mode=\"submersion\"", "mode=\"swimming\"",
            {"element Locations/StagesList/Stage, attribute \"mode\"", "swimming"}},
        {"a missing part", "<RandomSettings>", "<Random>", {"child \"RandomSettings\" is missing"}},
        // The level a's submersion is the first stage's: refused, it is named as no file, and
        // nothing is opened in its place.
        {"a level outside the game's folder", "levelDive=\"a.xml\"", "levelDive=\"/etc/a.xml\"",
            {list + "[1], attribute \"levelDive\"", "is absolute"}},
        {"a cut file", "<StagesList>", "<StagesList", {"locations.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearReports();
        PermanentStorage::CreatePlayer(c.name);  // a new player for each file
        PermanentStorage::SetActivePlayer(c.name);
        ReleaseScriptDefinitions();  // the last case's locations go
        dir.Write("locations.xml", Broken(c.what, c.by));
        LoadDefinitionsOf("<Locations path=\"locations.xml\"><messageReceiver name=\"Locations\"/></Locations>");
        for (const std::string& fragment : c.fragments)
            EXPECT_TRUE(Said(fragment)) << fragment << "\n"
                                        << testing::PrintToString(ReportLines()) << "\n"
                                        << testing::PrintToString(lines.Texts());
        EXPECT_TRUE(Said("locations.xml"));
        // The game goes on: a level is chosen and named, or its absence is said.
        ASSERT_NE(Locations::GetInstance(), nullptr);
        for (int level = 0; level < 3; ++level) {
            SendMessage("Locations", "Upload");
            SendMessage("Locations", "Next");
            Locations::GetInstance()->GetLevelFilename();
        }
        // No file of no name was opened ("Не удалось открыть файл  в режиме rb").
        for (const std::string& text : ReportLines())
            EXPECT_EQ(text.find("\xF4\xE0\xE9\xEB  \xE2"), std::string::npos) << text;
    }
}

}  // namespace

// The locations: the scripted stages first, then the random choice of the next location and mode
// by weights and by the player's history, which is kept in the player's variables.
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/locations/Locations.h"

#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class LocationsTest : public HiddenObjectFixture {
protected:
    // The stage list's one stage: a submersion level at "a".
    static constexpr const char* kOneStage = "<Stage mode=\"submersion\" location=\"a\"/>";

    std::string Current() { return PS::GetLocalString("CurrentLocation") + " " + PS::GetLocalString("CurrentMode"); }
    void Next() { SendMessage("Locations", "Next"); }
    std::string Ask(const std::string& question) { return SendMessageReply("Locations", question); }
    Locations& TheLocations() { return *Locations::GetInstance(); }
};

TEST_F(LocationsTest, TheListedStagesComeFirstWhateverTheWeights) {
    RandomSettings random;
    random.classic = random.diver = random.gold = random.collector0 = random.collector1 = 0.0f;
    LoadLocations(Location("a") + Location("b") + Location("c"),
        "<Stage mode=\"collector\" location=\"b\"/><Stage mode=\"submersion\" location=\"a\"/>"
        "<Stage mode=\"goldrush\" location=\"c\"/><Stage mode=\"diver\" location=\"a\"/>"
        "<Stage mode=\"submersion\" location=\"b\"/>",
        random);
    Lines seen = {Current()};  // a new player starts at the first stage
    for (int i = 0; i < 4; ++i) {
        Next();
        seen.push_back(Current());
    }
    EXPECT_EQ(seen, (Lines{"b collector", "a submersion", "c goldrush", "a diver", "b submersion"}));
    EXPECT_EQ(PS::GetLocalInt("CurrentStage"), 4);
    EXPECT_EQ(TheLocations().GetLevelFilename(), "b.xml");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Random choices over many levels, for several seeds: the rules hold at every step.
TEST_F(LocationsTest, RandomChoicesKeepTheirRules) {
    RandomSettings random;
    random.lastLocationsSize = 3;
    LoadLocations(Location("a") + Location("b") + Location("c") + Location("d") + Location("e") + Location("f"),
        kOneStage, random);
    // Levels started per location in submersion mode, over all the runs.
    std::map<std::string, int> submersions;
    for (uint32_t seed : {1u, 7u, 2024u}) {
        Math::seedRandom(seed);
        Lines locations = {PS::GetLocalString("CurrentLocation")};
        Lines modes = {PS::GetLocalString("CurrentMode")};
        for (int level = 0; level < 150; ++level) {
            if (modes.back() == "submersion") ++submersions[locations.back()];
            Next();
            locations.push_back(PS::GetLocalString("CurrentLocation"));
            modes.push_back(PS::GetLocalString("CurrentMode"));
            const std::string& location = locations.back();
            const std::string& mode = modes.back();
            SCOPED_TRACE(
                "seed " + std::to_string(seed) + ", level " + std::to_string(level) + ": " + location + " " + mode);
            // The three latest locations are never chosen.
            for (size_t back = 2; back <= 4 && back <= locations.size(); ++back)
                EXPECT_NE(location, locations[locations.size() - back]);
            const std::string& before = modes[modes.size() - 2];
            if (mode != "submersion") {
                EXPECT_NE(mode, before);
            }
            if (modes.size() >= 3 && mode == "submersion") {
                EXPECT_FALSE(before == "submersion" && modes[modes.size() - 3] == "submersion");
            }
            if (mode == "diver") {
                EXPECT_GE(submersions[location], 2);
            }
            EXPECT_EQ(Ask("Get current location usings in submersion"), std::to_string(submersions[location]));
        }
        std::set<std::string> seenModes(modes.begin(), modes.end());
        EXPECT_EQ(seenModes.size(), 4u);
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(LocationsTest, ALocationWaitsForItsStageAndIsThenTheOnlyChoice) {
    RandomSettings random;
    random.lastLocationsSize = 0;
    LoadLocations(Location("a") + Location("b") + Location("late", 7), kOneStage, random);
    for (uint32_t seed : {3u, 11u, 99u}) {
        Math::seedRandom(seed);
        PS::SetLocalInt("CurrentStage", 0);
        for (int stage = 1; stage <= 7; ++stage) {
            Next();
            EXPECT_EQ(PS::GetLocalInt("CurrentStage"), stage);
            EXPECT_EQ(PS::GetLocalString("CurrentLocation") == "late", stage == 7) << "stage " << stage;
        }
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// With counts 0, 1 and 3 for the drawn mode the chances are 1 : 1/2 : 1/4.
TEST_F(LocationsTest, FewerPlaysMakeALocationLikelier) {
    RandomSettings random;
    random.diver = random.gold = random.collector0 = random.collector1 = 0.0f;
    random.lastLocationsSize = 0;
    LoadLocations(Location("a") + Location("b") + Location("c"), kOneStage, random);
    ObjectSmartPointer<XmlElement> counts(new XmlElement("PlaysCount"));
    for (const auto& c : {std::make_pair("a", 0), std::make_pair("b", 1), std::make_pair("c", 3)}) {
        ObjectSmartPointer<XmlElement> location(new XmlElement("Location"));
        location->SetAttribute("id", c.first);
        location->SetIntAttribute("classic", c.second);
        for (const char* other : {"diver", "collector", "gold"}) location->SetIntAttribute(other, 0);
        counts->AddChild(location);
    }
    PS::SetLocalXml("PlaysCount", counts);
    TheLocations().AfterPlayerChange();
    Math::seedRandom(5);
    std::map<std::string, int> chosen;
    const int trials = 3500;
    for (int i = 0; i < trials; ++i) {
        // A gold-rush level at "a" was played: its count moves, the submersion counts stay.
        PS::SetLocalString("CurrentLocation", "a");
        PS::SetLocalString("CurrentMode", "goldrush");
        PS::SetLocalString("OldMode", "");
        Next();
        ASSERT_EQ(PS::GetLocalString("CurrentMode"), "submersion");
        ++chosen[PS::GetLocalString("CurrentLocation")];
    }
    EXPECT_NEAR(chosen["a"] / double(trials), 4.0 / 7.0, 0.03);
    EXPECT_NEAR(chosen["b"] / double(trials), 2.0 / 7.0, 0.03);
    EXPECT_NEAR(chosen["c"] / double(trials), 1.0 / 7.0, 0.03);
}

TEST_F(LocationsTest, TheSecondCollectorWeightCountsOnceEveryLocationHadACollectorLevel) {
    RandomSettings random;
    random.diver = random.gold = random.collector0 = 0.0f;
    random.collector1 = 1000.0f;
    random.lastLocationsSize = 0;
    LoadLocations(Location("a") + Location("b"), kOneStage, random);
    Math::seedRandom(8);
    const auto nextMode = [this] {
        PS::SetLocalString("CurrentMode", "goldrush");
        PS::SetLocalString("OldMode", "");
        Next();
        return PS::GetLocalString("CurrentMode");
    };
    for (int i = 0; i < 20; ++i) EXPECT_EQ(nextMode(), "submersion");
    // A collector level at "a" only: "b" has had none yet.
    PS::SetLocalString("CurrentLocation", "a");
    PS::SetLocalString("CurrentMode", "collector");
    Next();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(nextMode(), "submersion");
    PS::SetLocalString("CurrentLocation", "b");
    PS::SetLocalString("CurrentMode", "collector");
    Next();
    int collectors = 0;
    for (int i = 0; i < 20; ++i) collectors += nextMode() == "collector";
    EXPECT_GE(collectors, 18);
}

// The history lives in the player's variables: it survives the game's end (Storage.xml) and
// follows the active player.
TEST_F(LocationsTest, TheHistoryIsKeptThroughTheSaveFileAndAChangeOfPlayer) {
    RandomSettings random;
    random.lastLocationsSize = 2;
    LoadLocations(Location("a") + Location("b") + Location("c") + Location("d"), kOneStage, random);
    Math::seedRandom(17);
    for (int i = 0; i < 6; ++i) {
        TheLocations().GetCurrentLocationRecord()->RememberFoundGroup("shell" + std::to_string(i));
        Next();
    }
    const auto history = [this] {
        std::string text = Current() + " recent:";
        for (const std::string& id : TheLocations().GetRecentLocations()) text += " " + id;
        for (const char* id : {"a", "b", "c", "d"}) {
            const ::Location* location = TheLocations().FindLocation(id);
            text += std::string(" | ") + id;
            for (LevelMode mode : levelmode::kAll) text += " " + std::to_string(location->GetPlayCount(mode));
            for (const std::string& group : location->GetRecentGroups()) text += " " + group;
        }
        return text;
    };
    const std::string before = history();
    // The game ends and starts again.
    ReleaseScriptDefinitions();
    PS::Save();
    PS::Load();
    LoadLocations(Location("a") + Location("b") + Location("c") + Location("d"), kOneStage, random);
    EXPECT_EQ(history(), before);
    // Another player starts at the beginning; back to the first, his history is in force again.
    PS::CreatePlayer("Other");
    EXPECT_EQ(history(), "a submersion recent: | a 0 0 0 0 | b 0 0 0 0 | c 0 0 0 0 | d 0 0 0 0");
    PS::SetActivePlayer("Tester");
    EXPECT_EQ(history(), before);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A saved history may name a location the locations file no longer has: that entry is reported
// and skipped, the rest stands.
TEST_F(LocationsTest, AnUnknownLocationInTheHistoryIsSkipped) {
    ObjectSmartPointer<XmlElement> last(new XmlElement("LocationsLast"));
    for (const char* id : {"gone", "b"}) {
        ObjectSmartPointer<XmlElement> location(new XmlElement("Location"));
        location->SetAttribute("id", id);
        last->AddChild(location);
    }
    PS::SetLocalXml("LocationsLast", last);
    LoadLocations(Location("a") + Location("b"), kOneStage, RandomSettings());
    EXPECT_EQ(TheLocations().GetRecentLocations(), (std::list<std::string>{"b"}));
    EXPECT_EQ(ReportLines(), (Lines{"Error: The player's \"LocationsLast\" names the location \"gone\", which the "
                                    "locations file lacks: the entry is skipped"}));
}

// When the history excludes every location, the choice widens instead of failing: the location
// last played in the mode, then the recent ones; a single location is always chosen again.
TEST_F(LocationsTest, WhenNoLocationIsLeftTheChoiceWidens) {
    RandomSettings random;
    random.lastLocationsSize = 1;
    LoadLocations(Location("a"), kOneStage, random);
    for (int i = 0; i < 5; ++i) {
        Next();
        EXPECT_EQ(PS::GetLocalString("CurrentLocation"), "a");
    }
    ASSERT_EQ(ReportLines().size(), 5u);
    EXPECT_EQ(ReportLines()[0].rfind("Error: No location is left for a ", 0), 0u) << ReportLines()[0];
}

// The widening with several locations, a submersion level after a gold rush at "c": with "a"
// last played in submersion and "b" and "c" recent, the first widening gives back "a" alone;
// with all three recent, the last gives back all three, weighted as ever.
TEST_F(LocationsTest, TheWideningGivesBackTheLastInTheModeFirstThenTheRecentOnes) {
    const struct {
        Lines recent;  // before "c" joins them
        std::set<std::string> chosen;
    } cases[] = {{{"b"}, {"a"}}, {{"a", "b"}, {"a", "b", "c"}}};
    RandomSettings random;
    random.diver = random.gold = random.collector0 = random.collector1 = 0.0f;
    random.lastLocationsSize = 3;
    LoadLocations(Location("a") + Location("b") + Location("c"), kOneStage, random);
    for (const auto& c : cases) {
        Math::seedRandom(4);
        std::set<std::string> chosen;
        for (int i = 0; i < 30; ++i) {
            ObjectSmartPointer<XmlElement> last(new XmlElement("LocationsLast"));
            for (const std::string& id : c.recent) {
                ObjectSmartPointer<XmlElement> location(new XmlElement("Location"));
                location->SetAttribute("id", id);
                last->AddChild(location);
            }
            PS::SetLocalXml("LocationsLast", last);
            PS::SetLocalString("LocationLastIn_submersion", "a");
            TheLocations().AfterPlayerChange();
            PS::SetLocalString("CurrentLocation", "c");
            PS::SetLocalString("CurrentMode", "goldrush");
            PS::SetLocalString("OldMode", "");
            Next();
            ASSERT_EQ(PS::GetLocalString("CurrentMode"), "submersion");
            chosen.insert(PS::GetLocalString("CurrentLocation"));
        }
        EXPECT_EQ(chosen, c.chosen) << c.recent.size();
        ASSERT_EQ(ReportLines().size(), 30u);
        EXPECT_EQ(ReportLines()[0].rfind("Error: No location is left for a submersion level", 0), 0u)
            << ReportLines()[0];
        reports.Clear();
    }
}

// Weights that leave only diver, where no location had two submersion levels yet: the redraws
// stop and a submersion level is played instead of the game hanging.
TEST_F(LocationsTest, WeightsThatLeaveOnlyAnImpossibleModeFallBackToSubmersion) {
    RandomSettings random;
    random.classic = random.gold = random.collector0 = random.collector1 = 0.0f;
    random.lastLocationsSize = 0;
    LoadLocations(Location("a") + Location("b"), kOneStage, random);
    Next();
    EXPECT_EQ(PS::GetLocalString("CurrentMode"), "submersion");
    EXPECT_EQ(
        ReportLines(), (Lines{"Error: The random settings leave no mode but diver to draw: submersion is played"}));
}

TEST_F(LocationsTest, TheUsingsAreAnsweredPerMode) {
    LoadLocations(Location("a") + Location("b"),
        "<Stage mode=\"diver\" location=\"a\"/><Stage mode=\"diver\" location=\"a\"/>"
        "<Stage mode=\"goldrush\" location=\"a\"/><Stage mode=\"submersion\" location=\"a\"/>",
        RandomSettings());
    Next();
    Next();
    Next();
    EXPECT_EQ(Current(), "a submersion");
    EXPECT_EQ(Ask("Get current location usings in diver"), "2");
    EXPECT_EQ(Ask("Get current location usings in goldrush"), "1");
    EXPECT_EQ(Ask("Get current location usings in current mode"), "0");
    EXPECT_EQ(Ask("Get current location usings"), "3");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // The saved counts' word for submersion is no mode's name.
    EXPECT_EQ(Ask("Get current location usings in classic"), "0");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
}

// The look ahead of the developer page: from the player's state as it stands it lists what the
// next "Next" messages would choose with the game's generator seeded as its own, across the last
// scripted stage, a location that waits for its stage and the random choices; it stores nothing,
// reports nothing and leaves the game's draws alone.
TEST_F(LocationsTest, ThePreviewListsWhatTheRealChoicesWouldGiveAndChangesNothing) {
    RandomSettings random;
    random.lastLocationsSize = 2;
    LoadLocations(Location("a") + Location("b") + Location("c") + Location("d") + Location("late", 9),
        "<Stage mode=\"submersion\" location=\"a\"/><Stage mode=\"submersion\" location=\"b\"/>"
        "<Stage mode=\"submersion\" location=\"c\"/><Stage mode=\"collector\" location=\"a\"/>"
        "<Stage mode=\"submersion\" location=\"d\"/><Stage mode=\"goldrush\" location=\"b\"/>",
        random);
    Math::seedRandom(3);
    for (int i = 0; i < 3; ++i) Next();  // a history: plays, recent locations
    const auto stored = [] {
        EXPECT_TRUE(PS::Write());
        std::ifstream file(PS::GetStorageFilePath());
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const auto history = [this] {
        std::string text;
        for (const std::string& id : TheLocations().GetRecentLocations()) text += id + " ";
        for (const char* id : {"a", "b", "c", "d", "late"})
            for (LevelMode mode : levelmode::kAll)
                text += " " + std::to_string(TheLocations().FindLocation(id)->GetPlayCount(mode));
        return text;
    };
    std::set<std::string> modes;
    for (uint32_t seed : {1u, 42u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string before = stored();
        const std::string historyBefore = history();
        Math::seedRandom(77);
        const std::vector<Locations::NextLevel> preview = TheLocations().PreviewNextLevels(12, seed);
        uint32_t untouched = 77;
        EXPECT_EQ(Math::nextRandom(), Math::nextRandom(untouched));
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(history(), historyBefore);

        ASSERT_EQ(preview.size(), 12u);
        Math::seedRandom(seed);
        for (const Locations::NextLevel& level : preview) {
            Next();
            EXPECT_EQ(level.location + " " + level.mode, Current());
            EXPECT_EQ(level.stage, PS::GetLocalInt("CurrentStage"));
            EXPECT_EQ(level.levelFile, TheLocations().GetLevelFilename());
            modes.insert(level.mode);
        }
    }
    EXPECT_EQ(modes.size(), 4u);
    EXPECT_EQ(PS::GetLocalInt("CurrentStage"), 39);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST(Location, RemembersEachGroupOnceAndTheLatestTwentyFour) {
    ObjectSmartPointer<XmlElement> element(new XmlElement("Location"));
    for (const char* name : {"id", "levelDive", "levelCollect", "levelGold"}) element->SetAttribute(name, "x");
    element->SetIntAttribute("minStage", 0);
    ::Location location{ElementReader(element.operator->())};
    location.RememberFoundGroup("g0");
    location.RememberFoundGroup("g0");
    EXPECT_EQ(location.GetRecentGroups().size(), 1u);
    for (int i = 1; i <= 24; ++i) location.RememberFoundGroup("g" + std::to_string(i));
    EXPECT_EQ(location.GetRecentGroups().size(), 24u);
    EXPECT_EQ(location.GetRecentGroups().front(), "g1");
    EXPECT_EQ(location.GetRecentGroups().back(), "g24");
}

}  // namespace

// The developer's page of the hidden-object levels, as the run folder holds it and the gallery's
// index opens it: it loads without a report, lists the levels the look ahead gives from the
// player's state and each picture of the current level with its pixel counts, and leaves the
// player where he was.
#include "hiddenobject/developer/NextLevelsControl.h"

#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/resources/ResourceManager.h"
#include "gui/support/GameResources.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class LevelsPageTest : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        _game = std::make_unique<WorkingFolder>(CD_GAME_DIR);
        LoadGameResources(kGameSounds);
    }
    void TearDown() override {
        _game.reset();
        HiddenObjectFixture::TearDown();
    }
    static NextLevelsControl* ReadOut() {
        return dynamic_cast<NextLevelsControl*>(MessageServer::GetReceiver("Hidden-object levels").operator->());
    }
    std::string Current() const {
        return PS::GetLocalString("CurrentLocation") + " " + PS::GetLocalString("CurrentMode") + " " +
               std::to_string(PS::GetLocalInt("CurrentStage"));
    }

private:
    std::unique_ptr<WorkingFolder> _game;
};

TEST_F(LevelsPageTest, TheIndexOpensThePageWhichListsTheLevelsToComeAndTheCurrentLevelsPixels) {
    Script("LoadDefinitions('definitions.xml')");
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    Locations& locations = *Locations::GetInstance();
    // A player past the scripted start, at a dive level (whose pictures have pixel counts).
    Math::seedRandom(7);
    for (int i = 0; i < 50 && (i < 3 || PS::GetLocalString("CurrentMode") != "submersion"); ++i)
        SendMessage("Locations", "Next");
    ASSERT_EQ(PS::GetLocalString("CurrentMode"), "submersion");
    const std::string before = Current();

    std::string opened;
    lua.On("LoadControlTree", [&opened](const std::string& page) { opened = page; });
    LoadScreenFile("screens/gallery/Index.xml");
    for (int i = 0; i < 20; ++i) Update(0.1f);  // the buttons show
    Click(400, 562);
    ASSERT_EQ(opened, "screens/hiddenobject/Levels.xml");

    LoadScreenFile("screens/hiddenobject/Levels.xml");
    Frame(0.1f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos);
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Hidden-object levels: the page is open)");
    NextLevelsControl* readOut = ReadOut();
    ASSERT_NE(readOut, nullptr);

    const std::vector<Locations::NextLevel> preview = locations.PreviewNextLevels(12, 1);
    const Lines lines = readOut->GetLevelLines();
    ASSERT_EQ(lines.size(), 2u + 12u + 2u);
    EXPECT_EQ(lines[1], "Now. Stage " + std::to_string(PS::GetLocalInt("CurrentStage")) + ": " +
                            PS::GetLocalString("CurrentLocation") + ", submersion (" + locations.GetLevelFilename() +
                            ")");
    for (size_t k = 0; k < preview.size(); ++k) {
        const Locations::NextLevel& level = preview[k];
        EXPECT_EQ(lines[2 + k], std::to_string(k + 1) + ". Stage " + std::to_string(level.stage) + ": " +
                                    level.location + ", " + level.mode + " (" + level.levelFile + ")");
    }
    // One entry per picture of the level, each with the counts the scripts are answered.
    const Lines& entries = readOut->GetPixelEntries();
    EXPECT_GE(entries.size(), 40u);
    for (const std::string& entry : entries) {
        const std::string id = entry.substr(0, entry.find(':'));
        EXPECT_EQ(entry, id + ": " + SendMessageReply("ObjectsVisibility", "Get visible pixels of " + id) + " / " +
                             SendMessageReply("ObjectsVisibility", "Get opaque pixels of " + id));
    }
    EXPECT_FALSE(DrawnQuads().empty());
    EXPECT_EQ(Current(), before);

    // Once the scripts have moved the player on (the game's draws seeded as the page's), a refresh
    // shows the level the look ahead listed first as the current one.
    Math::seedRandom(1);
    SendMessage("Locations", "Next");
    readOut->Refresh();
    EXPECT_EQ(readOut->GetLevelLines()[1], "Now. " + lines[2].substr(lines[2].find("Stage")));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Without the locations (a screen loaded before the definitions) the read-out says so once, as it
// does for a font the game lacks, and the screen still loads.
TEST_F(LevelsPageTest, WithoutTheLocationsOrTheFontTheReadOutSaysSoAndTheScreenLoads) {
    LoadScreen("<ControlContainer><NextLevelsControl><font name=\"nofont\"/>"
               "<messageReceiver name=\"Hidden-object levels\"/></NextLevelsControl></ControlContainer>");
    ASSERT_NE(ReadOut(), nullptr);
    Frame(0.1f);
    const Lines found = ReportLines();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("font 'nofont' not found"), std::string::npos) << found[0];
    EXPECT_EQ(found[1], "Error: The levels to come need the definition \"Locations\", which is not loaded");
    EXPECT_TRUE(ReadOut()->GetLevelLines().empty());
}

// The look ahead walks every level it is asked for, and the columns' places are products: an
// absurd count, number of columns or width is refused at its attribute.
TEST_F(LevelsPageTest, AbsurdCountsAndWidthsAreRefusedAtTheirAttributes) {
    const struct {
        const char* attribute;
        const char* value;
        const char* said;
    } cases[] = {
        {"count", "2000000000", "Assertion failed: 0 <= count && count <= 1000"},
        {"count", "-1", "Assertion failed: 0 <= count && count <= 1000"},
        {"columns", "2147483647", "Assertion failed: 1 <= columns && columns <= 100"},
        {"columnWidth", "2000000000", "Assertion failed: -1000000 <= coordinate && coordinate <= 1000000"},
    };
    int screen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        reports.Clear();
        lines.Clear();
        // Each screen is built before the last one goes: each read-out has a name of its own.
        LoadScreen(std::string("<ControlContainer><NextLevelsControl ") + c.attribute + "=\"" + c.value +
                   "\"><font name=\"nofont\"/><messageReceiver name=\"levels " + std::to_string(++screen) +
                   "\"/></NextLevelsControl></ControlContainer>");
        ASSERT_FALSE(ReportLines().empty());
        EXPECT_EQ(ReportLines()[0], c.said);
        ASSERT_FALSE(lines.Texts().empty());
        EXPECT_NE(lines.Texts()[0].find("NextLevelsControl, attribute \"" + std::string(c.attribute) + "\""),
            std::string::npos)
            << lines.Texts()[0];
    }
}

}  // namespace

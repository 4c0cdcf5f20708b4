// A damaged store keeps what it can vouch for: every variable read whole, in every player whose
// name was read whole (a control byte in a name replaced), and a report that names what was left
// out and where the file as it was is kept. The reader goes on after a fault it can step over (a control byte, a too deep or too long
// element, a document type), so one damaged variable costs that variable alone. Links never carry
// the store out of its folder, for a read or a save.
#include "core/report/QuotedValue.h"
#include "core/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace PS = PermanentStorage;

namespace {

const char* const kDamageTestTemplate =
    "<Storage><Globals><Variable name=\"firstRun\" type=\"bool\" value=\"true\"/></Globals></Storage>";

std::string PlayerXml(const std::string& name, int money) {
    return "\t<Player name=\"" + name + "\">\n\t\t<Variable name=\"Money\" type=\"int\" value=\"" +
           std::to_string(money) +
           "\"/>\n\t\t<Variable name=\"Current Tank\" type=\"string\" value=\"2\"/>\n\t</Player>\n";
}

const char* const kGlobals =
    "<Storage>\n\t<Globals>\n\t\t<Variable name=\"dev\" type=\"bool\" value=\"false\"/>\n\t</Globals>\n";

// Three players, as the game writes them, Bob's between the others.
std::string ThreePlayers(const std::string& bob = PlayerXml("Bob", 300)) {
    return kGlobals + PlayerXml("Ann", 1250) + bob + PlayerXml("Cid", 75) +
           "\t<ActivePlayer name=\"Bob\"/>\n</Storage>";
}

std::string Replaced(std::string text, const std::string& piece, const std::string& by) {
    return text.replace(text.find(piece), piece.size(), by);
}

// Where a piece of the whole text ends.
size_t After(const std::string& text, const std::string& piece) { return text.find(piece) + piece.size(); }

std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return open + close;
}

// Bob with a third variable between his two.
std::string BobWith(const std::string& variable) {
    const std::string bob = PlayerXml("Bob", 300);
    const size_t at = After(bob, "value=\"300\"/>\n");
    return bob.substr(0, at) + "\t\t" + variable + "\n" + bob.substr(at);
}

// The players kept, each with the names of its variables.
using Kept = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> VariablesOf(const std::string& player) {
    std::vector<std::string> names;
    PS::SetActivePlayer(player);
    for (const char* name : {"Money", "Current Tank", "1 Aquarium bottom", "Note"})
        if (PS::IsLocalNameDefined(name)) names.push_back(name);
    return names;
}

TEST_F(StorageTest, ADamagedStoreKeepsEveryVariableReadWholeAndNamesWhatItDropped) {
    const std::string whole = ThreePlayers();
    const std::vector<std::string> both{"Money", "Current Tank"};
    struct Case {
        const char* what;
        std::string bytes;
        Kept kept;
        std::string active;
        std::vector<std::string> reported;  // report fragments, each expected
    };
    const Case cases[] = {
        {"cut inside Bob's first variable",
            whole.substr(0, After(whole, "name=\"Bob\">\n\t\t<Variable name=\"Money\" type=")),
            {{"Ann", both}, {"Bob", {}}}, "Ann",
            {"The stored variable \"Money\" of player \"Bob\" was not read whole",
                "left out: 1 variable(s) of player \"Bob\")"}},
        {"cut inside the active player's last variable",
            whole.substr(
                0, After(whole, "name=\"Bob\">\n\t\t<Variable name=\"Money\" type=\"int\" value=\"300\"/>\n\t\t"
                                "<Variable name=\"Current Tank\" type=\"string\" value=\"")),
            {{"Ann", both}, {"Bob", {"Money"}}}, "Ann",
            {"The stored variable \"Current Tank\" of player \"Bob\" was not read whole"}},
        // The name of the active player is cut with it: the first player kept plays on.
        {"cut at 95 %, in the active player's element", whole.substr(0, whole.size() * 95 / 100),
            {{"Ann", both}, {"Bob", both}, {"Cid", both}}, "Ann", {}},
        {"cut inside the last player's name", whole.substr(0, After(whole, "<Player name=\"Ci")),
            {{"Ann", both}, {"Bob", both}}, "Ann", {"player \"Ci\" in the storage file", "left out: player \"Ci\")"}},
        {"a NUL byte in one value",
            ThreePlayers(BobWith(std::string("<Variable name=\"Note\" type=\"string\" value=\"a") + '\0' + "b\"/>")),
            {{"Ann", both}, {"Bob", both}, {"Cid", both}}, "Bob",
            {"The stored variable \"Note\" of player \"Bob\" was not read whole"}},
        {"a control byte in one name", ThreePlayers(BobWith("<Variable name=\"No\x01te\" type=\"int\" value=\"1\"/>")),
            {{"Ann", both}, {"Bob", both}, {"Cid", both}}, "Bob", {"of player \"Bob\" was not read whole"}},
        {"10,000 nested elements in one stored tank",
            ThreePlayers(BobWith("<Variable name=\"1 Aquarium bottom\" type=\"xml\">" + Nested(10000) + "</Variable>")),
            {{"Ann", both}, {"Bob", both}, {"Cid", both}}, "Bob",
            {"depth + 1 < MAX_DEPTH",
                "The stored variable \"1 Aquarium bottom\" of player \"Bob\" was not read whole"}},
        {"an external DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE Storage SYSTEM \"file:///etc/passwd\">\n" + whole,
            {{"Ann", both}, {"Bob", both}, {"Cid", both}}, "Bob", {"(DOCTYPE) is skipped"}},
        {"nested entities in a DOCTYPE, one of them used",
            "<!DOCTYPE Storage [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;&a;>&a;\">\n<!-- ]> -->\n]>\n" +
                ThreePlayers(BobWith("<Variable name=\"Note\" type=\"string\" value=\"&b;\"/>")),
            {{"Ann", both}, {"Bob", both}, {"Cid", both}}, "Bob",
            {"(DOCTYPE) is skipped", "The stored variable \"Note\" of player \"Bob\" was not read whole"}},
        {"an over-long variable before the players",
            std::string(kGlobals).replace(std::string(kGlobals).find("</Globals>"), 0,
                "<Variable name=\"big\" type=\"string\" value=\"" + std::string(2 << 20, 'x') + "\"/>\n") +
                PlayerXml("Ann", 1250) + PlayerXml("Bob", 300) + PlayerXml("Cid", 75) +
                "\t<ActivePlayer name=\"Bob\"/>\n</Storage>",
            {{"Ann", both}, {"Bob", both}, {"Cid", both}}, "Bob",
            {"bytes is longer than the 1048576 an element here may take; it is skipped: \"<Variable name=\"big\"",
                "An element \"Variable\" of the globals was not read whole"}},
        {"a Money beyond the int range is held at the int's end",
            Replaced(whole, "value=\"300\"", "value=\"2147483648\""), {{"Ann", both}, {"Bob", both}, {"Cid", both}},
            "Bob",
            {"The stored variable \"Money\" of player \"Bob\" holds \"2147483648\", beyond the range of an int; it is "
             "read as "
             "2147483647"}},
        {"a player twice: the first is kept",
            "<Storage><Globals/>" + PlayerXml("Ann", 1250) + PlayerXml("Ann", 9) +
                "<ActivePlayer name=\"Ann\"/></Storage>",
            {{"Ann", both}}, "Ann", {"player \"Ann\" is stored twice", "left out: the second player \"Ann\")"}},
        // A control byte in a player's name costs the byte, not the player: it becomes "?", and the
        // player keeps every variable and stays active when it was. One report names the player and
        // the file (%s).
        {"a control byte in the active player's name",
            Replaced(Replaced(whole, "<Player name=\"Bob\"", "<Player name=\"Bo\001b\""), "<ActivePlayer name=\"Bob\"",
                "<ActivePlayer name=\"Bo\001b\""),
            {{"Ann", both}, {"Bo?b", both}, {"Cid", both}}, "Bo?b",
            {"The name of the player \"Bo?b\" in the storage file %s held 1 control byte(s), which no name may hold; "
             "each is replaced by \"?\", and the player is kept with all its variables"}},
        {"three control bytes, a NUL among them, in another's name",
            Replaced(whole, "<Player name=\"Ann\"", std::string("<Player name=\"\033An") + '\0' + "n\037\""),
            {{"?An?n?", both}, {"Bob", both}, {"Cid", both}}, "Bob",
            {"The name of the player \"?An?n?\" in the storage file %s held 3 control byte(s)"}},
        {"a control byte beside another fault of the player's tag",
            Replaced(whole, "<Player name=\"Cid\"", "<Player name=\"C\x01id\"x=\"1\""), {{"Ann", both}, {"Bob", both}},
            "Bob", {"player \"Cid\" in the storage file %s was cut off by a fault in the file"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = "case" + std::to_string(n++);
        const std::string path = dir.Write(folder + "/Storage.xml", c.bytes);
        PS::SetStorageFilePath(path);
        PS::SetDefaultFilePath(dir.Write(folder + "/StorageDefault.xml", kDamageTestTemplate));
        PS::Load();
        const std::string bad = dir.File(folder + "/Storage.xml.bad");
        EXPECT_TRUE(reports.Contains("what was read whole is loaded")) << ::testing::PrintToString(reports.Texts());
        EXPECT_TRUE(reports.Contains("the file as it was is kept as " + bad + " (to go back to it"));
        int aboutNames = 0;
        for (std::string fragment : c.reported) {
            if (fragment.find("%s") != std::string::npos) fragment.replace(fragment.find("%s"), 2, path);
            aboutNames += fragment.find("The name of the player") == 0 ? 1 : 0;
            EXPECT_TRUE(reports.Contains(fragment)) << fragment << ::testing::PrintToString(reports.Texts());
        }
        for (const std::string& text : reports.Texts()) {
            EXPECT_LT(text.size(), 2000u) << text.substr(0, 300);
            aboutNames -= text.find("The name of the player") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(aboutNames, 0) << "one report for each name mended";
        reports.Clear();
        EXPECT_EQ(dir.Read(folder + "/Storage.xml.bad"), c.bytes);
        EXPECT_EQ(PS::GetActivePlayerName(), c.active);
        // Each player kept has its own values, never one a fault made up.
        Kept kept;
        for (const std::string& name : PS::GetPlayerNames()) kept[name] = VariablesOf(name);
        EXPECT_EQ(kept, c.kept);
        const std::map<std::string, int> money{
            {"Ann", 1250}, {"?An?n?", 1250}, {"Bob", 300}, {"Bo?b", 300}, {"Cid", 75}};
        for (const auto& player : c.kept) {
            PS::SetActivePlayer(player.first);
            if (PS::IsLocalNameDefined("Money") && std::string(c.what).find("int range") == std::string::npos)
                EXPECT_EQ(PS::GetLocalInt("Money"), money.at(player.first)) << player.first;
            if (PS::IsLocalNameDefined("Current Tank")) EXPECT_EQ(PS::GetLocalString("Current Tank"), "2");
        }
        EXPECT_FALSE(PS::IsGlobalNameDefined("firstRun"));  // the file's globals, not the template's
        const std::vector<std::string> names = PS::GetPlayerNames();
        const std::string active = PS::GetActivePlayerName();
        PS::Save();
        EXPECT_EQ(dir.Read(folder + "/Storage.xml.bad"), c.bytes);
        // What was saved (a mended name as mended) loads whole at the next start.
        PS::Load();
        EXPECT_EQ(PS::GetPlayerNames(), names);
        EXPECT_EQ(PS::GetActivePlayerName(), active);
        PS::Save();
        EXPECT_TRUE(reports.Texts().empty()) << ::testing::PrintToString(reports.Texts());
        reports.Clear();
    }
}

// A store cut inside its globals holds no player: the game starts with the players of a first
// start (the template's, its active one active), never with a nameless one made by the first
// read of a player's value; the globals read whole stay.
TEST_F(StorageTest, AStoreCutInsideItsGlobalsStartsWithTheFirstStartsPlayer) {
    const std::string firstStart = "<Storage>\n\t<Globals>\n\t\t<Variable name=\"firstRun\" type=\"bool\" "
                                   "value=\"true\"/>\n\t</Globals>\n\t<Player name=\"Player\">\n\t\t<Variable "
                                   "name=\"New User\" type=\"bool\" value=\"true\"/>\n\t</Player>\n\t<ActivePlayer "
                                   "name=\"Player\"/>\n</Storage>";
    const std::string saved = "<Storage>\n\t<Globals>\n\t\t<Variable name=\"Music Volume\" type=\"float\" "
                              "value=\"6.000000e-001/0x3F19999A\"/>\n\t\t<Variable name=\"isFullScreen\" type=\"bool\" "
                              "value=\"false\"/>\n\t</Globals>\n" +
                              PlayerXml("Ann", 1250) + "\t<ActivePlayer name=\"Ann\"/>\n</Storage>";
    const size_t globals = After(saved, "<Globals>"), end = saved.find("</Globals>");
    int n = 0;
    for (const size_t cut : {globals, globals + 9, After(saved, "Music Volume\" type="), After(saved, "0x3F19999A\"/>"),
             After(saved, "isFullScreen\""), end + 3}) {
        SCOPED_TRACE("cut after " + saved.substr(0, cut));
        const std::string folder = "case" + std::to_string(n++);
        PS::SetStorageFilePath(dir.Write(folder + "/Storage.xml", saved.substr(0, cut)));
        PS::SetDefaultFilePath(dir.Write(folder + "/StorageDefault.xml", firstStart));
        PS::Load();
        EXPECT_TRUE(
            reports.Contains("No player of the storage file could be read; the game starts with the players of " +
                             dir.File(folder + "/StorageDefault.xml") + ", as at a first start"))
            << ::testing::PrintToString(reports.Texts());
        reports.Clear();
        EXPECT_EQ(PS::GetActivePlayerName(), "Player");
        EXPECT_TRUE(PS::GetLocalBool("New User"));
        EXPECT_EQ(PS::GetPlayerNames(), std::vector<std::string>{"Player"});
        EXPECT_FALSE(PS::IsGlobalNameDefined("firstRun")) << "the file's globals, not the template's";
        EXPECT_EQ(PS::IsGlobalNameDefined("Music Volume"), cut >= After(saved, "0x3F19999A\"/>"));
        PS::Save();
        EXPECT_EQ(FileText(folder + "/Storage.xml").find("name=\"\""), std::string::npos);
        EXPECT_TRUE(reports.Texts().empty()) << ::testing::PrintToString(reports.Texts());
        reports.Clear();
    }
}

// A value that does not read is no value: it is not replaced by an invented one (0 for "abc",
// 1 for "1e30") and saved; the variable keeps its default and the report says whose it was.
TEST_F(StorageTest, AStoredValueThatDoesNotReadLeavesTheVariableAtItsDefault) {
    struct Case {
        const char* type;
        const char* value;
    };
    const Case cases[] = {{"int", "abc"}, {"int", "1e30"}, {"bool", "yes"}, {"float", "many"}, {"long", "1"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        const std::string folder = "case" + std::to_string(n++);
        PS::SetStorageFilePath(dir.Write(folder + "/Storage.xml",
            std::string("<Storage><Globals/><Player name=\"Ann\"><Variable name=\"Money\" type=\"") + c.type +
                "\" value=\"" + c.value +
                "\"/><Variable name=\"Stars\" type=\"int\" value=\"3\"/></Player><ActivePlayer "
                "name=\"Ann\"/></Storage>"));
        PS::Load();
        EXPECT_TRUE(reports.Contains(std::string("The stored variable \"Money\" of player \"Ann\" (type \"") + c.type +
                                     "\", value \"" + c.value + "\") does not read; the variable keeps its default"))
            << ::testing::PrintToString(reports.Texts());
        EXPECT_TRUE(reports.Contains("left out: 1 variable(s) of player \"Ann\")"));
        reports.Clear();
        EXPECT_EQ(PS::GetLocalIntOrDef("Money", 500), 500);
        EXPECT_EQ(PS::GetLocalInt("Stars"), 3);
        PS::Save();
        EXPECT_NE(
            FileText(folder + "/Storage.xml").find("name=\"Money\" type=\"int\" value=\"500\""), std::string::npos);
        EXPECT_TRUE(reports.Texts().empty());
    }
}

// A hand-edited "Money" saved as a string would fail every read the shop makes of it.
TEST_F(StorageTest, AStoredValueOfAnotherTypeGivesWayToTheDefaultWhenAskedWithOne) {
    LoadFrom("<Storage><Globals/><Player name=\"Ann\"><Variable name=\"Money\" type=\"string\" value=\"lots\"/>"
             "</Player><ActivePlayer name=\"Ann\"/></Storage>");
    EXPECT_EQ(PS::GetLocalIntOrDef("Money", 100), 100);
    EXPECT_TRUE(reports.Contains("The stored variable \"Money\" of player \"Ann\" has another type"));
    reports.Clear();
    PS::SetLocalInt("Money", PS::GetLocalInt("Money") - 40);
    EXPECT_EQ(PS::GetLocalIntOrDef("Money", 100), 60);
    EXPECT_TRUE(reports.Texts().empty());
}

// A report quotes a value from a file by its first characters and its length only.
TEST_F(StorageTest, AHugeValueIsQuotedCut) {
    const std::string huge(1 << 18, 'x');
    LoadFrom(
        "<Storage><Globals><Variable name=\"" + huge + "\" type=\"int\" value=\"" + huge + "\"/></Globals></Storage>");
    ASSERT_FALSE(reports.Texts().empty());
    for (const std::string& text : reports.Texts()) EXPECT_LT(text.size(), 2000u) << text.substr(0, 300);
    EXPECT_TRUE(reports.Contains("\"" + std::string(kQuotedValueLength, 'x') + "...\" (262144 bytes)"));
    reports.Clear();
    EXPECT_EQ(QuoteValue("short"), "\"short\"");
}

// A storage file that is a named pipe would hold the start at its open: it is refused unread, set
// aside, and the game starts from the template.
TEST_F(StorageTest, AStorageFileThatIsNoRegularFileIsNotRead) {
    PS::SetStorageFilePath(dir.File("Storage.xml"));
    PS::SetDefaultFilePath(dir.Write("StorageDefault.xml", kDamageTestTemplate));
    ASSERT_EQ(mkfifo(dir.File("Storage.xml").c_str(), 0600), 0);
    PS::Load();
    EXPECT_TRUE(reports.Contains("The file " + dir.File("Storage.xml") + " is not a regular file"))
        << ::testing::PrintToString(reports.Texts());
    reports.Clear();
    EXPECT_TRUE(PS::GetGlobalBool("firstRun"));
    PS::Save();
    reports.Clear();
}

bool IsLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A link in the store's place that leads out of its folder is neither read nor written through:
// the game starts from the template, and the save puts its own file in the link's place.
TEST_F(StorageTest, AStorageFileLinkedOutOfItsFolderIsNeitherReadNorWrittenThrough) {
    TempDir elsewhere;
    const std::string progress = "<Storage><Globals/><Player name=\"Eve\"><Variable name=\"Money\" type=\"int\" "
                                 "value=\"999\"/></Player><ActivePlayer name=\"Eve\"/></Storage>";
    const std::string outside = elsewhere.Write("Storage.xml", progress);
    dir.Write("game/StorageDefault.xml", kDamageTestTemplate);
    ASSERT_EQ(symlink(outside.c_str(), dir.File("game/Storage.xml").c_str()), 0);
    PS::SetStorageFilePath(dir.File("game/Storage.xml"));
    PS::SetDefaultFilePath(dir.File("game/StorageDefault.xml"));
    PS::Load();
    EXPECT_TRUE(reports.Contains("is a symbolic link that leads out of its folder (to " +
                                 std::filesystem::canonical(outside).string() + "); it is not read"));
    reports.Clear();
    EXPECT_TRUE(PS::GetPlayerNames().empty());
    EXPECT_TRUE(PS::GetGlobalBool("firstRun"));
    PS::SetLocalInt("Money", 5);
    PS::Commit();
    EXPECT_TRUE(reports.Contains("was a symbolic link"));
    reports.Clear();
    EXPECT_FALSE(IsLink(dir.File("game/Storage.xml")));
    EXPECT_NE(FileText("game/Storage.xml").find("value=\"5\""), std::string::npos);
    EXPECT_EQ(elsewhere.Read("Storage.xml"), progress);
    PS::Save();
    EXPECT_TRUE(reports.Texts().empty());
    EXPECT_EQ(elsewhere.Read("Storage.xml"), progress);
}

}  // namespace

/*
 * Checks PermanentStorage: global values, values local to the active player, players that can be
 * created, switched, renamed, backed up, kept only in memory or deleted, and their round trip
 * through Storage.xml. StorageTest supplies the temp dir, the captured reports and the LoadFrom,
 * LoadEmpty and FileText helpers. Each change of player is bracketed by before and after
 * notifications to every PlayerChangeListener, and RecordingPlayerListener logs these as "before
 * X" and "after Y". Names starting with "temp:" are run-time values: they stay in memory and are
 * never written. Misuse is reported as a failed check, and each test shows what the store then
 * does.
 */
#include "core/storage/PermanentVariableSet.h"
#include "core/time/TimePauser.h"
#include "core/xml/model/XmlElement.h"
#include "core/object/ObjectTestSupport.h"
#include "core/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace PS = PermanentStorage;

namespace {

using Events = std::vector<std::string>;

// Ann is active; each player holds a different Money value, so reads show whose values are loaded.
const char* const kTwoPlayers =
    "<Storage>"
    "<Globals><Variable name=\"Music Volume\" type=\"float\" value=\"5.000000e-001/0x3F000000\"/></Globals>"
    "<Player name=\"Ann\"><Variable name=\"Money\" type=\"int\" value=\"10\"/></Player>"
    "<Player name=\"Bob\"><Variable name=\"Money\" type=\"int\" value=\"20\"/></Player>"
    "<ActivePlayer name=\"Ann\"/>"
    "</Storage>";

TEST_F(StorageTest, WritesTheWholeStoreInTheFileLayout) {
    LoadFrom(kTwoPlayers);
    PS::SetGlobalBool("dev", false);
    PS::SetGlobalString("temp:locale", "en");
    PS::SetLocalString("Name", "Ann <the> \"first\"");
    // Globals come first, then the players, then ActivePlayer; "temp:" names are left out, and <,
    // > and " are written as entities.
    ASSERT_TRUE(PS::Write());
    EXPECT_EQ(FileText("Storage.xml"),
        "<Storage>\n"
        "\t<Globals>\n"
        "\t\t<Variable name=\"Music Volume\" type=\"float\" value=\"5.000000e-001/0x3F000000\"/>\n"
        "\t\t<Variable name=\"dev\" type=\"bool\" value=\"false\"/>\n"
        "\t</Globals>\n"
        "\t<Player name=\"Ann\">\n"
        "\t\t<Variable name=\"Money\" type=\"int\" value=\"10\"/>\n"
        "\t\t<Variable name=\"Name\" type=\"string\" value=\"Ann &lt;the&gt; &quot;first&quot;\"/>\n"
        "\t</Player>\n"
        "\t<Player name=\"Bob\">\n"
        "\t\t<Variable name=\"Money\" type=\"int\" value=\"20\"/>\n"
        "\t</Player>\n"
        "\t<ActivePlayer name=\"Ann\"/>\n"
        "</Storage>");
    // The file on disk has CRLF line ends, while FileText's text compares with plain \n.
    EXPECT_NE(dir.Read("Storage.xml").find("\r\n"), std::string::npos);
    // Run-time values stay in memory.
    EXPECT_EQ(PS::GetGlobalString("temp:locale"), "en");
}

TEST_F(StorageTest, FileWithOnlyGlobalsGainsThePlayerWithTheEmptyName) {
    LoadFrom("<?xml version=\"1.0\"?>\n<Storage>\n  <Globals/>\n</Storage>\n");
    EXPECT_EQ(PS::GetActivePlayerName(), "");
    EXPECT_TRUE(PS::GetPlayerNames().empty());
    PS::DeleteInactivePlayers();
    // With no players at all, deleting the inactive ones is reported.
    EXPECT_EQ(ReportedChecks(reports), Checks({"allPlayerNames.size() > 0"}));
    reports.Clear();
    // With no active player, the first local read creates the player with the empty name and
    // stores the default 3, which the saved file then shows.
    EXPECT_EQ(PS::GetLocalIntOrDef("Money", 3), 3);
    EXPECT_EQ(PS::GetPlayerNames(), std::vector<std::string>{""});
    PS::Save();
    EXPECT_EQ(FileText("Storage.xml"),
        "<Storage>\n\t<Globals/>\n\t<Player name=\"\">\n\t\t<Variable name=\"Money\" type=\"int\" value=\"3\"/>\n"
        "\t</Player>\n\t<ActivePlayer name=\"\"/>\n</Storage>");
}

TEST_F(StorageTest, PlayersAreReadWhereverTheyStand) {
    LoadFrom("<Storage><Other/><ActivePlayer name=\"Bob\"/><Globals/>"
             "<Player name=\"Bob\"><Variable name=\"Money\" type=\"int\" value=\"2\"/></Player>"
             "<ActivePlayer name=\"Ann\"/><Player name=\"Ann\"/></Storage>");
    // Names come back in name order, not file order; the unknown Other element is skipped.
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Ann", "Bob"}));
    // Of two ActivePlayer elements, the first, Bob, is the one used.
    EXPECT_EQ(PS::GetActivePlayerName(), "Bob");
    EXPECT_EQ(PS::GetLocalInt("Money"), 2);
}

TEST_F(StorageTest, SwitchingPlayersIsBracketedByNotificationsAndReleasesCachedValues) {
    LoadFrom(kTwoPlayers);
    RecordingPlayerListener listener;
    PS::SetActivePlayer("Bob");
    EXPECT_EQ(listener.events, (Events{"before Ann", "after Bob"}));
    EXPECT_EQ(PS::GetLocalInt("Money"), 20);

    // A missing player is reported and still becomes active, empty.
    listener.events.clear();
    // Cid does not exist: the switch is reported, still brackets the change, and leaves an active
    // player with no variables.
    PS::SetActivePlayer("Cid");
    EXPECT_EQ(ReportedChecks(reports), Checks({"DoesPlayerExist(playerName)"}));
    reports.Clear();
    EXPECT_EQ(listener.events, (Events{"before Bob", "after Cid"}));
    EXPECT_FALSE(PS::IsLocalNameDefined("Money"));
}

TEST_F(StorageTest, CreatingAPlayerMakesItActiveAndEmpty) {
    LoadFrom(kTwoPlayers);
    RecordingPlayerListener listener;
    // Creating a player also switches to it, so the switch away from Ann is notified.
    PS::CreatePlayer("Cid");
    EXPECT_EQ(listener.events, (Events{"before Ann", "after Cid"}));
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_FALSE(PS::IsLocalNameDefined("Money"));

    // An existing one is reported and simply becomes active with its variables.
    PS::CreatePlayer("Bob");
    EXPECT_EQ(ReportedChecks(reports), Checks({"!DoesPlayerExist(playerName)"}));
    reports.Clear();
    EXPECT_EQ(PS::GetLocalInt("Money"), 20);
}

TEST_F(StorageTest, WithNoActivePlayerSwitchingFirstCreatesTheEmptyNamedOne) {
    LoadFrom("<Storage><Globals/><Player name=\"Ann\"/></Storage>");
    // The file names no active player, so the switch first creates the empty-named player, which
    // stays among the names.
    PS::SetActivePlayer("Ann");
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"", "Ann"}));
}

TEST_F(StorageTest, RenamingKeepsTheValuesAndNotifiesOnlyForTheActivePlayer) {
    LoadFrom(kTwoPlayers);
    RecordingPlayerListener listener;
    // Renaming an inactive player sends no notifications and keeps Ann active.
    PS::RenamePlayer("Bob", "Rob");
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(PS::GetActivePlayerName(), "Ann");
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Ann", "Rob"}));

    // Renaming the active player brackets the change and keeps its values under the new name.
    PS::RenamePlayer("Ann", "Anna");
    EXPECT_EQ(listener.events, (Events{"before Ann", "after Anna"}));
    EXPECT_EQ(PS::GetActivePlayerName(), "Anna");
    EXPECT_EQ(PS::GetLocalInt("Money"), 10);
    PS::SetActivePlayer("Rob");
    EXPECT_EQ(PS::GetLocalInt("Money"), 20);

    // Refused renames touch nobody.
    listener.events.clear();
    PS::RenamePlayer("Nobody", "X");
    // Rob already exists under the target name "Anna", so this rename is refused like the rename
    // of a missing player.
    PS::RenamePlayer("Rob", "Anna");
    EXPECT_EQ(ReportedChecks(reports), Checks({"DoesPlayerExist(oldName)", "!DoesPlayerExist(newName)"}));
    reports.Clear();
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Anna", "Rob"}));
}

TEST_F(StorageTest, BackupCopiesThroughTheFileFormAndKeepsThePlayerActive) {
    LoadFrom(kTwoPlayers);
    PS::SetLocalString("temp:screen", "shop");
    PS::SetLocalFloat("Time", 0.1f);
    RecordingPlayerListener listener;
    // The copy is made through the file form, so the "temp:" value is not copied and the float
    // 0.1f comes back exact. The active player stays Ann, yet the change is still bracketed.
    PS::BackupActivePlayer("-old");
    EXPECT_EQ(listener.events, (Events{"before Ann", "after Ann"}));
    EXPECT_EQ(PS::GetActivePlayerName(), "Ann");
    PS::SetActivePlayer("Ann-old");
    EXPECT_EQ(PS::GetLocalInt("Money"), 10);
    EXPECT_EQ(PS::GetLocalFloat("Time"), 0.1f);
    EXPECT_FALSE(PS::IsLocalNameDefined("temp:screen"));

    listener.events.clear();
    PS::SetActivePlayer("Ann");
    listener.events.clear();
    // Ann-old already exists, so the second backup is reported and sends no notifications.
    PS::BackupActivePlayer("-old");
    EXPECT_EQ(ReportedChecks(reports), Checks({"!DoesPlayerExist(newName)"}));
    reports.Clear();
    EXPECT_TRUE(listener.events.empty());
}

// A page that plays without touching anyone's progress plays on players kept in memory: the file
// written meanwhile is the one written before them, naming the stored player who was active, and
// forgetting them brings that player back with what it held.
TEST_F(StorageTest, PlayersKeptInMemoryAreNeverWrittenAndForgottenBringBackThePlayerBefore) {
    LoadFrom(kTwoPlayers);
    ASSERT_TRUE(PS::Write());
    const std::string before = FileText("Storage.xml");
    RecordingPlayerListener listener;
    PS::CreatePlayerInMemory("Sample");
    PS::SetLocalInt("Money", 500);
    PS::CreatePlayerInMemory("Second");
    PS::SetActivePlayer("Sample");
    EXPECT_EQ(PS::GetLocalInt("Money"), 500);
    // Sample is only in memory, so the commit leaves the file exactly as it was written before.
    PS::Commit();
    EXPECT_EQ(FileText("Storage.xml"), before);
    // Bob is a stored player, so an in-memory player of that name is refused.
    PS::CreatePlayerInMemory("Bob");
    EXPECT_EQ(ReportedChecks(reports), Checks({"!DoesPlayerExist(playerName)"}));
    reports.Clear();
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Ann", "Bob", "Sample", "Second"}));

    listener.events.clear();
    // Ann, the stored player active before the in-memory ones, comes back with her Money of 10; a
    // second call changes nothing.
    PS::ForgetPlayersInMemory();
    EXPECT_EQ(listener.events, (Events{"before Sample", "after Ann"}));
    EXPECT_EQ(PS::GetActivePlayerName(), "Ann");
    EXPECT_EQ(PS::GetLocalInt("Money"), 10);
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Ann", "Bob"}));
    PS::ForgetPlayersInMemory();
    EXPECT_EQ(PS::GetActivePlayerName(), "Ann");
    ASSERT_TRUE(PS::Write());
    EXPECT_EQ(FileText("Storage.xml"), before);
}

TEST_F(StorageTest, DeletingPlayers) {
    LoadFrom("<Storage><Globals/><Player name=\"A\"/><Player name=\"B\"/><Player name=\"C\"/>"
             "<ActivePlayer name=\"C\"/></Storage>");
    // The active player cannot be deleted, and D does not exist; both calls are reported.
    PS::DeletePlayer("C");
    PS::DeletePlayer("D");
    EXPECT_EQ(ReportedChecks(reports), Checks({"playerName != GetActivePlayerName()", "DoesPlayerExist(playerName)"}));
    reports.Clear();
    // This keeps only the active player, C.
    PS::DeleteInactivePlayers();
    EXPECT_EQ(PS::GetPlayerNames(), std::vector<std::string>{"C"});
    PS::SetActivePlayer("C");
    EXPECT_TRUE(reports.Texts().empty());
}

// Stores a counter into the active player during the before notification, as a tank scene would.
class StoringListener : public PlayerChangeListener {
public:
    // A listener must allow its destruction before it is destroyed, as the Careless test below
    // shows.
    ~StoringListener() override { AllowDestructor(); }
    void BeforePlayerChange() override {
        PS::SetLocalInt("Fish", ++fish);
        // Records whether time is paused while the listener stores its values.
        pausedWhileStoring = TimePauser::GetCounter() > 0;
    }
    void AfterPlayerChange() override { reloaded = PS::GetLocalInt("Fish"); }
    int fish = 0;
    int reloaded = 0;
    bool pausedWhileStoring = false;
};

TEST_F(StorageTest, CommitWritesWhatListenersStoredAndNoRunTimeValues) {
    LoadEmpty();
    PS::SetGlobalInt("temp:Time scale", 1);
    {
        StoringListener listener;
        // The commit pauses time while listeners store, writes what they stored, then notifies
        // them again. They read back Fish 1, and the pause counter returns to 0.
        PS::Commit();
        EXPECT_TRUE(listener.pausedWhileStoring);
        EXPECT_EQ(listener.reloaded, 1);
        EXPECT_EQ(TimePauser::GetCounter(), 0);
    }
    EXPECT_NE(FileText("Storage.xml").find("<Variable name=\"Fish\" type=\"int\" value=\"1\"/>"), std::string::npos);
    // The "temp:" value is missing from the file but still readable in memory.
    EXPECT_EQ(FileText("Storage.xml").find("temp:"), std::string::npos);
    EXPECT_EQ(PS::GetGlobalInt("temp:Time scale"), 1);
}

TEST_F(StorageTest, UseOutsideTheLoadedTimeIsReportedAndNeverTouchesTheFile) {
    dir.Write("Storage.xml", kTwoPlayers);
    PS::SetGlobalInt("Money", 1);
    PS::Commit();
    PS::Save();
    // Commit and Save check, and so does the write each of them makes.
    EXPECT_EQ(ReportedChecks(reports), Checks({"_isLoaded", "_isLoaded", "_isLoaded", "_isLoaded", "_isLoaded"}));
    reports.Clear();
    // The unloaded store is empty; writing it would have wiped every player.
    EXPECT_EQ(dir.Read("Storage.xml"), kTwoPlayers);

    // The first Load reads the file; the second is reported as a load on a store that is already
    // loaded.
    PS::Load();
    PS::Load();
    EXPECT_EQ(ReportedChecks(reports), Checks({"!_isLoaded"}));
    reports.Clear();
    EXPECT_EQ(PS::GetLocalInt("Money"), 10);
}

TEST_F(StorageTest, FinalSaveEmptiesTheStoreAndWantsNoListenersLeft) {
    LoadFrom(kTwoPlayers);
    {
        RecordingPlayerListener listener;
        // The final save reports the listener still registered, notifies no one, and unloads the
        // store, which stays empty until the next Load.
        PS::Save();
        EXPECT_EQ(ReportedChecks(reports), Checks({"_listeners.size() == 0"}));
        reports.Clear();
        EXPECT_TRUE(listener.events.empty());
    }
    EXPECT_FALSE(PS::IsLoaded());
    EXPECT_TRUE(PS::GetPlayerNames().empty());
    PS::Load();
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(StorageTest, LocalXmlValuesFollowThePlayer) {
    LoadFrom(kTwoPlayers);
    ObjectSmartPointer<XmlElement> tank(new XmlElement("Tank"));
    tank->SetIntAttribute("fish", 3);
    PS::SetLocalXml("Tank", tank);
    PS::CreatePlayer("Cid");
    ObjectSmartPointer<XmlElement> empty(new XmlElement("Tank"));
    // Cid has no Tank, so the default object itself is returned, the same address.
    EXPECT_EQ(PS::GetLocalXmlOrDef("Tank", empty).operator->(), empty.operator->());
    PS::Save();
    PS::Load();
    PS::SetActivePlayer("Ann");
    ObjectWeakPointer<XmlElement> read = PS::GetLocalXml("Tank");
    ASSERT_TRUE(read != NULL);
    EXPECT_EQ(read->GetAttribute("fish")->GetValue(), "3");
}

TEST_F(StorageTest, PlayerChangeListenersMustAllowTheirDestruction) {
    struct Careless : PlayerChangeListener {
        void BeforePlayerChange() override { ++stored; }
        void AfterPlayerChange() override {}
        int stored = 0;
    };
    LoadEmpty();
    {
        Careless careless;
        // Allowing destruction sends the listener one before notification, so it stores once;
        // allowing it a second time is reported.
        careless.AllowDestructor();
        EXPECT_EQ(careless.stored, 1);
        careless.AllowDestructor();
    }
    { Careless forgetful; }
    EXPECT_EQ(ReportedChecks(reports), Checks({"!_isDestructorAllowed", "_isDestructorAllowed"}));
    reports.Clear();
    EXPECT_EQ(PlayerChangeServer::GetListenerCount(), 0u);
}

TEST_F(StorageTest, WhateverTheStoreHoldsComesBackFromItsFile) {
    // Values and names with control characters, a NUL, bytes that are not valid UTF-8, XML
    // specials, "]]>" and text that looks like an entity must all survive Save and Load unchanged;
    // the same holds for a player name with a tab and a newline.
    const std::vector<std::string> texts = {"", " lead and trail ", "line\nbreak", "tab\there", "cr\rlf", "<&>\"'",
        "]]>", "\xC3\xA9t\xC3\xA9", "\xE0\xF1", std::string("nul\0byte", 8), "\x01\x1F", "&amp;"};
    LoadEmpty();
    int n = 0;
    for (const std::string& text : texts) {
        PS::SetGlobalString("value " + std::to_string(n), text);
        PS::SetGlobalInt("name " + text, n);
        ++n;
    }
    PS::CreatePlayer("\tAnn\n");
    PS::Save();
    PS::Load();
    EXPECT_EQ(PS::GetActivePlayerName(), "\tAnn\n");
    n = 0;
    for (const std::string& text : texts) {
        EXPECT_EQ(PS::GetGlobalString("value " + std::to_string(n)), text) << n;
        EXPECT_EQ(PS::GetGlobalInt("name " + text), n) << n;
        ++n;
    }
}

}  // namespace

// The players dialog's controller: it chooses, creates, renames and deletes profiles through the
// store and drives the dialog's widgets by name; the widgets here are stand-ins that note what
// they are sent and answer what the dialog's list box and name field would.
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/sound/SoundSystemImpl.h"
#include "progression/support/ProgressionGuiTest.h"
#include "support/GameDir.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A widget stand-in that answers questions with a set text.
class AnsweringReceiver : public MessageReceiver {
public:
    explicit AnsweringReceiver(const std::string& name) : MessageReceiver(name) {}
    void AcceptMessage(std::string message) override { received.push_back(message); }
    std::string AcceptMessageReply(std::string) override { return answer; }
    std::vector<std::string> received;
    std::string answer;
};

using Lines = std::vector<std::string>;

class PlayersDispatcherTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        AddSample("window_moving");
        for (const char* track : {"Menu1", "Menu2"})
            Sound::soundSystem.AddTrack(track, "music", dir.File(std::string(track) + ".ogg"));
        LoadScreen("<ControlContainer><PlayersDispatcherControl><messageReceiver name=\"Players dispatcher\"/>"
                   "</PlayersDispatcherControl></ControlContainer>");
        listbox = ObjectSmartPointer<AnsweringReceiver>(new AnsweringReceiver("Players listbox"));
        edit = ObjectSmartPointer<AnsweringReceiver>(new AnsweringReceiver("Player name edit"));
    }
    void TearDown() override {
        listbox = nullptr;
        edit = nullptr;
        GuiTest::TearDown();
    }
    void Send(const std::string& message) { SendMessage("Players dispatcher", message); }
    void Open() {
        Send("report finish to Menu");
        Send("set finish message players closed");
        Send("Show dialog");
    }

    ProbeReceiver& menu = Receiver("Menu");
    ProbeReceiver& listMover = Receiver("Players list mover");
    ProbeReceiver& nameMover = Receiver("Player name mover");
    ProbeReceiver& modal = Receiver("Players modal dialog");
    ProbeReceiver& holder = Receiver("Player name edit holder");
    ProbeReceiver& screen = Receiver("Screen");
    ProbeReceiver& glass = Receiver("Edit name glass");
    ObjectSmartPointer<AnsweringReceiver> listbox;
    ObjectSmartPointer<AnsweringReceiver> edit;
};

TEST_F(PlayersDispatcherTest, TheListShowsEveryPlayerInByteOrderWithTheActiveOneHighlighted) {
    PermanentStorage::CreatePlayer("bob");
    PermanentStorage::CreatePlayer("Zed");
    PermanentStorage::SetActivePlayer("Tester");
    Open();
    EXPECT_EQ(listbox->received,
        (Lines{"clear", "add normal Tester", "add normal Zed", "add normal bob", "set active Tester"}));
    EXPECT_EQ(listMover.received, Lines{"move to in"});
    EXPECT_EQ(PlayedSamples(), Lines{"window_moving"});
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(PlayersDispatcherTest, ChoosingAPlayerSwitchesTheMenuMusicAndReportsTheFinishOnce) {
    PermanentStorage::CreatePlayer("Anna");
    PermanentStorage::SetLocalString("Current Tank", "2");
    PermanentStorage::SetActivePlayer("Tester");  // no tank yet: tank 1
    Sound::soundSystem.FadeInTrack("Menu1", 0.1f, true);
    Sound::soundSystem.Update(0.2f);
    Open();
    listbox->answer = "Anna";
    Send("Players listbox double click");
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Anna");
    EXPECT_EQ(Sound::soundSystem.FindTrack("Menu1")->state, Sound::SoundTrack::FadeOut);
    EXPECT_EQ(Sound::soundSystem.FindTrack("Menu1")->fadeTime, 1.0f);
    EXPECT_EQ(Sound::soundSystem.FindTrack("Menu2")->state, Sound::SoundTrack::FadeIn);
    EXPECT_EQ(Sound::soundSystem.FindTrack("Menu2")->fadeTime, 1.0f);
    EXPECT_EQ(listMover.received, (Lines{"move to in", "move to out"}));
    EXPECT_EQ(menu.received, Lines{"players closed"});
}

// A store cut inside its globals (the first start's store, as the game wrote it) starts with the
// first start's player: the list shows it highlighted, and no row of it is nameless.
TEST_F(PlayersDispatcherTest, AStoreCutInsideItsGlobalsListsTheFirstStartsPlayer) {
    std::ifstream file(kGame + "/StorageDefault.xml", std::ios::binary);
    const std::string firstStart((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t globals = firstStart.find("<Globals>") + 9, end = firstStart.find("</Globals>");
    ASSERT_LT(globals, end);
    Open();
    for (const size_t cut : {globals, globals + (end - globals) / 3, globals + (end - globals) * 2 / 3, end + 2}) {
        SCOPED_TRACE("cut after " + firstStart.substr(0, cut));
        PermanentStorage::Save();
        PermanentStorage::SetDefaultFilePath(kGame + "/StorageDefault.xml");
        dir.Write("Storage.xml", firstStart.substr(0, cut));
        PermanentStorage::Load();
        EXPECT_TRUE(Said("No player of the storage file could be read")) << ::testing::PrintToString(ReportLines());
        ClearReports();
        listbox->received.clear();
        Send("Show dialog");
        EXPECT_EQ(listbox->received, (Lines{"clear", "add normal Player", "set active Player"}));
        EXPECT_EQ(PermanentStorage::GetPlayerNames(), Lines{"Player"});
        EXPECT_TRUE(PermanentStorage::GetLocalBool("New User"));
        EXPECT_EQ(ReportLines(), Lines{});
    }
}

// A nameless player (an older game saved one when its store was cut) is no row of the list, which
// refuses an empty one; the others are listed as ever.
TEST_F(PlayersDispatcherTest, ANamelessPlayerIsNoRowOfTheList) {
    PermanentStorage::CreatePlayer("");
    Open();
    EXPECT_EQ(listbox->received, (Lines{"clear", "add normal Tester"}));
    PermanentStorage::SetActivePlayer("Tester");
    listbox->received.clear();
    Send("Show dialog");
    EXPECT_EQ(listbox->received, (Lines{"clear", "add normal Tester", "set active Tester"}));
    EXPECT_EQ(ReportLines(), Lines{});
}

// A choice, a rename or a delete that names no profile of the store (nothing highlighted, or a
// name gone since the list was filled) and a delete of the active player are refused with a
// report: the store keeps its players, no dialog or panel opens and nothing is reported back.
TEST_F(PlayersDispatcherTest, OperationsOnNoOrAnUnknownOrTheActivePlayerAreRefused) {
    PermanentStorage::CreatePlayer("Anna");
    Open();
    struct Case {
        std::string highlighted;
        std::string message;
    } cases[] = {
        {"", "Players dialog select pressed"}, {"Ghost", "Players listbox double click"},
        {"", "Players dialog rename pressed"}, {"Ghost", "Players dialog rename pressed"},
        {"", "Players dialog delete pressed"}, {"Ghost", "Players dialog delete pressed"},
        {"Ghost", "Delete player ok"},
        {"Anna", "Delete player ok"},  // the active one: the dialog would have refused it
    };
    for (const Case& c : cases) {
        reports.Clear();
        listMover.received.clear();
        modal.received.clear();
        listbox->received.clear();
        listbox->answer = c.highlighted;
        Send(c.message);
        EXPECT_EQ(ReportLines().size(), 1u) << c.message << " on '" << c.highlighted << "'";
        EXPECT_EQ(PermanentStorage::GetPlayerNames(), (Lines{"Anna", "Tester"})) << c.message;
        EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Anna");
        EXPECT_EQ(listMover.received, Lines{}) << c.message;
        EXPECT_EQ(listbox->received, Lines{}) << c.message;
        EXPECT_TRUE(modal.received.empty() || modal.received == Lines{"hide"}) << c.message;
        EXPECT_EQ(menu.received, Lines{});
    }
}

TEST_F(PlayersDispatcherTest, DeletingAsksFirstAndTheActivePlayerGetsTheRefusalDialog) {
    PermanentStorage::CreatePlayer("Anna");
    PermanentStorage::SetActivePlayer("Tester");
    Open();
    listbox->answer = "Tester";
    Send("Players dialog delete pressed");
    listbox->answer = "Anna";
    Send("Players dialog delete pressed");
    Send("Delete player ok");
    EXPECT_EQ(modal.received,
        (Lines{"instantiate CannotDeleteActivePlayerTemplate", "instantiate DeletePlayerDialogTemplate", "hide"}));
    EXPECT_EQ(PermanentStorage::GetPlayerNames(), Lines{"Tester"});
    EXPECT_EQ(listbox->received.back(), "remove active");
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(PlayersDispatcherTest, DeleteAllPlayersOnlyForDevelopersAndTheActiveOneSurvives) {
    PermanentStorage::CreatePlayer("Anna");
    PermanentStorage::CreatePlayer("Bob");
    Send("Delete all players");
    EXPECT_EQ(PermanentStorage::GetPlayerNames().size(), 3u);
    PermanentStorage::SetGlobalBool("dev", true);
    Send("Delete all players");
    EXPECT_EQ(PermanentStorage::GetPlayerNames(), Lines{"Bob"});
    EXPECT_EQ(listbox->received, (Lines{"clear", "add normal Bob", "set active Bob"}));
}

// What the name panel does with the typed name, from "Players dialog new/rename pressed" on.
TEST_F(PlayersDispatcherTest, TheNamePanelTrimsLeadingSpacesRefusesTakenNamesAndCreatesOrRenames) {
    Open();
    Send("Players dialog new pressed");
    EXPECT_EQ(listMover.received, (Lines{"move to in", "report arrival to Players dispatcher",
                                      "set arrival message Players list out", "move to out"}));
    Send("Players list out");
    EXPECT_EQ(holder.received, (Lines{"template PlayerNameEditTemplate", "create top instance"}));
    EXPECT_EQ(edit->received, Lines{"set value "});
    EXPECT_EQ(nameMover.received, Lines{"move to in"});

    edit->answer = "   ";  // only spaces: nothing happens, the panel stays
    Send("Enter your name ok pressed");
    edit->answer = " Tester";  // taken once the leading space is gone
    Send("Enter your name ok pressed");
    EXPECT_EQ(modal.received, Lines{"instantiate PlayerAlreadyExistsTemplate"});
    EXPECT_EQ(edit->received.back(), "disable cursor");
    Send("Player already exists ok pressed");
    EXPECT_EQ(edit->received.back(), "enable cursor");
    EXPECT_EQ(PermanentStorage::GetPlayerNames(), Lines{"Tester"});

    edit->answer = "  Tester ";  // a trailing space makes another name
    Send("Enter your name ok pressed");
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Tester ");
    EXPECT_EQ(lua.calls, Lines{"GameFunc(new player created)"});
    EXPECT_EQ(glass.received, Lines{"turn on"});
    EXPECT_EQ(nameMover.received, Lines{"move to in"}) << "the scripts close the panel of a new player";

    // Renaming the highlighted player.
    listbox->answer = "Tester";
    Send("Players dialog rename pressed");
    Send("Players list out");
    EXPECT_EQ(edit->received.back(), "set value Tester");
    nameMover.received.clear();
    screen.received.clear();
    edit->answer = "Tessa";
    Send("Enter your name ok pressed");
    EXPECT_EQ(PermanentStorage::GetPlayerNames(), (Lines{"Tessa", "Tester "}));
    EXPECT_EQ(listbox->received.back(), "set active Tester ");
    EXPECT_EQ(nameMover.received,
        (Lines{"report arrival to Players dispatcher", "set arrival message Player name out", "move to out"}));
    EXPECT_EQ(screen.received, (Lines{"template ZGlassTemplate", "create top instance"}));

    // Renaming to the same name closes the panel and leaves the store alone.
    listbox->answer = "Tessa";
    Send("Players dialog rename pressed");
    glass.received.clear();
    const std::string before = PermanentStorage::GetPlayerNames()[0];
    edit->answer = "Tessa";
    Send("Enter your name ok pressed");
    EXPECT_EQ(glass.received, Lines{"turn on"});
    EXPECT_EQ(PermanentStorage::GetPlayerNames(), (Lines{"Tessa", "Tester "}));
    EXPECT_EQ(before, "Tessa");
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(PlayersDispatcherTest, ReportSettingsGivenTwiceOrMissingAreReported) {
    Send("Show dialog");
    EXPECT_EQ(ReportLines().size(), 2u);
    reports.Clear();
    Send("report finish to Menu");
    Send("report finish to Other");
    EXPECT_EQ(ReportLines().size(), 1u);
}

// The play log's listener makes sure its switch exists before every change of player, so it can
// be found and turned on in the store.
TEST_F(PlayersDispatcherTest, ThePlayerTimeLoggerCreatesTheLogSwitchBeforeAChange) {
    LoadScreen("<ControlContainer><PlayerTimeLogger/></ControlContainer>");
    EXPECT_FALSE(PermanentStorage::IsGlobalNameDefined("betaLog"));
    PermanentStorage::CreatePlayer("Anna");
    ASSERT_TRUE(PermanentStorage::IsGlobalNameDefined("betaLog"));
    EXPECT_FALSE(PermanentStorage::GetGlobalBool("betaLog"));
    PermanentStorage::SetGlobalBool("betaLog", true);
    PermanentStorage::SetActivePlayer("Tester");
    EXPECT_TRUE(PermanentStorage::GetGlobalBool("betaLog"));
    EXPECT_EQ(ReportLines(), Lines{});
}

}  // namespace

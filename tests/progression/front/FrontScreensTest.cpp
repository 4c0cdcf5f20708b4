// The front screens of the run folder as the game shows them, with the start files' own script
// functions: the title leads to the menu, whose head greets the player and whose buttons open the
// players and options panels, the credits and the gallery; a player made in the players dialog
// becomes the active one and is greeted; the start file applies the stored volumes and language.
// Every name the progression layer registers is used by the game's data.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/fish/FishControl.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/xml/read/XmlDocumentRead.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ApplicationHooks.h"
#include "gui/templates/TemplateLib.h"
#include "progression/ProgressionRegistration.h"
#include "progression/characters/PersDialogControl.h"
#include "progression/characters/TutorialControl.h"
#include "engine/resources/Locale.h"
#include "progression/head/HeadControl.h"
#include "progression/head/HeadPhrase.h"
#include "support/GameDir.h"

#include <dirent.h>
#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using Lines = std::vector<std::string>;

// A point in the players list's first row, right of the name's letters.
const int kRowBesideNameX = 350;
const int kFirstRowY = 393;

// The start files' loading calls are the harness's business; a screen the scripts load and the
// volumes they set are written to the log, where the tests find them.
const char* const kStubs = R"(
function LoadResource(path) end
function LoadText(path) end
function LoadTemplate(path) end
function LoadParticles(path) end
function LoadEffects(path) end
function LoadDefinitions(path) end
function LoadControlTree(path) WriteToLog("Screen: " .. path) end
Sound = {
	SetMusicVolume = function(self, v) WriteToLog("Music volume: " .. v) end,
	SetSoundVolume = function(self, v) WriteToLog("Sound volume: " .. v) end,
	FadeInTrack = function(self, name) WriteToLog("Track: " .. name) end,
}
)";

void CallScript(const std::string& function, const std::string& argument) { CallLuaFunction(function, argument); }

class QuittingApplication final : public ApplicationHooks {
public:
    void Activate() override {}
    void Deactivate() override {}
    bool IsLoading() const override { return false; }
    void RequestRedraw() override {}
    void StopRunning() override { ++stops; }
    int stops = 0;
};

void CollectElementNames(const TiXmlElement* element, std::set<std::string>& names) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        names.insert(element->Value());
        CollectElementNames(element->FirstChildElement(), names);
    }
}
void CollectElementNames(const std::string& path, std::set<std::string>& names) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0) {
        TiXmlDocument document;
        if (document.LoadFile(path.c_str())) CollectElementNames(document.RootElement(), names);
        return;
    }
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") CollectElementNames(path + "/" + name, names);
    }
    closedir(dir);
}

class FrontScreensTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Once per program, which the tank screen's tests share.
        if (ControlFactory::IsPlaceholder("ProgressBarControl")) RegisterProgressionControls();
        _folder = std::make_unique<WorkingFolder>(kGame);
        // Once per program, which the tank screen's tests share.
        if (!TemplateLib::HasTemplate("HeadGreeting")) LoadTemplate("templates/front/Menu.xml");
        // The tank's templates (the screensaver's background among them) afresh: the tank
        // screen's tests of this program load them too.
        LoadTankTemplates();
        // What the game's start-up and its first storage give every start.
        PermanentStorage::SetGlobalString("temp:locale", "English");
        PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
        PermanentStorage::SetGlobalBool("isFullScreen", false);
        PermanentStorage::SetGlobalBool("isCursorCustom", true);
        PermanentStorage::SetGlobalFloat("Sound Volume", 0.75f);
        PermanentStorage::SetGlobalFloat("Music Volume", 0.6f);
        LoadGameResources(kGameSounds);
        for (const char* file : {"TankResources.xml", "ComfortResources.xml", "FrontResources.xml"})
            resourceManager.LoadResourceFile(file);
        resourceManager.LoadTexts("texts/Texts.xml");
        resourceManager.LoadTexts("texts/Front.xml");
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
        MessageServer::SetLuaFunctionCaller(&CallScript);
        SetApplicationHooks(&application);
        RunStart();
    }
    void TearDown() override {
        SetApplicationHooks(nullptr);
        TankTest::TearDown();
        _folder.reset();
    }
    void RunStart(const char* file = "start.lua") {
        RunLuaString(kStubs);
        ASSERT_TRUE(RunLuaFile(file)) << (reports.Texts().empty() ? LogText() : reports.Texts().front());
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    HeadControl* Head() const {
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Head");
        return receiver != NULL ? dynamic_cast<HeadControl*>(receiver.operator->()) : nullptr;
    }
    void ExpectNoReport() {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
    }

    QuittingApplication application;

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(FrontScreensTest, EveryNameTheLayerRegistersIsUsedByTheGamesData) {
    std::set<std::string> used;
    for (const char* path : {"Splashes.xml", "Loading.xml", "screens/menu", "screens/screensaver", "templates/front",
             "screens/hiddenobject", "screens/tank", "screens/choose", "screens/characters", "templates/characters"})
        CollectElementNames(kGame + "/" + path, used);
    ASSERT_FALSE(ProgressionElementNames().empty());
    for (const std::string& name : ProgressionElementNames()) EXPECT_EQ(used.count(name), 1u) << name;
}

TEST_F(FrontScreensTest, EveryFrontScreenLoadsAndPlaysWithoutAReport) {
    for (const char* screen : {"screens/menu/Title.xml", "screens/menu/Menu.xml", "screens/menu/Credits.xml"}) {
        SCOPED_TRACE(screen);
        LoadScreenFile(screen);
        ASSERT_NE(Screen(), nullptr);
        TankPlay(3.0f, 0.1f);
        EXPECT_FALSE(DrawnQuads().empty());
        ExpectNoReport();
    }
}

// The screensaver shows the player's tank as the tank screen does: the fish the player keeps in
// the "Screensaver Tank" (which the game makes the current tank while the screensaver runs) swim
// and are drawn there, with the clock on. A stored tank that is no tank of the game shows tank 1.
TEST_F(FrontScreensTest, TheScreensaverShowsThePlayersTankWithItsFish) {
    resourceManager.LoadResourceFile("FishResources.xml");
    effectLibrary.LoadParticles("particles/particles.xml");
    for (const char* file : {"particles/particles.xml", "particles/effects_tank.xml", "particles/effects_fish.xml"})
        effectLibrary.LoadEffects(file);
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", true);
    PermanentStorage::SetGlobalBool("showTime", true);
    const std::string state = "<ZOrderControlState><FishControl name=\"Goldfish\"/><FishControl name=\"Neon\"/>"
                              "</ZOrderControlState>";
    const ObjectSmartPointer<XmlDocumentRead> stored(new XmlDocumentRead(state.data(), state.data() + state.size()));
    for (const char* tank : {"2", "1"})
        PermanentStorage::SetLocalXml(std::string(tank) + " Aquarium bottom",
            ObjectSmartPointer<XmlElement>(new XmlElement(stored->GetRoot().operator->())));
    for (const char* tank : {"2", "7"}) {
        SCOPED_TRACE(tank);
        SetCurrentTank(tank);
        RunStart("startscreensaver.lua");
        LoadScreenFile("screens/screensaver/Screensaver.xml");
        ASSERT_NE(Screen(), nullptr);
        TankPlay(2.0f, 0.1f);
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Aquarium bottom");
        auto* scene = receiver != NULL ? dynamic_cast<ZOrderControl*>(receiver.operator->()) : nullptr;
        ASSERT_NE(scene, nullptr) << "no tank scene";
        EXPECT_EQ(
            scene->GetStateVariableName(), std::string(tank == std::string("7") ? "1" : "2") + " Aquarium bottom");
        std::vector<std::string> fish;
        const std::vector<DrawnQuad> quads = DrawnQuads();
        for (const auto& client : scene->GetClients()) {
            auto* swimmer = dynamic_cast<FishControl*>(client.operator->());
            if (swimmer == nullptr) continue;
            fish.push_back(swimmer->GetName());
            // Drawn where it swims: a picture over the middle of its box.
            const float x = swimmer->GetX() + swimmer->GetWidth() / 2;
            const float y = swimmer->GetY() + swimmer->GetHeight() / 2;
            EXPECT_TRUE(std::any_of(quads.begin(), quads.end(),
                [x, y](const DrawnQuad& quad) {
                    return quad.texture != 0 && quad.left <= x && x <= quad.right && quad.bottom <= y && y <= quad.top;
                }))
                << swimmer->GetName() << " at " << x << "," << y << " is not drawn";
        }
        EXPECT_EQ(fish, Lines({"Goldfish", "Neon"}));
        ExpectNoReport();
        // The scene goes (and stores its tank) before the next one reads it.
        LoadScreen("<ControlContainer><Probe/></ControlContainer>");
    }
    EXPECT_TRUE(Logged("The screensaver tank \"7\" is no tank of the game: tank 1 shows"));
    EXPECT_EQ(LogText().find("ERROR : "), std::string::npos) << LogText();
}

// A click on the title, the menu's buttons and the ways back from the credits and the gallery's
// start screen each load their screen.
TEST_F(FrontScreensTest, TheTitleAndTheMenusButtonsLeadToTheirScreens) {
    const struct {
        const char* screen;
        int x, y;
        const char* loads;
    } clicks[] = {
        {"screens/menu/Title.xml", 400, 300, "Screen: screens/menu/Menu.xml"},
        {"screens/menu/Menu.xml", 690, 316, "Screen: screens/menu/Credits.xml"},
        {"screens/menu/Credits.xml", 690, 38, "Screen: screens/menu/Menu.xml"},
        {"screens/menu/Menu.xml", 690, 254, "Screen: Start.xml"},
        {"Start.xml", 700, 282, "Screen: screens/menu/Menu.xml"},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(std::string(click.screen) + " -> " + click.loads);
        RunLuaString("function LoadControlTree(path) WriteToLog('Screen: ' .. path) end");
        LoadScreenFile(click.screen);
        TankPlay(1.5f, 0.1f);  // every button has swung in
        const size_t before = LogText().size();
        Click(click.x, click.y);
        TankPlay(0.1f, 0.1f);  // the posted message arrives
        EXPECT_NE(LogText().find(click.loads, before), std::string::npos) << LogText().substr(before);
        ExpectNoReport();
    }
}

// The head greets the player once, two seconds in, by name; quitting asks, and Yes ends the game.
TEST_F(FrontScreensTest, TheMenusHeadGreetsThePlayerAndItsYesEndsTheGame) {
    LoadScreenFile("screens/menu/Menu.xml");
    HeadControl* head = Head();
    ASSERT_NE(head, nullptr);
    TankPlay(2.2f, 0.1f);
    ASSERT_TRUE(head->IsGreetingShowing());
    ASSERT_FALSE(head->GetGreeting()->GetLines().empty());
    EXPECT_EQ(head->GetGreeting()->GetLines().front().find("Hello, Tester!"), 0u);
    EXPECT_FALSE(PermanentStorage::GetLocalBool("first main menu enter"));
    Click(690, 130);  // Quit
    TankPlay(0.5f, 0.1f);
    ASSERT_TRUE(head->IsGoodbyeShowing());
    EXPECT_EQ(head->GetGoodbye()->GetLines(), Lines{"Leaving already, Tester?"});
    Click(320, 464);  // the bubble's Yes
    EXPECT_EQ(application.stops, 1);
    ExpectNoReport();
}

// Players, New, a name typed into the field and OK: the player is made and active, the scripts
// show the menu again, and there the new player is greeted.
TEST_F(FrontScreensTest, APlayerMadeInThePlayersDialogIsActiveAndGreeted) {
    LoadScreenFile("screens/menu/Menu.xml");
    TankPlay(1.5f, 0.1f);
    Click(690, 440);  // Players
    TankPlay(1.0f, 0.1f);
    EXPECT_EQ(SendMessageReply("Players listbox", "get active"), "Tester");
    Click(520, 362);  // New
    TankPlay(1.5f, 0.1f);
    Click(400, 308);  // the name field
    for (char c : std::string("  Nemo")) Char(c);
    Key(13);
    TankPlay(0.2f, 0.1f);
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Nemo");
    EXPECT_TRUE(PermanentStorage::DoesPlayerExist("Tester"));
    EXPECT_TRUE(Logged("Game: new player created"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("inTutorial"));  // the tutorial leads a new player
    ASSERT_TRUE(Logged("Screen: screens/menu/Again.xml"));
    // The frame between the menus builds the next one as soon as the old one has gone.
    RunLuaString("function LoadControlTree(path) WriteToLog('Screen: ' .. path) end");
    LoadScreenFile("screens/menu/Again.xml");
    TankPlay(0.2f, 0.1f);
    EXPECT_TRUE(Logged("Screen: screens/menu/Menu.xml"));
    LoadScreenFile("screens/menu/Menu.xml");
    TankPlay(2.2f, 0.1f);
    ASSERT_NE(Head(), nullptr);
    ASSERT_TRUE(Head()->IsGreetingShowing());
    EXPECT_EQ(Head()->GetGreeting()->GetLines().front().find("Hello, Nemo!"), 0u);
    ExpectNoReport();
}

// Play on a first start (the player has no money yet) asks for a player: one made in the players
// dialog gets the start of the game and goes on to the tank choice; a cancelled dialog stays in
// the menu. A player in the game goes straight on, keeping what they have.
TEST_F(FrontScreensTest, PlayAsksANewcomerForAPlayerAndTakesThePlayerToTheTankChoice) {
    // The game's screens change through a frame between them, which then passes on.
    const auto wentToTankChoice = [this](size_t since) {
        if (LogText().find("Screen: screens/game/Passing.xml", since) == std::string::npos) return false;
        CallLuaFunction("GamePassOn", "on");
        return LogText().find("Screen: screens/choose/ChooseTank.xml", since) != std::string::npos;
    };
    LoadScreenFile("screens/menu/Menu.xml");
    TankPlay(1.5f, 0.1f);
    Click(690, 502);  // Play
    TankPlay(1.0f, 0.1f);
    EXPECT_EQ(SendMessageReply("Players listbox", "get active"), "Tester");
    SendMessage("Players dispatcher", "Players dialog cancel pressed");
    TankPlay(1.0f, 0.1f);
    EXPECT_FALSE(wentToTankChoice(0)) << "the dialog was cancelled";
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Money"));

    Click(690, 502);  // Play again, and New
    TankPlay(1.0f, 0.1f);
    Click(520, 362);
    TankPlay(1.5f, 0.1f);
    Click(400, 308);
    for (char c : std::string("Nemo")) Char(c);
    Key(13);
    TankPlay(0.2f, 0.1f);
    ASSERT_EQ(PermanentStorage::GetActivePlayerName(), "Nemo");
    EXPECT_GT(PermanentStorage::GetLocalInt("Money"), 0);
    EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "1");
    EXPECT_TRUE(PermanentStorage::GetLocalBool("inTutorial"));
    EXPECT_FALSE(PermanentStorage::GetLocalBool("inItemBuy"));
    EXPECT_TRUE(wentToTankChoice(0));
    EXPECT_FALSE(Logged("Screen: screens/menu/Again.xml")) << "no second menu after Play";
    ExpectNoReport();

    // Back in the menu (built after the old one has gone), the player who has played goes on at
    // once with the money they have.
    PermanentStorage::SetLocalInt("Money", 45);
    PermanentStorage::SetLocalBool("inTutorial", false);
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    LoadScreenFile("screens/menu/Menu.xml");
    TankPlay(1.5f, 0.1f);
    const size_t before = LogText().size();
    Click(690, 502);
    TankPlay(0.1f, 0.1f);
    EXPECT_TRUE(wentToTankChoice(before));
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 45);
    EXPECT_FALSE(PermanentStorage::GetLocalBool("inTutorial"));
    ExpectNoReport();
}

// Play on a first start offers the player of the first store; Select takes it into the game with
// what a player made with New gets (the start money, tank 1, the tutorial) and on to the tank
// choice. Without that start it would stay a player without money, whom Play asks for again.
TEST_F(FrontScreensTest, PlayWithTheOfferedPlayerGivesItTheStartOfTheGame) {
    LoadScreenFile("screens/menu/Menu.xml");
    TankPlay(1.5f, 0.1f);
    Click(690, 502);  // Play
    TankPlay(1.0f, 0.1f);
    ASSERT_EQ(SendMessageReply("Players listbox", "get active"), "Tester");
    Click(280, 182);  // Select
    TankPlay(1.0f, 0.1f);
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Tester");
    EXPECT_EQ(PermanentStorage::GetLocalIntOrDef("Money", -1), 300);
    EXPECT_EQ(PermanentStorage::GetLocalStringOrDef("Current Tank", ""), "1");
    EXPECT_TRUE(PermanentStorage::GetLocalBoolOrDef("inTutorial", false));
    EXPECT_FALSE(PermanentStorage::GetLocalBoolOrDef("inItemBuy", true));
    EXPECT_TRUE(Logged("Game: Tester starts with 300"));
    ASSERT_TRUE(Logged("Screen: screens/game/Passing.xml"));
    CallLuaFunction("GamePassOn", "on");
    EXPECT_TRUE(Logged("Screen: screens/choose/ChooseTank.xml"));
    ExpectNoReport();
}

// A row of the players list is chosen by a click anywhere in it, not only on the letters of the
// name; Select then takes that player.
TEST_F(FrontScreensTest, AClickBesideTheNameChoosesThePlayersRow) {
    PermanentStorage::CreatePlayer("Ann");
    PermanentStorage::SetActivePlayer("Tester");
    LoadScreenFile("screens/menu/Menu.xml");
    TankPlay(1.5f, 0.1f);
    Click(690, 440);  // Players
    TankPlay(1.0f, 0.1f);
    ASSERT_EQ(SendMessageReply("Players listbox", "get active"), "Tester");
    // The rows stand from the top of the list (Ann, then Tester, 30 apart), 200 wide; the name's
    // letters take its first fifty units.
    Click(kRowBesideNameX, kFirstRowY);
    TankPlay(0.2f, 0.1f);
    EXPECT_EQ(SendMessageReply("Players listbox", "get active"), "Ann");
    Click(280, 182);  // Select
    TankPlay(1.0f, 0.1f);
    EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Ann");
    ExpectNoReport();
}

// Options, a language and Cancel: the language is stored for the next start, the panel reports
// back and the menu takes clicks again.
TEST_F(FrontScreensTest, TheOptionsStoreTheLanguageAndCancelGivesTheMenuBack) {
    LoadScreenFile("screens/menu/Menu.xml");
    TankPlay(1.5f, 0.1f);
    Click(690, 378);  // Options
    TankPlay(1.0f, 0.1f);
    Click(565, 195);  // Deutsch
    EXPECT_EQ(PermanentStorage::GetGlobalString("Language"), "German");
    Click(500, 146);  // Cancel
    TankPlay(1.0f, 0.1f);
    EXPECT_TRUE(Logged("Menu: the options panel is closed"));
    RunLuaString("function LoadControlTree(path) WriteToLog('Screen: ' .. path) end");
    Click(690, 316);  // Credits, no longer under the glass
    TankPlay(0.1f, 0.1f);
    EXPECT_TRUE(Logged("Screen: screens/menu/Credits.xml"));
    ExpectNoReport();
}

// The volumes are stored as the sliders' fractions and set as hundredths; a save of hundredths
// from before is read as such once and stored as fractions. The stored language is the locale.
TEST_F(FrontScreensTest, TheStartFileAppliesTheStoredVolumesAndLanguage) {
    const struct {
        float stored;
        float fraction;
        const char* volume;
    } cases[] = {{0.6f, 0.6f, "Music volume: 60"}, {60.0f, 0.6f, "Music volume: 60"}, {0.0f, 0.0f, "Music volume: 0"},
        {1.0f, 1.0f, "Music volume: 100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PermanentStorage::SetGlobalFloat("Music Volume", c.stored);
        const size_t before = LogText().size();
        RunStart();
        EXPECT_NE(LogText().find(c.volume, before), std::string::npos) << LogText().substr(before);
        EXPECT_FLOAT_EQ(PermanentStorage::GetGlobalFloat("Music Volume"), c.fraction);
    }
    PermanentStorage::SetGlobalString("Language", "German");
    RunStart();
    EXPECT_EQ(PermanentStorage::GetGlobalString("temp:locale"), "German");
    PermanentStorage::SetGlobalString("temp:locale", "English");
    PermanentStorage::SetGlobalString("Language", "Klingon");
    RunStart();
    EXPECT_EQ(PermanentStorage::GetGlobalString("temp:locale"), "English");
}

// The characters' page in both languages: a new player's tutorial starts at its first message,
// the advice and the cups' message stand in the dialog file, a tip window is built when a tip is
// due; the play screen's dialog knows every message the play field sends.
TEST_F(FrontScreensTest, TheCharactersPageLeadsANewPlayerAndTheDialogsHaveTheirMessages) {
    LoadGameResourceFile("CharacterResources.xml");
    // The tip window; the tank screen's tests of this program load it too.
    if (!TemplateLib::HasTemplate("ShopTipsTemplate")) LoadTemplate("templates/characters/Tips.xml");
    const auto receiver = [](const std::string& name) {
        ObjectWeakPointer<MessageReceiver> found = MessageServer::GetReceiver(name);
        return found != NULL ? found.operator->() : nullptr;
    };
    for (const char* locale : {"English", "German"}) {
        SCOPED_TRACE(locale);
        SetCurrentLocaleProvider([locale] { return std::string(locale); });
        for (const char* name : {"inTutorial", "Current tutorial messages"})
            if (PermanentStorage::IsLocalNameDefined(name)) PermanentStorage::UndefLocalName(name);
        LoadScreenFile("screens/characters/Characters.xml");
        TankPlay(1.0f, 0.1f);
        ExpectNoReport();
        TutorialControl* tutorial = dynamic_cast<TutorialControl*>(receiver("Tutorial"));
        ASSERT_NE(tutorial, nullptr);
        EXPECT_TRUE(tutorial->IsRunning());
        EXPECT_EQ(tutorial->GetCurrentNumber(), 0);
        const std::vector<DialogMessage>& steps = tutorial->GetMessages();
        ASSERT_GE(steps.size(), 10u);
        EXPECT_TRUE(steps[9].arrow != NULL);
        EXPECT_EQ(steps[9].transparentRects.size(), 1u);
        EXPECT_TRUE(steps[10].newScreen);
        PersDialogControl* dialog = dynamic_cast<PersDialogControl*>(receiver("PersDialog"));
        ASSERT_NE(dialog, nullptr);
        for (const char* id :
            {"sameness_fish", "sameness_beauty", "too_many_fish", "too_many_beauty", "too_many_comfort",
                "too_small_fish", "too_small_beauty", "too_small_comfort", "megapokazateli", "tip1", "tip2"})
            EXPECT_EQ(dialog->GetMessages().count(id), 1u) << id;
        // A due tip builds its window.
        PermanentStorage::SetLocalInt("LevelNumber", 3);
        PermanentStorage::SetLocalBool("inTutorial", false);
        if (PermanentStorage::IsLocalNameDefined("Current Tip")) PermanentStorage::UndefLocalName("Current Tip");
        CallScript("CharactersTip", "");
        TankPlay(1.5f, 0.1f);
        EXPECT_NE(receiver("ShopTips"), nullptr);
        EXPECT_EQ(PermanentStorage::GetLocalString("Current Tip"), "plants");
        ExpectNoReport();

        LoadScreenFile("screens/hiddenobject/Play.xml");
        reports.Clear();  // the play field is not this program's
        PersDialogControl* play = dynamic_cast<PersDialogControl*>(receiver("ISpyPersDialog"));
        ASSERT_NE(play, nullptr);
        for (const char* id : {"ispy_submersion", "ispy_submersion_hint", "ispy_timer", "ispy_hints", "ispy_hints2",
                 "ispy_collector", "ispy_diver_intro", "ispy_diver", "ispy_goldrush", "ispy_badfishes"})
            EXPECT_EQ(play->GetMessages().count(id), 1u) << id;
    }
    SetCurrentLocaleProvider([] { return PermanentStorage::GetGlobalString("temp:locale"); });
}

}  // namespace

// A new player's first session walked headless in each language the game ships, as
// tests/e2e/first_session_e2e.sh plays it in English for real: Play with the offered player and
// Select, book 1, the tutorial step by step (Next, the fish page, a fish, the decorations page, a
// decoration put on the sand), the round button "Dive", the loading screen, the welcome panel,
// finds and a miss, the statistics and back in the tank. No step may write an error, and every
// screen on the way is held to what a player reads: no text past the window's edge, none over
// another, none with a picture drawn over part of its letters. The name dialog and the answer
// to deleting the active player are opened on the way, as a newcomer opens them.
#include "app/SampleGameFixture.h"
#include "gui/support/DrawnTexts.h"
#include "gui/support/FrameFit.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/files/CurrentLocale.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/model/ISpyStat.h"
#include "progression/characters/PersDialogControl.h"
#include "progression/head/HeadControl.h"
#include "progression/head/HeadPhrase.h"

#include <dirent.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

// The resource files of the run folder: its root's and the languages'.
std::vector<std::string> ResourceFiles() {
    std::vector<std::string> files;
    for (const char* folder : {".", "local/English", "local/German"}) {
        DIR* dir = opendir(folder);
        if (dir == nullptr) continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
                files.push_back(std::string(folder) + "/" + name);
        }
        closedir(dir);
    }
    return files;
}

class FirstSessionTest : public SampleGameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SampleGameFixture::SetUp();
        // The language as the options store it for the next start, and the locale read from the
        // store as the game reads it (the harness speaks English; the game's layers register
        // their own reader once a program).
        PS::SetGlobalString("Language", GetParam());
        SetCurrentLocaleProvider([] { return PS::GetGlobalString("temp:locale"); });
    }

    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    int Count(const std::string& text) const {
        const std::string log = LogText();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
    std::string LogEnd() const {
        const std::string log = LogText();
        return "\n... " + log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    }
    // The error lines of the log and the reports so far, each once, with the step that made them.
    void ExpectNoError(const std::string& step) {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << step << ": " << text;
        reports.Clear();
    }
    // The last frame's texts as a player reads them.
    void ExpectFit(const std::string& screen) {
        ASSERT_NE(drawing.gpu, nullptr);
        DrawnTexts frame(*drawing.gpu, Fonts());
        for (const std::string& fault : FindFitFaults(frame)) ADD_FAILURE() << screen << ": " << fault;
    }
    // Takes the shop's card at (x, y) and carries its decoration to the sand at (toX, toY), as a
    // player drags it.
    void CarryToSand(int x, int y, int toX, int toY) {
        Click(x, y);
        for (int i = 1; i <= 6; ++i) {
            MoveTo(x + (toX - x) * i / 6, y + (toY - y) * i / 6);
            Step(0.05f);
        }
        Click(toX, toY);
        MoveTo(400, 300);
    }
    // The round's characters, when they speak, are answered as their Next asks.
    void AnswerTheCharacters() {
        auto* characters = dynamic_cast<PersDialogControl*>(XmlRaw(MessageServer::GetReceiver("ISpyPersDialog")));
        if (characters == nullptr || characters->IsHidden()) return;
        SendMessage("ISpyPersDialog", "next");
        Play(1.5f);
    }
    const std::vector<std::string>& Fonts() {
        if (_fonts.empty()) _fonts = FontNamesOf(ResourceFiles());
        return _fonts;
    }
    void TutorialNext() {
        SendMessage("Tutorial", "next");
        Play(1.5f);
    }

private:
    std::vector<std::string> _fonts;
};

TEST_P(FirstSessionTest, ANewPlayersFirstSessionWritesNoErrorAndEveryTextFits) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    ASSERT_TRUE(Logged("Sample aquarium loaded")) << LogEnd();
    ExpectNoError("the start file");
    ASSERT_TRUE(PlayUntil([this] { return Logged("Title: open"); }, 1.0f)) << LogEnd();
    Click(400, 300);
    ASSERT_TRUE(PlayUntil([this] { return Logged("Menu: open for Tester in " + GetParam()); }, 2.0f)) << LogEnd();
    Play(2.0f);
    ExpectFit("the menu");
    // The head greets the newcomer: its bubble is drawn first, then its lines on it, whole.
    auto* head = dynamic_cast<HeadControl*>(XmlRaw(MessageServer::GetReceiver("Head")));
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(PlayUntil([head] { return head->IsGreetingShowing(); }, 3.0f)) << "the head's greeting";
    Play(1.0f);
    {
        DrawnTexts frame(*drawing.gpu, Fonts());
        for (const std::string& line : head->GetGreeting()->GetLines()) {
            const DrawnItem* text = FindDrawnText(frame, line);
            ASSERT_NE(text, nullptr) << "the greeting's line \"" << line << "\"";
            const DrawnItem* bubble = GroundOf(frame, *text);
            ASSERT_NE(bubble, nullptr) << line;
            EXPECT_TRUE(bubble->box.Contains(text->box, 0.0f) && bubble->box.Width() < 400.0f)
                << "\"" << line << "\" stands on " << bubble->box.Describe();
            EXPECT_EQ(CountCoveredLetters(frame, *text), 0u) << "\"" << line << "\" is drawn under a picture";
        }
    }
    ExpectFit("the menu with the head's greeting");

    // Play: the players dialog with the offered player; the name dialog of New, with a long name
    // typed and cancelled; Delete of the active player, answered.
    Click(690, 502);
    Play(1.5f);
    ASSERT_EQ(SendMessageReply("Players listbox", "get active"), "Tester");
    ExpectFit("the players dialog");
    Click(520, 362);
    Play(1.5f);
    for (char c : std::string("Maximiliane")) Char(c);
    Play(0.5f);
    ExpectFit("the name dialog");
    {
        // The typed name stands inside its field.
        DrawnTexts frame(*drawing.gpu, Fonts());
        const DrawnItem* name = FindDrawnText(frame, "Maximiliane");
        ASSERT_NE(name, nullptr) << "the typed name";
        const DrawnItem* field = GroundOf(frame, *name);
        ASSERT_NE(field, nullptr) << "the name's field";
        EXPECT_TRUE(field->box.Contains(name->box, 0.0f))
            << "the name (" << name->box.Describe() << ") leaves its field (" << field->box.Describe() << ")";
    }
    SendMessage("Players dispatcher", "Enter your name cancel pressed");
    Play(1.5f);
    Click(520, 262);
    Play(1.0f);
    ExpectFit("the answer to deleting the active player");
    SendMessage("Players dispatcher", "Cannot delete active player ok");
    Play(1.0f);
    ExpectNoError("the players dialog");

    // Select: on to the tank choice and into tank 1, where the tutorial greets the newcomer.
    Click(280, 182);
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("Choose"); }, 2.0f)) << LogEnd();
    Play(3.0f);
    ExpectFit("the tank choice");
    MoveTo(220, 300);
    Click(220, 300);
    ASSERT_TRUE(PlayUntil([this] { return Logged("Tank: the tank is open"); }, 4.0f)) << LogEnd();
    Play(2.0f);
    ExpectFit("the tank with the tutorial's greeting");
    ExpectNoError("the tank choice and the tank");

    // The tutorial, step by step: Next, the fish page, a fish, Next through the indicators and
    // the money, the decorations page, a decoration carried onto the sand, Next to its end.
    TutorialNext();
    Click(268, 503);
    Play(1.5f);
    Click(346, 451);
    MoveTo(400, 300);
    Play(2.0f);
    ExpectFit("the tutorial after the first fish");
    for (int step = 3; step <= 7; ++step) TutorialNext();
    Click(268, 472);
    Play(1.5f);
    CarryToSand(325, 479, 400, 140);
    Play(2.0f);
    ExpectFit("the tutorial after the decoration");
    for (int step = 10; step <= 12 && PS::GetLocalBool("inTutorial"); ++step) TutorialNext();
    EXPECT_FALSE(PS::GetLocalBool("inTutorial")) << "the tutorial's end";
    EXPECT_GT(PS::GetLocalInt("1 FishCost"), 0) << "the tutorial's fish";
    EXPECT_GT(PS::GetLocalInt("1 BeautyCost"), 0) << "the tutorial's decoration";
    ExpectNoError("the tutorial");

    // The round button "Dive": the loading screen, the level behind it, its welcome panel.
    Click(668, 454);
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("LevelLoading"); }, 1.0f)) << LogEnd();
    Step(0.1f);
    ExpectFit("the level's loading screen");
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("GameField"); }, 6.0f)) << LogEnd();
    ASSERT_TRUE(
        PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 5.0f));
    Play(0.5f);
    ExpectFit("the welcome panel");
    Click(400, 500);
    Play(3.0f);
    auto* field = dynamic_cast<ISpyFieldControl*>(MessageServer::GetReceiver("GameField").operator->());
    ASSERT_NE(field, nullptr);
    ExpectFit("the round");
    // (The finds' prices rise over the field's items for a moment, as they should: the round is
    // read again at rest, below, under the statistics.)

    // Finds, each item at its centre, and a miss; a character who speaks meanwhile is answered.
    AnswerTheCharacters();
    const Point water = OpenWater(*field);
    ASSERT_GE(water.x, 0) << "no open water in the level";
    Click(water.x, water.y);
    Step(0.1f);
    for (int clicks = 0; clicks < 60 && field->GetState() == ISpyFieldControl::STATE_PLAYING; ++clicks) {
        AnswerTheCharacters();
        ISpyItems::Item next;
        for (const ISpyItems::Item& item : field->GetItems()->GetItems())
            if (item->wanted && !item->found && !item->IsHint()) next = item;
        if (next == nullptr) {
            Step(0.2f);
            continue;
        }
        const FPoint center = next->GetCenter();
        Click(int(center.GetX() + 0.5f), int(center.GetY() + 0.5f));
        Play(0.3f);
    }
    ASSERT_TRUE(PlayUntil([field] { return field->GetState() == ISpyFieldControl::STATE_FINISHED; }, 10.0f))
        << LogEnd();
    EXPECT_GE(field->GetStat()->misses, 1);
    ExpectNoError("the round");

    // The statistics: a click hurries their count; OK leads back to the tank.
    Play(0.5f);
    Click(400, 200);
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("StatOkButton"); }, 10.0f)) << LogEnd();
    Play(1.5f);
    ExpectFit("the statistics");
    SendMessage("GameField", "Exit");
    ASSERT_TRUE(PlayUntil([this] { return Count("Tank: the tank is open") == 2; }, 4.0f)) << LogEnd();
    Play(2.0f);
    ExpectFit("the tank after the round");
    ExpectNoError("the statistics and the way back");
    EXPECT_EQ(LogText().find("ERROR : "), std::string::npos) << LogEnd();
}

TEST_P(FirstSessionTest, EveryScreenFits) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    std::vector<std::string> screens;
    const std::function<void(const std::string&)> list = [&](const std::string& folder) {
        DIR* dir = opendir(folder.c_str());
        if (dir == nullptr) return;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name[0] == '.') continue;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
                screens.push_back(folder + "/" + name);
            else if (name.find('.') == std::string::npos)
                list(folder + "/" + name);
        }
        closedir(dir);
    };
    list("screens");
    std::sort(screens.begin(), screens.end());
    for (const std::string& screen : screens) {
        RunLuaString("LoadControlTree(\"" + screen + "\")");
        // Panels come in and come to rest within three seconds, in steps a busy frame might take.
        for (int step = 0; step < 6; ++step) Step(0.5f);
        ExpectFit(screen);
        reports.Clear();
    }
}

// The menu's panels and the head's question as a returning player meets them: a second player
// made in the players dialog, the question before another player is deleted, the options, and
// the question on quitting with its check box.
TEST_P(FirstSessionTest, TheMenusPanelsFit) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    ASSERT_TRUE(PlayUntil([this] { return Logged("Title: open"); }, 1.0f)) << LogEnd();
    Click(400, 300);
    ASSERT_TRUE(PlayUntil([this] { return Logged("Menu: open for Tester"); }, 2.0f)) << LogEnd();
    Play(2.0f);
    Click(690, 440);
    Play(1.5f);
    Click(520, 362);
    Play(1.5f);
    for (char c : std::string("Anna")) Char(c);
    Key(13);
    ASSERT_TRUE(PlayUntil([this] { return Logged("Menu: open for Anna"); }, 4.0f)) << LogEnd();
    Play(2.0f);
    Click(690, 440);
    Play(1.5f);
    Click(250, 363);  // the second row
    Play(0.5f);
    ASSERT_EQ(SendMessageReply("Players listbox", "get active"), "Tester");
    Click(520, 262);
    Play(1.0f);
    ExpectFit("the question before a player is deleted");
    SendMessage("Players dispatcher", "Delete player cancel");
    Play(1.0f);
    SendMessage("Players dispatcher", "Players dialog cancel pressed");
    Play(1.5f);
    Click(690, 378);
    Play(1.5f);
    ExpectFit("the options");
    // The language of the next start is framed: the one spoken now, then the one clicked.
    const auto framedAt = [this] {
        DrawnTexts frame(*drawing.gpu, Fonts());
        for (const DrawnItem& item : frame.Items())
            if (!item.isText && item.textureWidth == 98 && item.textureHeight == 38) return int(item.box.left);
        return -1;
    };
    const int english = 180 + 234, german = 180 + 328;
    EXPECT_EQ(framedAt(), GetParam() == "German" ? german : english) << "the language spoken now";
    Click(GetParam() == "German" ? english + 50 : german + 50, 195);
    Play(0.5f);
    EXPECT_EQ(framedAt(), GetParam() == "German" ? english : german) << "the language clicked";
    SendMessage("Options dispatcher", "Options cancel");
    Play(1.5f);
    Click(690, 130);
    Play(1.5f);
    ExpectFit("the question on quitting");
    ExpectNoError("the menu's panels");
}

// A tank with a cup and full bars, and a decoration put on the sand beside them: the bars'
// percentages, their stars and the decoration keep apart, the percentages on the bars' plate; the
// shop's card under the pointer rises whole.
TEST_P(FirstSessionTest, TheTankWithACupAndFullBarsFits) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    PS::SetLocalInt("Money", 2000);
    PS::SetLocalBool("inTutorial", false);
    PS::SetLocalString("Current Tank", "1");
    PS::SetLocalFloat("1 FishIndicator", 2.0f);
    PS::SetLocalFloat("1 BeautyIndicator", 1.5f);
    PS::SetLocalFloat("1 ComfortIndicator", 2.0f);
    PS::SetLocalString("1 Cup", "Silver");
    PS::SetLocalString("1 Cup Last Show", "Silver");
    RunLuaString("tankIsTheGames = true LoadControlTree('screens/tank/Tank.xml')");
    Play(3.0f);
    ExpectFit("the tank with a cup and full bars");
    // The card under the pointer rises whole (its strip cut its top off before).
    MoveTo(395, 480);
    Play(0.5f);
    {
        DrawnTexts frame(*drawing.gpu, Fonts());
        const DrawnItem* lifted = nullptr;  // drawn last, over its shadow and the other cards
        for (const DrawnItem& item : frame.Items())
            if (!item.isText && item.textureWidth == 64 && item.textureHeight == 80) lifted = &item;
        ASSERT_NE(lifted, nullptr) << "the shop's cards";
        EXPECT_EQ(lifted->box.Height(), 80.0f) << "the card under the pointer drawn cut: " << lifted->box.Describe();
    }
    MoveTo(400, 300);
    Click(268, 472);
    Play(1.0f);
    CarryToSand(460, 479, 200, 60);
    Play(3.0f);
    EXPECT_GT(PS::GetLocalInt("1 BeautyCost"), 0) << "the decoration bought";
    ExpectFit("the tank with a decoration beside the bars");
    // The bars' percentages stand on the bars' own plate, not on what the tank shows behind them.
    DrawnTexts frame(*drawing.gpu, Fonts());
    int percentages = 0;
    for (const DrawnItem& item : frame.Items()) {
        if (!item.isText || item.words.empty() || item.words.back() != '%') continue;
        ++percentages;
        const DrawnItem* ground = GroundOf(frame, item);
        ASSERT_NE(ground, nullptr) << item.words;
        EXPECT_TRUE(ground->box.Contains(item.box, 0.0f) && ground->box.Width() < 400.0f)
            << "\"" << item.words << "\" (" << item.box.Describe() << ") stands on " << ground->box.Describe();
    }
    EXPECT_EQ(percentages, 3);
}

// The tank choice as a player meets it right after tank 1's Silver cup: the cup's title while it
// is presented, then the note that book 2 has opened, read beside the books and the films'
// cassette on the shelf.
TEST_P(FirstSessionTest, TheTankChoiceAfterACupFits) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    PS::SetLocalBool("inTutorial", false);
    PS::SetLocalString("Current Tank", "1");
    PS::SetLocalString("1 Cup", "Silver");
    RunLuaString("GameOpenTankChoice()");
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("Choose"); }, 3.0f)) << LogEnd();
    MoveTo(790, 590);  // the pointer on no item: no tooltip
    // The title floats over the player's tank while the cup flies in (the tank's plants stand
    // behind it), and is read whole once the tank darkens away behind it, from 3 s on; it fades
    // from 4.2 s, growing, and is gone at 6 s.
    const auto textIn = [](const DrawnTexts& frame, const std::string& font) {
        const DrawnItem* text = nullptr;
        for (const DrawnItem& item : frame.Items())
            if (item.isText && item.font == font) text = &item;
        return text;
    };
    Play(4.5f);
    ExpectFit("the tank choice with the cup's title");
    ASSERT_NE(textIn(DrawnTexts(*drawing.gpu, Fonts()), "boom"), nullptr) << "the cup's title";
    ASSERT_TRUE(PlayUntil([this] { return Logged("Choose: book unlocked 2"); }, 12.0f)) << LogEnd();
    Play(1.5f);  // the note fades in over a second
    ExpectFit("the tank choice with the note of the opened tank");
    DrawnTexts frame(*drawing.gpu, Fonts());
    const DrawnItem* note = textIn(frame, "title");
    ASSERT_NE(note, nullptr) << "the note of the opened tank";
    // It keeps off the books and the cassette, which stand on the shelf around it.
    for (const DrawnItem& item : frame.Items()) {
        const bool book = item.textureWidth == 80 && item.textureHeight == 110;
        const bool cassette = item.textureWidth == 110 && item.textureHeight == 64;
        if (item.isText || !(book || cassette)) continue;
        const DrawnBox apart{item.box.left - 4, item.box.bottom - 4, item.box.right + 4, item.box.top + 4};
        EXPECT_TRUE(apart.Intersection(note->box).IsEmpty())
            << "\"" << note->words << "\" (" << note->box.Describe() << ") reaches "
            << (book ? "a book" : "the cassette") << " (" << item.box.Describe() << ")";
    }
    ExpectNoError("the tank choice after a cup");
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstSessionTest, ::testing::Values("English", "German"));

}  // namespace

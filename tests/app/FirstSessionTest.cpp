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
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/files/CurrentLocale.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/Control.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/model/ISpyStat.h"
#include "progression/bars/ProgressBarControl.h"
#include "progression/characters/PersDialogControl.h"
#include "progression/head/HeadControl.h"
#include "progression/head/HeadPhrase.h"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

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

// The smallest box that holds both.
DrawnBox Union(const DrawnBox& a, const DrawnBox& b) {
    return DrawnBox{
        std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

// Where a picture of the size is drawn in the frame, however many draws it takes (a stretched card
// is drawn in strips or cells): the box of them all, and its last draw (null when it is not drawn).
struct DrawnPicture {
    DrawnBox box;
    const DrawnItem* last = nullptr;
};
DrawnPicture FindPicture(const DrawnTexts& frame, int width, int height) {
    DrawnPicture picture;
    for (const DrawnItem& item : frame.Items()) {
        if (item.isText || item.textureWidth != width || item.textureHeight != height) continue;
        picture.box = picture.last == nullptr ? item.box : Union(picture.box, item.box);
        picture.last = &item;
    }
    return picture;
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

// Each of the tank's three bars is named, in the player's language, on the bars' plate just above
// the bar, its letters whole; a tank with a cup shows the bars' stars and a full mark beside them.
TEST_P(FirstSessionTest, EachBarShowsItsNameOnThePlate) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    struct Bar {
        const char* receiver;
        float value;
        const char* english;
        const char* german;
    };
    const Bar bars[] = {{"FishIndicator", 2.0f, "Fish", "Fische"}, {"BeautyIndicator", 1.5f, "Beauty", "Schönheit"},
        {"ComfortIndicator", 1.0f, "Comfort", "Komfort"}};
    PS::SetLocalBool("inTutorial", false);
    PS::SetLocalString("Current Tank", "1");
    for (const Bar& bar : bars) PS::SetLocalFloat(std::string("1 ") + bar.receiver, bar.value);
    PS::SetLocalString("1 Cup", "Silver");
    PS::SetLocalString("1 Cup Last Show", "Silver");
    RunLuaString("tankIsTheGames = true LoadControlTree('screens/tank/Tank.xml')");
    Play(3.0f);
    ExpectFit("the tank's bars with their names");
    const auto barAt = [](const Bar& bar) {
        auto* control = dynamic_cast<ProgressBarControl*>(MessageServer::GetReceiver(bar.receiver).operator->());
        return control != nullptr ? control->GetScreenPos() : Point(-1000, -1000);
    };
    DrawnTexts frame(*drawing.gpu, Fonts());
    for (const Bar& bar : bars) {
        const std::string name = GetParam() == "German" ? bar.german : bar.english;
        const DrawnItem* text = FindDrawnText(frame, name);
        ASSERT_NE(text, nullptr) << "the bar's name \"" << name << "\"";
        const DrawnItem* plate = GroundOf(frame, *text);
        ASSERT_NE(plate, nullptr) << name;
        EXPECT_TRUE(plate->box.Contains(text->box, 0.0f) && plate->box.Width() < 400.0f)
            << "\"" << name << "\" (" << text->box.Describe() << ") stands on " << plate->box.Describe();
        EXPECT_EQ(CountCoveredLetters(frame, *text), 0u) << "\"" << name << "\" is drawn under a picture";
        // Its bar is the nearest below it (a bar's picture is 16 high).
        const Bar* below = nullptr;
        for (const Bar& other : bars) {
            const float top = float(barAt(other).y + 16);
            if (top <= text->box.bottom + 0.5f && (below == nullptr || top > float(barAt(*below).y + 16)))
                below = &other;
        }
        EXPECT_EQ(below, &bar) << "\"" << name << "\" (" << text->box.Describe() << ") names another bar";
        EXPECT_NEAR(text->box.left, float(barAt(bar).x), 8.0f) << "\"" << name << "\" starts over its bar's start";
    }
}

// The card of the shop's item under the pointer, for every item of the game's first tank: its
// name, description and price (or note of equipment installed) stand on the card's middle and
// inside its rim.
TEST_P(FirstSessionTest, TheShopsItemCardsCentreTheirTexts) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    PS::SetLocalInt("Money", 300);
    PS::SetLocalBool("inTutorial", false);
    PS::SetLocalString("Current Tank", "1");
    PS::SetLocalInt("1 Feed", 1);  // one piece of equipment installed
    RunLuaString("GameOpenTank()");
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("New Shop"); }, 3.0f)) << LogEnd();
    Play(1.0f);
    // The card's picture is framed alike on all sides; its rim and clear edge take 5.
    const int cardWidth = 96, cardHeight = 192;
    const float rim = 8.0f;
    std::set<std::string> seen;
    for (int tab = 0; tab < 3; ++tab) {
        Click(269, 504 - 32 * tab);
        Play(1.0f);
        // The strip shows five items; scrolled on twice, it has shown the seven pieces of equipment.
        for (int scroll = 0; scroll < (tab == 2 ? 3 : 1); ++scroll) {
            for (int slot = 0; slot < 5; ++slot) {
                MoveTo(326 + 67 * slot, 480);
                Play(0.4f);
                DrawnTexts frame(*drawing.gpu, Fonts());
                const DrawnPicture card = FindPicture(frame, cardWidth, cardHeight);
                if (card.last == nullptr) continue;  // a slot without an item
                // The card's lines: the texts drawn on it, those of one line (the price and its
                // amount, in two fonts) taken together.
                std::vector<std::pair<std::string, DrawnBox>> lines;
                for (const DrawnItem* text = card.last + 1; text != frame.Items().data() + frame.Items().size();
                     ++text) {
                    const float x = (text->box.left + text->box.right) / 2, y = (text->box.bottom + text->box.top) / 2;
                    if (!text->isText || x < card.box.left || x > card.box.right || y < card.box.bottom ||
                        y > card.box.top)
                        continue;
                    auto line = std::find_if(lines.begin(), lines.end(),
                        [text](const auto& l) { return std::abs(l.second.bottom - text->box.bottom) < 1.0f; });
                    if (line == lines.end()) {
                        lines.emplace_back(text->words, text->box);
                    } else {
                        line->first += " " + text->words;
                        line->second = Union(line->second, text->box);
                    }
                }
                const float middle = (card.box.left + card.box.right) / 2;
                std::string words;
                for (const auto& [line, box] : lines) {
                    words += "\"" + line + "\" ";
                    EXPECT_NEAR((box.left + box.right) / 2, middle, 1.5f)
                        << "\"" << line << "\" (" << box.Describe() << ") off the middle of its card ("
                        << card.box.Describe() << ")";
                    EXPECT_TRUE(card.box.Contains(box, -rim))
                        << "\"" << line << "\" (" << box.Describe() << ") reaches the rim of its card ("
                        << card.box.Describe() << ")";
                }
                EXPECT_NE(words, "") << "the card under slot " << slot << " of tab " << tab;
                // The stars and their line, the pictures drawn on the card, stand on its middle too.
                for (const DrawnItem* item = card.last + 1; item != frame.Items().data() + frame.Items().size();
                     ++item) {
                    const float x = (item->box.left + item->box.right) / 2, y = (item->box.bottom + item->box.top) / 2;
                    if (item->isText || x < card.box.left || x > card.box.right || y < card.box.bottom ||
                        y > card.box.top)
                        continue;
                    const bool star = item->textureWidth == item->textureHeight;
                    if (!star) {
                        EXPECT_NEAR(x, middle, 1.5f) << "the line on the card of " << words << "at "
                                                     << item->box.Describe() << ", the card " << card.box.Describe();
                    } else if (item + 4 < frame.Items().data() + frame.Items().size()) {
                        const float rowMiddle = (item->box.left + item[4].box.right) / 2;
                        EXPECT_NEAR(rowMiddle, middle, 1.5f)
                            << "the stars on the card of " << words << "from " << item->box.Describe() << ", the card "
                            << card.box.Describe();
                        item += 4;
                    }
                }
                seen.insert(words);
                ExpectFit("the shop's card of " + words);
            }
            MoveTo(400, 300);
            SendMessage("New Shop", "right");
            SendMessage("New Shop", "stop");
            Play(0.5f);
        }
    }
    EXPECT_EQ(seen.size(), 13u) << "the cards of three fish, three decorations and seven pieces of equipment";
    ExpectNoError("the shop's cards");
}

// A tip after a round, as the game's tank shows it, each ordinary tip in turn: from the first
// frame that shows it the window keeps its place and size and its button stays where the player
// first sees it, so a click there closes it. Its card is opaque, holds its words and lies clear
// of the shop panel.
TEST_P(FirstSessionTest, EveryTipStandsStillOnACardOfItsOwn) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    PS::SetLocalInt("Money", 300);
    PS::SetLocalBool("inTutorial", false);
    PS::SetLocalString("Current Tank", "1");
    PS::SetLocalInt("LevelNumber", 3);
    const ObjectSmartPointer<XmlDocumentRead> file(new XmlDocumentRead("local/" + GetParam() + "/dialogs/Tips.xml"));
    const std::vector<ElementReader> order = ElementReader(file->GetRoot()).GetChild("Order").GetChildren();
    ASSERT_GE(order.size(), 2u);
    // The window as a frame draws it: its card (the tip's card picture, 360 x 40 stretched), all
    // it shows (the card, the face, the words on the card, the button) and its button.
    struct Window {
        DrawnPicture card;
        DrawnBox whole, button;
    };
    const auto windowOf = [](DrawnTexts& frame) {
        Window window;
        window.card = FindPicture(frame, 360, 40);
        if (window.card.last == nullptr) return window;
        window.whole = window.card.box;
        const auto add = [&window](const DrawnBox& box) { window.whole = Union(window.whole, box); };
        for (const DrawnItem* item = window.card.last + 1; item != frame.Items().data() + frame.Items().size();
             ++item) {
            if (item->isText && !window.card.box.Intersection(item->box).IsEmpty()) add(item->box);
            if (!item->isText && item->textureWidth == 120 && item->textureHeight == 140) add(item->box);
            if (!item->isText && item->textureWidth == 44 && item->textureHeight == 44) {
                add(item->box);
                window.button = item->box;
            }
        }
        return window;
    };
    const auto same = [](const DrawnBox& a, const DrawnBox& b) {
        return std::abs(a.left - b.left) < 0.01f && std::abs(a.bottom - b.bottom) < 0.01f &&
               std::abs(a.right - b.right) < 0.01f && std::abs(a.top - b.top) < 0.01f;
    };
    std::string previous;
    for (const ElementReader& tip : order) {
        const std::string name = tip.GetName();
        PS::SetLocalString("Current Tip", previous);
        PS::SetLocalBool("Show next tip", true);
        previous = name;
        RunLuaString("GameOpenTank()");
        ASSERT_TRUE(PlayUntil([] { return IsReceiver("New Shop"); }, 3.0f)) << LogEnd();
        MoveTo(400, 560);
        Window first;
        ASSERT_TRUE(PlayUntil(
            [&] {
                DrawnTexts frame(*drawing.gpu, Fonts());
                first = windowOf(frame);
                return first.card.last != nullptr;
            },
            4.0f))
            << "the tip \"" << name << "\"";
        EXPECT_GT(first.button.Width(), 0.0f) << name << ": the window's first frame shows its button";
        for (int i = 0; i < 20; ++i) {
            Step(0.1f);
            DrawnTexts frame(*drawing.gpu, Fonts());
            const Window now = windowOf(frame);
            ASSERT_NE(now.card.last, nullptr) << name << ": the tip went by itself";
            EXPECT_TRUE(same(now.whole, first.whole))
                << name << ": the window, first " << first.whole.Describe() << ", is " << now.whole.Describe();
            EXPECT_TRUE(same(now.button, first.button))
                << name << ": its button, first " << first.button.Describe() << ", is " << now.button.Describe();
        }
        {
            DrawnTexts frame(*drawing.gpu, Fonts());
            const Window window = windowOf(frame);
            ASSERT_NE(window.card.last, nullptr);
            const DrawnBox& card = window.card.box;
            EXPECT_TRUE(card.Contains(window.whole, 0.0f)) << name << ": the window (" << window.whole.Describe()
                                                           << ") leaves its card (" << card.Describe() << ")";
            for (float fx : {0.1f, 0.5f, 0.9f})
                for (float fy : {0.1f, 0.5f, 0.9f}) {
                    const float x = card.left + fx * card.Width(), y = card.bottom + fy * card.Height();
                    float opacity = 0.0f;
                    for (const DrawnItem& item : frame.Items())
                        if (!item.isText && item.texture == window.card.last->texture)
                            opacity = std::max(opacity, frame.OpacityAt(item, x, y));
                    EXPECT_GE(opacity, 0.99f) << name << ": the card lets the tank show through at " << x << ", " << y;
                }
            // The shop panel: its ground and every card of its strip.
            auto* shop = dynamic_cast<Control*>(XmlRaw(MessageServer::GetReceiver("New Shop")));
            ASSERT_NE(shop, nullptr);
            const Rect ground = resourceManager.GetTexture("shop_ground")->GetRectangle();
            const Point at = shop->GetScreenPos();
            const DrawnBox panel{float(at.x), float(at.y), float(at.x + ground.width), float(at.y + ground.height)};
            EXPECT_TRUE(card.Intersection(panel).IsEmpty())
                << name << ": the tip's card (" << card.Describe() << ") lies over the shop panel (" << panel.Describe()
                << ")";
            for (const DrawnItem& item : frame.Items()) {
                if (item.isText || item.textureWidth != 64 || item.textureHeight != 80) continue;
                EXPECT_TRUE(card.Intersection(item.box).IsEmpty())
                    << name << ": the tip's card lies over the shop's card at " << item.box.Describe();
            }
            ExpectFit("the tank with the tip \"" + name + "\"");
        }
        // A click where the button first stood closes the tip.
        Click(int((first.button.left + first.button.right) / 2), int((first.button.bottom + first.button.top) / 2));
        Play(0.5f);
        DrawnTexts frame(*drawing.gpu, Fonts());
        EXPECT_EQ(windowOf(frame).card.last, nullptr) << name << ": a click on the button left the tip standing";
        ExpectNoError("the tip \"" + name + "\"");
    }
}

// A plant held over the tank, as a newcomer meets it: first one just bought and carried from the
// shop, then one of the tank picked up and dragged. While it is held, "A right click mirrors the
// plant" and the basket's help ("... to give it back", "... to sell it") each stand on a plate
// over the water, inside the window and off the place of the shop panel (which slides away
// meanwhile and comes back half a second after the plant is put down). They go as it is put
// down: none of them is left standing, over the shop panel or past the window's edge.
TEST_P(FirstSessionTest, ThePlantsHelpsStandOnTheWaterOffTheShopAndGoWithThePlant) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    PS::SetLocalInt("Money", 300);
    PS::SetLocalBool("inTutorial", false);
    PS::SetLocalString("Current Tank", "1");
    RunLuaString("GameOpenTank()");
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("New Shop"); }, 3.0f)) << LogEnd();
    Play(1.0f);
    auto* shop = dynamic_cast<Control*>(XmlRaw(MessageServer::GetReceiver("New Shop")));
    ASSERT_NE(shop, nullptr);
    const Rect ground = resourceManager.GetTexture("shop_ground")->GetRectangle();
    const Point at = shop->GetScreenPos();
    const DrawnBox panel{float(at.x), float(at.y), float(at.x + ground.width), float(at.y + ground.height)};
    const DrawnBox window{0, 0, 800, 600};
    const std::string mirror = resourceManager.GetString("TankMirrorHelp");
    // Each help shown stands whole on a plate of its own (not on the water's picture), inside the
    // window and off the shop panel's place; answers how many of them were drawn.
    const auto checkHelps = [&](const std::string& when, const std::vector<std::string>& helps) {
        DrawnTexts frame(*drawing.gpu, Fonts());
        int drawn = 0;
        for (const std::string& help : helps) {
            const DrawnItem* text = FindDrawnText(frame, help);
            // A help parked out of sight shows nothing.
            if (text == nullptr || text->box.Intersection(window).IsEmpty()) continue;
            ++drawn;
            const DrawnItem* plate = GroundOf(frame, *text);
            if (plate == nullptr) {
                ADD_FAILURE() << when << ": \"" << help << "\" stands on nothing";
                continue;
            }
            EXPECT_TRUE(plate->box.Contains(text->box, 0.0f) && plate->box.Width() < 400.0f)
                << when << ": \"" << help << "\" (" << text->box.Describe() << ") stands on " << plate->box.Describe();
            for (const DrawnBox& box : {text->box, plate->box}) {
                EXPECT_TRUE(window.Contains(box, 0.0f))
                    << when << ": \"" << help << "\" (" << box.Describe() << ") runs past the window's edge";
                EXPECT_TRUE(box.Intersection(panel).IsEmpty())
                    << when << ": \"" << help << "\" (" << box.Describe() << ") stands on the shop panel's place ("
                    << panel.Describe() << ")";
            }
        }
        return drawn;
    };
    const struct Case {
        const char* what;
        const char* basketHelp;  // the basket help's text resource
        std::function<void()> take;
        std::function<void()> putDown;
    } cases[] = {
        {"a plant bought and carried", "BasketCancelHelp",
            [this] {
                Click(268, 472);  // the decorations' tab
                Play(1.5f);
                Click(325, 479);
                for (int i = 1; i <= 6; ++i) {
                    MoveTo(325 + (400 - 325) * i / 6, 479 + (140 - 479) * i / 6);
                    Step(0.05f);
                }
            },
            [this] { Click(400, 140); }},
        {"a plant of the tank dragged", "BasketSellHelp",
            [this] {
                Press(400, 150);
                for (int i = 1; i <= 10; ++i) {
                    MoveTo(400 + 20 * i, 150 + 10 * i);
                    Step(0.05f);
                }
            },
            [this] { Release(600, 250); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> helps = {mirror, resourceManager.GetString(c.basketHelp)};
        c.take();
        Play(0.5f);  // the shop panel has slid away, the basket in
        EXPECT_EQ(checkHelps("while it is held", helps), 2) << "both helps, while the plant is held";
        ExpectFit(std::string("the tank with ") + c.what);
        c.putDown();
        for (int frame = 1; frame <= 40; ++frame) {
            Step(0.1f);
            const std::string when = "frame " + std::to_string(frame) + " after it is put down";
            EXPECT_EQ(checkHelps(when, helps), 0) << when << ": a help is left standing";
        }
        ExpectFit(std::string("the tank after ") + c.what);
        MoveTo(400, 300);
        Play(1.0f);
    }
    ExpectNoError("the plant's helps");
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

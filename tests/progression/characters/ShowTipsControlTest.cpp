// Tips: when one is due, which special tip the game's state calls for, the ordinary tips in
// order and once each, the pause before a tip, and the messages that build the tip window.
#include "progression/characters/CharactersFixture.h"

#include "core/messages/MessageReceiver.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "gui/templates/TemplateLib.h"
#include "progression/characters/ShowTipsControl.h"

#include <fstream>
#include <sstream>

namespace PS = PermanentStorage;

namespace {

class ShowTipsControlTest : public CharactersFixture {
protected:
    void SetUp() override {
        CharactersFixture::SetUp();
        const std::string window =
            "<TipWindow x=\"[textX]\" y=\"[textY]\"><children><StaticTextControl><div fontName=\"white_text_14\"/>"
            "<_text_/></StaticTextControl></children></TipWindow>";
        const ObjectSmartPointer<XmlDocumentRead> document(
            new XmlDocumentRead(window.data(), window.data() + window.size()));
        TemplateLib::AddTemplate(
            "ShopTipsTemplate", ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot().operator->())));
        screen = &Receiver("ShopTipsScreen");
        tips = &Receiver("ShopTips");
        // What the window's template holds when the screen is asked to build it.
        screen->onMessage = [this](const std::string& message) {
            if (message != "create top instance") return;
            const ObjectWeakPointer<XmlElement> text = TemplateLib::GetTemplate("leo-template-text");
            for (ObjectWeakPointer<XmlElement> line = text->GetFirstChildElement(); line != NULL;
                 line = line->GetNextElement())
                shownLines.push_back(line->GetText());
        };
    }
    void TearDown() override {
        TemplateLib::RemoveTemplate("ShopTipsTemplate");
        CharactersFixture::TearDown();
    }
    // A player for whom a tip is due: a level above 2, the tank's indicators even, no cups.
    void Due() {
        PS::SetLocalInt("LevelNumber", 3);
        PS::SetLocalBool("showNext", true);
        PS::SetLocalString("Current Tank", "1");
        for (const char* name : {"1 Fish indicator value", "1 Beauty indicator value", "1 Comfort indicator value"})
            PS::SetLocalFloat(name, 1.0f);
        PS::SetLocalFloat("Player in game time", 100.0f);
        PS::SetLocalString("1 Cup", "None");
        PS::SetLocalString("2 Cup", "None");
    }
    // The tips file of these ordinary tips and a special tip of each id.
    static std::string TipsFile(const std::string& order) {
        return "<tips><Order>" + order +
               "</Order><Special><fish>Buy fish</fish><beauty>Plants</beauty><comfort>Lamps</comfort>"
               "<firstCup>A cup</firstCup><firstLigthning>Light</firstLigthning><firstLosing>Lost</firstLosing>"
               "<twoCup>Open the next tank</twoCup></Special></tips>";
    }
    ShowTipsControl* Load(const std::string& order = "<t1>First tip</t1><t2>Second tip</t2>", float pause = 0.5f,
        const std::string& options = "visibleTime=\"4\" x=\"10\" y=\"20\" textWidth=\"400\"") {
        const std::string file = dir.Write("tips.xml", fileText.empty() ? TipsFile(order) : fileText);
        // The screen before goes first: one receiver "Tips" at a time.
        LoadScreen("<ControlContainer><Probe name=\"between\"/></ControlContainer>");
        LoadScreen("<ControlContainer><ShowTipsControl><messageReceiver name=\"Tips\"/><messagesFile name=\"" + file +
                   "\"/><options varShowTips=\"showTips\" varShowNext=\"showNext\" pauseBeforeShow=\"" +
                   std::to_string(pause) + "\" " + options + "/></ShowTipsControl></ControlContainer>");
        ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Tips");
        return receiver != NULL ? dynamic_cast<ShowTipsControl*>(receiver.operator->()) : nullptr;
    }
    // The first line of the tip shown after the pause, "" when none.
    std::string Shown(float seconds = 0.5f) {
        shownLines.clear();
        Step(seconds, 0.125f);
        return shownLines.empty() ? "" : shownLines.front();
    }

    std::string fileText;  // the tips file as written in place of TipsFile's, when set
    ProbeReceiver* screen = nullptr;
    ProbeReceiver* tips = nullptr;
    Lines shownLines;
};

TEST_F(ShowTipsControlTest, ATipIsDueFromTheThirdLevelWhenTheScreenSaysSo) {
    struct Case {
        const char* what;
        int level;  // -1: undefined
        bool inTutorial;
        bool expected;
    } cases[] = {{"level 2", 2, false, false}, {"no level", -1, false, false}, {"level 3", 3, false, true},
        {"in the tutorial", 3, true, false}};
    for (const Case& c : cases) {
        Due();
        PS::UndefLocalName("Current Tip");
        if (c.level < 0) {
            PS::UndefLocalName("LevelNumber");
        } else {
            PS::SetLocalInt("LevelNumber", c.level);
        }
        PS::SetLocalBool("inTutorial", c.inTutorial);
        Load();
        EXPECT_FALSE(PS::GetLocalBool("showNext")) << c.what;
        EXPECT_EQ(Shown(), c.expected ? "First tip" : "") << c.what;
    }
}

TEST_F(ShowTipsControlTest, OrdinaryTipsComeOnceEachInOrder) {
    for (const char* expected : {"First tip", "Second tip", ""}) {
        Due();
        Load();
        EXPECT_EQ(Shown(), expected);
    }
    EXPECT_EQ(PS::GetLocalString("Current Tip"), "t2");
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShowTipsControlTest, TheTipWindowIsBuiltInOrderAndItsTextShowsAsWritten) {
    Due();
    Load("<t1>Fish &amp; chips &lt;3</t1>");
    EXPECT_EQ(Shown(), "Fish & chips <3");
    EXPECT_EQ(screen->received,
        (Lines{"template leo-template", "defineText [height] 123", "defineText [welcomeHeight] 113",
            "defineText [x] 10", "defineText [y] 20", "defineText [visibleTime] 4.000000e+000/0x40800000",
            "defineText [parent] ShopTipsScreen", "create top instance"}));
    EXPECT_EQ(tips->received, Lines{"show"});
    EXPECT_EQ(PlayedSamples(), Lines{"tip_show"});
    EXPECT_FALSE(TemplateLib::HasTemplate("leo-template"));
    EXPECT_FALSE(TemplateLib::HasTemplate("leo-template-text"));
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShowTipsControlTest, AnIndicatorFarBehindGivesItsTipAtMostOnceInTenMinutes) {
    struct Case {
        const char* what;
        float fish, beauty, comfort;
        const char* expected;
    } cases[] = {{"few fish", 0.4f, 1.0f, 0.9f, "Buy fish"}, {"half is not below half", 0.5f, 1.0f, 1.0f, "First tip"},
        {"few plants", 1.0f, 0.3f, 0.7f, "Plants"}, {"little comfort", 1.0f, 1.0f, 0.1f, "Lamps"}};
    for (const Case& c : cases) {
        Due();
        PS::UndefLocalName("Current Tip");
        PS::SetLocalInt("Spam Time", 100);
        PS::SetLocalFloat("Player in game time", 701.0f);
        PS::SetLocalFloat("1 Fish indicator value", c.fish);
        PS::SetLocalFloat("1 Beauty indicator value", c.beauty);
        PS::SetLocalFloat("1 Comfort indicator value", c.comfort);
        Load();
        EXPECT_EQ(Shown(), c.expected) << c.what;
        EXPECT_EQ(PS::GetLocalInt("Spam Time"), 701) << c.what;
    }
    // Without a stored time the check waits: nothing is written.
    Due();
    PS::UndefLocalName("Spam Time");
    PS::SetLocalFloat("1 Fish indicator value", 0.1f);
    PS::UndefLocalName("Current Tip");
    Load();
    EXPECT_EQ(Shown(), "First tip");
    EXPECT_FALSE(PS::IsLocalNameDefined("Spam Time"));
}

TEST_F(ShowTipsControlTest, EventTipsComeOnceThenTheOrdinaryOnesGoOn) {
    Due();
    PS::SetLocalString("1 Cup", "Silver");
    Load();
    EXPECT_EQ(Shown(), "Open the next tank");
    EXPECT_EQ(PS::GetLocalString("SpecialTips"), "none");
    Due();
    PS::SetLocalString("1 Cup", "Silver");
    Load();
    EXPECT_EQ(Shown(), "First tip");
    Due();
    PS::SetLocalInt("Levels lost", 1);
    PS::SetLocalInt("firstLigthning", 1);
    Load();
    EXPECT_EQ(Shown(), "Light");
    EXPECT_EQ(PS::GetLocalInt("firstLigthning"), 2);
    Due();
    Load();
    EXPECT_EQ(Shown(), "Lost");
}

// A first cup (Bronze) is told before the other events, once; the events wait their turn.
TEST_F(ShowTipsControlTest, TheFirstCupIsToldOnceAndBeforeTheOtherEvents) {
    for (const char* expected : {"A cup", "Light", "First tip"}) {
        Due();
        PS::SetLocalString("1 Cup", "Bronze");
        if (!PS::IsLocalNameDefined("firstLigthning")) PS::SetLocalInt("firstLigthning", 1);
        Load();
        EXPECT_EQ(Shown(), expected);
    }
    EXPECT_TRUE(PS::GetLocalBool("tipFirstCup"));
    EXPECT_EQ(PS::GetLocalInt("firstLigthning"), 2);
    EXPECT_EQ(ReportLines(), Lines{});
}

// The game's own script counts the rounds for the tips as a level is left: the tip for a lost
// round ("Levels lost" 1) comes after a round lost on time, never after a won one, however the
// rounds went before.
TEST_F(ShowTipsControlTest, TheGamesTipForALostRoundComesOnlyAfterALostRound) {
    std::ifstream script(std::string(CD_GAME_DIR) + "/scripts/game.lua");
    std::ostringstream text;
    text << script.rdbuf();
    ASSERT_FALSE(text.str().empty());
    Script(text.str());
    Script("function GameGoTo(screen) end");  // the way back to the tank is not this test's
    Receiver("Locations");
    const auto leave = [](const char* how) {
        PS::SetLocalString("temp:Exit type", how);
        // The statistics open (the round is counted), then their OK leaves.
        SendMessage("lua:ISpyFunc", "Level end");
        SendMessage("lua:ISpyFunc", "Exit");
    };
    const struct {
        const char* round;
        const char* tip;
    } rounds[] = {{"time", ""}, {"win", ""}, {"win", "First tip"}, {"win", "Second tip"}, {"time", "Lost"},
        {"time", ""}, {"win", ""}};
    for (const auto& round : rounds) {
        const int level = PS::GetLocalIntOrDef("LevelNumber", 0) + 1;
        SCOPED_TRACE(std::string(round.round) + " at level " + std::to_string(level));
        leave(round.round);
        Due();
        PS::SetLocalInt("LevelNumber", level);  // as the script counted it: no tip before the third
        Load();
        EXPECT_EQ(Shown(), round.tip);
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShowTipsControlTest, PauseHoldsTheTipUntilContinue) {
    Due();
    Load();
    SendMessage("Tips", "Pause");
    EXPECT_EQ(Shown(1.0f), "");
    SendMessage("Tips", "Continue");
    EXPECT_EQ(Shown(0.5f), "First tip");
}

TEST_F(ShowTipsControlTest, WithoutAPauseNoTipShowsButAChosenEventTipIsSpent) {
    Due();
    PS::SetLocalString("1 Cup", "Silver");
    Load("<t1>First tip</t1>", 0.0f);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(PS::GetLocalBool("tipTwoCup"));
    EXPECT_EQ(PS::GetLocalString("SpecialTips"), "none");
    EXPECT_EQ(PS::GetLocalString("Current Tip"), "");
}

TEST_F(ShowTipsControlTest, ATipThatIsGoneFromTheFileEndsTheList) {
    Due();
    PS::SetLocalString("Current Tip", "removed");
    Load();
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_EQ(Shown(), "");
}

// A broken tips file or tip options, as a modded game could bring them: each fault is reported
// with the file, the element and the attribute, and the screen opens and runs on; what could be
// read still shows.
TEST_F(ShowTipsControlTest, EachFaultIsReportedWhereItIsAndTheScreenGoesOn) {
    const std::string sound = TipsFile("<t1>First tip</t1><t2>Second tip</t2>");
    const std::string options = "visibleTime=\"4\" x=\"10\" y=\"20\" textWidth=\"400\"";
    struct Case {
        const char* name;
        std::string file;
        std::string options;
        const char* cup;    // "1 Cup": "Bronze" calls for a special tip
        Lines fragments;    // each in one report or its location line
        const char* shown;  // the tip shown after the pause (nullptr: whatever the width makes of it)
    };
    const auto broken = [](std::string text, const std::string& what, const std::string& by) {
        text.replace(text.find(what), what.size(), by);
        return text;
    };
    const std::string at = "element ControlContainer/ShowTipsControl/options, attribute ";
    const Case cases[] = {
        {"no ordinary tips", broken(sound, "Order>", "Orders>"), options, "None", {"child \"Order\" is missing"}, ""},
        {"no special tip of the id", broken(sound, "<firstCup>A cup</firstCup>", ""), options, "Bronze",
            {"child \"firstCup\" is missing"}, ""},
        {"a cut file", broken(sound, "</Special></tips>", "</Spec"), options, "None", {"tips.xml"}, "First tip"},
        {"a width of no number", sound, broken(options, "textWidth=\"400\"", "textWidth=\"wide\""), "None",
            {at + "\"textWidth\"", "not an integer"}, nullptr},
        {"a missing place", sound, broken(options, "x=\"10\" ", ""), "None", {at + "\"x\" is missing"}, "First tip"},
        {"an absurd width", sound, broken(options, "textWidth=\"400\"", "textWidth=\"-99999999\""), "None",
            {at + "\"textWidth\""}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PS::CreatePlayer(c.name);  // a player who has seen no tip yet
        PS::SetActivePlayer(c.name);
        Due();
        PS::SetLocalString("1 Cup", c.cup);
        ClearReports();
        fileText = c.file;
        ASSERT_NE(Load("", 0.5f, c.options), nullptr);
        for (const std::string& fragment : c.fragments) {
            EXPECT_TRUE(Said(fragment)) << fragment << "\n"
                                        << testing::PrintToString(ReportLines()) << "\n"
                                        << testing::PrintToString(lines.Texts());
        }
        const std::string shown = Shown();
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

// A tips file named outside the game's folder is refused where it is named, and nothing is opened
// in its place (no report of a file of no name); the screen goes on without a tip.
TEST_F(ShowTipsControlTest, ARefusedTipsFileOpensNothingElse) {
    Due();
    ClearReports();
    LoadScreen(
        "<ControlContainer><ShowTipsControl><messageReceiver name=\"Tips\"/><messagesFile name=\"/etc/tips.xml\"/>"
        "<options varShowTips=\"showTips\" varShowNext=\"showNext\" pauseBeforeShow=\"0.5\" visibleTime=\"4\" "
        "x=\"10\" y=\"20\" textWidth=\"400\"/></ShowTipsControl></ControlContainer>");
    EXPECT_TRUE(Said("\"/etc/tips.xml\" is absolute and is not read")) << testing::PrintToString(ReportLines());
    for (const std::string& text : ReportLines())
        EXPECT_EQ(text.find("\xF4\xE0\xE9\xEB  \xE2"), std::string::npos) << text;
    Shown();
    ClearReports();
}

}  // namespace

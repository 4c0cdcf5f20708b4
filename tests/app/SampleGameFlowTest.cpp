// The sample game walked headless, as a player walks it: the run folder's start.lua with the real
// loaders (its resources, texts, templates, effects and definitions), every layer registered as
// the game registers them, frames of exact dt on the GUI harness. The title leads to the menu,
// whose Play asks a newcomer for a name; the player made goes to the tank choice, whose first
// book opens tank 1; the shop panel's dive button loads the first level behind the loading
// screen; the round is won target by target and its statistics' OK leads back to the tank, with
// the level's money paid; an award sends the player to the tank choice, where the cup is
// presented and the next book unlocks. Each step names itself when it fails.
#include "app/SampleGameFixture.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "animation/AnimationRegistration.h"
#include "animation/effects/EffectObserver.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "aquarium/AquariumRegistration.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/EngineRegistration.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ControllerManager.h"
#include "gui/framework/ControlContainer.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/statistics/StatisticsControl.h"
#include "progression/ProgressionRegistration.h"
#include "progression/shop/ShopControl.h"
#include "support/GameDir.h"

#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>

namespace PS = PermanentStorage;

namespace {

const TiXmlElement* FindElement(const TiXmlElement* element, const std::string& name) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        if (element->Value() == name) return element;
        if (const TiXmlElement* found = FindElement(element->FirstChildElement(), name)) return found;
    }
    return nullptr;
}

class SampleGameFlowTest : public SampleGameFixture {
protected:
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    int TankOpenings() const {
        const std::string log = LogText();
        int count = 0;
        for (size_t at = log.find("Tank: the tank is open"); at != std::string::npos;
             at = log.find("Tank: the tank is open", at + 1))
            ++count;
        return count;
    }
    // The end of the log, where a failed step shows what the game did last.
    std::string LogEnd() const {
        const std::string log = LogText();
        return "\n... " + log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    }
    template <class T>
    static T* Get(const std::string& receiver) {
        if (!IsReceiver(receiver)) return nullptr;
        return dynamic_cast<T*>(MessageServer::GetReceiver(receiver).operator->());
    }
    // The middle of a button of the tank's shop panel ("DiveNow", "MyTanks") on the screen: the
    // panel where the screen put it, the button's place in the panel and its picture's size as the
    // tank's screen file gives them. (-1, -1) when the panel or the button is missing.
    static Point ShopButtonCentre(const std::string& button) {
        auto* shop = Get<ShopControl>("New Shop");
        TiXmlDocument document;
        if (shop == nullptr || !document.LoadFile("screens/tank/Tank.xml")) return Point(-1, -1);
        const TiXmlElement* element = FindElement(document.RootElement(), button);
        int x = 0, y = 0;
        if (element == nullptr || element->Attribute("normal") == nullptr ||
            element->QueryIntAttribute("x", &x) != TIXML_SUCCESS ||
            element->QueryIntAttribute("y", &y) != TIXML_SUCCESS)
            return Point(-1, -1);
        const ObjectSmartPointer<Texture> picture = resourceManager.GetTexture(element->Attribute("normal"));
        if (picture == NULL) return Point(-1, -1);
        const Rect size = picture->GetRectangle();
        return shop->GetScreenPos() + Point(x + size.width / 2, y + size.height / 2);
    }
    void ExpectNoReport(const char* step) {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << step << ": " << text;
        reports.Clear();
    }
};

TEST_F(SampleGameFlowTest, FromTheMenuThroughATankAndARoundBackToTheTankAndOnToTheNextTank) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << "the start file: " << LogText();
    ASSERT_TRUE(Logged("Sample aquarium loaded")) << "the start file" << LogEnd();
    ExpectNoReport("the start file");

    // The title; a click leads to the menu.
    ASSERT_TRUE(PlayUntil([this] { return Logged("Title: open"); }, 1.0f)) << "the title" << LogEnd();
    Click(400, 300);
    ASSERT_TRUE(PlayUntil([this] { return Logged("Menu: open for Tester"); }, 2.0f))
        << "the title's way to the menu" << LogEnd();
    Play(1.5f);  // the buttons swing in
    ExpectNoReport("the title and the menu");

    // Play: Tester has not played, so the players dialog comes; a new player.
    Click(690, 502);
    Play(1.0f);  // the list panel slides in
    ASSERT_EQ(SendMessageReply("Players listbox", "get active"), "Tester") << "the players dialog after Play";
    Click(520, 362);  // New
    Play(1.5f);
    Click(400, 308);  // the name field
    for (char c : std::string("Nemo")) Char(c);
    Key(13);
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("Choose"); }, 1.0f))
        << "a new player's way to the tank choice" << LogEnd();
    EXPECT_EQ(PS::GetActivePlayerName(), "Nemo");
    const int startMoney = PS::GetLocalInt("Money");
    EXPECT_GT(startMoney, 0);
    EXPECT_TRUE(PS::GetLocalBool("inTutorial"));
    ExpectNoReport("the players dialog");
    // The new player skips the tutorial, which would take every click off the tank's buttons (its
    // own tests lead a player through it).
    PS::SetLocalBool("inTutorial", false);

    // The tank choice: book 1 flies back into its place, then a click on it opens tank 1.
    Play(3.0f);
    MoveTo(220, 300);
    Click(220, 300);
    // (The open book shows the tank too: the tank's screen says when it is open.)
    ASSERT_TRUE(PlayUntil([this] { return TankOpenings() == 1; }, 4.0f))
        << "the tank choice's way into tank 1" << LogEnd();
    EXPECT_TRUE(Logged("Choose: tank 1"));
    EXPECT_EQ(PS::GetLocalString("Current Tank"), "1");
    Play(1.0f);
    ExpectNoReport("the tank choice and the tank");

    // The shop panel's dive button: the loading screen, then the first level with its welcome panel.
    PS::SetLocalBool("Shown message [ispy_submersion]", true);  // the character would stop the clock
    const Point dive = ShopButtonCentre("DiveNow");
    ASSERT_GE(dive.x, 0) << "the shop panel's dive button" << LogEnd();
    MoveTo(dive.x, dive.y);
    Click(dive.x, dive.y);
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("LevelLoading"); }, 0.5f))
        << "the dive button's loading screen" << LogEnd();
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("GameField"); }, 6.0f))
        << "the level behind the loading screen" << LogEnd();
    auto* field = Get<ISpyFieldControl>("GameField");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 5.0f))
        << "the welcome panel" << LogEnd();
    Click(400, 500);
    ASSERT_TRUE(
        PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "invisible"; }, 3.0f))
        << "the welcome panel's close" << LogEnd();
    Play(2.0f);  // the level's start delay
    ExpectNoReport("the loading screen and the level's start");

    // A click on open water is one miss, through the start file's and the mode's scripts: the log
    // counts it once, and the accuracy bonus (60, less 10 a miss) loses 10.
    const Point water = OpenWater(*field);
    ASSERT_GE(water.x, 0) << "no open water in the level";
    Click(water.x, water.y);
    Step(0.1f);
    EXPECT_EQ(field->GetStat()->misses, 1);
    EXPECT_TRUE(Logged("Level: a miss, 1 so far")) << LogEnd();
    EXPECT_FALSE(Logged("Level: a miss, 2 so far"));
    RunLuaString("PermanentStorage.SetLocalInt('test accuracy bonus', GetAccuracyBonus())");
    EXPECT_EQ(PS::GetLocalInt("test accuracy bonus"), 50);

    // The round: each wanted item is clicked at its centre until none is left.
    for (int clicks = 0; clicks < 40 && field->GetState() == ISpyFieldControl::STATE_PLAYING; ++clicks) {
        ISpyItems::Item next;
        for (const ISpyItems::Item& item : field->GetItems()->GetItems())
            if (item->wanted && !item->found) next = item;
        if (next == nullptr) {
            Step(0.1f);
            continue;
        }
        const FPoint center = next->GetCenter();
        Click(int(center.GetX() + 0.5f), int(center.GetY() + 0.5f));
        Step(0.1f);
        ASSERT_TRUE(next->found) << "the round: " << next->GetId() << " at its centre was missed"
                                 << " hits " << field->GetStat()->hits << " misses " << field->GetStat()->misses
                                 << " at " << center.GetX() << "," << center.GetY() << " clicks " << clicks;
    }
    ASSERT_NE(field->GetState(), ISpyFieldControl::STATE_PLAYING) << "the round: targets are left";
    EXPECT_EQ(PS::GetLocalString("temp:Exit type"), "win");

    // The statistics: a click on the panel hurries their count, then OK leaves the level.
    ASSERT_TRUE(PlayUntil([field] { return field->GetState() == ISpyFieldControl::STATE_FINISHED; }, 10.0f))
        << "the level's end and its statistics" << LogEnd();
    Play(0.5f);
    Click(400, 200);
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("StatOkButton"); }, 10.0f)) << "the statistics' OK button" << LogEnd();
    Play(1.0f);
    const int paid = PS::GetLocalInt("temp:Level money total");
    EXPECT_GT(paid, 0);
    auto* statistics = Get<StatisticsControl>("StatisticsControl");
    ASSERT_NE(statistics, nullptr);
    const int panelY = 135 - (statistics->GetExtraHeight() + 1) / 2;
    Click(250 + 60 + 20, panelY - 30 + 10);
    ASSERT_TRUE(PlayUntil([this] { return TankOpenings() == 2; }, 2.0f))
        << "the level's way back to the tank" << LogEnd();
    EXPECT_EQ(PS::GetLocalInt("Money"), startMoney + paid);
    EXPECT_EQ(PS::GetLocalInt("LevelNumber"), 1);
    EXPECT_EQ(PS::GetLocalInt("CurrentStage"), 1) << "the next level is chosen";
    ExpectNoReport("the round and the way back");

    // An award: the tank's indicators reach the Silver stage, the cup is given, and its display
    // sends the player to the tank choice, which presents it and unlocks book 2.
    CallLuaFunction("ShopDevRaiseIndicators", "1");
    SendMessage("CupRenderElement", "CheckForNewCup");
    ASSERT_TRUE(PlayUntil([] { return IsReceiver("Choose"); }, 15.0f))
        << "the award's way to the tank choice" << LogEnd();
    EXPECT_EQ(PS::GetLocalString("1 Cup"), "Silver");
    ASSERT_TRUE(PlayUntil([this] { return Logged("Choose: book unlocked 2"); }, 15.0f))
        << "the cup's presentation and book 2's lock" << LogEnd();
    EXPECT_TRUE(PS::GetLocalBool("2 tank unlocked"));
    ExpectNoReport("the award and the tank choice");
    EXPECT_EQ(LogText().find("ERROR : "), std::string::npos) << LogText();
}

}  // namespace

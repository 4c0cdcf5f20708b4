// The sample tank of the run folder with the progression layer: its indicator bars, percentages
// and cup display stand under the tank, and its developer panel raises the indicators until the
// cup display awards the Silver cup, the bars take the Gold scale and the script is asked for the
// tank choice. The characters lie on top: the tutorial leads only a player in it, a decoration
// placed in the tank moves it on, and a tip shows when one is due. A decoration let go over the
// bars' plate is refused; one let go over the game panel stays and is picked up again. Its money panel shows the
// player's money at the bottom right; the money page counts and switches; every tank's shop file
// names items the game can build, show and describe.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/effects/ParticleEffectCollection.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "gui/basebuttons/ButtonSet.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"
#include "progression/ProgressionRegistration.h"
#include "progression/bars/ProgressBarControl.h"
#include "progression/characters/TutorialControl.h"
#include "progression/cups/FlyByPathEffect.h"
#include "progression/shop/ButtonList.h"
#include "progression/shop/ShopContent.h"
#include "progression/shop/ShopControl.h"
#include "support/GameDir.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace PS = PermanentStorage;

// Where the tank's dialogs draw their speakers' faces (left edge).
const float kCusto = 80.0f;
const float kJenni = 640.0f;

class TankScreenTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Once per program, which the front screens' tests share.
        if (ControlFactory::IsPlaceholder("ProgressBarControl")) RegisterProgressionControls();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();
        static const bool cupsLoaded = [] {
            LoadTemplate("templates/tank/Cups.xml");
            return true;
        }();
        (void)cupsLoaded;
        // The tip window; the front screens' tests of this program load it too.
        if (!TemplateLib::HasTemplate("ShopTipsTemplate")) LoadTemplate("templates/characters/Tips.xml");
        // The menu, where a visit of the sample tank begins and ends; the front screens' tests of
        // this program load it too.
        if (!TemplateLib::HasTemplate("HeadGreeting")) LoadTemplate("templates/front/Menu.xml");
        static const bool shopLoaded = [] {
            LoadTemplate("templates/shop/ShopDialogs.xml");
            return true;
        }();
        (void)shopLoaded;
        LoadGameResources(kGameSounds);
        for (const char* file : {"TankResources.xml", "ComfortResources.xml", "CupResources.xml"})
            resourceManager.LoadResourceFile(file);
        LoadGameResourceFile("CharacterResources.xml");
        LoadPicturesOf("ShopItemResources.xml", "russian");
        for (const char* file :
            {"texts/Texts.xml", "texts/Front.xml", "texts/HiddenObject.xml", "texts/Shop.xml", "texts/Tank.xml"})
            resourceManager.LoadTexts(file);  // Front.xml: the tutorial's Skip question
        for (const char* sample : {"button_active", "button_pressed", "counter"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        ASSERT_NO_FATAL_FAILURE(RunStartFile());
        _screensFollowed = LogText().size();  // the start file's screens are the harness's
    }
    void TearDown() override {
        effectLibrary.Clear();
        TankTest::TearDown();
        _folder.reset();
    }
    // The pictures of a resource file, and its fonts when fontProbe is given and not yet known: the
    // device keeps fonts for the whole run, and another test of this program may load the file.
    void LoadPicturesOf(const std::string& file, const char* fontProbe = nullptr) {
        const ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead(file));
        for (const ElementReader& section : ElementReader(resources->GetRoot()).GetChildren()) {
            const ObjectWeakPointer<XmlElement> element(section.GetElement());
            if (section.GetName() == "Fonts" && fontProbe != nullptr && !Render::device.DoesFontExist(fontProbe))
                resourceManager.LoadFonts(element);
            if (section.GetName() == "Textures") resourceManager.LoadTextures(element);
            if (section.GetName() == "Animations") resourceManager.LoadAnimations(element);
        }
    }
    void Press(int x, int y) {
        Click(x, y);
        MessageServer::DeliverPostedMessages();
    }
    ProgressBarControl* Bar(const std::string& name) {
        return dynamic_cast<ProgressBarControl*>(MessageServer::GetReceiver(name).operator->());
    }
    // The money panel's picture cells as drawn: 40 high on the line y 66, left to right.
    std::vector<DrawnQuad> MoneyPanelCells() const {
        std::vector<DrawnQuad> cells;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.bottom == 66.0f && quad.top - quad.bottom == 40.0f) cells.push_back(quad);
        return cells;
    }
    size_t Logged(const std::string& line) const {
        const std::string log = LogText();
        size_t count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    template <class T>
    static T* Find(const std::string& name) {
        if (!IsReceiver(name)) return nullptr;
        return dynamic_cast<T*>(MessageServer::GetReceiver(name).operator->());
    }
    // Whether the last frame drew a speaker's face (120 x 140) at the characters' place: the
    // dialogs' avatar origin (230, 300) plus the speaker's x, -150 for Custo and 350 for Jenni.
    bool DrewFaceAt(float left) const {
        const auto near = [](float a, float b) { return a > b - 0.5f && a < b + 0.5f; };
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.texture != 0 && near(quad.left, left) && near(quad.right - quad.left, 120.0f) &&
                near(quad.top - quad.bottom, 140.0f))
                return true;
        return false;
    }
    // The first tank of a player at the given step of the tutorial, or out of it ("" leaves the
    // player's "inTutorial" as it is: unset in a fresh store).
    void OpenTank(const std::string& inTutorial, int step) {
        PS::SetLocalString("Current Tank", "1");
        if (!inTutorial.empty()) PS::SetLocalBool("inTutorial", inTutorial == "true");
        PS::SetLocalInt("Current tutorial messages", step);
        // The game's screens change through a frame between them: a new tank built beside the
        // old one would register every receiver of the scene twice.
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children/></FixedChildrenListControl></ControlContainer>");
        LoadScreenFile("screens/tank/Tank.xml");
    }
    // The active player's tank 1 holding the elements (in the scene's stored form) when it is built.
    static void StoreTank(const std::string& clients) {
        const std::string state = "<ZOrderControlState>" + clients + "</ZOrderControlState>";
        const ObjectSmartPointer<XmlDocumentRead> read(new XmlDocumentRead(state.data(), state.data() + state.size()));
        PS::SetLocalXml(
            "1 Aquarium bottom", ObjectSmartPointer<XmlElement>(new XmlElement(read->GetRoot().operator->())));
    }
    // The highest or the lowest point of the window on the client's picture, found in steps of 3;
    // false when there is none.
    enum class End { Highest, Lowest };
    bool FindPointOn(ZOrderClientControl& client, End end, Point* point) {
        const Point at = client.GetScreenPos();
        const int half = int(client.GetWidth()) / 2 + 3;
        const int low = at.y - 10;
        const int high = at.y + int(client.GetHeight());
        for (int row = 0; row <= (high - low) / 3; ++row) {
            const int y = end == End::Highest ? high - 3 * row : low + 3 * row;
            for (int x = at.x - half; x <= at.x + half; x += 3) {
                MoveTo(x, y);
                if (client.IsUnderMouse()) {
                    *point = Point(x, y);
                    return true;
                }
            }
        }
        return false;
    }
    // Frames of a tenth of a second for the seconds given, each screen the scripts ask for loaded
    // as the game loads it (the new one built, the old one freed): the start file's stub writes
    // the path to the log.
    void PlayFollowingTheScripts(float seconds) {
        const std::string asked = "Screen asked for: ";
        for (float t = 0; t < seconds; t += 0.1f) {
            TankFrame(0.1f);
            MessageServer::DeliverPostedMessages();
            const std::string log = LogText();
            const size_t at = log.find(asked, _screensFollowed);
            if (at == std::string::npos) continue;
            const size_t end = log.find_first_of("<\r\n", at);
            _screensFollowed = end;
            LoadScreenFile(log.substr(at + asked.size(), end - at - asked.size()));
        }
    }
    // The middle of the shop strip's first slot on the window: the strip lies at (40, 30) of the
    // panel and is 80 high.
    static Point FirstSlotMiddle(ShopControl& shop) {
        ButtonList& strip = shop.GetStrip();
        return shop.GetScreenPos() + Point(40 + (strip.SlotX(0) + strip.SlotX(1)) / 2, 30 + 40);
    }
    // The players of a storage file's text, the active one's name last.
    static std::string PlayersOf(const std::string& storage) {
        const size_t first = storage.find("<Player ");
        return first == std::string::npos ? storage : storage.substr(first);
    }
    void ExpectClean() {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
    size_t _screensFollowed = 0;
};

TEST_F(TankScreenTest, TheDeveloperPanelRaisesTheIndicatorsUntilTheSilverCup) {
    PermanentStorage::SetLocalString("Current Tank", "1");
    LoadScreenFile("screens/tank/Tank.xml");
    TankPlay(1.2f, 0.1f);  // the buttons have appeared
    ASSERT_NE(Bar("FishIndicator"), nullptr);
    ASSERT_NE(Bar("ComfortIndicator"), nullptr);
    for (int i = 0; i < 4; ++i) Press(100, 510);  // "Indicators up" by a quarter
    EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("1 BeautyIndicator"), 1.0f);
    TankPlay(2.0f, 0.1f);
    EXPECT_EQ(Bar("BeautyIndicator")->Length(1.0f), 194);
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), "None");

    Press(100, 464);  // "Check for a cup"
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), "Silver");
    TankPlay(3.0f, 0.1f);
    EXPECT_EQ(Bar("FishIndicator")->GetCupText(), "Silver");
    EXPECT_EQ(Bar("BeautyIndicator")->Length(1.0f), 0);  // on the Gold scale
    TankPlay(1.5f, 0.1f);
    EXPECT_NE(LogText().find("Shop: Choose tank button pressed"), std::string::npos);
    ExpectClean();
}

// The tank screen is the game's tank and the sample tank: the sample tank's switches and developer
// panel take clicks only on the sample tank, not on the game's way to the tank, where a raise of
// the indicators would be a cheat. Both ways lead back to the menu.
TEST_F(TankScreenTest, OnlyTheSampleTankHasSwitchesAndADeveloperPanelAndBothLeadBackToTheMenu) {
    RunLuaString("function LoadControlTree(path) WriteToLog('Screen: ' .. path) end");
    RunLuaString("function GameGoTo(path) WriteToLog('Screen: ' .. path) end");
    const struct {
        const char* way;
        bool sample;
    } ways[] = {{"GameOpenTank", false}, {"OpenSampleTank", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        PermanentStorage::SetLocalString("Current Tank", "1");
        PermanentStorage::SetLocalFloat("1 BeautyIndicator", 0.0f);
        CallLuaFunction(way.way, "");
        MessageServer::DeliverPostedMessages();
        LoadScreenFile("screens/tank/Tank.xml");
        TankPlay(1.2f, 0.1f);  // the buttons have appeared
        Press(100, 510);       // "Indicators up"
        Press(290, 562);       // "Tank 2"
        EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("1 BeautyIndicator"), way.sample ? 0.25f : 0.0f);
        EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), way.sample ? "2" : "1");
        const size_t before = LogText().size();
        Press(690, 38);  // "Back to the menu"
        EXPECT_NE(LogText().find("Screen: screens/menu/Menu.xml", before), std::string::npos);
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        ExpectClean();
    }
}

// The sample tank plays on players of its own, kept in memory only: a visit from the menu that
// presses every developer button, each tank and "Other player" (there and back) and buys a fish
// leaves every player of Storage.xml as it was before the visit, whether the file is written at
// the menu or when the game ends. Names the stored players have are not taken. Back at the menu
// the player before is the active one, and the visit's players are gone.
TEST_F(TankScreenTest, AVisitToTheSampleTankLeavesEveryStoredPlayerAsItWas) {
    for (const char* file : {"FrontResources.xml", "FishResources.xml"}) resourceManager.LoadResourceFile(file);
    effectLibrary.LoadEffects("particles/effects_fish.xml");
    PS::SetGlobalBool("temp:ScreensaverMode", false);  // as the game's start-up gives it
    PS::SetLocalInt("Money", 1234);
    PS::SetLocalString("Current Tank", "1");
    PS::SetLocalFloat("1 BeautyIndicator", 0.5f);
    StoreTank("<InsertWaterPlantControl item='Fern' x='520' y='200'/>");
    PS::CreatePlayer("Second");  // as the sample tank's "Other player" made it once
    PS::SetLocalInt("Money", 7);
    PS::SetActivePlayer("Tester");
    LoadScreenFile("screens/menu/Menu.xml");
    PlayFollowingTheScripts(1.5f);  // the buttons have swung in
    PS::Commit();
    const std::string before = PlayersOf(dir.Read("Storage.xml"));
    ASSERT_NE(before.find("<Player name=\"Second\">"), std::string::npos) << before;

    Press(690, 192);  // "The sample tank"
    PlayFollowingTheScripts(1.5f);
    ASSERT_NE(Find<ZOrderControl>("Aquarium bottom"), nullptr) << "the sample tank did not open";
    EXPECT_EQ(PS::GetActivePlayerName(), "Sample tank");
    for (const char* player : {"Second 2", "Sample tank"}) {
        Press(690, 562);  // "Other player"
        PlayFollowingTheScripts(0.5f);
        EXPECT_EQ(PS::GetActivePlayerName(), player);
    }
    for (const int x : {290, 480, 100}) {  // "Tank 2", "Tank 3", "Tank 1"
        Press(x, 562);
        PlayFollowingTheScripts(0.5f);
    }
    SendMessage("New Shop", "set tab 0");
    PlayFollowingTheScripts(1.0f);
    ShopControl* shop = Find<ShopControl>("New Shop");
    ASSERT_NE(shop, nullptr);
    const Point fish = FirstSlotMiddle(*shop);
    MoveTo(fish.x, fish.y);
    PlayFollowingTheScripts(0.2f);
    Press(fish.x, fish.y);  // a fish bought
    EXPECT_LT(PS::GetLocalInt("Money"), 500);
    for (int i = 0; i < 4; ++i) Press(100, 510);  // "Indicators up"
    Press(100, 418);                              // "Show the panel"
    Press(100, 464);                              // "Check for a cup", which the tank choice would follow
    EXPECT_EQ(PS::GetLocalString("1 Cup"), "Silver");
    Press(690, 38);  // "Back to the menu"
    PlayFollowingTheScripts(1.0f);
    EXPECT_TRUE(IsReceiver("Head")) << "the menu did not open";
    EXPECT_EQ(PS::GetActivePlayerName(), "Tester");
    EXPECT_EQ(PS::GetPlayerNames(), (std::vector<std::string>{"Second", "Tester"}));
    EXPECT_EQ(PlayersOf(dir.Read("Storage.xml")), before);
    PS::Commit();
    EXPECT_EQ(PlayersOf(dir.Read("Storage.xml")), before);
    ExpectClean();
}

// A player in the tutorial sees its first message, and a click on the water outside the steps'
// rectangles stays with it; out of it, or never in it, nothing of it shows and the click reaches
// the tank, which bubbles there.
TEST_F(TankScreenTest, TheTutorialLeadsOnlyAPlayerInItAndTakesNoClickOtherwise) {
    const struct {
        const char* inTutorial;
        bool leads;
    } cases[] = {{"", false}, {"true", true}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("inTutorial '") + c.inTutorial + "'");
        OpenTank(c.inTutorial, 0);
        TankPlay(1.2f, 0.1f);  // the first message waits 0.15 s and its pause, then appears
        TutorialControl* tutorial = Find<TutorialControl>("Tutorial");
        ZOrderControl* scene = Find<ZOrderControl>("Aquarium bottom");
        ShopControl* shop = Find<ShopControl>("New Shop");
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(PS::GetLocalBool("inTutorial"), c.leads);
        EXPECT_EQ(DrewFaceAt(kCusto), c.leads);  // Custo says the first message
        // Open water: the middle of the tank, halfway up from its floor to the shop panel, which
        // stands over the upper water and takes the clicks there.
        const int x = int((scene->GetMinX() + scene->GetMaxX()) / 2);
        const int y = (int(scene->GetMinY()) + shop->GetScreenPos().y) / 2;
        const size_t bubbles = scene->GetEffects().GetCount();
        Click(x, y);
        EXPECT_EQ(scene->GetEffects().GetCount(), bubbles + (c.leads ? 0 : 1));
        EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), 0);
    }
    ExpectClean();
}

// The steps that ask for the shop leave its panel to the player's clicks: the tab a step asks for
// opens, and the shop moves the tutorial on.
TEST_F(TankScreenTest, TheTutorialsShopStepsLetThePlayerOpenTheShopsPages) {
    const struct {
        const char* page;
        int step;
        int tab;
    } cases[] = {{"the fish", 1, 0}, {"the decorations", 8, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        OpenTank("true", c.step);
        SendMessage("New Shop", "set tab 2");  // the equipment
        TankPlay(1.0f, 0.1f);
        ShopControl* shop = Find<ShopControl>("New Shop");
        ASSERT_NE(shop, nullptr);
        // The tabs lie at (4, 14) of the panel: three bands 30 wide and 32 high, the fish's on top.
        const Point panel = shop->GetScreenPos();
        Click(panel.x + 4 + 15, panel.y + 14 + (2 - c.tab) * 32 + 16);
        TankFrame(0.1f);  // the shop notices the new tab in its update
        EXPECT_EQ(shop->GetTabs().GetValue(), c.tab);
        EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), c.step + 1);
    }
    ExpectClean();
}

// At the ninth step the player takes a decoration from the shop's strip and carries it out of the
// panel: the shop hands it to the tank, slides out of the way and tells the tutorial, which waits.
// Clicked down on the sand, the decoration stays, the shop is paid and the tutorial goes on to the
// next message; up in the water, where the tank refuses it, it goes unpaid and the ninth step
// comes again.
TEST_F(TankScreenTest, ADecorationPutDownInTheTankMovesTheTutorialOn) {
    const struct {
        const char* where;
        int x, y;
        bool placed;
        int step;
        float speaker;
    } cases[] = {{"on the sand", 400, 150, true, 10, kJenni}, {"up in the water", 400, 470, false, 9, kCusto}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PS::SetLocalInt("Money", 500);
        OpenTank("true", 9);
        SendMessage("New Shop", "set tab 1");  // the decorations, which the eighth step had opened
        TankPlay(1.0f, 0.1f);
        TutorialControl* tutorial = Find<TutorialControl>("Tutorial");
        ZOrderControl* scene = Find<ZOrderControl>("Aquarium bottom");
        ShopControl* shop = Find<ShopControl>("New Shop");
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(shop, nullptr);
        // The fern, the tank's first decoration, in the first slot of the strip.
        ButtonList& strip = shop->GetStrip();
        const Point slot = FirstSlotMiddle(*shop);
        MoveTo(slot.x, slot.y);
        TankPlay(0.1f, 0.1f);
        ASSERT_EQ(strip.GetHovered(), 0);
        Click(slot.x, slot.y);
        ASSERT_EQ(strip.GetDragged(), 0);
        MoveTo(c.x, shop->GetScreenPos().y - 20);  // out of the panel, down into the tank
        EXPECT_TRUE(PS::GetLocalBool("inItemBuy"));
        EXPECT_FALSE(tutorial->HasShowTimer());
        TankPlay(0.5f, 0.1f);  // the shop panel has slid away
        MoveTo(c.x, c.y);
        ZOrderClientControl* fern = scene->GetActiveControl().GetIfAlive();
        ASSERT_NE(fern, nullptr);
        ASSERT_EQ(fern->IsValidPlace(), c.placed) << "the tank's own answer for the point";
        const size_t clients = scene->GetClients().size();
        Click(c.x, c.y);
        EXPECT_EQ(scene->GetClients().size(), clients - (c.placed ? 0 : 1));
        EXPECT_EQ(PS::GetLocalInt("Money"), c.placed ? 500 - 70 : 500);
        EXPECT_EQ(PS::GetLocalInt("Current tutorial messages"), c.step);
        EXPECT_TRUE(tutorial->HasShowTimer());
        TankPlay(1.0f, 0.1f);
        EXPECT_TRUE(DrewFaceAt(c.speaker));
    }
    ExpectClean();
}

// A decoration let go where a control drawn over the tank takes the pointer would stand hidden
// behind that control, which would also take the press meant to pick it up again: let go over the
// bars' plate it is refused as on a spot outside the sand (one bought goes back unpaid, one of the
// tank glides back to where it stood). The game panel takes no pointer and hides next to nothing:
// what is let go over it stays and is picked up again by a press on what shows of it.
TEST_F(TankScreenTest, ADecorationLetGoOverAPanelIsRefusedOrStaysPickable) {
    const int fernCost = 70;
    const Point stored(520, 200);
    const struct {
        const char* panel;
        Point point;
        bool refused;
    } panels[] = {{"the bars' plate", {130, 60}, true}, {"the game panel", {75, 156}, false}};
    for (const auto& panel : panels) {
        for (const bool bought : {true, false}) {
            SCOPED_TRACE(std::string(panel.panel) + (bought ? ", a fern bought" : ", the tank's fern"));
            PS::SetLocalInt("Money", 500);
            LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");  // the tank stored
            StoreTank(bought ? "" : "<InsertWaterPlantControl item='Fern' x='520' y='200'/>");
            OpenTank("false", 0);
            SendMessage("GamePanel", "Both");
            SendMessage("New Shop", "set tab 1");
            TankPlay(1.0f, 0.1f);
            ZOrderControl* scene = Find<ZOrderControl>("Aquarium bottom");
            ShopControl* shop = Find<ShopControl>("New Shop");
            ASSERT_NE(scene, nullptr);
            ASSERT_NE(shop, nullptr);
            Point from;
            if (bought) {
                // The fern in the first slot of the strip, pressed and carried out of the panel.
                from = FirstSlotMiddle(*shop);
                MoveTo(from.x, from.y);
                TankPlay(0.1f, 0.1f);
            } else {
                ASSERT_EQ(scene->GetClients().size(), 1u);
                ASSERT_TRUE(FindPointOn(*scene->GetClients().front().operator->(), End::Lowest, &from));
            }
            GuiTest::Press(from.x, from.y);
            // In steps, the pointer seen on its way as a hand moves it.
            for (int step = 1; step <= 10; ++step) {
                MoveTo(from.x + (panel.point.x - from.x) * step / 10, from.y + (panel.point.y - from.y) * step / 10);
                TankPlay(0.05f, 0.05f);
            }
            ObjectWeakPointer<ZOrderClientControl> fern = scene->GetActiveControl();
            ASSERT_NE(fern.GetIfAlive(), nullptr) << "the fern is not held";
            ASSERT_TRUE(fern->IsValidPlace()) << "where the fern stands is no place on the sand";
            Release(panel.point.x, panel.point.y);
            TankPlay(1.0f, 0.1f);  // a refused fern of the tank has glided back
            EXPECT_FALSE(PS::GetLocalBool("inItemBuy"));
            if (panel.refused && bought) {
                EXPECT_EQ(PS::GetLocalInt("Money"), 500);
                EXPECT_TRUE(scene->GetClients().empty());
                EXPECT_EQ(fern.GetIfAlive(), nullptr);
                continue;
            }
            EXPECT_EQ(PS::GetLocalInt("Money"), bought && !panel.refused ? 500 - fernCost : 500);
            ASSERT_NE(fern.GetIfAlive(), nullptr);
            EXPECT_EQ(scene->GetActiveControl().GetIfAlive(), nullptr) << "the fern was not let go";
            if (panel.refused) {
                EXPECT_EQ(fern->GetInParentPos().x, stored.x);
                EXPECT_EQ(fern->GetInParentPos().y, stored.y);
                continue;
            }
            Point again;
            ASSERT_TRUE(FindPointOn(*fern.GetIfAlive(), End::Highest, &again));
            GuiTest::Press(again.x, again.y);
            EXPECT_EQ(scene->GetActiveControl().GetIfAlive(), fern.GetIfAlive()) << "at " << again.x << "," << again.y;
            Release(again.x, again.y);
            TankPlay(0.5f, 0.1f);
        }
    }
    ExpectClean();
}

// Back from a level from the third on, a player out of the tutorial gets a tip in its window.
TEST_F(TankScreenTest, ATipIsShownWhenOneIsDue) {
    PS::SetLocalInt("LevelNumber", 3);
    PS::SetLocalBool("Show next tip", true);
    OpenTank("false", 0);
    TankPlay(1.5f, 0.1f);
    EXPECT_EQ(Find<MessageReceiver>("ShopTips"), nullptr);
    TankPlay(1.0f, 0.1f);
    EXPECT_NE(Find<MessageReceiver>("ShopTips"), nullptr);
    EXPECT_EQ(PS::GetLocalString("Current Tip"), "plants");
    EXPECT_FALSE(PS::GetLocalBool("Show next tip"));
    ExpectClean();
}

// The fly-by the cups of the tank choice screen fly: every piece and group of the game's
// template reads without a report, and its items end after the exit.
TEST_F(TankScreenTest, TheCupsFlyByTemplateRunsToItsEnd) {
    FlyByPathEffect effect(TemplateLib::GetTemplate("CupFlyBy"));
    ASSERT_EQ(effect.GetGroupCount(), 2u);
    for (int i = 0; i < 200; ++i) effect.Update(0.05f);
    for (size_t group = 0; group < 2; ++group)
        for (const FlyByPathEffect::Item& item : effect.GetItems(group)) EXPECT_TRUE(item.finished);
    ExpectClean();
}

// The money panel stands at the bottom right, six cells from 600 to 780, while the amount fits. A
// million outgrows it: the panel built then reaches further left, its right edge still at 780,
// and the rise since the last visit is counted up.
TEST_F(TankScreenTest, TheMoneyPanelShowsTheMoneyAtTheBottomRight) {
    PermanentStorage::SetLocalString("Current Tank", "1");
    PermanentStorage::SetLocalInt("Money", 1234);
    LoadScreenFile("screens/tank/Tank.xml");
    TankPlay(1.2f, 0.1f);
    std::vector<DrawnQuad> cells = MoneyPanelCells();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_FLOAT_EQ(cells.front().left, 600.0f);
    EXPECT_FLOAT_EQ(cells.back().right, 780.0f);
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money shown on tank"), 1234);

    // Another screen between: the tank's receivers go before it is built again.
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    PermanentStorage::SetLocalInt("Money", 1000000);
    LoadScreenFile("screens/tank/Tank.xml");
    TankPlay(2.0f, 0.1f);
    cells = MoneyPanelCells();
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_LT(cells.front().left, 600.0f);
    EXPECT_FLOAT_EQ(cells.back().right, 780.0f);
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money shown on tank"), 1000000);
    ExpectClean();
}

// The sample tank's buttons stand clear of the money panel, which widens to the left as the amount
// grows: beside it, the panel covered the end of "Indicators up" ("Anzeigen hoch" in German).
TEST_F(TankScreenTest, TheSampleTanksButtonsStandClearOfTheMoneyPanel) {
    CallLuaFunction("OpenSampleTank", "menu");
    LoadScreenFile("screens/tank/Tank.xml");
    // The visit's own player comes with some money; with a million, built again, the panel is wide.
    PS::SetLocalInt("Money", 1000000);
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    LoadScreenFile("screens/tank/Tank.xml");
    TankPlay(2.0f, 0.1f);  // the buttons have appeared, the money is counted up
    const std::vector<DrawnQuad> cells = MoneyPanelCells();
    ASSERT_EQ(cells.size(), 6u);
    ASSERT_LT(cells.front().left, 600.0f) << "the money panel did not widen";
    const Rect button = resourceManager.GetTexture("gui_button_normal")->GetRectangle();
    std::set<std::pair<float, float>> buttons;  // a button draws its picture and its glow
    for (const DrawnQuad& quad : DrawnQuads()) {
        if (quad.right - quad.left != float(button.width) || quad.top - quad.bottom != float(button.height)) continue;
        buttons.emplace(quad.left, quad.bottom);
        for (const DrawnQuad& cell : cells)
            EXPECT_FALSE(
                quad.left < cell.right && cell.left < quad.right && quad.bottom < cell.top && cell.bottom < quad.top)
                << "the button at " << quad.left << "," << quad.bottom << " meets the money panel";
    }
    EXPECT_EQ(buttons.size(), 3u + 4u + 1u);  // the developer panel's, the switches, "Back to the menu"
    ExpectClean();
}

// The money page: its buttons change the money, which the displays count up; the line below
// them is built anew for 500 or more and again below it.
TEST_F(TankScreenTest, TheMoneyPageCountsAndSwitchesAtItsCost) {
    PermanentStorage::SetLocalInt("Money", 450);
    LoadScreenFile("screens/tank/Money.xml");
    TankPlay(1.2f, 0.1f);  // the buttons have appeared
    EXPECT_EQ(Logged("Money: less than 500"), 1u);
    EXPECT_EQ(Logged("Money: 500 or more"), 0u);
    Press(100, 122);  // "Earn 100"
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 550);
    TankPlay(1.0f, 0.1f);
    EXPECT_EQ(Logged("Money: 500 or more"), 1u);
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money shown on the money page"), 550);
    Press(290, 122);  // "Spend 100"
    TankPlay(1.0f, 0.1f);
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 450);
    EXPECT_EQ(Logged("Money: less than 500"), 2u);
    ExpectClean();
}

// Every tank's shop file, read as the shop reads it: three fish of 60 or more, one a school, three
// decorations and the pieces of the tank's own equipment, each category's Silver at 300 and its
// Gold 600 later, and each category able to reach its Gold: fish and decorations can be bought
// again and again, a piece of equipment once, so the equipment together must cost the Gold's
// 900. Every item has its template (fish and decorations), its icon, and a name and a
// description in English and in German, as have the dialogs' texts.
TEST_F(TankScreenTest, EveryTanksShopNamesItemsTheGameCanBuildShowAndDescribe) {
    std::vector<std::string> textIds = {"SellFishDialog", "SellItemDialog", "Price", "Upgraded", "MoneyPanelCaption",
        "NotEnoughMoney", "MoneyPrefix", "MoneySuffix"};
    for (const char* tank : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("tank ") + tank);
        PermanentStorage::SetLocalString("Current Tank", tank);
        ShopContent content;
        content.Reload("shop/shop_*.xml");
        ExpectClean();
        std::set<std::string> equipment;
        for (const ElementReader& item :
            ElementReader(TemplateLib::GetTemplate(std::string(tank) + " Comforts")).GetChildren())
            equipment.insert(std::string(tank) + item.GetString("variable").substr(std::string(".tankId.").size()));
        int schools = 0;
        for (int category = 0; category < ShopContent::CATEGORY_COUNT; ++category) {
            const ShopCategory& items = content.GetCategory(category);
            EXPECT_EQ(items.first, 300);
            EXPECT_EQ(items.second, 600);
            if (category == 2)
                ASSERT_GE(items.items.size(), 3u);
            else
                ASSERT_EQ(items.items.size(), 3u) << category;
            int mostSpent = 0;  // what the category can take at most; -1: without an end
            for (const ShopItem& item : items.items) mostSpent = category == 2 ? mostSpent + item.cost : -1;
            if (mostSpent >= 0) {
                EXPECT_GE(mostSpent, items.first + items.second) << "category " << category << " cannot reach Gold";
            }
            for (const ShopItem& item : items.items) {
                SCOPED_TRACE(item.id);
                EXPECT_GE(item.cost, 60);
                ASSERT_TRUE(item.iconTexture != NULL) << item.iconTextureId;
                // A picture that is not kept uploaded has no size, and the strip would draw nothing.
                EXPECT_GT(item.iconTexture->GetRectangle().width, 0) << item.iconTextureId;
                textIds.push_back(item.id + "Name");
                textIds.push_back(item.id + "Desc");
                if (category == 2) {
                    EXPECT_EQ(equipment.count(item.id), 1u);
                    continue;
                }
                ASSERT_TRUE(TemplateLib::HasTemplate(item.id + "ControlTemplate"));
                const ElementReader info =
                    ElementReader(TemplateLib::GetTemplate(item.id + "ControlTemplate")).FindChild("fishInfo");
                if (category == 0 && info.GetFloatOrDef("school", 0.0f) > 0.99f) ++schools;
            }
        }
        EXPECT_EQ(schools, 1);
    }
    for (const char* locale : {"English", "German"}) {
        SCOPED_TRACE(locale);
        SetCurrentLocaleProvider([locale] { return std::string(locale); });
        ResourceManager texts;
        texts.LoadTexts("texts/Shop.xml");
        texts.LoadTexts("texts/HiddenObject.xml");
        texts.LoadTexts("texts/Tank.xml");
        for (const std::string& id : textIds) {
            int missing = 0;
            const bool known = texts.GetText(id) != nullptr || (texts.GetString(id, &missing), missing == 0);
            EXPECT_TRUE(known) << id;
        }
    }
    SetCurrentLocaleProvider([] { return PermanentStorage::GetGlobalString("temp:locale"); });
    ExpectClean();
}

// The shop's dialogs built as the shop builds them: the notice of too little money, the fish sell
// dialog, whose yes sends the confirmation with the fish's id, and the decoration sell dialog,
// whose no cancels; the description panel with and without stars.
TEST_F(TankScreenTest, TheShopsDialogsBuildFromTheirTemplatesAndAnswerTheShop) {
    LoadPicturesOf("CharacterResources.xml");  // the dialogs' buttons
    LoadPicturesOf("FishResources.xml");       // the fish the sell dialog shows
    ProbeReceiver& shop = Receiver("New Shop");
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
               "<MutableChildrenListControl><messageReceiver name='NotEnouthMoney'/></MutableChildrenListControl>"
               "<MutableChildrenListControl><messageReceiver name='Over shop screen'/></MutableChildrenListControl>"
               "<ModalDialogControl><position x='230' y='180'/><times starting='0.3' hiding='0.3'/>"
               "<messageReceiver name='Shop modal dialog'/>"
               "</ModalDialogControl></children></FixedChildrenListControl></ControlContainer>");
    for (const char* message : {"clear children list", "template NotEnouthMoneyTemplate", "create top instance"})
        SendMessage("NotEnouthMoney", message);
    TankPlay(3.5f, 0.1f);  // gone by itself
    ExpectClean();

    const char* const fishDialog[] = {"template FishSellDialogTemplate", "defineText [animationId] neon_side",
        "defineText [SellFishDialogLine1] Sell?", "defineText [SellFishDialogLine2] You get",
        "defineText [playerSellCost] 60", "defineText [fish] Neon", "create instance"};
    for (const char* message : fishDialog) SendMessage("Shop modal dialog", message);
    TankPlay(1.0f, 0.1f);
    Press(230 + 112, 180 + 30);  // yes
    TankPlay(0.5f, 0.1f);
    EXPECT_EQ(shop.received, std::vector<std::string>{"minus confirmed Neon"});
    SendMessage("Shop modal dialog", "hide");
    TankPlay(1.0f, 0.1f);

    const char* const itemDialog[] = {"template ItemSellDialogTemplate", "defineText [iconTextureId] icon_fern",
        "defineText [itemId] Fern", "defineText [sellItemDialogLine1] Sell?",
        "defineText [sellItemDialogLine2] You get", "defineText [playerSellCost] 60", "create instance"};
    for (const char* message : itemDialog) SendMessage("Shop modal dialog", message);
    TankPlay(1.0f, 0.1f);
    Press(230 + 228, 180 + 30);  // no
    TankPlay(0.5f, 0.1f);
    EXPECT_EQ(shop.received.back(), "cancel item sell");

    for (const char* stars : {"3", "-1"}) {
        SendMessage("Over shop screen", "clear children list");
        SendMessage("Over shop screen", "template ShopItemDescription");
        for (const std::string& message : {std::string("defineText [stars] ") + stars,
                 std::string("defineText [height] 150"), std::string("defineText [width] 200")})
            SendMessage("Over shop screen", message);
        SendMessage("Over shop screen", "create top instance");
        SendMessage("Description", "show");
        TankPlay(0.5f, 0.1f);
    }
    ExpectClean();
}

}  // namespace

// What the shop, the basket, the clients and scripts ask of the tank ("Aquarium bottom"): hearts
// and scares near a point, buying and selling, the commanded fish, the shop's state and counts,
// a change of tank, the log's commit.
#include "aquarium/plants/ExtendedWaterPlantControl.h"
#include "aquarium/scene/TankSceneTest.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "gui/support/ElementText.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

class TankMessagesTest : public TankSceneTest {
protected:
    void SetUp() override {
        TankSceneTest::SetUp();
        AddTexture("placement_disallowed", 16, 16, [](int, int) { return 0xFFFF0000u; });
    }
    void TearDown() override {
        TankSceneTest::TearDown();
        for (const char* name : {"GuppyControlTemplate", "FernControlTemplate"})
            if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
    }
    static std::string Fish(
        const std::string& name, int x, int y, float key = 0.5f, const std::string& kind = "GuppyControlTemplate") {
        return "<StubClientControl name='" + name + "' kind='" + kind + "' x='" + std::to_string(x) + "' y='" +
               std::to_string(y) + "' key='" + std::to_string(key) + "'/>";
    }
    // The journal's entries of the message.
    static Lines Told(const std::string& message) {
        Lines told;
        for (const std::string& entry : StubClientControl::journal)
            if (entry.size() > message.size() &&
                entry.compare(entry.size() - message.size(), message.size(), message) == 0)
                told.push_back(entry);
        return told;
    }
    void Send(const std::string& message) { SceneControl().AcceptMessage(message); }
    // The templates the shop buys from: the fish "Guppy" (a stub named "N") and the plant "Fern".
    void LoadShopTemplates() {
        for (const char* name : {"GuppyControlTemplate", "FernControlTemplate"})
            if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
        LoadTemplate(dir.Write("shop.xml",
            "<Templates><Template templateName='GuppyControlTemplate'>" + Fish("N", 400, 100) +
                "</Template><Template templateName='FernControlTemplate'><ExtendedWaterPlantControl fog='false'>"
                "<layers><static textureId='back' x='0' y='0'/></layers><shopItem tankItemId='Fern'/>"
                "<icon textureId='back'/><disallowed centerX='4' centerY='4'/></ExtendedWaterPlantControl>"
                "</Template></Templates>"));
    }
};

// A comfort item bought shows hearts over the fish near it, and over the first fish of the tank
// until four have been shown (the same fish may get two).
TEST_F(TankMessagesTest, HeartsGoToTheFishNearTheComfortAndAtLeastFour) {
    const struct {
        std::string fish;
        Lines told;
    } cases[] = {
        {Fish("A", 100, 100) + Fish("B", 110, 100) + Fish("C", 120, 100) + Fish("D", 130, 100) + Fish("E", 140, 100) +
                Fish("F", 150, 100),
            {"A message show harts", "B message show harts", "C message show harts", "D message show harts",
                "E message show harts", "F message show harts"}},
        {Fish("A", 700, 100) + Fish("B", 700, 100) + Fish("C", 110, 100) + Fish("D", 700, 100) + Fish("E", 700, 100) +
                Fish("F", 700, 100),
            {"C message show harts", "A message show harts", "B message show harts", "C message show harts"}},
        {Fish("A", 700, 100) + Fish("B", 700, 100), {"A message show harts", "B message show harts"}},
    };
    for (const auto& c : cases) {
        OpenTank(c.fish + Fish("P", 100, 100, 0.5f, "WaterPlant"));
        StubClientControl::journal.clear();
        Send("comfort 100,100");
        EXPECT_EQ(Told("show harts"), c.told);
    }
}

// A scare at (100, 200) and depth 0.5 reaches the fish nearer than 250 whose depth keys differ
// from it by less than 0.2.
TEST_F(TankMessagesTest, AScareReachesTheFishNearItsPointAndDepth) {
    OpenTank(Fish("A", 349, 200, 0.65f) + Fish("B", 349, 200, 0.75f) + Fish("C", 350, 200, 0.5f) +
             Fish("D", 100, 300, 0.25f, "MollyControlTemplate"));
    StubClientControl::journal.clear();
    Send("action 100,200,4.982143e-001/0x3EFF15F2");
    EXPECT_EQ(Told("run away 100,200"), (Lines{"A message run away 100,200"}));
    StubClientControl::journal.clear();
    Send("action 100,200,0.3");
    EXPECT_EQ(Told("run away 100,200"), (Lines{"D message run away 100,200"}));
}

// A sale takes the fish of the kind nearest to the front of the floor's middle, closer than the
// swimming box is wide; every fish lets its partner go. A fish whose sale has started is not
// chosen again (it used to be, and the second sale sold nothing).
TEST_F(TankMessagesTest, ASaleTakesTheNearestFishOfTheKindOnce) {
    // The floor's middle at the front: x 400, y 40 (minY), key 1; the box is 700 wide.
    OpenTank(Fish("A", 1100, 40, 1.0f) + Fish("B", 400, 40, 0.5f, "MollyControlTemplate") + Fish("C", 1099, 40, 1.0f));
    StubClientControl::journal.clear();
    Send("sub Tetra");
    EXPECT_EQ(Told("partner none").size(), 3u);
    EXPECT_TRUE(Told("start sell").empty());
    Send("sub Guppy");
    EXPECT_EQ(Told("start sell"), (Lines{"C message start sell"}));
    EXPECT_EQ(SceneControl().GetFishMap().at("Guppy").size(), 1u);
    Send("sub Guppy");  // A, 700 away, is too far
    Send("sub Guppy");
    EXPECT_EQ(Told("start sell"), (Lines{"C message start sell"}));
    EXPECT_EQ(SceneControl().GetClients().size(), 3u);  // C goes when it removes itself
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// With "safe" the box is narrow while the tank holds five fish or fewer. A fish bought counts at
// once; a sale and "clear" do not lower the count, which the next load counts afresh.
TEST_F(TankMessagesTest, TheFishCountRisesWithABuyAndOnlyTheLoadLowersIt) {
    LoadShopTemplates();
    std::string five;
    for (const char* name : {"A", "B", "C", "D", "E"}) five += Fish(name, 400, 100);
    StoreTank("1", State(five));
    OpenScene(Scene("", "<safe minX='200' maxX='600'/>"));
    EXPECT_EQ(SceneControl().GetMinX(), 200.0f);
    Send("add Guppy");
    EXPECT_EQ(SceneControl().GetClientCount(), 6);
    EXPECT_EQ(SceneControl().GetActiveControl().GetIfAlive(), nullptr);  // a fish swims off at once
    Send("sub Guppy");
    EXPECT_EQ(SceneControl().GetClientCount(), 6);
    EXPECT_EQ(SceneControl().GetMinX(), 50.0f);
    EXPECT_EQ(SceneControl().GetMaxX(), 750.0f);
    Send("clear");
    EXPECT_TRUE(SceneControl().GetClients().empty());
    EXPECT_TRUE(SceneControl().GetFishMap().empty());
    EXPECT_EQ(SceneControl().GetClientCount(), 6);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The shop asks the tank before it takes the money: the tank says whether it made the item, and a
// kind without a template, or one whose template makes no tank client, leaves the tank as it was.
TEST_F(TankMessagesTest, TheTankSaysWhetherItTookABoughtItem) {
    LoadShopTemplates();
    LoadTemplate(dir.Write("odd.xml",
        "<Templates><Template templateName='OddControlTemplate'><ControlContainer/></Template></Templates>"));
    OpenTank(Fish("A", 400, 100));
    TankStock& stock = SceneControl();
    EXPECT_TRUE(stock.AddItem("Guppy"));
    EXPECT_EQ(SceneControl().GetClients().size(), 2u);
    for (const std::string kind : {"Missing", "Odd"}) {
        reports.Clear();
        EXPECT_FALSE(stock.AddItem(kind)) << kind;
        const std::string expected =
            "\"add " + kind + "\": the template " + kind + "ControlTemplate makes no tank client";
        const Lines said = reports.Texts();
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&expected](const std::string& text) {
            return text.find(expected) != std::string::npos;
        })) << kind;
        EXPECT_EQ(SceneControl().GetClients().size(), 2u) << kind;
        EXPECT_EQ(SceneControl().GetClientCount(), 2) << kind;
        EXPECT_EQ(SceneControl().GetActiveControl().GetIfAlive(), nullptr) << kind;
    }
    reports.Clear();
    TemplateLib::RemoveTemplate("OddControlTemplate");
}

// A plant bought follows the mouse until it is put down; the mouse help comes in for the first
// plant a player buys only. Given back, it leaves the tank and its kind's list, so a recount no
// longer counts it (it used to).
TEST_F(TankMessagesTest, APlantBoughtFollowsTheMouseAndAPlantGivenBackIsNotCounted) {
    LoadShopTemplates();
    ProbeReceiver& help = Receiver("Mouse help mover");
    ProbeReceiver& basket = Receiver("Sell target");
    OpenTank(Fish("A", 400, 100));
    MoveTo(300, 150);
    Send("add Fern");
    auto* plant = dynamic_cast<ExtendedWaterPlantControl*>(SceneControl().GetActiveControl().GetIfAlive());
    ASSERT_NE(plant, nullptr);
    EXPECT_TRUE(plant->IsDragging());
    EXPECT_EQ(plant->GetInParentPos(), Point(300, 146));  // its middle under the cursor
    EXPECT_EQ(SceneControl().GetClientCount(), 1);
    EXPECT_EQ(SceneControl().AcceptMessageReply("iconTextureId"), "back");
    EXPECT_TRUE(SceneControl().IsInBasket());
    Send("basket out");
    EXPECT_FALSE(SceneControl().IsInBasket());

    PermanentStorage::SetLocalXml("counts", ObjectSmartPointer<XmlElement>(new XmlElement("counts")));
    for (const char* kind : {"Fern", "Guppy", "Tetra"})
        PermanentStorage::GetLocalXml("counts")->AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(kind)));
    Send("recount counts");
    EXPECT_EQ(
        ElementText(PermanentStorage::GetLocalXml("counts")), "counts[Fern(amount=1),Guppy(amount=1),Tetra(amount=0)]");
    Send("remove the chosen one");
    EXPECT_EQ(SceneControl().GetClients().size(), 1u);
    Send("recount counts");
    EXPECT_EQ(
        ElementText(PermanentStorage::GetLocalXml("counts")), "counts[Fern(amount=0),Guppy(amount=1),Tetra(amount=0)]");
    Send("add Fern");
    Send("remove the chosen one");
    EXPECT_EQ(help.received, Lines{"move to in"});
    EXPECT_EQ(basket.received, Lines{"show help cancel"});
    EXPECT_EQ(SceneControl().AcceptMessageReply("iconTextureId"), "");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The commanded fish is the nearest one in front (the largest depth key, the later of equals),
// never a plant; a tank of plants alone commands nobody.
TEST_F(TankMessagesTest, AFishCommandGoesToTheFrontmostFish) {
    OpenTank(Fish("A", 100, 100, 0.9f) + Fish("B", 100, 100, 0.9f) + Fish("C", 100, 100, 0.3f) +
             Fish("P", 100, 100, 1.0f, "WaterPlant"));
    StubClientControl::journal.clear();
    Send("fish command please to 1,2,3,5,0");
    EXPECT_EQ(Told("please to 1,2,3,5,0"), Lines{"B message please to 1,2,3,5,0"});
    OpenTank(Fish("P", 100, 100, 1.0f, "WaterPlant"));
    StubClientControl::journal.clear();
    Send("fish command please to 1,2,3,5,0");
    EXPECT_TRUE(Told("please to 1,2,3,5,0").empty());
}

// The shop keeps its state with the tank: it hands it over and takes it back through its
// variables. A variable that does not exist is reported and changes nothing; another "shop"
// message is reported.
TEST_F(TankMessagesTest, TheShopsStateGoesToAndComesFromItsVariables) {
    OpenTank("");
    ObjectSmartPointer<XmlElement> state(new XmlElement("shopState"));
    state->SetAttribute("money", "120");
    PermanentStorage::SetLocalXml("shop", state);
    Send("shop get from shop");
    PermanentStorage::UndefLocalName("shop");
    Send("shop set in back");
    EXPECT_EQ(ElementText(PermanentStorage::GetLocalXml("back")), "shopState(money=120)");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    Send("shop get from nothing");
    Send("recount nothing");
    Send("shop xyz");
    EXPECT_EQ(reports.Texts().size(), 3u);
    Send("shop set in back");
    EXPECT_EQ(ElementText(PermanentStorage::GetLocalXml("back")), "shopState(money=120)");
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("nothing"));
}

// "Change Aquarium" stores the tank and builds the player's current one; with the tank unchanged
// nothing happens. A player without a current tank is in tank 1.
TEST_F(TankMessagesTest, AChangeOfTankStoresThisTankAndBuildsTheNewOne) {
    StoreTank("2", State(Fish("B", 200, 100)));
    OpenTank(Fish("A", 100, 100));
    Send("clear");
    PermanentStorage::UndefLocalName("Current Tank");
    Send("Change Aquarium");
    EXPECT_TRUE(SceneControl().GetClients().empty());
    EXPECT_NE(StoredTank("1").find("name=A"), std::string::npos);
    SetCurrentTank("2");
    Send("Change Aquarium");
    EXPECT_EQ(StoredTank("1"), "ZOrderControlState");
    ASSERT_EQ(SceneControl().GetClients().size(), 1u);
    EXPECT_NE(StubClientControl::Find("B"), nullptr);
    EXPECT_EQ(SceneControl().GetStateVariableName(), "2 Aquarium bottom");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// "write to log" has the script's BetaFunc commit at the next update.
TEST_F(TankMessagesTest, WriteToLogCommitsAtTheNextUpdate) {
    OpenTank("");
    Send("write to log");
    EXPECT_TRUE(lua.calls.empty());
    Update(0.1f);
    EXPECT_EQ(lua.calls, Lines{"BetaFunc(Commit)"});
}

}  // namespace

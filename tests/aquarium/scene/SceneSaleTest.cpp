// A water plant of the tank sold through the basket: picked up, let go over the basket (which has
// asked the tank for its icon), the shop told which icon to take off and which item it sells, and
// the plant gone once the shop confirms.
#include "aquarium/plants/PlantTest.h"
#include "aquarium/support/StubShopListener.h"

#include "core/messages/MessageServer.h"

namespace {

using Lines = std::vector<std::string>;

class SceneSaleTest : public PlantTest {};

TEST_F(SceneSaleTest, APlantLetGoOverTheBasketIsSoldAndGoesWhenTheShopConfirms) {
    StubShopListener shop;
    ProbeReceiver& basket = Receiver("Sell target");
    for (const char* name : {"Sell mover", "Shop mover", "Mouse help mover"}) Receiver(name);
    OpenTank(Plant(400, 100, "", "",
        "<shopItem tankItemId='Fern'/><icon textureId='flash'/><disallowed centerX='20' centerY='50'/>"));
    ZOrderControl& scene = SceneControl();
    ASSERT_EQ(scene.GetClients().size(), 1u);
    Press(400, 150);
    ASSERT_NE(scene.GetActiveControl().GetIfAlive(), nullptr);
    MoveTo(700, 300);
    TankFrame(0.05f);
    basket.received.clear();
    // The basket, coming under the held plant, asks for its icon.
    EXPECT_EQ(SendMessageReply("Aquarium bottom", "iconTextureId"), "flash");
    Release(700, 300);
    // Its help goes as the plant is let go, and the plant's icon stays where it was let go.
    EXPECT_EQ(basket.received, (Lines{"hide help", "freeze"}));
    EXPECT_EQ(shop.told, Lines{"sale flash Fern"});
    EXPECT_TRUE(scene.IsBeingSold());
    EXPECT_EQ(scene.GetClients().size(), 1u);  // until the shop confirms

    SendMessage("Aquarium bottom", "remove the chosen one");
    EXPECT_TRUE(scene.GetClients().empty());
    EXPECT_FALSE(scene.IsBeingSold());
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A shop that confirms the sale while it is told of it leaves the tank as it would later: the
// plant gone, nothing marked as being sold.
TEST_F(SceneSaleTest, AShopThatConfirmsAtOnceLeavesNothingMarkedAsBeingSold) {
    StubShopListener shop;
    shop.onSale = [this] { SceneControl().RemoveChosen(); };
    for (const char* name : {"Sell target", "Sell mover", "Shop mover", "Mouse help mover"}) Receiver(name);
    OpenTank(Plant(400, 100, "", "",
        "<shopItem tankItemId='Fern'/><icon textureId='flash'/><disallowed centerX='20' centerY='50'/>"));
    ZOrderControl& scene = SceneControl();
    Press(400, 150);
    MoveTo(700, 300);
    SendMessageReply("Aquarium bottom", "iconTextureId");
    Release(700, 300);
    EXPECT_TRUE(scene.GetClients().empty());
    EXPECT_FALSE(scene.IsBeingSold());
}

}  // namespace

// The sell basket on a screen of its own, with a stand-in for the tank scene it asks for the
// dragged item's icon and tells when the mouse leaves.
#include "aquarium/basket/BasketControl.h"
#include "aquarium/decorations/DecorationTest.h"

#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>

namespace {

// The tank scene as the basket sees it: it answers "iconTextureId" with `icon` and keeps what
// it is told.
class SceneStandIn : public MessageReceiver {
public:
    SceneStandIn() : MessageReceiver(std::string("Aquarium bottom")) {}
    void AcceptMessage(std::string message) override { received.push_back(message); }
    std::string AcceptMessageReply(std::string question) override {
        asked.push_back(question);
        return icon;
    }
    std::string icon;
    std::vector<std::string> received;
    std::vector<std::string> asked;
};

// The basket stands at (600, 100): its back covers 64 x 64 pixels from there.
const int kInsideX = 630, kInsideY = 130;
const int kAwayX = 300, kAwayY = 300;

class BasketTest : public DecorationTest {
protected:
    void SetUp() override {
        DecorationTest::SetUp();
        _scene = ObjectSmartPointer<SceneStandIn>(new SceneStandIn());
        AddSample("basket_open");
        AddTexture("basket_back", 64, 64, [](int, int) { return 0xFF604020u; });
        AddTexture("basket_sell", 64, 24, [](int, int) { return 0xFF20A020u; });
        AddTexture("basket_cancel", 64, 24, [](int, int) { return 0xFFA02020u; });
        AddTexture("plant_icon", 20, 30, [](int, int) { return 0xFF30C030u; });
        AddAnimation("basket", 5, 64, 40);
    }
    void TearDown() override {
        _scene = nullptr;
        for (const char* name : {"Sell Help", "Cancel Help"})
            if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
        DecorationTest::TearDown();
    }

    static std::string Element(const std::string& animation = "animationId='basket' time='0.5'",
        const std::string& placing = "wholeTime='1' range='0.6'><key time='0.5' x='20' y='60' size='0.8'/>"
                                     "<key time='1' x='16' y='20' size='0.5'/>") {
        return "<BasketControl><position x='600' y='100'/><messageReceiver name='Sell target'/>"
               "<animation x='0' y='40' " +
               animation +
               "/><textures backId='basket_back' sellFrontId='basket_sell' cancelFrontId='basket_cancel'/>"
               "<placing " +
               placing +
               "</placing><help templateCancelName='Cancel Help' templateSellName='Sell Help'/></BasketControl>";
    }
    BasketControl* Load(const std::string& element = Element()) {
        LoadScreen("<ControlContainer>" + element + "</ControlContainer>");
        return dynamic_cast<BasketControl*>(Screen()->GetRootControl().operator->());
    }
    // A move straight to the basket, as the screen hands it on while something holds the press.
    static void CapturedMove(BasketControl* basket, int x, int y, bool handledBefore) {
        ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(x, y, true));
        if (handledBefore) event->SetMouseHandled();
        basket->MouseMove(ObjectWeakPointer<MouseMoveEvent>(event));
    }
    // The icon comes over the basket, the item is let go there and the sale waits.
    void Freeze(BasketControl* basket) {
        scene().icon = "plant_icon";
        MoveTo(kInsideX, kInsideY);
        basket->AcceptMessage("freeze");
    }
    int Opened(const std::string& sample) const {
        const std::vector<std::string> played = PlayedSamples();
        return int(std::count(played.begin(), played.end(), sample));
    }
    // The order of the icon and the front picture among the draws of a frame: true when the
    // icon comes after the front (over it).
    bool IconOverFront() {
        Draw();
        int icon = -1, front = -1, k = 0;
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            if (name == "plant_icon") icon = k;
            if (name == "basket_sell") front = k;
            ++k;
        }
        EXPECT_GE(icon, 0);
        EXPECT_GE(front, 0);
        return icon > front;
    }
    SceneStandIn& scene() { return *_scene.operator->(); }

private:
    ObjectSmartPointer<SceneStandIn> _scene;
};

TEST_F(BasketTest, AHoverWithoutADragOpensItAndAsksTheSceneForTheIcon) {
    BasketControl* basket = Load();
    ASSERT_NE(basket, nullptr);
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    MoveTo(kInsideX, kInsideY);
    EXPECT_TRUE(basket->IsHovered());
    EXPECT_EQ(scene().asked, std::vector<std::string>{"iconTextureId"});
    EXPECT_EQ(Opened("basket_open"), 1);
    EXPECT_FALSE(basket->HasIcon());  // "" shows none
    MoveTo(kInsideX + 1, kInsideY);   // still over it: nothing asked again
    EXPECT_EQ(scene().asked.size(), 1u);

    MoveTo(kAwayX, kAwayY);
    EXPECT_EQ(scene().received, std::vector<std::string>{"basket out"});

    // With an icon to show, it follows the mouse, centred on it.
    scene().icon = "plant_icon";
    MoveTo(kInsideX, kInsideY);
    ASSERT_TRUE(basket->HasIcon());
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(TextureName(quads.back().texture), "plant_icon");
    EXPECT_FLOAT_EQ(quads.back().left, kInsideX - 10);
    EXPECT_FLOAT_EQ(quads.back().bottom, kInsideY - 15);
    MoveTo(kAwayX, kAwayY);
    EXPECT_FALSE(basket->HasIcon());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(BasketTest, WhileAnItemIsDraggedItTakesTheHoverUnlessAControlBeforeItHas) {
    BasketControl* basket = Load();
    ASSERT_NE(basket, nullptr);
    CapturedMove(basket, kInsideX, kInsideY, true);
    EXPECT_FALSE(basket->IsHovered());
    EXPECT_TRUE(scene().asked.empty());
    Update(0.5f);
    EXPECT_EQ(basket->GetOpening(), 0.0f);

    ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(kInsideX, kInsideY, true));
    basket->MouseMove(ObjectWeakPointer<MouseMoveEvent>(event));
    EXPECT_TRUE(basket->IsHovered());
    EXPECT_TRUE(event->IsMouseHandled());  // claimed, so the tank does not take it too
    EXPECT_EQ(scene().asked, std::vector<std::string>{"iconTextureId"});

    CapturedMove(basket, kAwayX, kAwayY, false);  // off the basket's pixels
    EXPECT_FALSE(basket->IsHovered());
    EXPECT_EQ(scene().received, std::vector<std::string>{"basket out"});
}

// Opening takes "time" seconds, closing as long once the mouse has gone; an icon waiting for the
// sale or flying in keeps it open. The frame shown runs from the first (closed) over the inner
// ones to the last (open).
TEST_F(BasketTest, ItOpensAndClosesInItsTimeAndShowsItsFramesOnTheWay) {
    BasketControl* basket = Load();
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(basket->GetShownFrame(), 0);
    MoveTo(kInsideX, kInsideY);
    const struct {
        float opening;
        int frame;
    } steps[] = {{0.25f, 1}, {0.5f, 2}, {0.75f, 3}, {1.0f, 4}, {1.0f, 4}};
    for (const auto& step : steps) {
        Update(0.125f);
        EXPECT_EQ(basket->GetOpening(), step.opening);
        EXPECT_EQ(basket->GetShownFrame(), step.frame) << step.opening;
    }
    MoveTo(kAwayX, kAwayY);
    Update(0.25f);
    EXPECT_EQ(basket->GetOpening(), 0.5f);
    Update(0.25f);
    EXPECT_EQ(basket->GetOpening(), 0.0f);

    // Frozen, it stays open with the mouse away; flying in, too, until the icon is in.
    Freeze(basket);
    Update(0.5f);
    MoveTo(kAwayX, kAwayY);
    Update(1.0f);
    EXPECT_EQ(basket->GetOpening(), 1.0f);
    basket->AcceptMessage("play animation then");
    EXPECT_TRUE(basket->IsFlying());
    EXPECT_FALSE(basket->HasFrozenIcon());
    Update(0.5f);
    EXPECT_EQ(basket->GetOpening(), 1.0f);
    Update(0.5f);  // the flight's end
    EXPECT_FALSE(basket->IsFlying());
    Update(0.25f);
    EXPECT_EQ(basket->GetOpening(), 0.5f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(BasketTest, TheFlyingIconPassesBehindTheFrontAfterItsRange) {
    BasketControl* basket = Load();
    ASSERT_NE(basket, nullptr);
    Freeze(basket);
    // Frozen, the icon stays where it was let go.
    MoveTo(kAwayX, kAwayY);
    Draw();
    EXPECT_FLOAT_EQ(DrawnQuads().back().left, kInsideX - 10);
    basket->AcceptMessage("play animation then");
    Update(0.5f);
    EXPECT_TRUE(IconOverFront());  // 50 % of the flight
    Update(0.09375f);
    EXPECT_TRUE(IconOverFront());  // just under 60 %: still over the rim
    Update(0.03125f);
    EXPECT_FALSE(IconOverFront());  // 62.5 %: inside
    Update(0.375f);
    EXPECT_FALSE(basket->IsFlying());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(BasketTest, ItDoesNotSoundWhenTheMouseComesBackWhileAnIconIsFrozen) {
    BasketControl* basket = Load();
    ASSERT_NE(basket, nullptr);
    Freeze(basket);
    EXPECT_EQ(Opened("basket_open"), 1);
    MoveTo(kAwayX, kAwayY);
    MoveTo(kInsideX, kInsideY);
    EXPECT_EQ(Opened("basket_open"), 1);
    basket->AcceptMessage("unfreeze");
    MoveTo(kAwayX, kAwayY);
    MoveTo(kInsideX, kInsideY);
    EXPECT_EQ(Opened("basket_open"), 2);
}

// A confirmation with nothing frozen has nothing to fly in: it is reported and the basket goes
// on as it was.
TEST_F(BasketTest, AConfirmationWithoutAFrozenIconIsReportedAndFliesNothing) {
    BasketControl* basket = Load();
    ASSERT_NE(basket, nullptr);
    basket->AcceptMessage("play animation then");
    EXPECT_TRUE(reports.Contains("_frozenTexture != NULL"));
    EXPECT_FALSE(basket->IsFlying());
    Update(0.1f);
    Draw();
}

TEST_F(BasketTest, TheModesSwitchTheFrontAndTheHelpPanelsComeFromTheirTemplates) {
    LoadTemplate(
        dir.Write("help.xml", "<Templates><Template templateName='Sell Help'><Probe name='sell'/></Template>"
                              "<Template templateName='Cancel Help'><Probe name='cancel'/></Template></Templates>"));
    BasketControl* basket = Load();
    ASSERT_NE(basket, nullptr);
    basket->AcceptMessage("mode cancel");
    Draw();
    std::vector<std::string> names;
    for (const DrawnQuad& quad : DrawnQuads()) names.push_back(TextureName(quad.texture));
    EXPECT_EQ(std::count(names.begin(), names.end(), "basket_cancel"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "basket_sell"), 0);
    basket->AcceptMessage("mode sideways");
    EXPECT_TRUE(reports.Contains("false"));

    ProbeControl::Reset();
    basket->AcceptMessage("show help cancel");
    basket->AcceptMessage("show help sell");  // replaces it
    Frame(0.25f);
    basket->AcceptMessage("hide help");
    Frame(0.25f);
    EXPECT_EQ(ProbeControl::journal,
        (std::vector<std::string>{"cancel destroyed", "sell update 0.25", "sell draw", "sell destroyed"}));
}

TEST_F(BasketTest, BadDataIsReportedAtItsAttributeAndTheBasketStillWorks) {
    const struct {
        const char* what;
        std::string element;
        const char* check;
        const char* attribute;
    } cases[] = {
        {"opening time 0", Element("animationId='basket' time='0'"), "_animationTime > 0.0f", "\"time\""},
        {"opening time below 0", Element("animationId='basket' time='-1'"), "_animationTime > 0.0f", "\"time\""},
        {"flight time below 0",
            Element(
                "animationId='basket' time='0.5'", "wholeTime='-1' range='0.6'><key time='1' x='0' y='0' size='1'/>"),
            "_wholeTime > 0.0f", "\"wholeTime\""},
        {"flight time 0",
            Element(
                "animationId='basket' time='0.5'", "wholeTime='0' range='0.6'><key time='1' x='0' y='0' size='1'/>"),
            "_wholeTime > 0.0f", "\"wholeTime\""},
        {"range 1",
            Element("animationId='basket' time='0.5'", "wholeTime='1' range='1'><key time='1' x='0' y='0' size='1'/>"),
            "0.0f < _range && _range < 1.0f", "\"range\""},
        {"times not rising",
            Element("animationId='basket' time='0.5'",
                "wholeTime='1' range='0.5'><key time='0.5' x='0' y='0' size='1'/>"
                "<key time='0.5' x='0' y='0' size='1'/><key time='1' x='0' y='0' size='1'/>"),
            "time > prevTime", "\"time\""},
        {"size 0",
            Element(
                "animationId='basket' time='0.5'", "wholeTime='1' range='0.5'><key time='1' x='0' y='0' size='0'/>"),
            "size > 0", "\"size\""},
        {"last time not 1",
            Element(
                "animationId='basket' time='0.5'", "wholeTime='1' range='0.5'><key time='0.8' x='0' y='0' size='1'/>"),
            "prevTime == 1.0f", "\"time\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The basket before goes first: the next takes its receiver name.
        LoadScreen("<ControlContainer><Probe/></ControlContainer>");
        reports.Clear();
        lines.Clear();
        BasketControl* basket = Load(c.element);
        ASSERT_NE(basket, nullptr);
        EXPECT_EQ(reports.Count(), 1u);
        EXPECT_TRUE(reports.Contains(c.check));
        EXPECT_NE(LocationLines().find(c.attribute), std::string::npos) << LocationLines();
        Freeze(basket);
        basket->AcceptMessage("play animation then");
        for (int k = 0; k < 3; ++k) Frame(0.5f);
        EXPECT_FALSE(basket->IsFlying());
        EXPECT_EQ(basket->GetOpening(), 1.0f);
    }
}

// With a single frame there are no inner frames to play: it is reported once, and the frame
// shown stays the one there is.
TEST_F(BasketTest, AnAnimationOfOneFrameIsReportedAndShownThroughout) {
    AddAnimation("basket1", 1, 64, 40);
    BasketControl* basket = Load(Element("animationId='basket1' time='0.5'"));
    ASSERT_NE(basket, nullptr);
    EXPECT_TRUE(reports.Contains("_animation->size() >= 2"));
    MoveTo(kInsideX, kInsideY);
    for (int k = 0; k < 5; ++k) {
        Frame(0.125f);
        EXPECT_EQ(basket->GetShownFrame(), 0);
    }
    EXPECT_EQ(reports.Count(), 1u);
}

}  // namespace

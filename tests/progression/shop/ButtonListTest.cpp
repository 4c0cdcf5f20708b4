// The shop's item strip: scrolling by the slider, the arrows and per tab; the previews on the
// indicator bars; the description popup; buying comfort equipment; taking a decoration in the
// tutorial; and the inputs that find no item.
#include "progression/shop/ShopPanelFixture.h"

#include "core/convert/Float.h"
#include "core/xml/ElementReader.h"
#include "gui/basebuttons/Button.h"
#include "gui/basebuttons/SlideBar.h"
#include "progression/shop/ShopItemPopup.h"

#include <algorithm>

namespace {

namespace PS = PermanentStorage;

class ButtonListTest : public ShopPanelFixture {
protected:
    int Count(const Lines& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(ButtonListTest, TheSliderSnapsToTheNearestSlotInATenthOfASecond) {
    WriteContent(Numbered("f", 9, 100), {{"shell", 50}}, {});
    LoadShop();
    OpenTab(0);
    // Nine items: four beyond the five shown. 0.62 of the way is 2.48 slots: the snap goes to 2.
    Shop().GetSlider().SetFraction(0.62f);
    Update(TICK);
    EXPECT_FLOAT_EQ(Strip().GetScroll(), 0.5f);
    EXPECT_EQ(Strip().SlotX(0), 4);
    Update(0.05f);
    EXPECT_NEAR(Strip().SlotX(0), 4 - STEP, 1);
    Update(0.05f);
    EXPECT_FALSE(Strip().IsScrollAnimationRunning());
    EXPECT_EQ(Strip().SlotX(0), 4 - 2 * STEP);
    // A release anywhere puts the slider on the slot.
    Click(10, 300);
    EXPECT_FLOAT_EQ(Shop().GetSlider().GetFraction(), 0.5f);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ButtonListTest, TheArrowsMoveOneSlotAndEachTabKeepsItsPlace) {
    WriteContent(Numbered("f", 9, 100), Numbered("d", 7, 50), {});
    LoadShop();
    OpenTab(0);
    Send("right");
    EXPECT_FLOAT_EQ(Strip().GetScroll(), 0.25f);
    EXPECT_FLOAT_EQ(Shop().GetSlider().GetFraction(), 0.25f);
    Update(0.1f);
    EXPECT_NEAR(Strip().SlotX(0), 4 - STEP / 2, 1);
    Update(0.1f);
    EXPECT_EQ(Strip().SlotX(0), 4 - STEP);

    // The decorations scroll on their own; back on the fish the row stands where it stood.
    OpenTab(1);
    EXPECT_FLOAT_EQ(Strip().GetScroll(), 0.0f);
    Send("right");
    Update(0.2f);
    EXPECT_FLOAT_EQ(Strip().GetScroll(), 0.5f);
    OpenTab(0);
    EXPECT_FLOAT_EQ(Strip().GetScroll(), 0.25f);
    EXPECT_EQ(Strip().SlotX(0), 4 - STEP);
    Send("left");
    Update(0.2f);
    EXPECT_EQ(Strip().SlotX(0), 4);
    EXPECT_EQ(ReportLines(), Lines{});
}

// Five items or fewer all show: nothing scrolls (no step of 1 / (n - 5)), and both arrows are off.
TEST_F(ButtonListTest, ATabOfFiveOrFewerDoesNotScroll) {
    for (int count : {5, 3}) {
        WriteContent(Numbered("f", count, 100), {}, {});
        LoadShop();
        OpenTab(0);
        Send("right");
        Update(0.2f);
        Shop().GetSlider().SetFraction(0.8f);
        Update(0.1f);
        Send("left");
        Update(0.2f);
        EXPECT_EQ(Strip().GetScroll(), 0.0f) << count;
        EXPECT_EQ(Strip().SlotX(0), 4) << count;
        EXPECT_FALSE(Shop().GetLeftArrow().IsEnabled()) << count;
        EXPECT_FALSE(Shop().GetRightArrow().IsEnabled()) << count;
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ButtonListTest, TheHoveredFishPreviewsItsGainAndNothingOnTheMinusCorner) {
    WriteContent(Numbered("f", 9, 250), {}, {});
    LoadShop();
    OpenTab(0);
    Lines& bar = Got("FishIndicator");
    bar.clear();
    HoverSlot(1);
    const std::string gain = "hint value add " + Float::ToStringExact(0.25f);
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), gain);
    EXPECT_EQ(PlayedSamples().back(), "over_shop_icon");
    // Within 32 of the slot's corner the minus button sells: the preview shows nothing.
    MoveTo(PANEL_X + 40 + 4 + STEP + 6, PANEL_Y + 20 + 6);
    Update(TICK);
    EXPECT_EQ(bar.back(), "hint value add 0.0");
    HoverSlot(1);
    EXPECT_EQ(bar.back(), gain);
    // Off the strip (straight up, not along it) every bar drops its preview at once.
    LeavePanel();
    EXPECT_EQ(bar.back(), "hint value add 0.0");
    EXPECT_EQ(Got("BeautyIndicator").back(), "hint value add 0.0");
    EXPECT_EQ(Got("ComfortIndicator").back(), "hint value add 0.0");
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ButtonListTest, TheDescriptionIsSizedByItsTextsAndShowsWhatTheItemCosts) {
    WriteContent({}, {{"shell", 50}, {"rock", 300}}, {{"1 Light", 250}});
    Texts({{"rockDesc", "A grey rock with green moss all over it\nand a crab"}});
    ObjectSmartPointer<XmlElement> popup;
    probes["Over shop screen"]->onMessage = [&popup](const std::string& message) {
        if (message == "template leo-template")
            popup =
                ObjectSmartPointer<XmlElement>(new XmlElement(TemplateLib::GetTemplate("leo-template").operator->()));
    };
    ProbeReceiver& description = *probes["Description"];
    PS::SetLocalInt("Money", 100);
    LoadShop();
    HoverSlot(1);

    const int h = Render::device.GetFontHeight("tutorial");
    // The widest line with its margins.
    const int width = Render::device.GetFontStringWidth("A grey rock with green moss all over it", "tutorial") +
                      2 * ShopItemPopup::MARGIN;
    // Name, then two lines of description, the price line, and the stars.
    const int height = h + 45 + 2 * h + 10 + h + 36;
    Lines& list = Got("Over shop screen");
    EXPECT_EQ(list, (Lines{"clear children list", "template leo-template", "defineText [stars] 5",
                        "defineText [height] " + std::to_string(height), "defineText [width] " + std::to_string(width),
                        "defineText [cost] 300", "defineText [priceFont] price_gold_red", "create top instance"}));
    EXPECT_EQ(description.received, (Lines{"hide", "fast", "show", "fast"}));
    ASSERT_TRUE(popup != NULL);
    const std::vector<ElementReader> blocks = ElementReader(popup).GetChild("children").GetChildren();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].GetChild("position").GetInt("y"), height - 20);
    // Every text stands on the card's middle.
    for (const ElementReader& block : blocks) EXPECT_EQ(block.GetChild("position").GetInt("x"), width / 2);
    EXPECT_EQ(blocks[0].GetChild("div").GetString("fontName"), "name_of_items");
    // The description hangs below the name and its room; the price stands on its line.
    EXPECT_EQ(blocks[1].GetChild("position").GetInt("y"), height - h - 30);
    EXPECT_EQ(blocks[2].GetChild("position").GetInt("y"), 38);
    EXPECT_EQ(blocks[2].GetChild("div").GetString("valign"), "top");

    // Comfort equipment owned shows "Upgraded", no stars and no price; the name alone is at
    // least 190 wide.
    PS::SetLocalInt("1 Light", 1);
    OpenTab(2);
    list.clear();
    HoverSlot(0);
    const int owned = h + 30 + 10 + h + 14;
    EXPECT_EQ(
        list, (Lines{"clear children list", "template leo-template", "defineText [stars] -1",
                  "defineText [height] " + std::to_string(owned), "defineText [width] 190", "create top instance"}));
    ASSERT_TRUE(popup != NULL);
    EXPECT_EQ(ElementReader(popup)
                  .GetChild("children")
                  .GetChildren()[1]
                  .GetChild("div")
                  .GetChild("line")
                  .GetElement()
                  ->GetText(),
        "Upgraded");
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ButtonListTest, AComfortClickBuysItAndTheShopComesBackLater) {
    WriteContent({}, {}, {{"1 Light", 1000}, {"1 Pump", 10}});
    PS::SetLocalInt("Money", 1500);
    LoadShop();
    OpenTab(2);
    // Pressed on one item and released on another buys nothing.
    Press(SlotCentreX(0), SlotY());
    Release(SlotCentreX(1), SlotY());
    EXPECT_EQ(Money(), 1500);

    Click(SlotCentreX(0), SlotY());
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(PS::GetLocalInt("1 Light"), 1);
    EXPECT_EQ(PS::GetLocalInt("1 ComfortCost"), 1000);
    EXPECT_FLOAT_EQ(PS::GetLocalFloat("1 ComfortIndicator"), 1.0f);
    EXPECT_EQ(Got("Money effect"), Lines{"- 1000 $,170,100"});
    EXPECT_EQ(lua.calls, Lines{"MoveShopPanels(out)"});
    EXPECT_EQ(Got("ComfortIndicator").back(), "start effect at 4.0");
    EXPECT_EQ(scene->received.back(), "comfort 400,597");
    EXPECT_EQ(PS::GetLocalString("1 LastItemBougth"), "comfort 1 Light");
    EXPECT_EQ(PS::GetLocalInt("1 SameItemsBougthCounter"), 1);
    const int cupChecks = Count(Got("CupRenderElement"), "CheckForNewCup");

    // A frame is at most a second long.
    for (int second = 0; second < 3; ++second) Update(1.0f);
    EXPECT_EQ(lua.calls.size(), 1u);
    Update(0.5f);
    EXPECT_EQ(lua.calls.back(), "MoveShopPanels(in)");
    Update(0.6f);
    EXPECT_EQ(Count(Got("CupRenderElement"), "CheckForNewCup"), cupChecks);
    Update(0.2f);
    EXPECT_EQ(Count(Got("CupRenderElement"), "CheckForNewCup"), cupChecks + 1);

    // Owned, it is not bought again.
    Click(SlotCentreX(0), SlotY());
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Got("NotEnouthMoney"), Lines{});
    EXPECT_EQ(ReportLines(), Lines{});
}

// The comfort bar celebrates a purchase that completes the stage the tank works on.
TEST_F(ButtonListTest, AComfortPurchaseThatCompletesTheStageStartsTheBarsEffect) {
    const struct {
        const char* cup;
        int spentBefore;
        int cost;
        bool effect;
    } cases[] = {{"None", 0, 1000, true}, {"None", 0, 990, false}, {"Silver", 1000, 2000, true},
        {"Silver", 1000, 1000, false}, {"Gold", 1000, 2000, false}};
    for (const auto& c : cases) {
        WriteContent({}, {}, {{"1 Light", c.cost}});
        PS::SetLocalInt("1 Light", 0);
        PS::SetLocalString("1 Cup", c.cup);
        PS::SetLocalInt("1 ComfortCost", c.spentBefore);
        PS::SetLocalInt("Money", 5000);
        LoadShop();
        OpenTab(2);
        Got("ComfortIndicator").clear();
        Click(SlotCentreX(0), SlotY());
        EXPECT_EQ(Count(Got("ComfortIndicator"), "start effect at 4.0"), c.effect ? 1 : 0) << c.cup << " " << c.cost;
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// The tank has the hearts' places of eight comfort items; a ninth is bought without hearts.
TEST_F(ButtonListTest, ANinthComfortItemIsReportedAndShowsNoHearts) {
    WriteContent({}, {}, Numbered("1 C", 9, 10));
    LoadShop();
    OpenTab(2);
    for (int step = 0; step < 4; ++step) {
        Send("right");
        Update(0.2f);
    }
    scene->received.clear();
    Click(SlotCentreX(4), SlotY());
    EXPECT_EQ(PS::GetLocalInt("1 C9"), 1);
    EXPECT_EQ(scene->received, Lines{});
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: false"});
}

TEST_F(ButtonListTest, TheTutorialsDecorationCostsWhatThePlayerCanPay) {
    const struct {
        int money;
        int charged;
    } cases[] = {{120, 120}, {200, 150}};
    for (const auto& c : cases) {
        WriteContent({}, {{"shell", 50}, {"rock", 300}}, {});
        PS::SetLocalBool("inTutorial", true);
        PS::SetLocalInt("Money", c.money);
        LoadShop();
        Got("Money effect").clear();
        Press(SlotCentreX(1), SlotY());
        LeavePanel();
        Release(SlotCentreX(1), 400);
        EXPECT_EQ(scene->received.back(), "add rock") << c.money;
        TankPlaced();
        EXPECT_EQ(Money(), c.money - c.charged) << c.money;
        // The text shows the price the item has.
        ASSERT_EQ(Got("Money effect").size(), 1u);
        EXPECT_EQ(Got("Money effect")[0].substr(0, 8), "- 300 $,");
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// A press the strip takes with no decoration under it (the hover gone meanwhile) takes nothing.
TEST_F(ButtonListTest, ADecorationPressOnNoItemIsReportedAndTakesNothing) {
    WriteContent({}, {{"shell", 50}}, {});
    LoadShop();
    Strip().SetHovered(-1);
    Strip().OnPress();
    Strip().OnRelease();
    EXPECT_EQ(Strip().GetDragged(), -1);
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: _downOver >= 0"});
    const Lines samples = PlayedSamples();
    EXPECT_EQ(std::count(samples.begin(), samples.end(), "beauty_take"), 0);
}

}  // namespace

// The shop panel: buying and selling fish, handing a decoration to the tank and selling it back,
// the money and the tank's bookkeeping, the tabs and arrows, its messages and its state across a
// change of player.
#include "progression/shop/ShopPanelFixture.h"

#include "aquarium/fish/FishWishSource.h"
#include "core/convert/Float.h"
#include "core/xml/ElementReader.h"
#include "gui/basebuttons/Button.h"
#include "gui/basebuttons/ButtonSet.h"
#include "gui/basebuttons/SlideBar.h"
#include "gui/support/WorkingFolder.h"
#include "platform/files/GameFolderPath.h"

#include <algorithm>

namespace {

namespace PS = PermanentStorage;

class ShopControlTest : public ShopPanelFixture {
protected:
    // Buys the fish of slot i with a click on the open fish tab, the pointer resting on it first.
    void BuyFish(int i) {
        HoverSlot(i);
        Click(SlotCentreX(i), SlotY());
        Update(TICK);
    }
    void SellFish(int i, const std::string& id) {
        HoverSlot(i);
        Send("minus");
        Send("minus confirmed " + id);
    }
    // The middle of the right arrow, on the screen.
    static constexpr int RIGHT_ARROW_X = PANEL_X + 380 + 8;
    static constexpr int ARROW_Y = PANEL_Y + 115 + 8;

    int Played(const std::string& sample) {
        const Lines samples = PlayedSamples();
        return static_cast<int>(std::count(samples.begin(), samples.end(), sample));
    }
};

TEST_F(ShopControlTest, AFishCostsItsPriceAndNotAPennyLess) {
    WriteContent({{"guppy", 250}}, {}, {});
    PS::SetLocalInt("Money", 250);
    LoadShop();
    OpenTab(0);
    BuyFish(0);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(PS::GetLocalInt("guppyAmount"), 1);
    EXPECT_EQ(PS::GetLocalInt("1 FishCost"), 250);
    EXPECT_FLOAT_EQ(PS::GetLocalFloat("1 FishIndicator"), 0.25f);
    EXPECT_EQ(Got("Money effect"), Lines{"- 250 $,170,100"});
    const Lines& tank = scene->received;
    EXPECT_EQ(Lines(tank.end() - 3, tank.end()), (Lines{"comfort 400,597", "add guppy", "comfort 400,597"}));
    EXPECT_EQ(Got("CupRenderElement").back(), "CheckForNewCup");
    EXPECT_EQ(Played("fish_buy"), 1);
    // The bar shows the gain of one more a second later (after the hover's own preview).
    Update(TICK);
    Got("FishIndicator").clear();
    Update(0.5f);
    EXPECT_EQ(Got("FishIndicator"), Lines{});
    Update(0.5f);
    EXPECT_EQ(Got("FishIndicator"), Lines{"hint value add " + Float::ToStringExact(0.25f)});

    // Without the money the dialog says so and nothing changes.
    BuyFish(0);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(PS::GetLocalInt("guppyAmount"), 1);
    EXPECT_EQ(Got("NotEnouthMoney"),
        (Lines{"clear children list", "template NotEnouthMoneyTemplate", "create top instance"}));
    EXPECT_EQ(Played("not_allow"), 1);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopControlTest, CopiesBeyondTheSecondCountHalfAndSellingThemBackRestoresTheSum) {
    WriteContent({{"tetra", 45}, {"neon", 10}}, {}, {});
    LoadShop();
    OpenTab(0);
    for (int i = 0; i < 3; ++i) BuyFish(0);
    EXPECT_EQ(PS::GetLocalInt("1 FishCost"), 45 + 45 + 22);
    EXPECT_EQ(PS::GetLocalString("1 LastItemBougth"), "fish tetra");
    EXPECT_EQ(PS::GetLocalInt("1 SameItemsBougthCounter"), 3);
    BuyFish(1);
    EXPECT_EQ(PS::GetLocalString("1 LastItemBougth"), "fish neon");
    EXPECT_EQ(PS::GetLocalInt("1 SameItemsBougthCounter"), 1);

    for (int i = 0; i < 3; ++i) SellFish(0, "tetra");
    EXPECT_EQ(PS::GetLocalInt("1 FishCost"), 10);
    EXPECT_EQ(PS::GetLocalInt("tetraAmount"), 0);
    // 45 sells for 45: a quarter, in fives, and one more.
    EXPECT_EQ(Money(), 1000 - 3 * 45 - 10 + 3 * 45);
    EXPECT_EQ(std::count(scene->received.begin(), scene->received.end(), "sub tetra"), 3);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopControlTest, TheSellDialogOffersAQuarterRoundedToFifteen) {
    WriteContent({{"a", 100}, {"b", 60}, {"c", 19}}, {}, {});
    fishInTank = {{"a", 1}, {"b", 1}, {"c", 1}};
    LoadShop();
    OpenTab(0);
    const struct {
        int slot;
        int price;
    } cases[] = {{0, 90}, {1, 60}, {2, 15}};
    for (const auto& c : cases) {
        Got("Shop modal dialog").clear();
        HoverSlot(c.slot);
        Send("minus");
        const Lines& dialog = Got("Shop modal dialog");
        EXPECT_NE(std::find(dialog.begin(), dialog.end(), "defineText [playerSellCost] " + std::to_string(c.price)),
            dialog.end())
            << c.price;
    }
    const Lines& dialog = Got("Shop modal dialog");
    EXPECT_EQ(dialog, (Lines{"template FishSellDialog", "defineText [animationId] c_side",
                          "defineText [SellFishDialogLine1] Sell it?", "defineText [SellFishDialogLine2] Really?",
                          "defineText [playerSellCost] 15", "defineText [fish] c", "create instance"}));
    // The fish came with the tank, unpaid: its sale leaves the spent sum at nothing.
    Send("minus confirmed c");
    EXPECT_EQ(PS::GetLocalInt("1 FishCost"), 0);
    EXPECT_EQ(PS::GetLocalFloat("1 FishIndicator"), 0.0f);
    EXPECT_EQ(Money(), 1015);
    EXPECT_EQ(scene->received.back(), "sub c");
    EXPECT_EQ(Got("Shop modal dialog").back(), "hide");
    EXPECT_EQ(Got("Money effect").back().substr(0, 7), "+ 15 $,");
    EXPECT_FALSE(TemplateLib::HasTemplate("FishSellDialog"));
    EXPECT_EQ(ReportLines(), Lines{});
}

// A confirmation pays only for the sale its dialog opened, once: a second click, or one with no
// dialog, would credit the last price again.
TEST_F(ShopControlTest, OnlyThePendingFishSaleIsPaidAndOnlyOnce) {
    WriteContent({{"a", 100}, {"b", 60}}, {}, {});
    fishInTank = {{"a", 2}, {"b", 1}};
    LoadShop();
    OpenTab(0);
    Send("minus confirmed a");
    HoverSlot(0);
    Send("minus");
    Send("minus confirmed b");
    Send("minus");
    Send("minus confirmed a");
    Send("minus confirmed a");
    EXPECT_EQ(Money(), 1090);
    EXPECT_EQ(PS::GetLocalInt("aAmount"), 1);
    EXPECT_EQ(PS::GetLocalInt("bAmount"), 1);
    EXPECT_EQ(std::count(scene->received.begin(), scene->received.end(), "sub a"), 1);
    EXPECT_EQ(ReportLines(), Lines(3, "Assertion failed: a pending sale of this fish"));
}

TEST_F(ShopControlTest, PlusAndMinusWithNoFishUnderThePointerAreReported) {
    WriteContent({{"a", 100}}, {}, {});
    fishInTank = {{"a", 1}};
    LoadShop();
    OpenTab(0);
    Send("plus");
    Send("minus");
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(PS::GetLocalInt("aAmount"), 1);
    EXPECT_EQ(Got("Shop modal dialog"), Lines{});
    EXPECT_EQ(ReportLines(), Lines(2, "Assertion failed: hovered item >= 0"));
}

TEST_F(ShopControlTest, ADecorationGoesToTheTankIsPaidWhenPlacedAndSellsThroughTheBasket) {
    WriteContent({}, {{"shell", 50}}, {});
    LoadShop();
    Press(SlotCentreX(0), SlotY());
    Update(TICK);
    EXPECT_EQ(Strip().GetDragged(), 0);
    LeavePanel();
    Release(SlotCentreX(0), 400);
    EXPECT_EQ(scene->received.back(), "add shell");
    EXPECT_TRUE(PS::GetLocalBool("inItemBuy"));
    EXPECT_EQ(Got("Shop mover"), Lines{"move to out"});
    EXPECT_EQ(Got("Sell target"), Lines{"mode cancel"});
    EXPECT_EQ(Got("Sell mover"), Lines{"move to in"});
    EXPECT_EQ(Money(), 1000);

    TankPlaced();
    EXPECT_EQ(Money(), 950);
    EXPECT_FALSE(PS::GetLocalBool("inItemBuy"));
    EXPECT_EQ(PS::GetLocalInt("shellAmount"), 1);
    EXPECT_EQ(PS::GetLocalInt("1 BeautyCost"), 50);
    EXPECT_EQ(Got("Money effect"), Lines{"- 50 $," + std::to_string(SlotCentreX(0)) + ",400"});
    EXPECT_EQ(PS::GetLocalString("1 LastItemBougth"), "beauty shell");
    EXPECT_EQ(Played("beauty_buy"), 1);

    TankOffersForSale("icon_shell", "shell");
    EXPECT_EQ(Got("Shop modal dialog"),
        (Lines{"template ItemSellDialogTemplate", "defineText [iconTextureId] icon_shell", "defineText [itemId] shell",
            "defineText [sellItemDialogLine1] Sell this?", "defineText [sellItemDialogLine2] Sure?",
            "defineText [playerSellCost] 45", "create instance"}));
    Send("confirmed item sell shell");
    EXPECT_EQ(Money(), 995);
    EXPECT_EQ(Got("Money effect").back(), "+ 45 $,725,100");
    EXPECT_EQ(scene->received.back(), "remove the chosen one");
    EXPECT_EQ(Got("Sell target").back(), "play animation then");
    EXPECT_EQ(PS::GetLocalInt("1 BeautyCost"), 0);
    EXPECT_EQ(PS::GetLocalInt("shellAmount"), 0);
    Update(0.75f);
    EXPECT_EQ(Got("Sell mover").back(), "move to out");
    EXPECT_EQ(Got("Shop mover").back(), "move to in");

    // The dialog's button clicked again: no sale is open, no money comes.
    Send("confirmed item sell shell");
    TankPlaced();
    EXPECT_EQ(Money(), 995);
    EXPECT_EQ(ReportLines(), Lines(2, "Assertion failed: _beauty >= 0"));
    // A decoration the shop does not sell stays in the tank.
    reports.Clear();
    TankOffersForSale("icon_treasure", "treasure");
    EXPECT_EQ(scene->received.back(), "restore the chosen one");
    EXPECT_EQ(Got("Shop modal dialog").back(), "hide");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: i < _content->_content[1].size()"});
    // A shell the tank had without buying it sells, and none is left counted, not fewer.
    TankOffersForSale("icon_shell", "shell");
    Send("confirmed item sell shell");
    EXPECT_EQ(PS::GetLocalInt("shellAmount"), 0);
}

// A fish or decoration the tank cannot make (its template is missing) costs nothing and counts
// as no purchase; the shop stays as it was.
TEST_F(ShopControlTest, AnItemTheTankRefusesIsNotPaidFor) {
    WriteContent({{"guppy", 250}}, {{"shell", 50}}, {});
    scene->refused = {"guppy", "shell"};
    LoadShop();
    OpenTab(0);
    BuyFish(0);
    EXPECT_EQ(std::count(scene->received.begin(), scene->received.end(), "add guppy"), 1);
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(PS::GetLocalIntOrDef("guppyAmount", 0), 0);
    EXPECT_EQ(PS::GetLocalIntOrDef("1 FishCost", 0), 0);
    EXPECT_EQ(Got("Money effect"), Lines{});
    EXPECT_EQ(Played("fish_buy"), 0);

    OpenTab(1);
    Press(SlotCentreX(0), SlotY());
    Update(TICK);
    LeavePanel();
    Release(SlotCentreX(0), 400);
    EXPECT_EQ(scene->received.back(), "add shell");
    EXPECT_FALSE(PS::GetLocalBoolOrDef("inItemBuy", false));
    EXPECT_EQ(Got("Shop mover"), Lines{});
    EXPECT_EQ(Got("Sell mover"), Lines{});
    // Nothing was handed over, so a put-down pays for nothing.
    TankPlaced();
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(PS::GetLocalIntOrDef("shellAmount", 0), 0);
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: _beauty >= 0"});
}

// The fish ask the shop on the screen for their wish: in the tutorial the first decoration, a
// "WaterPlant" wish with its icon. With the shop gone there is no wish, and nobody to pay.
TEST_F(ShopControlTest, TheFishWishForWhatTheShopOnTheScreenSuggests) {
    WriteContent({{"guppy", 250}}, {{"shell", 50}}, {});
    PS::SetLocalBool("inTutorial", true);
    LoadShop();
    FishWishSource* source = FishWishSource::Get();
    ASSERT_NE(source, nullptr);
    FishWishSource::Wish wish;
    ASSERT_TRUE(source->ChooseWish(wish));
    EXPECT_EQ(wish.kind, "WaterPlant");
    EXPECT_EQ(wish.textureId, "icon_shell");

    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_FALSE(source->ChooseWish(wish));
    // Nor does the tank's word reach a shop that has gone.
    TankPlaced();
    PS::SetLocalBool("inTutorial", false);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopControlTest, TheArrowsFollowTheTabAndTheRowsEnds) {
    WriteContent(Numbered("f", 6, 100), Numbered("d", 3, 50), {});
    LoadShop();
    // The decorations' tab opens first, silently; three items do not scroll.
    EXPECT_EQ(Shop().GetTabs().GetValue(), 1);
    EXPECT_FALSE(Shop().GetLeftArrow().IsEnabled());
    EXPECT_FALSE(Shop().GetRightArrow().IsEnabled());
    EXPECT_EQ(Played("tab_change"), 0);

    OpenTab(0);
    EXPECT_EQ(Played("tab_change"), 1);
    EXPECT_EQ(Shop().GetSlider().GetKnotCount(), 1);
    EXPECT_FALSE(Shop().GetLeftArrow().IsEnabled());
    EXPECT_TRUE(Shop().GetRightArrow().IsEnabled());
    // Six items: one step goes from one end to the other, and each arrow follows its own end.
    Send("right");
    Update(0.2f);
    EXPECT_TRUE(Shop().GetLeftArrow().IsEnabled());
    EXPECT_FALSE(Shop().GetRightArrow().IsEnabled());
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopControlTest, StorageMessagesPassAndOthersAreReported) {
    WriteContent({}, {}, {});
    LoadShop();
    Send("write to tank");
    Send("read from tank");
    EXPECT_EQ(ReportLines(), Lines{});
    Send("sell everything");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: false"});
}

TEST_F(ShopControlTest, ABrokenStripElementIsReportedWhereItStandsAndTheScreenLoads) {
    WriteContent(Numbered("f", 9, 100), {}, {});
    std::string xml = ShopXml();
    xml.replace(xml.find("width='320'"), 11, "width='wide'");
    LoadScreen(xml);
    Update(0.1f);
    OpenTab(0);
    HoverSlot(0);
    Draw();
    ASSERT_EQ(reports.Count(), 1u);
    ASSERT_EQ(lines.Texts().size(), 1u);
    EXPECT_NE(lines.Texts()[0].find("Content"), std::string::npos) << lines.Texts()[0];
    EXPECT_NE(lines.Texts()[0].find("width"), std::string::npos) << lines.Texts()[0];
}

// The screen may come from a download: a content file it names outside the game's folder is
// refused where the screen names it, the shop stays empty and buys nothing, and the screen goes on.
TEST_F(ShopControlTest, AContentFileOutsideTheGamesFolderIsNotRead) {
    WriteContent({{"guppy", 250}}, {{"shell", 50}}, {});
    platform::RemoveGameFolder(dir.Path());
    dir.Write("game/keep.txt", "");
    const WorkingFolder gameFolder(dir.File("game"));
    const struct {
        std::string pattern;
        std::string refusal;
    } cases[] = {
        {dir.File("shop_*.xml"), "is absolute"},
        {"../shop_*.xml", "climbs out of the game's folder with \"..\""},
    };
    for (const auto& c : cases) {
        reports.Clear();
        lines.Clear();
        LoadShop(c.pattern);
        for (int tab = 0; tab < ShopContent::CATEGORY_COUNT; ++tab)
            EXPECT_TRUE(Strip().GetContent().GetCategory(tab).items.empty()) << c.pattern << " tab " << tab;
        EXPECT_EQ(ReportLines(), Lines{"Error: The file \"" + c.pattern + "\" " + c.refusal + " and is not read"});
        std::string where;
        for (const std::string& line : lines.Texts()) where += line + "\n";
        EXPECT_NE(where.find("element ControlContainer/ShopControl/Content, attribute \"file\""), std::string::npos)
            << where;
        // A click where the first fish would stand buys nothing.
        OpenTab(0);
        Click(SlotCentreX(0), SlotY());
        Update(TICK);
        EXPECT_EQ(Money(), 1000) << c.pattern;
        EXPECT_EQ(ReportLines().size(), 1u) << c.pattern;
    }
}

TEST_F(ShopControlTest, ASchoolIsSoldAsFourFish) {
    WriteContent({{"shoal", 300}}, {}, {});
    fishInTank = {{"shoal", 1}};
    ObjectSmartPointer<XmlElement> dialog;
    probes["Shop modal dialog"]->onMessage = [&dialog](const std::string& message) {
        if (message == "template FishSellDialog")
            dialog =
                ObjectSmartPointer<XmlElement>(new XmlElement(TemplateLib::GetTemplate("FishSellDialog").operator->()));
    };
    LoadShop();
    OpenTab(0);
    HoverSlot(0);
    Send("minus");
    ASSERT_TRUE(dialog != NULL);
    const std::vector<ElementReader> children = ElementReader(dialog).GetChild("children").GetChildren();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[0].GetName(), "StaticTextControl");
    const int places[4][2] = {{160, 109}, {160, 69}, {130, 89}, {190, 89}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(children[i + 1].GetName(), "CrabControl");
        EXPECT_EQ(children[i + 1].GetChild("animationPos").GetInt("x"), places[i][0]) << i;
        EXPECT_EQ(children[i + 1].GetChild("animationPos").GetInt("y"), places[i][1]) << i;
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopControlTest, EachPlayerFindsTheShopAsTheyLeftIt) {
    WriteContent(Numbered("f", 9, 100), Numbered("d", 3, 50), {});
    PS::CreatePlayer("Second");
    PS::SetLocalString("Current Tank", "1");
    PS::SetLocalInt("Money", 0);
    PS::SetLocalBool("inTutorial", false);
    PS::SetActivePlayer("Tester");
    LoadShop();
    OpenTab(0);
    Send("right");
    Send("right");
    Update(0.2f);
    OpenTab(2);

    PS::SetActivePlayer("Second");
    Update(TICK);
    EXPECT_EQ(Shop().GetTabs().GetValue(), 1);
    EXPECT_FLOAT_EQ(Strip().GetTabScroll(0), 0.0f);

    PS::SetActivePlayer("Tester");
    Update(TICK);
    EXPECT_EQ(Shop().GetTabs().GetValue(), 2);
    EXPECT_FLOAT_EQ(Strip().GetTabScroll(0), 0.5f);
    OpenTab(0);
    EXPECT_FLOAT_EQ(Strip().GetScroll(), 0.5f);
    EXPECT_FALSE(PS::IsLocalNameDefined("ShopState"));
    EXPECT_EQ(ReportLines(), Lines{});
}

// A player made on the tank screen has no tank, money or tutorial state yet: the shop reads the
// first tank's shop for them, and nothing is reported missing.
TEST_F(ShopControlTest, APlayerJustMadeFindsTheFirstTanksShop) {
    WriteContent(Numbered("f", 9, 100), Numbered("d", 3, 50), {});
    LoadShop();
    PS::CreatePlayer("Newcomer");
    Update(TICK);
    EXPECT_EQ(Shop().GetTabs().GetValue(), 1);
    EXPECT_EQ(ReportLines(), Lines{});
    PS::SetActivePlayer("Tester");
    PS::DeletePlayer("Newcomer");
}

// --- scrolling by the arrows held down and by the wheel ---

// A press on an arrow steps at once; held, it steps again after 0.3 s and then every 0.1 s until
// the row's end; a short click steps once.
TEST_F(ShopControlTest, AnArrowHeldDownKeepsScrolling) {
    WriteContent(Numbered("f", 9, 100), {}, {});
    LoadShop();
    OpenTab(0);
    constexpr float FRAME = 1.0f / 16.0f;
    MoveTo(RIGHT_ARROW_X, ARROW_Y);
    Update(FRAME);
    Press(RIGHT_ARROW_X, ARROW_Y);
    std::vector<float> scrolls;
    for (int i = 0; i < 10; ++i) {
        Update(FRAME);
        scrolls.push_back(Strip().GetScroll());
    }
    // Frame 5 is the first past 0.3 s, frame 7 the first past 0.1 s more, frame 9 the next.
    EXPECT_EQ(scrolls, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1.0f, 1.0f}));
    Release(RIGHT_ARROW_X, ARROW_Y);
    Update(FRAME);
    EXPECT_FALSE(Shop().GetRightArrow().IsEnabled());

    // Back at the start, a click (released before 0.3 s) steps once, however long the frames go on.
    Shop().GetSlider().SetFraction(0.0f);
    for (int i = 0; i < 4; ++i) Update(FRAME);
    ASSERT_EQ(Strip().GetScroll(), 0.0f);
    MoveTo(RIGHT_ARROW_X, ARROW_Y);
    Update(FRAME);
    Press(RIGHT_ARROW_X, ARROW_Y);
    Update(FRAME);
    Release(RIGHT_ARROW_X, ARROW_Y);
    for (int i = 0; i < 10; ++i) Update(FRAME);
    EXPECT_EQ(Strip().GetScroll(), 0.25f);
    EXPECT_EQ(ReportLines(), Lines{});
}

// The wheel over the panel steps the row one slot (up: toward the last item), not past an arrow
// that is off, and not at all in the tutorial.
TEST_F(ShopControlTest, TheWheelStepsTheRowOutsideTheTutorial) {
    WriteContent(Numbered("f", 7, 100), {}, {});
    LoadShop();
    OpenTab(0);
    MoveTo(SlotCentreX(1), SlotY());
    Update(TICK);
    const struct {
        int delta;
        bool inTutorial;
        float scroll;
    } steps[] = {{-120, false, 0.0f}, {120, false, 0.5f}, {120, false, 1.0f}, {120, false, 1.0f}, {-120, true, 1.0f},
        {-120, false, 0.5f}, {120, true, 0.5f}};
    for (const auto& step : steps) {
        PS::SetLocalBool("inTutorial", step.inTutorial);
        Wheel(step.delta);
        Update(0.25f);
        EXPECT_FLOAT_EQ(Strip().GetScroll(), step.scroll) << step.delta << " " << step.inTutorial;
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// A tab of five items or fewer shows them all: both arrows stay off, and nothing a player does to
// scroll (an arrow's click, its message, the wheel) moves the row or shows the slider, whatever
// the tab before it left scrolled.
TEST_F(ShopControlTest, ATabOfFiveItemsOrFewerDoesNotScroll) {
    constexpr int LEFT_ARROW_X = PANEL_X + 40 + 8;
    for (int count : {1, 4, 5}) {
        SCOPED_TRACE(std::to_string(count) + " items");
        WriteContent(Numbered("f", 8, 100), Numbered("d", count, 50), {});
        LoadShop();
        OpenTab(0);
        for (int step = 0; step < 3; ++step) {
            Send("right");
            Send("stop");
            Update(0.5f);
        }
        ASSERT_EQ(Strip().GetScroll(), 1.0f) << "the fish tab scrolled to its end";
        OpenTab(1);
        Update(0.5f);
        const int firstSlot = Strip().SlotX(0);
        const auto still = [&](const char* what) {
            Update(0.5f);
            EXPECT_FALSE(Shop().GetLeftArrow().IsEnabled()) << what;
            EXPECT_FALSE(Shop().GetRightArrow().IsEnabled()) << what;
            EXPECT_EQ(Strip().GetScroll(), 0.0f) << what;
            EXPECT_EQ(Strip().SlotX(0), firstSlot) << what;
            EXPECT_EQ(Shop().GetSlider().GetKnotCount(), 0) << what;
        };
        still("the tab opened");
        for (int x : {RIGHT_ARROW_X, LEFT_ARROW_X}) {
            MoveTo(x, ARROW_Y);
            Update(TICK);
            Press(x, ARROW_Y);
            Update(0.5f);
            Release(x, ARROW_Y);
            still(x == RIGHT_ARROW_X ? "a click on the right arrow" : "a click on the left arrow");
        }
        for (const char* message : {"right", "left"}) {
            Send(message);
            Send("stop");
            still(message);
        }
        MoveTo(SlotCentreX(0), SlotY());
        for (int delta : {120, -120}) {
            Wheel(delta);
            still(delta > 0 ? "the wheel up" : "the wheel down");
        }
        EXPECT_EQ(ReportLines(), Lines{});
        ClearReports();
    }
}

// --- what the panel does differently from the shop it follows, and why ---

// A step past the row's end has nowhere to go: the row does not slide out and back.
TEST_F(ShopControlTest, AStepPastTheRowsEndSlidesNothing) {
    WriteContent(Numbered("f", 9, 100), {}, {});
    LoadShop();
    OpenTab(0);
    Send("left");
    Send("stop");
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Strip().IsScrollAnimationRunning()) << i;
        EXPECT_EQ(Strip().SlotX(0), 4) << i;
        Update(0.05f);
    }
    EXPECT_EQ(Strip().GetScroll(), 0.0f);
    EXPECT_EQ(ReportLines(), Lines{});
}

// "plus" while another tab is open is reported and buys nothing: the hovered item is then no fish.
TEST_F(ShopControlTest, PlusOnAnotherTabIsReportedAndBuysNothing) {
    WriteContent({{"a", 100}}, {{"shell", 50}}, {});
    LoadShop();
    OpenTab(1);
    HoverSlot(0);
    scene->received.clear();
    Send("plus");
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(PS::GetLocalIntOrDef("aAmount", 0), 0);
    EXPECT_EQ(scene->received, Lines{});
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: _buttonSet->_value == 0"});
}

// The context help hears "none" when the pointer leaves the panel only if it had been told of a
// button: leaving from the panel's bare background tells it nothing.
TEST_F(ShopControlTest, TheContextHelpHearsNoneOnlyAfterAButton) {
    WriteContent({}, {{"shell", 50}}, {});
    ProbeReceiver& help = Receiver("ShopContext");
    std::string xml = ShopXml();
    const std::string dive = "onPressedMsg='DiveNow'/>";
    xml.replace(xml.find(dive), dive.size(), "onPressedMsg='DiveNow'><contextHelp templateName='DiveHelp'/></DiveNow>");
    LoadScreen(xml);
    Update(TICK);
    // The bare background, below the strip, then away.
    MoveTo(PANEL_X + 300, PANEL_Y + 5);
    Update(TICK);
    LeavePanel();
    EXPECT_EQ(help.received, Lines{});
    // The dive button, then away.
    MoveTo(PANEL_X + 420 + 8, PANEL_Y + 80 + 8);
    Update(TICK);
    LeavePanel();
    EXPECT_EQ(help.received, (Lines{"DiveHelp", "none"}));
    EXPECT_EQ(ReportLines(), Lines{});
}

// A screen with the panel but no tank scene (as the panel's last save meets it when the scene
// went first) has nowhere to keep the open tab and the row's places: the panel opens on the
// decorations each time and does not ask for the state, nor for the tank's count of its fish.
class ShopWithoutSceneTest : public ShopControlTest {
protected:
    void SetUp() override {
        hasScene = false;
        ShopControlTest::SetUp();
    }
};

TEST_F(ShopWithoutSceneTest, ThePanelKeepsNoStateAndDoesNotAskForIt) {
    WriteContent(Numbered("f", 9, 100), Numbered("d", 3, 50), {});
    LoadShop();
    OpenTab(0);
    Send("right");
    Update(0.2f);
    LoadShop();
    EXPECT_EQ(Shop().GetTabs().GetValue(), 1);
    EXPECT_FLOAT_EQ(Strip().GetTabScroll(0), 0.0f);
    EXPECT_FALSE(PS::IsLocalNameDefined("ShopState"));
    EXPECT_EQ(ReportLines(), Lines{});
}

}  // namespace

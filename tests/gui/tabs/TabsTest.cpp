// The tabs: the stored order and its repair, drawing back to front, a press on a tab behind
// that brings it to the front with its sound and an armed report, the hover, the order kept per
// player, and a child of "tabs" that is no tab.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Three tabs "tabs", their ears 80 x 30 side by side at (100, 300), (200, 300), (300, 300), each
// with its own front, rear and active pictures; under them a safe control "under" that notes the
// presses the tabs leave.
class TabsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        const char* states[] = {"front", "rear", "active"};
        for (int tab = 0; tab < 3; ++tab)
            for (int state = 0; state < 3; ++state) {
                const uint32_t color = 0xFF000000u | uint32_t(0x40 * (tab + 1)) << 16 | uint32_t(0x50 * (state + 1));
                AddTexture(
                    "tab" + std::to_string(tab) + "_" + states[state], 80, 30, [color](int, int) { return color; });
            }
        AddSample("tab_change");
        owner = &Receiver("owner");
    }
    static std::string Tab(int index) {
        const std::string name = "tab" + std::to_string(index);
        return "<OneTabControl><position x=\"" + std::to_string(100 + 100 * index) +
               "\" y=\"300\"/><textures frontId=\"" + name + "_front\" rearId=\"" + name + "_rear\" activeId=\"" +
               name + "_active\"/></OneTabControl>";
    }
    void LoadTabs(const std::string& tabs = Tab(0) + Tab(1) + Tab(2)) {
        LoadScreen("<ControlContainer><FixedChildrenListControl><children>"
                   "<ProbeSafe name=\"under\"><size width=\"800\" height=\"600\"/></ProbeSafe>"
                   "<TabSetControl><messageReceiver name=\"tabs\"/><tabs>" +
                   tabs + "</tabs></TabSetControl></children></FixedChildrenListControl></ControlContainer>");
        ProbeSafeControl::Find("under")->wantsCursor = false;
    }
    // The tab pictures of a frame, in drawing order.
    Lines Drawn() {
        Draw();
        Lines drawn;
        for (const DrawnQuad& quad : DrawnQuads()) drawn.push_back(TextureName(quad.texture));
        return drawn;
    }
    Lines Presses() {
        Lines presses;
        for (const std::string& entry : ProbeControl::journal)
            if (entry == "under press") presses.push_back(entry);
        ProbeControl::journal.clear();
        return presses;
    }

    ProbeReceiver* owner = nullptr;
};

}  // namespace

TEST_F(TabsTest, TheStoredOrderDecidesWhichTabIsDrawnInFront) {
    struct Case {
        const char* stored;  // nullptr: none
        Lines drawn;         // back to front
    };
    const Lines documentOrder = {"tab2_rear", "tab1_rear", "tab0_front"};
    const Case cases[] = {
        {nullptr, documentOrder},
        {"2 0 1", {"tab1_rear", "tab0_rear", "tab2_front"}},
        {"1 2 0", {"tab0_rear", "tab2_rear", "tab1_front"}},
        // Not a permutation of the three tabs: the document order.
        {"0 1", documentOrder},
        {"0 0 1", documentOrder},
        {"0 1 2 3", documentOrder},
        {"2 0  1", documentOrder},
        {"", documentOrder},
        {"two zero one", documentOrder},
    };
    for (const Case& c : cases) {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        if (c.stored != nullptr) {
            PermanentStorage::SetLocalString("tabs tab order", c.stored);
        } else if (PermanentStorage::IsLocalNameDefined("tabs tab order")) {
            PermanentStorage::UndefLocalName("tabs tab order");
        }
        LoadTabs();
        EXPECT_EQ(Drawn(), c.drawn) << (c.stored ? c.stored : "none");
    }
    // Stored back, repaired, when the set goes.
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(PermanentStorage::GetLocalString("tabs tab order"), "0 1 2");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TabsTest, TheFrontTabTakesAClickAndChangesNothing) {
    LoadTabs();
    Click(140, 315);
    EXPECT_TRUE(Presses().empty());
    EXPECT_EQ(Drawn(), (Lines{"tab2_rear", "tab1_rear", "tab0_front"}));
    EXPECT_TRUE(PlayedSamples().empty());
    Click(140, 400);  // beside the tabs
    EXPECT_EQ(Presses(), (Lines{"under press"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TabsTest, AClickOnATabBehindBringsItToTheFrontAndReportsOnceWhenArmed) {
    LoadTabs();
    SendMessage("tabs", "report tab change to owner");
    SendMessage("tabs", "set change message changed");
    Click(340, 315);  // the tab at the back
    EXPECT_TRUE(Presses().empty());
    EXPECT_EQ(Drawn(), (Lines{"tab1_rear", "tab0_rear", "tab2_front"}));
    EXPECT_EQ(PlayedSamples(), (Lines{"tab_change"}));
    EXPECT_EQ(owner->received, (Lines{"changed"}));
    Click(240, 315);  // now at the back
    EXPECT_EQ(Drawn(), (Lines{"tab0_rear", "tab2_rear", "tab1_front"}));
    EXPECT_EQ(PlayedSamples(), (Lines{"tab_change", "tab_change"}));
    EXPECT_EQ(owner->received, (Lines{"changed"}));
    // Armed again, it reports the next change.
    SendMessage("tabs", "report tab change to owner");
    SendMessage("tabs", "set change message again");
    Click(140, 315);
    EXPECT_EQ(owner->received, (Lines{"changed", "again"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TabsTest, ATabBehindLightsUpUnderTheMouse) {
    LoadTabs();
    MoveTo(240, 315);
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    EXPECT_EQ(Drawn(), (Lines{"tab2_rear", "tab1_active", "tab0_front"}));
    MoveTo(240, 400);
    EXPECT_EQ(Cursor(), CursorPicture::Normal);
    EXPECT_EQ(Drawn(), (Lines{"tab2_rear", "tab1_rear", "tab0_front"}));
    MoveTo(140, 315);  // the front tab takes the mouse but does not light up
    EXPECT_EQ(Drawn(), (Lines{"tab2_rear", "tab1_rear", "tab0_front"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TabsTest, EachPlayerFindsTheTabsAsTheyLeftThem) {
    LoadTabs();
    Click(340, 315);
    MoveTo(500, 500);                         // off the tabs: a tab behind under the mouse would light up
    PermanentStorage::CreatePlayer("Other");  // which makes Other the active player
    EXPECT_EQ(Drawn(), (Lines{"tab2_rear", "tab1_rear", "tab0_front"}));
    Click(240, 315);
    MoveTo(500, 500);
    PermanentStorage::SetActivePlayer("Tester");
    EXPECT_EQ(PermanentStorage::GetLocalString("tabs tab order"), "2 0 1");
    EXPECT_EQ(Drawn(), (Lines{"tab1_rear", "tab0_rear", "tab2_front"}));
    PermanentStorage::SetActivePlayer("Other");
    EXPECT_EQ(Drawn(), (Lines{"tab2_rear", "tab0_rear", "tab1_front"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Anything in "tabs" that is not a OneTabControl is reported and left out; the others are the
// tabs, counted without it.
TEST_F(TabsTest, AChildThatIsNoTabIsReportedAndLeftOut) {
    PermanentStorage::SetLocalString("tabs tab order", "1 0");
    LoadTabs(Tab(0) + "<Probe name=\"stray\"/>" + Tab(1));
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("object != NULL"));
    EXPECT_EQ(Drawn(), (Lines{"tab0_rear", "tab1_front"}));
    Click(140, 315);
    Update(0.1f);
    EXPECT_EQ(Drawn(), (Lines{"tab1_rear", "tab0_front"}));
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(PermanentStorage::GetLocalString("tabs tab order"), "0 1");
    EXPECT_EQ(reports.Count(), 1u);
}

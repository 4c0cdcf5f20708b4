// The money displays: the counter that counts a rise up once (at construction after a delay, or
// in half a second while idle) and remembers what it showed, the panel that stretches its picture
// around its texts, and the switch between two templates at a cost.
#include "progression/money/IfMoneyControl.h"
#include "progression/money/MoneyControl.h"
#include "progression/money/StretchPanelControl.h"
#include "progression/money/UncountedMoney.h"

#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/support/GuiProbe.h"
#include "gui/templates/TemplateLib.h"
#include "progression/support/ProgressionGuiTest.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
namespace PS = PermanentStorage;

const char* const kCounterXml =
    "<options variableName='Money' oldValueStoreTo='Money seen' font='money23'/>"
    "<CountingFlare flareLife='1' flareOnce='true' minFlarePause='0' maxFlarePause='0' beforeFirstFlare='0.5'/>";

class MoneyDisplaysTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        if (!Render::device.DoesFontExist("money23")) AddFont("money23");
        if (!Render::device.DoesFontExist("caption")) AddFont("caption");
        AddSample("counter");
        // The panel's picture: opaque but for its ten leftmost columns.
        AddTexture("money_panel", 120, 40, [](int x, int) { return x < 10 ? 0x00FFFFFFu : 0xFFFFFFFFu; });
        resourceManager.LoadTexts(dir.Write("texts.xml",
            "<Workbook><Worksheet><Table><Row><Cell><Data>ID</Data></Cell><Cell><Data>Attributes</Data></Cell>"
            "<Cell><Data>English</Data></Cell></Row>"
            "<Row><Cell><Data>MoneyPrefix</Data></Cell><Cell><Data></Data></Cell><Cell><Data>$</Data></Cell></Row>"
            "<Row><Cell><Data>MoneySuffix</Data></Cell><Cell><Data></Data></Cell><Cell><Data></Data></Cell></Row>"
            "<Row><Cell><Data>Caption</Data></Cell><Cell><Data></Data></Cell><Cell><Data>ABCDE</Data></Cell></Row>"
            "</Table></Worksheet></Workbook>"));
        ASSERT_EQ(ReportLines(), Lines{});
    }

    void LoadMoney() {
        LoadScreen(std::string("<ControlContainer><MoneyControl><position x='400' y='300'/>") + kCounterXml +
                   "</MoneyControl></ControlContainer>");
    }
    MoneyCounter& Counter() {
        return dynamic_cast<MoneyControl*>(Screen()->GetRootControl().operator->())->GetCounter();
    }
    // The draws of the text (blend 0) or of its glow (blend 2): one each.
    std::vector<DrawnQuad> Drawn(int blendMode) {
        Draw();
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.blendMode == blendMode) found.push_back(quad);
        return found;
    }
    static float Width(const std::string& text) {
        return static_cast<float>(Render::device.GetFontStringWidth(text, "money23"));
    }
};

// ---------------------------------------------------------------- the counter

TEST_F(MoneyDisplaysTest, AFirstVisitCountsNothingAndStoresTheValue) {
    PS::SetLocalInt("Money", 300);
    LoadMoney();
    EXPECT_FALSE(Counter().IsCounting());
    EXPECT_EQ(PS::GetLocalInt("Money seen"), 300);
    Update(0.1f);
    const std::vector<DrawnQuad> text = Drawn(0);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(Counter().GetShownNumber(), 300);
    // "$300" centred on x 400, resting on the line y 300; no glow.
    EXPECT_NEAR(text[0].right - text[0].left, Width("$300"), 1.0f);  // the track after the last glyph
    EXPECT_NEAR((text[0].left + text[0].right) / 2, 400.0f, 1.0f);
    EXPECT_FLOAT_EQ(text[0].bottom, 300.0f);
    EXPECT_TRUE(Drawn(2).empty());
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(MoneyDisplaysTest, AMissingMoneyVariableIsMadeWithNought) {
    LoadMoney();
    EXPECT_EQ(PS::GetLocalInt("Money"), 0);
    EXPECT_EQ(PS::GetLocalInt("Money seen"), 0);
    EXPECT_EQ(ReportLines(), Lines{});
}

// A player switched to while the counter shows, who has no money yet, has nought: shown at once,
// made, and nothing reported.
TEST_F(MoneyDisplaysTest, APlayerWithoutMoneyHasNought) {
    PS::SetLocalInt("Money", 300);
    LoadMoney();
    const std::string before = PS::GetActivePlayerName();
    PS::CreatePlayer("Newcomer");
    Update(0.6f);
    EXPECT_EQ(Counter().GetShownNumber(), 0);
    EXPECT_EQ(PS::GetLocalInt("Money"), 0);
    EXPECT_EQ(ReportLines(), Lines{});
    PS::SetActivePlayer(before);
    PS::DeletePlayer("Newcomer");
}

// Old value 100, money 250: 100 through the delay, "counter" as the flare begins, then up to 250,
// which becomes the old value. The last step ends exactly at the flare's end, where the timer
// stays "flaring" at its end for good: the count settles there all the same.
TEST_F(MoneyDisplaysTest, ARiseSinceTheLastVisitIsCountedUpAfterTheDelay) {
    PS::SetLocalInt("Money seen", 100);
    PS::SetLocalInt("Money", 250);
    LoadMoney();
    EXPECT_TRUE(Counter().IsCounting());
    Update(0.25f);
    EXPECT_EQ(Counter().GetShownNumber(), 100);
    EXPECT_TRUE(PlayedSamples().empty());
    Update(0.375f);  // an eighth into the flare
    EXPECT_EQ(Counter().GetShownNumber(), 119);
    EXPECT_EQ(PlayedSamples(), Lines{"counter"});
    Update(0.375f);
    EXPECT_EQ(Counter().GetShownNumber(), 175);
    Update(0.5f);
    EXPECT_FALSE(Counter().IsCounting());
    EXPECT_EQ(Counter().GetShownNumber(), 250);
    EXPECT_EQ(PS::GetLocalInt("Money seen"), 250);
    EXPECT_EQ(PlayedSamples(), Lines{"counter"});
}

TEST_F(MoneyDisplaysTest, MoneySpentElsewhereIsShownAtOnceNeverCountedDown) {
    PS::SetLocalInt("Money seen", 500);
    PS::SetLocalInt("Money", 250);
    LoadMoney();
    EXPECT_FALSE(Counter().IsCounting());
    EXPECT_EQ(Counter().GetShownNumber(), 250);
    EXPECT_EQ(PS::GetLocalInt("Money seen"), 250);
}

// A change while idle counts in 0.5 s, glowing fully halfway; a change during the count is aimed
// at by the same count, and its end stores the newest value.
TEST_F(MoneyDisplaysTest, AChangeWhileIdleCountsInHalfASecondGlowingHalfway) {
    PS::SetLocalInt("Money", 100);
    LoadMoney();
    PS::SetLocalInt("Money", 200);
    Update(0.125f);
    EXPECT_EQ(Counter().GetShownNumber(), 125);
    std::vector<DrawnQuad> glow = Drawn(2);
    ASSERT_FALSE(glow.empty());
    EXPECT_NEAR(glow.front().alpha(), 0.75 * 255, 1.0);
    Update(0.125f);
    EXPECT_EQ(Counter().GetShownNumber(), 150);
    glow = Drawn(2);
    ASSERT_FALSE(glow.empty());
    EXPECT_NEAR(glow.front().alpha(), 255, 1);
    EXPECT_EQ(Drawn(0).size(), glow.size());  // the same text twice
    PS::SetLocalInt("Money", 300);
    Update(0.125f);
    EXPECT_EQ(Counter().GetShownNumber(), 250);
    Update(0.125f);
    EXPECT_FALSE(Counter().IsCounting());
    EXPECT_EQ(Counter().GetShownNumber(), 300);
    EXPECT_EQ(PS::GetLocalInt("Money seen"), 300);
    EXPECT_TRUE(Drawn(2).empty());
    EXPECT_TRUE(PlayedSamples().empty());
}

// Money already paid that the screen still counts up elsewhere (a round's statistics) is off the
// line until it is counted: the line follows that count without a count or a glow of its own, and
// rests on the stored amount at its end. A counter of another variable is not held back.
TEST_F(MoneyDisplaysTest, MoneyStillCountedElsewhereIsOffTheLineUntilCounted) {
    struct Rest : UncountedMoney {
        int rest = 0;
        int GetUncountedMoney() const override { return rest; }
        ~Rest() override { UncountedMoney::Remove(this); }
    } source;
    PS::SetLocalInt("Money", 100);
    LoadMoney();
    UncountedMoney::Install(&source);
    PS::SetLocalInt("Money", 250);
    for (int rest : {150, 149, 120, 40, 1, 0}) {
        source.rest = rest;
        Update(0.1f);
        EXPECT_EQ(Counter().GetShownNumber(), 250 - rest) << rest;
        EXPECT_FALSE(Counter().IsCounting()) << rest;
        EXPECT_TRUE(Drawn(2).empty()) << rest;
    }
    Update(1.0f);
    EXPECT_FALSE(Counter().IsCounting());
    EXPECT_EQ(Counter().GetShownNumber(), 250);

    source.rest = 30;
    PS::SetLocalInt("Pearls", 40);
    LoadScreen("<ControlContainer><MoneyControl><options variableName='Pearls' oldValueStoreTo='Pearls seen' "
               "font='money23'/><CountingFlare flareLife='1' flareOnce='true' minFlarePause='0' maxFlarePause='0' "
               "beforeFirstFlare='0'/></MoneyControl></ControlContainer>");
    Update(0.1f);
    EXPECT_EQ(Counter().GetShownNumber(), 40);
}

// A count cut short by a screen change is not repeated: the next screen shows the value at once.
TEST_F(MoneyDisplaysTest, TheOldValueIsStoredWhenTheCounterGoes) {
    PS::SetLocalInt("Money seen", 100);
    PS::SetLocalInt("Money", 250);
    LoadMoney();
    Update(0.1f);
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(PS::GetLocalInt("Money seen"), 250);
    LoadMoney();
    EXPECT_FALSE(Counter().IsCounting());
}

TEST_F(MoneyDisplaysTest, APrefixOtherThanTheMoneyPrefixIsReportedAndTheMoneyPrefixKept) {
    PS::SetLocalInt("Money", 7);
    LoadScreen(
        "<ControlContainer><MoneyControl><options variableName='Money' oldValueStoreTo='Money seen' font='money23' "
        "prefixResourceName='Coins'/><CountingFlare flareLife='1' flareOnce='true' minFlarePause='0' "
        "maxFlarePause='0' beforeFirstFlare='0'/></MoneyControl></ControlContainer>");
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: prefixResourceName == \"MoneyPrefix\""});
    EXPECT_EQ(MoneyCounter::MoneyText(7), "$7");
    Update(0.1f);
    const std::vector<DrawnQuad> text = Drawn(0);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NEAR(text[0].right - text[0].left, Width("$7"), 1.0f);
}

// An element without its options is reported where it stands; the screen loads and plays, and no
// variable without a name reaches the save file.
TEST_F(MoneyDisplaysTest, AnElementWithoutOptionsIsReportedAndTheScreenPlaysOn) {
    LoadScreen("<ControlContainer><MoneyControl><position x='400' y='300'/></MoneyControl></ControlContainer>");
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(ReportLines().empty());
    Update(0.1f);
    Draw();
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_FALSE(PS::IsLocalNameDefined(""));
}

// ---------------------------------------------------------------- the stretching panel

class StretchPanelTest : public MoneyDisplaysTest {
protected:
    // The panel at (300, 400) with the caption "ABCDE" and the money text.
    void LoadPanel(const std::string& align, int x, int beforeX, int moneyX, int moneyBeforeX) {
        LoadScreen("<ControlContainer><StretchPanelControl><position x='300' y='400'/>"
                   "<text x='" +
                   std::to_string(x) + "' y='20' beforeX='" + std::to_string(beforeX) +
                   "' font='caption' id='Caption'" + (align.empty() ? "" : " align='" + align + "'") +
                   "/><invisibleText x='" + std::to_string(moneyX) + "' y='20' beforeX='" +
                   std::to_string(moneyBeforeX) + "'>" + kCounterXml +
                   "</invisibleText><texture textureId='money_panel'/></StretchPanelControl></ControlContainer>");
    }
    StretchPanelControl& Panel() {
        return *dynamic_cast<StretchPanelControl*>(Screen()->GetRootControl().operator->());
    }
    // The x of the mesh's node columns, left to right.
    std::vector<float> Columns() {
        std::vector<float> xs;
        for (int i = 0; i <= Panel().GetMesh().GetColumns(); ++i)
            xs.push_back(Panel().GetMesh().GetPosition(i, 0).GetX());
        return xs;
    }
    // The unstretched columns (every 20 units), those right of split moved by amount.
    static std::vector<float> Stretched(int split, int amount) {
        std::vector<float> xs;
        for (int i = 0; i <= 6; ++i) xs.push_back(float(20 * i + (20 * i > split ? amount : 0)));
        return xs;
    }
    int CaptionWidth() { return Render::device.GetFontStringWidth("ABCDE", "caption"); }
    int MoneyWidth() { return Render::device.GetFontStringWidth("$5", "money23"); }
};

// Caption "left" at x 10 overrunning its room by 20: the columns right of 10 and the money text
// move 20 right and the panel 20 left, so its right edge stays at 420.
TEST_F(StretchPanelTest, ACaptionThatOverrunsItsRoomWidensThePanelToTheLeft) {
    PS::SetLocalInt("Money", 5);
    LoadPanel("left", 10, CaptionWidth() + 10 - 20, 60, 100);
    ASSERT_EQ(ReportLines(), Lines{});
    EXPECT_EQ(Panel().GetScreenPos(), Point(280, 400));
    EXPECT_EQ(Columns(), Stretched(10, 20));
    EXPECT_EQ(Panel().GetMoney().point, Point(80, 20));

    Draw();
    std::vector<DrawnQuad> mesh;
    for (const DrawnQuad& quad : DrawnQuads())
        if (quad.top - quad.bottom == 40.0f) mesh.push_back(quad);
    ASSERT_EQ(mesh.size(), 6u);
    EXPECT_FLOAT_EQ(mesh.front().left, 280.0f);
    EXPECT_FLOAT_EQ(mesh.front().right, 320.0f);  // the first column, 20 wider
    EXPECT_FLOAT_EQ(mesh.back().right, 420.0f);
}

// d: "center" w / 2 - beforeX + x, "right" x - beforeX, "left" w + x - beforeX; an unknown
// alignment is reported and taken as "left"; a split right of every column is reported and the
// mesh stays as it was.
TEST_F(StretchPanelTest, EachAlignmentMeasuresItsOverrun) {
    const int w = CaptionWidth();
    const struct Case {
        const char* align;
        int x, beforeX;
        int shift;
        std::vector<float> columns;
        Lines reports;
    } cases[] = {
        {"left", 10, w + 10 - 20, 20, Stretched(10, 20), {}},
        {"", 10, w + 10 - 20, 20, Stretched(10, 20), {}},
        {"right", 60, 40, 20, Stretched(60, 20), {}},
        {"center", 30, w / 2 + 30 - 20, 20, Stretched(30, 20), {}},
        {"left", 10, w + 10, 0, Stretched(200, 0), {}},
        {"right", 60, 70, 0, Stretched(200, 0), {}},
        {"middle", 10, w + 10 - 20, 20, Stretched(10, 20), {"Assertion failed: false"}},
        {"right", 200, 150, 50, Stretched(200, 0), {"Assertion failed: false"}},
    };
    PS::SetLocalInt("Money", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.align) + " at " + std::to_string(c.x));
        reports.Clear();
        lines.Clear();
        LoadPanel(c.align, c.x, c.beforeX, 60, 100);
        EXPECT_EQ(ReportLines(), c.reports);
        EXPECT_EQ(Panel().GetScreenPos(), Point(300 - c.shift, 400));
        EXPECT_EQ(Columns(), c.columns);
        EXPECT_EQ(Panel().GetMoney().point, Point(60 + c.shift, 20));
    }
    // The unknown alignment's report names its place.
    lines.Clear();
    LoadPanel("middle", 10, 0, 60, 100);
    size_t located = 0;
    for (const std::string& line : lines.Texts()) located += line.find("attribute \"align\"") != std::string::npos;
    EXPECT_EQ(located, 1u);
}

// e = m / 2 - beforeX + x: above 0 the mesh widens by 2e at the money text, which moves e right to
// stay in the middle, and the panel moves 2e left; at 0 nothing changes.
TEST_F(StretchPanelTest, AMoneyTextThatOverrunsItsRoomWidensThePanelByTwiceTheOverrun) {
    PS::SetLocalInt("Money", 5);
    const int m = MoneyWidth();
    LoadPanel("left", 10, 200, 50, m / 2 + 50 - 10);
    EXPECT_EQ(Panel().GetScreenPos(), Point(280, 400));
    EXPECT_EQ(Columns(), Stretched(50, 20));
    EXPECT_EQ(Panel().GetMoney().point, Point(60, 20));

    LoadPanel("left", 10, 200, 50, m / 2 + 50);
    EXPECT_EQ(Panel().GetScreenPos(), Point(300, 400));
    EXPECT_EQ(Columns(), Stretched(200, 0));
    EXPECT_EQ(Panel().GetMoney().point, Point(50, 20));
    EXPECT_EQ(ReportLines(), Lines{});
}

// The caption may be the money text of a variable, read once.
TEST_F(StretchPanelTest, ACaptionFromAVariableIsItsMoneyText) {
    PS::SetLocalInt("Money", 5);
    PS::SetLocalInt("Prize", 1234);
    LoadScreen(std::string("<ControlContainer><StretchPanelControl>"
                           "<text x='0' y='20' beforeX='0' font='caption' variable='Prize'/>"
                           "<invisibleText x='60' y='20' beforeX='100'>") +
               kCounterXml +
               "</invisibleText><texture textureId='money_panel'/></StretchPanelControl></ControlContainer>");
    EXPECT_EQ(Panel().GetScreenPos(), Point(-Render::device.GetFontStringWidth("$1234", "caption"), 0));
    EXPECT_EQ(ReportLines(), Lines{});
}

// A click on the panel's picture is the panel's: with "dev" on it tells the script, otherwise
// nothing; its transparent edge takes no click.
TEST_F(StretchPanelTest, AClickTellsTheScriptOnlyForTheDeveloper) {
    PS::SetLocalInt("Money", 5);
    LoadPanel("left", 10, 200, 60, 100);
    Click(350, 420);
    EXPECT_TRUE(lua.calls.empty());
    PS::SetGlobalBool("dev", true);
    Click(305, 420);  // the transparent edge
    EXPECT_TRUE(lua.calls.empty());
    Click(350, 420);
    EXPECT_EQ(lua.calls, Lines{"MainScreenAndShopFunc(Main screen or shop money pressed)"});
    EXPECT_EQ(ReportLines(), Lines{});
}

// The money part counts as the money control does.
TEST_F(StretchPanelTest, ItsMoneyCountsUp) {
    PS::SetLocalInt("Money", 5);
    LoadPanel("left", 10, 200, 60, 100);
    PS::SetLocalInt("Money", 25);
    Update(0.25f);
    EXPECT_EQ(Panel().GetMoney().counter.GetShownNumber(), 15);
    Update(0.25f);
    Update(0.01f);
    EXPECT_EQ(PS::GetLocalInt("Money seen"), 25);
}

// ---------------------------------------------------------------- the switch at a cost

class IfMoneyTest : public MoneyDisplaysTest {
protected:
    void SetUp() override {
        MoneyDisplaysTest::SetUp();
        AddProbeTemplate("Rich", "rich");
        AddProbeTemplate("Poor", "poor");
        ProbeControl::Reset();
    }
    void TearDown() override {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        TemplateLib::RemoveTemplate("Rich");
        TemplateLib::RemoveTemplate("Poor");
        MoneyDisplaysTest::TearDown();
    }
    static void AddProbeTemplate(const std::string& name, const std::string& probe) {
        const ObjectSmartPointer<XmlElement> element(new XmlElement("Probe"));
        element->SetAttribute("name", probe);
        TemplateLib::AddTemplate(name, element);
    }
    // The probes that went since the last look.
    Lines Destroyed() {
        Lines gone;
        for (const std::string& entry : ProbeControl::journal)
            if (entry.size() > 10 && entry.compare(entry.size() - 10, 10, " destroyed") == 0) gone.push_back(entry);
        ProbeControl::journal.clear();
        return gone;
    }
};

TEST_F(IfMoneyTest, TheChildIsRebuiltOnlyWhenTheMoneyChanges) {
    PS::SetLocalInt("Money", 499);
    LoadScreen("<ControlContainer><IfMoneyControl cost='500'><enough templateName='Rich'/>"
               "<notEnough templateName='Poor'/></IfMoneyControl></ControlContainer>");
    Update(0.1f);
    Update(0.1f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"poor update 0.10", "poor update 0.10"}));
    EXPECT_EQ(Destroyed(), Lines{});
    PS::SetLocalInt("Money", 500);
    Update(0.1f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"poor destroyed", "rich update 0.10"}));
    EXPECT_EQ(Destroyed(), Lines{"poor destroyed"});
    PS::SetLocalInt("Money", 800);  // still enough: a change all the same
    Update(0.1f);
    EXPECT_EQ(Destroyed(), Lines{"rich destroyed"});
    Update(0.1f);
    EXPECT_EQ(Destroyed(), Lines{});
    EXPECT_EQ(ReportLines(), Lines{});
}

// A player without money (one just made) cannot afford anything: no report of a missing "Money".
TEST_F(IfMoneyTest, APlayerWithoutMoneyGetsTheChildForTooLittle) {
    const std::string before = PS::GetActivePlayerName();
    PS::CreatePlayer("Newcomer");
    LoadScreen("<ControlContainer><IfMoneyControl cost='500'><enough templateName='Rich'/>"
               "<notEnough templateName='Poor'/></IfMoneyControl></ControlContainer>");
    Update(0.1f);
    EXPECT_EQ(ProbeControl::journal, (Lines{"poor update 0.10"}));
    EXPECT_EQ(ReportLines(), Lines{});
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    PS::SetActivePlayer(before);
    PS::DeletePlayer("Newcomer");
}

}  // namespace

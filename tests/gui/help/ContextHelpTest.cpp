// Context help: a client's help comes after the mouse has rested on it and fades in; within the
// reshow time the next one comes at once; controls above, presses inside and "hide help" keep it
// away; a client rebuilt by a message takes its help with it.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/help/ContextHelpServerControl.h"

namespace {

using Lines = std::vector<std::string>;

// The help templates: a note 20 x 10 standing 60 above its client.
const char* const kTemplates =
    "<Template templateName='HelpA'><StaticTextureControl><position x='0' y='60'/><texture textureId='noteA'/>"
    "</StaticTextureControl></Template>"
    "<Template templateName='HelpB'><StaticTextureControl><position x='0' y='60'/><texture textureId='noteB'/>"
    "</StaticTextureControl></Template>";

std::string HelpScreen(const std::string& clients) {
    return "<ControlContainer><ContextHelpServerControl><children>" + std::string(kTemplates) + clients +
           "</children></ContextHelpServerControl></ControlContainer>";
}

// A client at (x, 100) over a 100 x 50 probe; times "initial" 1 and "reshow" 0.5.
std::string Client(const std::string& kind, const std::string& name, int x, const std::string& templateName,
    const std::string& more = "") {
    const std::string show =
        kind == "VariableContextHelpControl" ? "" : "<controlToShow templateName='" + templateName + "'/>";
    return "<" + kind + "><position x='" + std::to_string(x) + "' y='100'/><controlToMonitor><ProbeSafe name='" + name +
           "'><size width='100' height='50'/></ProbeSafe></controlToMonitor>" + show +
           "<times initial='1.0' reshow='0.5'/>" + more + "</" + kind + ">";
}

class ContextHelpTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddTexture("noteA", 20, 10, [](int, int) { return 0xFFFFFFFFu; });
        AddTexture("noteB", 20, 10, [](int, int) { return 0xFFFFFFFFu; });
    }
    ContextHelpServerControl* Server() const {
        return dynamic_cast<ContextHelpServerControl*>(Screen()->GetRootControl().operator->());
    }
    // The help drawn in a frame: its note's name and alpha, or "" when none shows.
    std::pair<std::string, int> Shown() {
        Draw();
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            if (name == "noteA" || name == "noteB") return {name, quad.alpha()};
        }
        return {"", 0};
    }
    using Shown_ = std::pair<std::string, int>;
};

TEST_F(ContextHelpTest, TheHelpComesAfterRestingOnTheClientAndFadesIn) {
    LoadScreen(HelpScreen(Client("ContextHelpClientControl", "A", 100, "HelpA")));
    MoveTo(120, 120);
    ASSERT_NE(Server()->GetHelpControl(), nullptr) << "built, waiting";
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    Update(0.5f);
    Update(0.4375f);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    Update(0.0625f);  // 1 s: 1/16 s of the 1/6 s fade
    const std::pair<std::string, int> fading = Shown();
    EXPECT_EQ(fading.first, "noteA");
    EXPECT_NEAR(fading.second, 0.375 * 255, 1.0);
    // Moving inside the same client does not start the fade again.
    MoveTo(150, 130);
    Update(0.0625f);
    EXPECT_NEAR(Shown().second, 0.75 * 255, 1.0);
    Update(0.046875f);
    EXPECT_EQ(Shown(), (Shown_{"noteA", 255}));
    // The help stands relative to its client.
    Draw();
    bool found = false;
    for (const DrawnQuad& quad : DrawnQuads())
        if (TextureName(quad.texture) == "noteA") found = quad.left == 100 && quad.bottom == 160;
    EXPECT_TRUE(found);

    // Every change of the mouse position delays a help that has not started.
    MoveTo(400, 400);
    EXPECT_EQ(Server()->GetHelpControl(), nullptr) << "no client: no help";
    Update(2.0f);
    MoveTo(120, 120);
    Update(0.75f);
    MoveTo(121, 120);
    Update(0.75f);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    Update(0.25f);
    EXPECT_EQ(Shown().first, "noteA");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContextHelpTest, WithinTheReshowTimeTheNextHelpComesAtOnce) {
    LoadScreen(HelpScreen(
        Client("ContextHelpClientControl", "A", 100, "HelpA") + Client("ContextHelpClientControl", "B", 300, "HelpB")));
    MoveTo(120, 120);
    Update(1.0f);
    Update(0.25f);
    EXPECT_EQ(Shown(), (Shown_{"noteA", 255}));
    MoveTo(320, 120);
    Update(0.25f);
    EXPECT_EQ(Shown(), (Shown_{"noteB", 255}));

    // Long after the last help went, a help waits for the rest again.
    MoveTo(700, 500);
    Update(1.0f);
    MoveTo(120, 120);
    Update(0.25f);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContextHelpTest, AControlAboveThatTookTheHoverAsksForNoHelp) {
    LoadScreen(
        HelpScreen(Client("ContextHelpClientControl", "A", 100, "HelpA") +
                   "<ProbeSafe name='cover'><position x='100' y='100'/><size width='50' height='50'/></ProbeSafe>"));
    MoveTo(120, 120);
    Update(2.0f);
    EXPECT_EQ(Server()->GetHelpControl(), nullptr);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    MoveTo(170, 120);
    Update(1.0f);
    EXPECT_EQ(Shown().first, "noteA");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContextHelpTest, HideHelpLastsUntilTheMouseLeavesTheClient) {
    LoadScreen(
        HelpScreen(Client("MRContextHelpClientControl", "A", 100, "HelpA", "<messageReceiver name='client A'/>")));
    MoveTo(120, 120);
    Update(1.25f);
    EXPECT_EQ(Shown().first, "noteA");
    SendMessage("client A", "hide help");
    EXPECT_NE(Server()->GetHelpControl(), nullptr) << "until the next move";
    EXPECT_EQ(Shown(), (Shown_{"", 0})) << "the draw's own move takes it";
    MoveTo(130, 130);
    Update(2.0f);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    MoveTo(700, 500);
    Draw();
    MoveTo(120, 120);
    Update(1.25f);
    EXPECT_EQ(Shown().first, "noteA");

    SendMessage("client A", "show help");
    EXPECT_EQ(reports.Count(), 1u) << "not handled";
}

TEST_F(ContextHelpTest, NoHelpWhileAPressInsideHoldsTheCapture) {
    LoadScreen(HelpScreen(Client("ContextHelpClientControl", "A", 100, "HelpA")));
    MoveTo(120, 120);
    Press(120, 120);
    Update(2.0f);
    EXPECT_EQ(Server()->GetHelpControl(), nullptr);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    Release(120, 120);
    Update(1.0f);
    EXPECT_EQ(Shown().first, "noteA");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContextHelpTest, ClientsWithoutATemplateAskForNothing) {
    LoadScreen(HelpScreen(Client("ContextHelpClientControl", "A", 100, "") +
                          Client("VariableContextHelpControl", "B", 300, "", "<messageReceiver name='client B'/>")));
    MoveTo(120, 120);
    Update(2.0f);
    MoveTo(320, 120);
    Update(2.0f);
    EXPECT_EQ(Server()->GetHelpControl(), nullptr);

    // The variable client asks from the next move on, until "none".
    SendMessage("client B", "HelpB");
    MoveTo(321, 120);
    Update(1.0f);
    EXPECT_EQ(Shown().first, "noteB");
    SendMessage("client B", "none");
    MoveTo(322, 120);
    EXPECT_EQ(Server()->GetHelpControl(), nullptr);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContextHelpTest, AnInvisibleControlTakesTheHoverOverItsRectanglesOnly) {
    LoadScreen(
        HelpScreen("<ContextHelpClientControl><position x='100' y='100'/><controlToMonitor>"
                   "<InvisibleControl drawRect='true'><rect x='0' y='0' width='20' height='20'/>"
                   "<area x='50' y='0' width='10' height='10'/></InvisibleControl></controlToMonitor>"
                   "<controlToShow templateName='HelpA'/><times initial='1' reshow='0'/></ContextHelpClientControl>"));
    struct Case {
        int x, y;
        bool hovered;
    } cases[] = {
        {100, 100, true}, {119, 119, true}, {120, 105, false}, {155, 105, true}, {155, 110, false}, {99, 100, false}};
    for (const Case& test : cases) {
        MoveTo(test.x, test.y);
        EXPECT_EQ(Server()->GetHelpControl() != nullptr, test.hovered) << test.x << "," << test.y;
    }
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].Describe().substr(0, 18), "quad 100,100 20x20");
    EXPECT_EQ(quads[1].Describe().substr(0, 18), "quad 150,100 10x10");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The client is rebuilt by a posted message while its help shows: the server holds the client's
// times by a counted pointer, so its next update reads live times, and the help whose parent has
// gone is dropped before anything of it is drawn.
TEST_F(ContextHelpTest, AHelpWhoseClientWasRebuiltGoesWithIt) {
    LoadScreen(HelpScreen("<Template templateName='Client'>" + Client("ContextHelpClientControl", "A", 100, "HelpA") +
                          "</Template><MutableChildrenListControl><messageReceiver name='clients'/>"
                          "</MutableChildrenListControl>"));
    SendMessage("clients", "template Client");
    SendMessage("clients", "create top instance");
    MoveTo(120, 120);
    Update(1.25f);
    EXPECT_EQ(Shown().first, "noteA");
    SendMessage("post:clients", "clear children list");
    SendMessage("post:clients", "template Client");
    SendMessage("post:clients", "create top instance");
    Update(0.1f);  // the client goes at the end of this update
    Update(0.1f);
    EXPECT_EQ(Server()->GetHelpControl(), nullptr);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    // The new client asks anew.
    Update(1.25f);
    EXPECT_EQ(Shown().first, "noteA");

    // Pending, not yet shown.
    MoveTo(700, 500);
    Update(2.0f);
    MoveTo(120, 120);
    SendMessage("post:clients", "clear children list");
    Update(0.5f);
    Update(0.75f);
    EXPECT_EQ(Server()->GetHelpControl(), nullptr);
    EXPECT_EQ(Shown(), (Shown_{"", 0}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ContextHelpTest, AClientWithoutAServerIsReportedOnce) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>" + std::string(kTemplates) +
               Client("ContextHelpClientControl", "A", 100, "HelpA") +
               "</children></FixedChildrenListControl></ControlContainer>");
    MoveTo(120, 120);
    MoveTo(130, 120);
    Update(1.0f);
    Draw();
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: parent != NULL"}));
}

}  // namespace

// The tank's cup display: the promotion rule, the award's timing, messages and samples, the
// presses it takes after an award, the display without pictures and the developer reset; the
// per-cent read-out of the indicators; and the lit row beside a cup.
#include "progression/cups/CupAnimationControl.h"
#include "progression/cups/CupRenderControl.h"
#include "progression/cups/ShowCupEffect.h"
#include "progression/cups/TankIndicatorPercentControl.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/ScreenFrame.h"
#include "progression/support/ProgressionGuiTest.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using Lines = std::vector<std::string>;
namespace PS = PermanentStorage;

// The display at (600, 400); a control below it takes presses over (500..560, 400..430).
const std::string CUP_SCREEN =
    "<ControlContainer><FixedChildrenListControl><children>"
    "<ProbeSafe name='below'><position x='500' y='400'/><size width='60' height='30'/></ProbeSafe>"
    "<CupRenderControl variable='.tankId. Cup'><position x='600' y='400'/>"
    "<messageReceiver name='CupRenderElement'/>"
    "<tank_1><first x='80' y='0' textureId='cup_silver'/><second x='80' y='0' textureId='cup_gold'/>"
    "<firstSecond x='20' y='0' textureId='cup_silver'/></tank_1>"
    "<children><Probe name='button'/></children>"
    "</CupRenderControl></children></FixedChildrenListControl></ControlContainer>";

class CupRenderTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        AddTexture("cup_silver", 20, 30, [](int, int) { return 0xFFFFFFFFu; });
        AddTexture("cup_gold", 20, 30, [](int, int) { return 0xFFFFFFFFu; });
        AddSample("star_showing");
        AddSample("cup_showing");
        PS::SetLocalString("Current Tank", "1");
        for (const char* name : {"FishIndicator", "BeautyIndicator", "ComfortIndicator", "Aquarium bottom"})
            _probes[name] = &Receiver(name);
    }
    // What a receiver the display talks to was sent.
    Lines& Sent(const std::string& name) { return _probes[name]->received; }
    void Indicators(float fish, float beauty, float comfort) {
        PS::SetLocalFloat("1 FishIndicator", fish);
        PS::SetLocalFloat("1 BeautyIndicator", beauty);
        PS::SetLocalFloat("1 ComfortIndicator", comfort);
    }
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0.0f; t < seconds - dt / 2; t += dt) Update(dt);
    }
    // The display with a probe as its child, or with no child (a probe gives back every press
    // on release, which would hide the display's own capture).
    void LoadCupScreen(bool withChild = true) {
        // The screen before goes only after the next is built: its display must be gone first.
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        std::string xml = CUP_SCREEN;
        const std::string child = "<children><Probe name='button'/></children>";
        if (!withChild) xml.replace(xml.find(child), child.size(), "");
        LoadScreen(xml);
    }
    std::string Cup() const { return PS::GetLocalString("1 Cup"); }
    CupRenderControl& Display() {
        return *dynamic_cast<CupRenderControl*>(MessageServer::GetReceiver("CupRenderElement").operator->());
    }
    // The probes' journal entries that begin with the prefix.
    static Lines Journal(const std::string& prefix) {
        Lines entries;
        for (const std::string& entry : ProbeControl::journal)
            if (entry.compare(0, prefix.size(), prefix) == 0) entries.push_back(entry);
        return entries;
    }
    std::map<std::string, ProbeReceiver*> _probes;

    std::vector<std::string> DrawnTextures() {
        Draw();
        std::vector<std::string> names;
        for (const DrawnQuad& quad : DrawnQuads()) names.push_back(TextureName(quad.texture));
        return names;
    }
};

TEST_F(CupRenderTest, ACheckPromotesWhenEveryIndicatorReachesTheStage) {
    const struct {
        const char* cup;
        float fish, beauty, comfort;
        const char* after;
    } cases[] = {{"None", 1.0f, 1.0f, 0.999f, "None"}, {"None", 1.0f, 1.0f, 1.0f, "Silver"},
        {"Silver", 2.0f, 2.0f, 2.0f, "Gold"}, {"Silver", 2.0f, 1.99f, 2.0f, "Silver"},
        {"Gold", 2.0f, 2.0f, 2.0f, "Gold"}, {"None", 0.5f, 2.0f, 2.0f, "None"}};
    for (const auto& c : cases) {
        PS::SetLocalString("1 Cup", c.cup);
        PS::SetLocalBool("Megapokazateli_msg", true);
        Indicators(c.fish, c.beauty, c.comfort);
        LoadCupScreen();
        SendMessage("CupRenderElement", "CheckForNewCup");
        EXPECT_EQ(Cup(), c.after) << c.cup << " " << c.fish << " " << c.beauty << " " << c.comfort;
        EXPECT_EQ(Display().IsAwardRunning(), std::string(c.cup) != c.after);
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(CupRenderTest, ASilverAwardTellsTheBarsPlaysAndThenAsksForTheTankChoice) {
    Indicators(2.0f, 2.0f, 2.0f);
    LoadCupScreen();
    SendMessage("CupRenderElement", "CheckForNewCup");
    EXPECT_EQ(Cup(), "Silver");
    EXPECT_EQ(PS::GetLocalString("1 cup showen effect"), "Silver");
    EXPECT_EQ(Sent("FishIndicator"), Lines{"overcup 2.25"});
    EXPECT_EQ(Sent("BeautyIndicator"), Lines{"overcup 2.5"});
    EXPECT_EQ(Sent("ComfortIndicator"), Lines{"overcup 2.75"});
    // A check during the award changes nothing, though Gold is due.
    SendMessage("CupRenderElement", "CheckForNewCup");
    EXPECT_EQ(Cup(), "Silver");

    Run(0.95f);
    EXPECT_EQ(PlayedSamples(), Lines{});
    Run(0.1f);  // the award starts after 1 s
    EXPECT_EQ(PlayedSamples(), Lines{"star_showing"});
    Run(1.9f);  // 2 s long
    EXPECT_TRUE(Display().IsAwardRunning());
    Run(0.1f);
    EXPECT_FALSE(Display().IsAwardRunning());
    Run(1.1f);
    EXPECT_EQ(lua.calls, Lines{});
    Run(0.15f);
    EXPECT_EQ(lua.calls, Lines{"ShopFunc(Choose tank button pressed)"});

    // Now Gold is given, with its own sample, and nothing for the bars.
    SendMessage("CupRenderElement", "CheckForNewCup");
    EXPECT_EQ(Cup(), "Gold");
    Run(1.55f);
    EXPECT_EQ(PlayedSamples(), (Lines{"star_showing", "cup_showing"}));
    EXPECT_EQ(Sent("FishIndicator"), Lines{"overcup 2.25"});
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(CupRenderTest, TheCupShowsAtRestAndTheButtonsStepAside) {
    PS::SetLocalBool("Megapokazateli_msg", true);
    const struct {
        const char* shown;
        Lines textures;
        bool buttonDrawn;
    } cases[] = {{"None", {}, true}, {"Silver", {"cup_silver"}, true}, {"Gold", {"cup_gold", "cup_silver"}, false}};
    for (const auto& c : cases) {
        PS::SetLocalString("1 cup showen effect", c.shown);
        LoadCupScreen();
        ProbeControl::journal.clear();
        EXPECT_EQ(DrawnTextures(), c.textures) << c.shown;
        EXPECT_EQ(Journal("button draw").size(), c.buttonDrawn ? 1u : 0u) << c.shown;
    }
    // The Silver cup in its own place: (600 + 80, 400).
    PS::SetLocalString("1 cup showen effect", "Silver");
    LoadCupScreen();
    Draw();
    ASSERT_EQ(DrawnQuads().size(), 1u);
    EXPECT_FLOAT_EQ(DrawnQuads()[0].left, 680);
    EXPECT_FLOAT_EQ(DrawnQuads()[0].bottom, 400);
}

TEST_F(CupRenderTest, AfterAnAwardEveryPressStopsAtTheCup) {
    Indicators(1.0f, 1.0f, 1.0f);
    LoadCupScreen(false);
    ProbeControl::journal.clear();
    Click(510, 410);
    EXPECT_EQ(Journal("below press"), Lines{"below press"});
    SendMessage("CupRenderElement", "CheckForNewCup");
    ProbeControl::journal.clear();
    Click(510, 410);
    Click(300, 300);
    EXPECT_EQ(Journal("below press"), Lines{});
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(CupRenderTest, EffectShowReplaysTheShownCupOnly) {
    PS::SetLocalBool("Megapokazateli_msg", true);
    LoadCupScreen();
    SendMessage("CupRenderElement", "EffectShow");
    EXPECT_FALSE(Display().IsAwardRunning());
    PS::SetLocalString("1 Cup", "Gold");
    PS::SetLocalString("1 cup showen effect", "Gold");
    SendMessage("CupRenderElement", "EffectShow");
    Run(1.55f);
    EXPECT_EQ(PlayedSamples(), Lines{"cup_showing"});
    Run(1.5f);  // the award's end
    EXPECT_EQ(lua.calls, Lines{});
    Run(1.3f);
    EXPECT_EQ(lua.calls, Lines{"ShopFunc(Choose tank button pressed)"});
}

// On the tank the dialog panel stands after the display, built once the display is: the notice
// reaches it all the same.
TEST_F(CupRenderTest, ASilverTankGivesTheAllIndicatorsNoticeOnce) {
    PS::SetLocalString("1 Cup", "Silver");
    LoadCupScreen();
    ProbeReceiver& dialog = Receiver("PersDialog");
    Update(0.05f);
    LoadCupScreen();
    Update(0.05f);
    EXPECT_EQ(dialog.received, Lines{"show megapokazateli"});
    EXPECT_TRUE(PS::GetLocalBool("Megapokazateli_msg"));
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(CupRenderTest, ADisplayWithoutPicturesNamesItsTankAndDrawsOnlyItsChildren) {
    PS::SetLocalFloat("2 FishIndicator", 1.0f);
    PS::SetLocalFloat("2 BeautyIndicator", 1.0f);
    PS::SetLocalFloat("2 ComfortIndicator", 1.0f);
    PS::SetLocalString("2 cup showen effect", "Silver");
    LoadScreen("<ControlContainer><CupRenderControl variable='2 Cup'><messageReceiver name='CupRenderElement'/>"
               "<children><Probe name='button'/></children></CupRenderControl></ControlContainer>");
    EXPECT_EQ(Display().GetTank(), "2");
    ProbeControl::journal.clear();
    EXPECT_EQ(DrawnTextures(), Lines{});
    EXPECT_EQ(Journal("button draw"), Lines{"button draw"});
    SendMessage("CupRenderElement", "CheckForNewCup");
    EXPECT_EQ(PS::GetLocalString("2 Cup"), "Silver");
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(CupRenderTest, F1PutsTheTankBackOnlyForDevelopers) {
    PS::SetLocalString("1 Cup", "Gold");
    PS::SetLocalString("1 cup showen effect", "Gold");
    PS::SetLocalBool("Megapokazateli_msg", true);
    Indicators(2.0f, 2.0f, 2.0f);
    LoadCupScreen();
    Key(0x70);
    EXPECT_EQ(Cup(), "Gold");
    PS::SetGlobalBool("dev", true);
    Key(0x70);
    EXPECT_EQ(Cup(), "None");
    EXPECT_EQ(PS::GetLocalString("1 cup showen effect"), "None");
    EXPECT_EQ(PS::GetLocalFloat("1 ComfortIndicator"), 0.0f);
    EXPECT_EQ(Sent("BeautyIndicator"), Lines{"set cup None"});
    EXPECT_EQ(Sent("Aquarium bottom"), Lines{"clear"});
    PS::SetGlobalBool("dev", false);
}

TEST_F(CupRenderTest, PercentagesCountTheStageTheTankWorksOn) {
    const struct {
        float value;
        const char* cup;
        int percent;
        unsigned int color;
    } cases[] = {{1.5f, "Silver", 50, 0xFFFFFFFFu}, {0.999f, "None", 99, 0xFFFFFFFFu},
        {2.0f, "Silver", 100, 0xFF00FF00u}, {0.0f, "None", 0, 0xFFFF6000u}, {0.3f, "Gold", 100, 0xFF00FF00u},
        {0.9f, "Silver", 0, 0xFFFF6000u}, {1.7f, "None", 100, 0xFF00FF00u}};
    for (const auto& c : cases) {
        const int percent = TankIndicatorPercentControl::ShownPercent(c.value, c.cup);
        EXPECT_EQ(percent, c.percent) << c.value << " " << c.cup;
        EXPECT_EQ(TankIndicatorPercentControl::PercentColor(percent), c.color) << c.value << " " << c.cup;
    }
}

TEST_F(CupRenderTest, PercentLinesStandComfortBeautyFishRightAligned) {
    if (!Render::device.DoesFontExist("percent")) AddFont("percent");
    PS::SetLocalString("3 Cup", "None");
    PS::SetLocalFloat("3 FishIndicator", 0.0f);
    PS::SetLocalFloat("3 BeautyIndicator", 0.5f);
    PS::SetLocalFloat("3 ComfortIndicator", 1.0f);
    LoadScreen("<ControlContainer><TankIndicatorPercentControl vspace='-20' vstart='-5' tankId='3'>"
               "<position x='700' y='500'/><fonts white='percent'/></TankIndicatorPercentControl></ControlContainer>");
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    // "100%", "50%", "0%" from the bottom, each line ending at x 700.
    ASSERT_EQ(quads.size(), 3u);
    const unsigned int colors[3] = {0xFF00FF00u, 0xFFFFFFFFu, 0xFFFF6000u};
    for (size_t line = 0; line < 3; ++line) {
        EXPECT_EQ(quads[line].color, colors[line]) << quads[line].Describe();
        EXPECT_NEAR(quads[line].right, 700.0f, 8.0f) << quads[line].Describe();
    }
    EXPECT_EQ(quads[0].bottom, 500 - 5);
    EXPECT_EQ(quads[1].bottom, 500 - 5 - 20);
    EXPECT_EQ(quads[2].bottom, 500 - 5 - 40);
    EXPECT_GT(quads[0].right - quads[0].left, quads[2].right - quads[2].left);
    EXPECT_EQ(ReportLines(), Lines{});
}

// A player switched to on the tank screen who never played the tank: no cup, empty indicators,
// and nothing reported.
TEST_F(CupRenderTest, PercentLinesOfAPlayerWithoutTheTanksValuesShowAnEmptyTank) {
    if (!Render::device.DoesFontExist("percent")) AddFont("percent");
    PS::SetLocalString("3 Cup", "Silver");
    PS::SetLocalFloat("3 FishIndicator", 1.5f);
    PS::SetLocalFloat("3 BeautyIndicator", 1.5f);
    PS::SetLocalFloat("3 ComfortIndicator", 1.5f);
    LoadScreen("<ControlContainer><TankIndicatorPercentControl vspace='-20' vstart='-5' tankId='3'>"
               "<position x='700' y='500'/><fonts white='percent'/></TankIndicatorPercentControl></ControlContainer>");
    const std::string before = PS::GetActivePlayerName();
    PS::CreatePlayer("Newcomer");
    Draw();
    const std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 3u);
    for (const DrawnQuad& quad : quads) EXPECT_EQ(quad.color, 0xFFFF6000u) << quad.Describe();
    EXPECT_EQ(ReportLines(), Lines{});
    EXPECT_EQ(PS::GetLocalString("3 Cup"), "None");
    PS::SetActivePlayer(before);
    PS::DeletePlayer("Newcomer");
}

const std::string ROW = "<ControlContainer><CupAnimationControl stateChangeTime='1'><position x='10' y='20'/>"
                        "<activeScreenPos x='10' y='20'/>"
                        "<frame x='0' y='0' normalTextureId='off' activeTextureId='on' textureChangeTime='0.1'/>"
                        "<frame x='20' y='0' normalTextureId='off' activeTextureId='on' textureChangeTime='0.1'/>"
                        "<frame x='40' y='0' normalTextureId='off' activeTextureId='on' textureChangeTime='0.1'/>"
                        "</CupAnimationControl></ControlContainer>";

TEST_F(CupRenderTest, TheRowLightsFrameByFrameAtItsActivePlace) {
    AddTexture("off", 8, 8, [](int, int) { return 0xFF000000u; });
    AddTexture("on", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    LoadScreen(ROW);
    CupAnimationControl& row = *dynamic_cast<CupAnimationControl*>(Screen()->GetRootControl().operator->());
    EXPECT_EQ(DrawnTextures(), (Lines{"off", "off", "off"}));
    const Lines lit[] = {{"on", "off", "off"}, {"on", "on", "off"}, {"on", "on", "on"}, {"off", "off", "off"}};
    bool first = true;
    for (const Lines& expected : lit) {
        Update(first ? 1.1f : 0.8f);  // past the period ...
        Update(0.2f);                 // ... and the fade done
        first = false;
        EXPECT_EQ(DrawnTextures(), expected);
    }
    EXPECT_EQ(row.GetState(), 0);

    // Away from its place the row is dark, and it starts again from dark when it is back.
    Run(1.1f);
    EXPECT_EQ(row.GetState(), 1);
    row.SetInParentPos(Point(10, 0));
    Update(0.2f);
    EXPECT_EQ(row.GetState(), 0);
    EXPECT_EQ(DrawnTextures(), (Lines{"off", "off", "off"}));
    row.SetInParentPos(Point(10, 20));
    Update(0.9f);
    EXPECT_EQ(row.GetState(), 0);
    Update(0.2f);
    EXPECT_EQ(row.GetState(), 1);
    EXPECT_EQ(ReportLines(), Lines{});
}

// The award's sparkle: eight copies of the cup added onto the screen, centred on the cup. A ray
// that is not running stands at its end: the cup's own size, alpha 1. A running one shrinks from
// 1 + factor / 2 of the size while it fades in over its first quarter; the group is at 0.3 until
// the last fifth of the 2.4 s, then fades out.
TEST_F(CupRenderTest, TheAwardsSparkleShrinksItsRaysOntoTheCupOneAfterAnother) {
    AddTexture("cup", 40, 20, [](int, int) { return 0xFFFFFFFFu; });
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    ShowCupEffect effect(400, 300, 1.6f, UsingPointer<Texture>(resourceManager.GetTexture("cup")));
    const auto drawn = [this, &effect] {
        drawing.gpu->ClearRecord();
        FrameExtras extras;
        extras.drawOver = [&effect] { effect.Draw(); };
        DrawScreenFrame(extras);
        std::vector<DrawnQuad> quads;
        for (const DrawnQuad& quad : DrawnQuads())
            if (TextureName(quad.texture) == "cup") quads.push_back(quad);
        return quads;
    };
    // Ray i: factor 1.6 - 0.6 (i / 8)^2; ray 1 starts at 0.5 s and lasts 0.75 s, ray 2 at 0.75 s.
    const struct {
        float at;
        float scale0, scale1, scaleLater;  // of rays 0, 1 and 2 to 7 (0: not looked at)
        int alpha0, alpha1;                // of 255, the group's 0.3 included
    } frames[] = {
        {0.6f, 1.0f + (1.0f - 0.36f) * 0.8f, 1.0f + (1.0f - 0.0177778f) * 1.590625f * 0.5f, 1.0f, 76, 41},
        {1.1f, 1.0f, 1.0f + (1.0f - 0.64f) * 1.590625f * 0.5f, 0.0f, 76, 76},
        {2.16f, 1.0f, 1.0f, 1.0f, 38, 38},  // 0.9 of the main time: the group at 0.15
    };
    float time = 0.0f;
    for (const auto& frame : frames) {
        effect.Update(frame.at - time);
        time = frame.at;
        const std::vector<DrawnQuad> quads = drawn();
        ASSERT_EQ(quads.size(), 8u) << frame.at;
        for (size_t i = 0; i < quads.size(); ++i) {
            const DrawnQuad& quad = quads[i];
            EXPECT_EQ(quad.blendMode, 2) << frame.at;
            EXPECT_FLOAT_EQ((quad.left + quad.right) / 2, 400) << frame.at;
            EXPECT_FLOAT_EQ((quad.bottom + quad.top) / 2, 300) << frame.at;
            const float scale = i == 0 ? frame.scale0 : (i == 1 ? frame.scale1 : frame.scaleLater);
            if (scale == 0.0f) continue;
            EXPECT_NEAR(quad.right - quad.left, 40 * scale, 1e-3) << frame.at << " ray " << i;
            EXPECT_NEAR(quad.top - quad.bottom, 20 * scale, 1e-3) << frame.at << " ray " << i;
            const int alpha = i == 0 ? frame.alpha0 : (i == 1 ? frame.alpha1 : frame.alpha0);
            EXPECT_NEAR(quad.alpha(), alpha, 1) << frame.at << " ray " << i;
        }
    }
    EXPECT_FALSE(effect.IsFinished());
    effect.Update(0.25f);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_EQ(ReportLines(), Lines{});
}

// A period of the row that is not above 0 is reported and taken as one second.
TEST_F(CupRenderTest, ARowWithoutAPeriodLightsEverySecond) {
    AddTexture("off", 8, 8, [](int, int) { return 0xFF000000u; });
    AddTexture("on", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    std::string row = ROW;
    row.replace(row.find("stateChangeTime='1'"), 19, "stateChangeTime='0'");
    LoadScreen(row);
    CupAnimationControl& control = *dynamic_cast<CupAnimationControl*>(Screen()->GetRootControl().operator->());
    ASSERT_EQ(ReportLines().size(), 1u);
    EXPECT_NE(ReportLines()[0].find("stateChangeTime"), std::string::npos) << ReportLines()[0];
    Update(0.9f);
    EXPECT_EQ(control.GetState(), 0);
    Update(0.2f);
    EXPECT_EQ(control.GetState(), 1);
}

}  // namespace

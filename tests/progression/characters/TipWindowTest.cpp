// The tip window of the game's template, built by a tips control as the tank builds it: it goes
// by itself once its visibleTime and its fade-out have run, and at once at its button; with a
// visibleTime of 0 only its button takes it away.
#include "progression/characters/CharactersFixture.h"

#include "core/storage/PermanentStorage.h"
#include "gui/templates/TemplateLib.h"

namespace PS = PermanentStorage;

namespace {

// Where the tank puts the window, and its button's middle (the template's button, 44 wide and
// high, stands at 306, 8 of the window).
const int kX = 220, kY = 180;
const int kButtonX = kX + 306 + 22, kButtonY = kY + 8 + 22;
// The window's fade-out.
const float kHide = 0.5f;
const float kFrame = 0.05f;

class TipWindowTest : public CharactersFixture {
protected:
    void SetUp() override {
        CharactersFixture::SetUp();
        AddOpaqueTextures({{"tip_card", 360, 40}, {"jenni_usual", 120, 140}, {"dialog_ok_normal", 44, 44},
            {"dialog_ok_active", 44, 44}, {"dialog_ok_pressed", 44, 44}});
        AddSamples({"button_active", "button_pressed"});
        LoadTemplate(std::string(CD_GAME_DIR) + "/templates/characters/Tips.xml");
        PS::SetLocalInt("LevelNumber", 3);
        PS::SetLocalString("Current Tank", "1");
        for (const char* name : {"1 Fish indicator value", "1 Beauty indicator value", "1 Comfort indicator value"})
            PS::SetLocalFloat(name, 1.0f);
        PS::SetLocalString("1 Cup", "None");
        PS::SetLocalString("2 Cup", "None");
    }
    void TearDown() override {
        // The library outlives the test; the tips controls' own tests make a window of their own.
        for (const char* name : {"ShopTipsTemplate", "CharactersTipsTemplate"}) TemplateLib::RemoveTemplate(name);
        CharactersFixture::TearDown();
    }
    // The tank's list for the window and a tips control with a tip due after half a second;
    // frames until the window stands.
    void ShowTip(const std::string& visibleTime) {
        PS::SetLocalBool("showNext", true);
        PS::SetLocalString("Current Tip", "");
        const std::string file = dir.Write("tips.xml", "<tips><Order><t1>Plants give shy fish a place to hide.</t1>"
                                                       "</Order><Special/></tips>");
        // The screen before goes first: one list "ShopTipsScreen" at a time.
        LoadScreen("<ControlContainer><Probe name=\"between\"/></ControlContainer>");
        LoadScreen("<ControlContainer><FixedChildrenListControl><children><MutableChildrenListControl>"
                   "<messageReceiver name=\"ShopTipsScreen\"/>"
                   "</MutableChildrenListControl><ShowTipsControl><messageReceiver name=\"Tips\"/>"
                   "<messagesFile name=\"" +
                   file +
                   "\"/><options varShowTips=\"showTips\" varShowNext=\"showNext\" pauseBeforeShow=\"0.5\" "
                   "visibleTime=\"" +
                   visibleTime + "\" x=\"" + std::to_string(kX) + "\" y=\"" + std::to_string(kY) +
                   "\" textWidth=\"220\"/></ShowTipsControl></children></FixedChildrenListControl></ControlContainer>");
        for (int frame = 0; frame < 40 && !Drew("tip_card"); ++frame) Frame(kFrame);
        ASSERT_TRUE(Drew("tip_card")) << "the tip's window";
    }
    // Frames for at most the seconds; the seconds after which the window was neither drawn nor
    // in its list any more, or -1.
    float GoneAfter(float seconds) {
        for (float t = kFrame; t < seconds + kFrame / 2; t += kFrame) {
            Frame(kFrame);
            if (!Drew("tip_card") && !IsReceiver("ShopTips")) return t;
        }
        return -1.0f;
    }
};

TEST_F(TipWindowTest, TheTipGoesAfterItsTimeAndItsFadeOrAtItsButton) {
    const struct Case {
        const char* visibleTime;
        float stands;  // seconds it stands whole before its fade (0: until its button)
    } cases[] = {{"6", 6.0f}, {"2.5", 2.5f}, {"0", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("visibleTime ") + c.visibleTime);
        ShowTip(c.visibleTime);
        if (c.stands > 0.0f) {
            // Whole for its time, fading through its hide, then gone with its window.
            EXPECT_EQ(GoneAfter(c.stands - 2 * kFrame), -1.0f);
            EXPECT_EQ(Quad("tip_card").alpha(), 255);
            Step(2 * kFrame + kHide / 2);
            EXPECT_GT(Quad("tip_card").alpha(), 0);
            EXPECT_LT(Quad("tip_card").alpha(), 255);
            EXPECT_GT(GoneAfter(kHide / 2 + 2 * kFrame), 0.0f) << "the tip outlived its time and its fade";
            ShowTip(c.visibleTime);
        } else {
            EXPECT_EQ(GoneAfter(60.0f), -1.0f) << "a tip without its time went by itself";
        }
        // Its button, pressed while it stands, takes it away in the next frame.
        Step(1.0f);
        Click(kButtonX, kButtonY);
        EXPECT_EQ(GoneAfter(kFrame), kFrame) << "the button left the tip standing";
        EXPECT_EQ(ReportLines(), Lines{});
    }
}

}  // namespace

// The rising money texts: where a message puts one, how it grows, rises, fades and goes, its
// delay and its glow; a message the control cannot read.
#include "progression/money/FloatingTextEffect.h"
#include "progression/money/MoneyEffectControl.h"

#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/ScreenFrame.h"
#include "progression/support/ProgressionGuiTest.h"
#include "support/GameElementNames.h"

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

class MoneyEffectTest : public ProgressionGuiTest {
protected:
    void SetUp() override {
        ProgressionGuiTest::SetUp();
        if (!Render::device.DoesFontExist("money23")) AddFont("money23");
        LoadScreen("<ControlContainer><MoneyEffectControl><position x='0' y='0'/>"
                   "<messageReceiver name='Money effect'/></MoneyEffectControl></ControlContainer>");
        ASSERT_EQ(ReportLines(), Lines{});
    }
    MoneyEffectControl& Control() {
        return *dynamic_cast<MoneyEffectControl*>(Screen()->GetRootControl().operator->());
    }

    // The draws of one frame of the effect alone, with the frame's blending.
    std::vector<DrawnQuad> DrawnBy(EffectBase& effect) {
        drawing.gpu->ClearRecord();
        FrameExtras extras;
        extras.drawOver = [&effect] { effect.Draw(); };
        DrawScreenFrame(extras);
        return DrawnQuads();
    }
};

// "T,400,300": T centred at x 400 on the line y 300, at 0.2 of its size and transparent at the
// start, full size by 0.2 s, 10 higher at 0.5 s, gone after a second.
TEST_F(MoneyEffectTest, AMessageShowsTheTextRisingFromItsPoint) {
    SendMessage("Money effect", "T,400,300");
    Draw();
    std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);  // the text and its glow
    EXPECT_FLOAT_EQ((quads[0].left + quads[0].right) / 2, 400);
    EXPECT_NEAR(quads[0].right - quads[0].left, 8 * 1.5f * 0.2f, 1e-4);
    EXPECT_EQ(quads[0].alpha(), 0);
    const float bottomAtStart = quads[0].bottom;

    Update(0.2f);
    Draw();
    quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].right - quads[0].left, 8 * 1.5f, 1e-3);

    Update(0.3f);
    Draw();
    quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ((quads[0].left + quads[0].right) / 2, 400);
    EXPECT_EQ(quads[0].alpha(), 255);  // 0.75 x 1.5, capped
    // The glyph's bottom, scaled about the line at 300 + 10.
    EXPECT_NEAR((quads[0].bottom - 310) / 1.5f, (bottomAtStart - 300) / 0.3f, 1e-3);

    Update(0.5f);  // a second: finished, dropped at the next update
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    Update(0.01f);
    EXPECT_EQ(Control().GetEffectCount(), 0u);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(MoneyEffectTest, MessagesInOneFrameGiveATextEach) {
    SendMessage("Money effect", "+ $20,100,200");
    SendMessage("Money effect", "- $5,600,200");
    Update(0.5f);
    Draw();
    EXPECT_EQ(Control().GetEffectCount(), 2u);
    // Each text and its glow.
    EXPECT_EQ(DrawnQuads().size(), 2u * 2);
}

TEST_F(MoneyEffectTest, AMessageWithoutBothCommasIsReportedAndShowsNothing) {
    const struct {
        const char* message;
        const char* report;
    } cases[] = {{"T 400 300", "Assertion failed: firstCommaPos != std::string::npos"},
        {"T,400", "Assertion failed: secondCommaPos != std::string::npos"}};
    for (const auto& c : cases) {
        reports.Clear();
        SendMessage("Money effect", c.message);
        EXPECT_EQ(ReportLines(), Lines{c.report}) << c.message;
    }
    Update(0.1f);
    Draw();
    EXPECT_EQ(Control().GetEffectCount(), 0u);
    EXPECT_TRUE(DrawnQuads().empty());
}

// A delayed text draws nothing for its delay and then lives its whole life; its glow is drawn
// additively at the glow share of its alpha.
TEST_F(MoneyEffectTest, ADelayedTextWaitsThenLivesItsLifeAndGlows) {
    FloatingTextEffect effect(400, 300, "T", 25.0f, 1.5f, 1.0f, "money23", 1.0f, 0.5f);
    effect.SetAddCoeff(0.5f);
    effect.Update(0.25f);
    EXPECT_TRUE(DrawnBy(effect).empty());
    effect.Update(0.25f);  // the delay is over
    EXPECT_EQ(DrawnBy(effect).size(), 2u);
    effect.Update(0.75f);  // halfway: alpha 0.75
    const std::vector<DrawnQuad> quads = DrawnBy(effect);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].blendMode, 0);
    EXPECT_EQ(quads[0].alpha(), 191);
    EXPECT_EQ(quads[1].blendMode, 2);
    EXPECT_NEAR(quads[1].alpha(), 0.75 * 0.5 * 255, 1.0);
    effect.Update(0.74f);
    EXPECT_FALSE(effect.IsFinished());
    effect.Update(0.01f);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_TRUE(DrawnBy(effect).empty());
    EXPECT_EQ(ReportLines(), Lines{});
    effect.SetAddCoeff(1.5f);
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: 0 <= addCoeff && addCoeff <= 1"});
}

}  // namespace

namespace {

// The progression layer's rising money text is shown by a page of the run folder.
TEST(MoneyEffectDataTest, TheGamesScreensShowTheControl) {
    EXPECT_EQ(GameElementNames(std::string(CD_GAME_DIR) + "/screens").count("MoneyEffectControl"), 1u);
}

}  // namespace

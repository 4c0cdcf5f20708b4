// Glass panes and screen fades on the GUI harness: what a pane keeps from the controls behind it,
// the holes of a masked pane, the messages of a telling pane, a pane switched by messages, and
// the half-second fades.
#include "gui/panels/PanelFixture.h"

#include "engine/render/RenderDevice.h"
#include "gui/dialogs/ControlledZGlassControl.h"

#include <algorithm>

namespace {

// 100 x 100, opaque but for a transparent circle of radius 20 about (50, 50).
uint32_t GlassHoled(int x, int y) {
    // Transparent only where the squared distance from (50, 50) is below 400, strictly inside
    // radius 20.
    const int dx = x - 50, dy = y - 50;
    return dx * dx + dy * dy < 400 ? 0x00000000u : 0xFF000000u;
}

// The Windows virtual-key code of Enter; the probes log it as "key 13".
constexpr int VK_RETURN = 13;

class GlassTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        AddTexture("holed", 100, 100, GlassHoled);
        AddTexture("face", 100, 40, [](int, int) { return 0xFF2040A0u; });
        AddSample("button_active");
        AddSample("button_pressed");
        // Added only when the device lacks a font of that name, so one made earlier is kept.
        if (!Render::device.DoesFontExist("blocks")) AddFont("blocks", 8, 1);
        log = &Receiver("log");
    }
    Lines Messages() {
        // Swapping empties the log, so each call returns only what arrived since the last.
        Lines taken;
        taken.swap(log->received);
        return taken;
    }

    ProbeReceiver* log = nullptr;
};

// Behind the pane: a button, an edit field and a probe that scrolls by the wheel while it has the
// hover (as the scroll panels do; they are not built yet).
TEST_F(GlassTest, BehindAPaneNoButtonLightsNoFieldIsTypedIntoAndNothingScrolls) {
    auto behind = [](const std::string& field) {
        return "<MessageButtonControl>" + At(100, 100) +
               "<textures normalId=\"face\" activeId=\"face\" pressedId=\"face\"/>"
               "<events receiver=\"log\" onActive=\"active\" onPressed=\"pressed\" onNormal=\"normal\" "
               "onDisabled=\"off\"/>"
               "<message receiver=\"log\" value=\"click\"/></MessageButtonControl>"
               "<EditControl>" +
               At(400, 300) +
               "<width value=\"200\"/><font name=\"blocks\"/>"
               "<cursor width=\"2\" color=\"#FF0000\"/><disallowedSymbols template=\"true\" textFormat=\"true\" "
               "dos=\"false\" extra=\"\"/><messageReceiver name=\"" +
               field + "\"/></EditControl>" + Safe("scroller", 500, 400, 100, 100);
    };
    // Once with nothing in front as the baseline, then with a plain pane after the other children.
    for (bool glass : {false, true}) {
        const std::string field = glass ? "field behind glass" : "field";
        LoadScreen(Page(behind(field) + (glass ? "<ZGlassControl/>" : "")));
        Draw();
        // Draining here leaves only what the input below causes.
        Messages();
        Journal();
        MoveTo(150, 120);
        Click(150, 120);
        Click(400, 305);
        for (char c : std::string("Nemo")) Char(c);
        MoveTo(550, 450);
        // A wheel of 120 is one notch, logged as +1.
        Wheel(120);
        Key(VK_RETURN);
        const Lines button = Messages();
        const std::string typed = SendMessageReply(field, "get value");
        Lines scroller = Presses();
        // The probe logs every release, even one whose press it never got, so those lines are
        // dropped and only what it accepted is compared.
        scroller.erase(std::remove(scroller.begin(), scroller.end(), "scroller release"), scroller.end());
        if (!glass) {
            EXPECT_EQ(button, (Lines{"active", "pressed", "normal", "click", "active", "normal"}));
            EXPECT_EQ(typed, "Nemo");
            EXPECT_EQ(scroller, (Lines{"scroller wheel +1", "scroller key 13"}));
            continue;
        }
        EXPECT_TRUE(button.empty()) << button.front();
        EXPECT_EQ(typed, "");
        EXPECT_TRUE(scroller.empty()) << scroller.front();
        EXPECT_EQ(Cursor(), CursorPicture::Normal);
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Probes in a grid of 10 x 10 cells under the pane's mask; only those under the circle answer.
TEST_F(GlassTest, AMaskedPaneLetsExactlyTheControlsUnderItsHoleBeClicked) {
    std::string grid;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            grid += Safe(std::to_string(column) + ":" + std::to_string(row), 200 + 10 * column, 200 + 10 * row, 10, 10);
    // The mask at (200, 200) puts the hole's centre at (250, 250) on screen.
    LoadScreen(
        Page(grid + "<MaskZGlassControl>" + At(200, 200) + "<texture textureId=\"holed\"/></MaskZGlassControl>"));
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int x = 200 + 10 * column + 5, y = 200 + 10 * row + 5;
            Journal();
            Click(x, y);
            bool pressed = false;
            for (const std::string& line : Journal()) pressed |= line.find(" press") != std::string::npos;
            // A cell centre (x, y) is mask pixel (x - 200, y - 200), so dx = x - 250: centre (255,
            // 255) gives 50 < 400 and answers; (205, 205) gives 4050 and does not.
            const int dx = x - 250, dy = y - 250;
            EXPECT_EQ(pressed, dx * dx + dy * dy < 400) << x << "," << y;
        }
    }
    Journal();
    Click(500, 500);  // outside the picture: blocked like a plain pane
    Key(VK_RETURN);
    for (const std::string& line : Journal()) EXPECT_EQ(line.find("press"), std::string::npos) << line;
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(GlassTest, ATellingPaneSendsOnClicksAndOnKeysUnlessToldNotToButSwallowsKeysEither) {
    for (bool intercept : {true, false}) {
        LoadScreen(Page(Safe("behind", 0, 0, 800, 600) + "<MessageZGlassControl" +
                        (intercept ? "" : " interceptKeyDown=\"false\"") +
                        "><message receiver=\"log\" value=\"touched\"/></MessageZGlassControl>"));
        Messages();
        Journal();
        Click(300, 300);
        EXPECT_EQ(Messages(), (Lines{"touched"})) << intercept;
        Key(VK_RETURN);
        // The key sends "touched" only while interceptKeyDown keeps its default.
        EXPECT_EQ(Messages(), intercept ? Lines{"touched"} : Lines{}) << intercept;
        const Lines behind = Presses();
        // In both passes the probe gets neither the press nor the key, only the release it always
        // logs.
        EXPECT_EQ(behind, (Lines{"behind release"})) << intercept;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(GlassTest, AControlledPaneBlocksOnlyWhileOnAndForgetsAPressItHeldWhenTurnedOff) {
    LoadScreen(
        Page(Safe("behind", 0, 0, 800, 600) + "<ControlledZGlassControl on=\"false\"><messageReceiver name=\"glass\"/>"
                                              "</ControlledZGlassControl>"));
    auto* glass = Find<ControlledZGlassControl>("glass");
    ASSERT_TRUE(glass != nullptr);
    Journal();
    Click(300, 300);
    // Off, the whole click goes through: a press and a release inside.
    EXPECT_EQ(Presses(), (Lines{"behind press", "behind release inside"}));
    SendMessage("glass", "turn on");
    Click(300, 300);
    EXPECT_EQ(Presses(), (Lines{"behind release"}));
    // The press is held by the pane; once it is off the release reaches the probe without its
    // press, and the next click while on adds another plain release.
    Press(300, 300);
    SendMessage("glass", "turn off");
    Release(300, 300);
    SendMessage("glass", "turn on");
    Click(300, 300);
    EXPECT_EQ(Presses(), (Lines{"behind release", "behind release"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    SendMessage("glass", "turn on");
    SendMessage("glass", "shatter");
    // Turning on a pane already on fails the check !_on, an unknown message fails false, and it
    // stays on.
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_on", "Assertion failed: false"}));
    EXPECT_TRUE(glass->IsOn());
}

TEST_F(GlassTest, TheScreenDarkensInHalfASecondAndSaysSoOnceOrBrightensAgain) {
    LoadScreen(Page("<DarkeningControl><message receiver=\"log\" value=\"dark\"/></DarkeningControl>"));
    Update(0.3f);
    EXPECT_TRUE(Messages().empty());
    Draw();
    ASSERT_EQ(Fills().size(), 1u);
    // At 0.3 of 0.5 s the black is 0.6 opaque: 0.6 x 255 = 153, 0x99, over the whole 800 x 600
    // screen.
    EXPECT_EQ(Fills()[0].color, 0x99000000u) << "black at 0.6";
    EXPECT_FLOAT_EQ(Fills()[0].right - Fills()[0].left, 800);
    EXPECT_FLOAT_EQ(Fills()[0].top - Fills()[0].bottom, 600);
    Update(0.3f);
    EXPECT_EQ(Messages(), (Lines{"dark"}));
    Update(0.3f);
    // The message comes once, when the fade ends; the fill then stays fully opaque.
    EXPECT_TRUE(Messages().empty()) << "once";
    Draw();
    EXPECT_EQ(Fills().at(0).alpha(), 255);

    LoadScreen(Page("<BrighteningControl/>"));
    Update(0.3f);
    Draw();
    // Brightening runs the other way: at 0.3 s opacity is 1 - 0.6 = 0.4, 102 of 255, and 0 at the
    // end.
    EXPECT_NEAR(Fills().at(0).alpha(), 102, 1) << "black at 0.4";
    Update(0.3f);
    Draw();
    EXPECT_EQ(Fills().at(0).alpha(), 0);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

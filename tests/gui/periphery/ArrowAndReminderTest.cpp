// The pointing arrow (where it stands off its point, its pulse, its refused parameters) and the
// reminder (armed by three messages, one send, the messages out of turn).
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "gui/framework/ControlContainer.h"
#include "gui/periphery/ArrowControl.h"
#include "gui/periphery/ReminderControl.h"

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

std::string Arrow(const std::string& parameters) {
    return "<ControlContainer><ArrowControl><position x=\"400\" y=\"300\"/><texture textureId=\"arrow\"/>"
           "<parameters " +
           parameters + "/></ArrowControl></ControlContainer>";
}

class ArrowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddTexture("arrow", 40, 20, [](int, int) { return 0xFFE0C040u; });
    }
    // The arrow's one draw of a frame.
    DrawnQuad Drawn() {
        Draw();
        const std::vector<DrawnQuad> quads = DrawnQuads();
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? DrawnQuad() : quads[0];
    }
};

// A 40 x 20 picture, amplitude 20, at (400, 300). At the start (the farthest point) it is
// stretched by 1.1 along its direction and squeezed by 0.9 across it, its centre 20 + 20 units
// off the point before scaling.
TEST_F(ArrowTest, TheArrowStandsOffItsPointOnTheSideItsCoefficientsSay) {
    struct Case {
        const char* parameters;
        float left, bottom, right, top;
    } cases[] = {
        {"kx=\"1\" ky=\"0\" angle=\"0\"", 334, 291, 378, 309},    // left of the point
        {"kx=\"-2\" ky=\"0\" angle=\"0\"", 422, 291, 466, 309},   // right
        {"kx=\"0\" ky=\"0.5\" angle=\"0\"", 382, 256, 418, 278},  // below
        {"kx=\"0\" ky=\"-1\" angle=\"0\"", 382, 322, 418, 344},   // above
        {"kx=\"1\" ky=\"0\" angle=\"90\"", 345, 282, 367, 318},   // turned on its centre
    };
    for (const Case& test : cases) {
        LoadScreen(Arrow(std::string("amplitude=\"20\" period=\"2\" ") + test.parameters));
        const DrawnQuad quad = Drawn();
        EXPECT_NEAR(quad.left, test.left, 0.01) << test.parameters << " " << quad.Describe();
        EXPECT_NEAR(quad.bottom, test.bottom, 0.01) << test.parameters << " " << quad.Describe();
        EXPECT_NEAR(quad.right, test.right, 0.01) << test.parameters << " " << quad.Describe();
        EXPECT_NEAR(quad.top, test.top, 0.01) << test.parameters << " " << quad.Describe();
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A quarter period on, the phase is 0.75: v = sin(0.75 pi), the scale 0.9 + 0.2 v, and the
// centre -20 - 10 (1 + v) off the point before scaling; a whole period brings it back.
TEST_F(ArrowTest, TheArrowPulsesOncePerPeriod) {
    LoadScreen(Arrow("amplitude=\"20\" period=\"2\" kx=\"1\" ky=\"0\" angle=\"0\""));
    Update(0.5f);
    const float v = std::sin(0.75f * 3.14159265f);
    const float s = 0.9f + 0.2f * v;
    const float centre = -20.0f - 10.0f * (1.0f + v);
    DrawnQuad quad = Drawn();
    EXPECT_NEAR(quad.left, 400 + s * (centre - 20), 0.01) << quad.Describe();
    EXPECT_NEAR(quad.right, 400 + s * (centre + 20), 0.01) << quad.Describe();
    EXPECT_NEAR(quad.top - quad.bottom, 20 * (2 - s), 0.01) << quad.Describe();
    for (int i = 0; i < 3; ++i) Update(0.5f);
    quad = Drawn();
    EXPECT_NEAR(quad.left, 334, 0.01) << quad.Describe();
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A period of 0 would make the phase infinite, and its wrap would never end: it is reported and
// the arrow stands still where it starts. Both coefficients 0 give no side: reported once, and
// nothing is drawn.
TEST_F(ArrowTest, AZeroPeriodAndTwoZeroCoefficientsAreRefused) {
    LoadScreen(Arrow("amplitude=\"20\" period=\"0\" kx=\"1\" ky=\"0\" angle=\"0\""));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _period > 0"}));
    Update(0.1f);
    Update(1000.0f);
    EXPECT_NEAR(Drawn().left, 334, 0.01);

    reports.Clear();
    LoadScreen(Arrow("amplitude=\"20\" period=\"1e-30\" kx=\"1\" ky=\"0\" angle=\"0\""));
    Update(0.1f);  // wraps at once
    auto* arrow = dynamic_cast<ArrowControl*>(Screen()->GetRootControl().operator->());
    ASSERT_NE(arrow, nullptr);
    EXPECT_GE(arrow->GetPhase(), 0.0f);
    EXPECT_LT(arrow->GetPhase(), 1.0f);

    LoadScreen(Arrow("amplitude=\"20\" period=\"2\" kx=\"0\" ky=\"0\" angle=\"0\""));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: (_kx == 0) != (_ky == 0)"}));
    Draw();
    Draw();
    EXPECT_TRUE(DrawnQuads().empty());
    EXPECT_EQ(reports.Count(), 1u) << "once, not every frame";
}

class ReminderTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        LoadScreen("<ControlContainer><ReminderControl><messageReceiver name=\"reminder\"/></ReminderControl>"
                   "</ControlContainer>");
    }
    static void Tell(const std::string& message) { SendMessage("reminder", message); }
    float TimeToSend() const {
        auto* reminder = dynamic_cast<ReminderControl*>(Screen()->GetRootControl().operator->());
        return reminder != nullptr ? reminder->GetTimeToSend() : -1.0f;
    }
};

TEST_F(ReminderTest, AnArmedReminderSendsItsMessageOnceWhenItsTimeIsUp) {
    ProbeReceiver& door = Receiver("door");
    Tell("set delay 2");
    Tell("set message open");
    Tell("report to door");
    for (int frame = 0; frame < 19; ++frame) Update(0.1f);
    EXPECT_TRUE(door.received.empty());
    Update(0.1f);
    EXPECT_EQ(door.received, (Lines{"open"}));
    for (int frame = 0; frame < 30; ++frame) Update(0.1f);
    EXPECT_EQ(door.received, (Lines{"open"})) << "once";
    EXPECT_EQ(TimeToSend(), 0.0f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The receiver may arm the reminder again while it handles the message: the members are empty
// by then.
TEST_F(ReminderTest, TheReceiverMayArmTheReminderAgain) {
    int rings = 0;
    lua.On("Ring", [&](const std::string& message) {
        EXPECT_EQ(message, "ding");
        if (++rings == 2) return;
        Tell("set delay 1");
        Tell("set message ding");
        Tell("report to lua:Ring");
    });
    Tell("set delay 0.5");
    Tell("set message ding");
    Tell("report to lua:Ring");
    for (int frame = 0; frame < 30; ++frame) Update(0.1f);
    EXPECT_EQ(rings, 2);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ReminderTest, MessagesOutOfTurnAreReported) {
    ProbeReceiver& door = Receiver("door");
    Tell("set delay 2");
    Tell("set delay 3");  // while armed: reported, and the new delay holds
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _timeToSend == 0"}));
    EXPECT_FLOAT_EQ(TimeToSend(), 3.0f);

    // Running out before the receiver was given clears the reminder and sends nothing.
    reports.Clear();
    Tell("set message open");
    for (int frame = 0; frame < 31; ++frame) Update(0.1f);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: !_receiver.empty()"}));
    EXPECT_EQ(TimeToSend(), 0.0f);
    EXPECT_TRUE(door.received.empty());

    // Unarmed: a message or a receiver alone is reported; a delay not above 0 arms nothing.
    reports.Clear();
    Tell("report to door");
    Tell("set delay -1");
    EXPECT_EQ(TimeToSend(), 0.0f);
    Tell("say hello");
    const Lines lines = ReportLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
        (Lines{"Assertion failed: _timeToSend > 0", "Assertion failed: !_message.empty()",
            "Assertion failed: _timeToSend > 0"}));
    EXPECT_NE(lines[3].find("say hello"), std::string::npos) << lines[3];
}

}  // namespace

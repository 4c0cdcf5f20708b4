// The four-state button and the message button as sequences of input against the state messages,
// the samples and the click; overlapping and disabled buttons; the cross-fade, the frame and the
// pulse; a button without images.
#include "gui/buttons/ButtonFixture.h"

#include "core/messages/MessageServer.h"

namespace {

// A message button at (100, 100), 100 x 40; its click goes to the same log as its states.
std::string MessageButton(const std::string& events = ButtonFixture::Events(), const std::string& more = "") {
    return "<MessageButtonControl>" + ButtonFixture::At(100, 100) + ButtonFixture::Textures() + events +
           "<message value=\"click\" receiver=\"log\"/>" + more + "</MessageButtonControl>";
}

class ButtonControlTest : public ButtonFixture {};

enum class Act { Move, Press, Release };
struct Step {
    Act act;
    int x, y;
};
constexpr int IN_X = 150, IN_Y = 120, OUT_X = 400, OUT_Y = 400;

struct SequenceCase {
    const char* title;
    std::vector<Step> steps;
    Lines messages;
    Lines samples;
};

}  // namespace

TEST_F(ButtonControlTest, SequencesOfInputGiveTheirStateMessagesSamplesAndClick) {
    const SequenceCase cases[] = {
        {"a click", {{Act::Move, IN_X, IN_Y}, {Act::Press, IN_X, IN_Y}, {Act::Release, IN_X, IN_Y}},
            // after the release the next move lights the button again
            {"active", "pressed", "normal", "click", "active"}, {"button_active", "button_pressed", "button_active"}},
        {"press, out, in, release",
            {{Act::Move, IN_X, IN_Y}, {Act::Press, IN_X, IN_Y}, {Act::Move, OUT_X, OUT_Y}, {Act::Move, IN_X, IN_Y},
                {Act::Release, IN_X, IN_Y}},
            {"active", "pressed", "normal", "pressed", "normal", "click", "active"},
            {"button_active", "button_pressed", "button_pressed", "button_active"}},
        {"a release outside",
            {{Act::Move, IN_X, IN_Y}, {Act::Press, IN_X, IN_Y}, {Act::Move, OUT_X, OUT_Y},
                {Act::Release, OUT_X, OUT_Y}},
            {"active", "pressed", "normal", "normal"}, {"button_active", "button_pressed"}},
        {"hover and leave", {{Act::Move, IN_X, IN_Y}, {Act::Move, IN_X + 5, IN_Y}, {Act::Move, OUT_X, OUT_Y}},
            {"active", "normal"}, {"button_active"}},
        {"a transparent corner is not the button",
            {{Act::Move, 102, 102}, {Act::Press, 102, 102}, {Act::Release, 102, 102}}, {}, {}},
    };
    for (const SequenceCase& test : cases) {
        LoadScreen(Page(MessageButton()));
        Messages();
        Samples();
        for (const Step& step : test.steps) {
            if (step.act == Act::Move) MoveTo(step.x, step.y);
            if (step.act == Act::Press) Press(step.x, step.y);
            if (step.act == Act::Release) Release(step.x, step.y);
        }
        EXPECT_EQ(Messages(), test.messages) << test.title;
        EXPECT_EQ(Samples(), test.samples) << test.title;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ButtonControlTest, WithoutEventsNothingIsSentAndAnEmptyMessageIsStillSent) {
    LoadScreen(Page("<ButtonControl>" + At(100, 100) + Textures() + "</ButtonControl>"));
    Click(IN_X, IN_Y);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Samples(), (Lines{"button_active", "button_pressed", "button_active"}));
    LoadScreen(Page("<ButtonControl>" + At(100, 100) + Textures() + Events("") +
                    "<sounds activeId=\"null\" pressedId=\"null\"/></ButtonControl>"));
    MoveTo(IN_X, IN_Y);
    EXPECT_EQ(Messages(), (Lines{""}));
    EXPECT_TRUE(Samples().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Both buttons cover the same place: the later one in the file is served first and takes it all.
TEST_F(ButtonControlTest, OfTwoOverlappingButtonsTheLaterOneLightsUpAndTakesThePress) {
    ProbeReceiver& first = Receiver("first");
    LoadScreen(Page("<MessageButtonControl>" + At(100, 100) + Textures() +
                    "<message value=\"first\" receiver=\"first\"/></MessageButtonControl>" + MessageButton()));
    Click(IN_X, IN_Y);
    EXPECT_EQ(Messages(), (Lines{"active", "pressed", "normal", "click", "active"}));
    EXPECT_TRUE(first.received.empty());
    EXPECT_EQ(Cursor(), CursorPicture::Active);
    Press(IN_X, IN_Y);
    EXPECT_EQ(Cursor(), CursorPicture::Pressed);
    Release(IN_X, IN_Y);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Holding its press is not being under the mouse: a control below a pressed button keeps getting
// the hover, while the cursor stays the button's. Both button kinds share this.
TEST_F(ButtonControlTest, AButtonHoldingItsPressLeavesTheHoverToTheControlsBelow) {
    const std::string sinking = "<ButtonDownControl>" + At(100, 100) +
                                "<textures normalId=\"normal\" activeId=\"active\" pressedId=\"pressed\" "
                                "normalLigthId=\"normal\" activeLigthId=\"active\" pressedLigthId=\"pressed\" "
                                "frameId=\"frame\"/></ButtonDownControl>";
    for (const std::string& button : {MessageButton(), sinking}) {
        LoadScreen(Page("<ProbeSafe name=\"below\"><size width=\"800\" height=\"600\"/></ProbeSafe>" + button));
        ProbeSafeControl* below = ProbeSafeControl::Find("below");
        ASSERT_NE(below, nullptr);
        MoveTo(IN_X, IN_Y);
        Press(IN_X, IN_Y);
        MoveTo(IN_X + 5, IN_Y);
        EXPECT_TRUE(below->IsHit()) << button << ": the press held above it";
        EXPECT_EQ(Cursor(), CursorPicture::Pressed) << button;
        Release(IN_X + 5, IN_Y);
        EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
}

TEST_F(ButtonControlTest, ADisabledButtonSwallowsPressesAndIsSwitchedOnlyWhenItMustBe) {
    LoadScreen(Page("<ProbeSafe name=\"below\"><size width=\"800\" height=\"600\"/></ProbeSafe>"
                    "<ControllableButtonControl>" +
                    At(100, 100) + Textures(true) + Events() +
                    "<message value=\"click\" receiver=\"log\"/><messageReceiver name=\"switched\"/>"
                    "</ControllableButtonControl>"));
    SendMessage("switched", "Enable");  // normal already: nothing
    EXPECT_TRUE(Messages().empty());
    SendMessage("switched", "Disable");
    SendMessage("switched", "Disable");  // disabled already: nothing
    EXPECT_EQ(Messages(), (Lines{"disabled"}));
    Journal();
    Click(IN_X, IN_Y);
    EXPECT_TRUE(Messages().empty());
    Lines journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "below press"), 0) << "swallowed";
    Click(102, 102);  // the corner: not the button's
    journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "below press"), 1);
    for (int i = 0; i < 3; ++i) Update(0.1f);
    EXPECT_EQ(Drawn(), (Lines{"disabled 255"}));
    SendMessage("switched", "Enable");
    EXPECT_EQ(Messages(), (Lines{"normal"}));
    Click(IN_X, IN_Y);
    EXPECT_EQ(Messages(), (Lines{"active", "pressed", "normal", "click", "active"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    SendMessage("switched", "Toggle");
    EXPECT_EQ(reports.Count(), 1u) << "not handled";
}

TEST_F(ButtonControlTest, DisablingWithoutADisabledImageIsReportedAndShowsNothing) {
    LoadScreen(Page("<ControllableButtonControl>" + At(100, 100) + Textures() +
                    "<message value=\"click\" receiver=\"log\"/><messageReceiver name=\"switched\"/>"
                    "</ControllableButtonControl>"));
    SendMessage("switched", "Disable");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _disabledTexture != NULL"}));
    for (int i = 0; i < 3; ++i) Update(0.1f);
    EXPECT_TRUE(Drawn().empty());
}

// The images cross-fade over 1/7 s; the frame is drawn over every state at its offset.
TEST_F(ButtonControlTest, ImagesCrossFadeUnderTheFrame) {
    LoadScreen(Page("<ButtonControl>" + At(100, 100) +
                    Textures(false, " frameId=\"frame\" frameX=\"-5\" frameY=\"-5\"") + "</ButtonControl>"));
    EXPECT_EQ(Drawn(), (Lines{"normal 255", "frame 255"}));
    EXPECT_EQ(QuadsOf("frame").at(0).left, 95);
    MoveTo(IN_X, IN_Y);
    Update(0.07f);
    const Lines fading = Drawn();
    ASSERT_EQ(fading.size(), 3u);
    EXPECT_EQ(fading[0], "normal 255");
    EXPECT_EQ(fading[1].substr(0, 7), "active ");
    EXPECT_EQ(fading[2], "frame 255");
    Update(0.08f);
    EXPECT_EQ(Drawn(), (Lines{"active 255", "frame 255"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Period 1 s, up to half: the pulse waits for the cycle, then shows over the normal image until
// the button is lit.
TEST_F(ButtonControlTest, TheActiveImagePulsesOverTheNormalOne) {
    LoadScreen(Page("<ButtonControl>" + At(100, 100) + Textures() + "<flashing period=\"1\" maxAlpha=\"0.5\"/>" +
                    "</ButtonControl>"));
    Update(0.5f);
    EXPECT_EQ(Drawn(), (Lines{"normal 255"}));
    Update(0.5f);  // the cycle wraps: the pulse starts, half a period on
    EXPECT_EQ(Drawn(), (Lines{"normal 255", "active 127"}));
    Update(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"normal 255", "active 63"}));
    MoveTo(IN_X, IN_Y);
    Update(0.2f);
    Update(0.2f);
    EXPECT_EQ(Drawn(), (Lines{"active 255"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Reported, then used: a button without images used to dereference its missing element.
TEST_F(ButtonControlTest, AButtonWithoutImagesIsReportedDrawsNothingAndTakesNoInput) {
    LoadScreen(Page("<ProbeSafe name=\"below\"><size width=\"800\" height=\"600\"/></ProbeSafe>"
                    "<MessageButtonControl>" +
                    At(100, 100) + Events() + "<message value=\"click\" receiver=\"log\"/></MessageButtonControl>"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _object != NULL", "Assertion failed: _info != NULL"}));
    ASSERT_FALSE(lines.Texts().empty());
    EXPECT_NE(lines.Texts()[0].find("child \"textures\" is missing"), std::string::npos) << lines.Texts()[0];
    reports.Clear();
    Journal();
    Click(IN_X, IN_Y);
    Update(0.5f);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(Messages().empty());
    const Lines journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "below press"), 1);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A state message whose receiver replaces the screen at once: the button and its screen live on
// until the click is over.
TEST_F(ButtonControlTest, AClickThatLoadsAnotherScreenAtOnceFinishesSafely) {
    lua.On("Open", [this](const std::string&) { LoadScreen(Page("<FixedChildrenListControl/>")); });
    LoadScreen(Page("<MessageButtonControl>" + At(100, 100) + Textures() +
                    "<message value=\"next\" receiver=\"lua:Open\"/></MessageButtonControl>"));
    Click(IN_X, IN_Y);
    EXPECT_EQ(lua.calls, (Lines{"Open(next)"}));
    Frame(0.1f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

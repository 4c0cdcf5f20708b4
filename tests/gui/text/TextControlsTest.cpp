// The text controls: rich text centred on its position or in several blocks, with its links
// hit where drawn; the dynamic text's timeline and placement; the flashing string's pulse.
#include "gui/text/TextFixture.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/files/Log.h"
#include "gui/text/DynamicTextControl.h"
#include "gui/text/FlashingStringControl.h"

#include <cmath>

namespace {

// Adds to the text fixture links that post to a probe receiver, a reader of drawn alphas, and a
// stepper that advances time in fixed frames.
class TextControlsTest : public TextFixture {
protected:
    static std::string Link(const std::string& text) {
        // The link's message equals its text and goes to the receiver "log", so a click on it
        // appends that text to the probe's received list.
        return "{link normalFontName='link' activeFontName='link_active' receiver='log' message='" + text +
               "' activeSound='null' pressedSound='null'}" + text + "{/link}";
    }
    // The alphas of the texts of a fresh frame.
    std::vector<int> Alphas() {
        // Drawing first makes the quads those of this frame, not of an earlier one.
        Draw();
        std::vector<int> alphas;
        for (const DrawnQuad& quad : TextQuads()) alphas.push_back(quad.alpha());
        return alphas;
    }
    void Run(float seconds, float dt) {
        // The step count is seconds/dt rounded: 0.25 s at 0.0625 gives 4 updates. Rounding keeps a
        // quotient that lands just below a whole number from losing a step.
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) Update(dt);
    }
};

}  // namespace

// Two lines of 19: 38 high, centred on the position with valign, so 19 higher; the link follows.
TEST_F(TextControlsTest, ValignCentresTheTextOnItsPositionAndItsLinksFollow) {
    const int h = Height("arial");
    const std::string lines = "<div fontName=\"arial\"><line>" + Link("up") + "</line><line>below</line></div>";
    Control& plain = Build("<StaticTextControl>" + At(400, 300) + lines + "</StaticTextControl>");
    Control& centred = Build("<StaticTextControl valign=\"true\">" + At(400, 300) + lines + "</StaticTextControl>");
    // Build makes controls only for measuring; the clicks below go to a screen loaded from the
    // same markup.
    const std::vector<Box> low = Boxes(plain), high = Boxes(centred);
    ASSERT_EQ(low.size(), 2u);
    ASSERT_EQ(high.size(), 2u);
    EXPECT_EQ(high[0].bottom - low[0].bottom, h);
    EXPECT_EQ(high[1].top, 300) << "the text's middle on the position";
    ProbeReceiver& log = Receiver("log");
    LoadScreen(Page("<StaticTextControl valign=\"true\">" + At(400, 300) + lines + "</StaticTextControl>"));
    // The click lands one unit right of and above the bottom-left corner of the link's box as
    // drawn with valign.
    Click(high[0].left + 1, high[0].bottom + 1);
    EXPECT_EQ(log.received, Lines{"up"});
    // The same offset into the box the link would have without valign sends nothing new.
    Click(low[0].left + 1, low[0].bottom + 1);
    EXPECT_EQ(log.received, Lines{"up"}) << "not where it would stand without valign";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TextControlsTest, BlocksFollowOneAnother) {
    const int h = Height("arial");
    Control& text =
        Build("<StaticTextControl>" + At(400, 300) +
              "<div fontName=\"arial\"><line>A</line></div><div fontName=\"arial\"><line>B</line><line>C</line></div>"
              "</StaticTextControl>");
    const std::vector<Box> boxes = Boxes(text);
    ASSERT_EQ(boxes.size(), 3u);
    // The tops step down by one font height per line across both blocks: 300, 300 - h, 300 - 2h.
    EXPECT_EQ(boxes[0].top, 300);
    EXPECT_EQ(boxes[1].top, 300 - h) << "the second block below the first";
    EXPECT_EQ(boxes[2].top, 300 - 2 * h);
    // The blocks move the text's lines but not the control's own position.
    EXPECT_EQ(dynamic_cast<InscribableControl&>(text).GetScreenPos(), Point(400, 300));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Blocks that stand on their anchor all start at the position; the mouse finds each where it is
// drawn (it used to raise its pen block by block as though every block hung below its anchor, and
// looked for the second block's link one line lower, over the first block).
TEST_F(TextControlsTest, TheMouseFindsLinksInBlocksThatStandOnTheirAnchor) {
    ProbeReceiver& log = Receiver("log");
    const std::string xml = "<StaticTextControl>" + At(100, 300) +
                            "<div fontName=\"arial\" valign=\"top\" align=\"left\"><line>x</line></div>"
                            "<div fontName=\"arial\" valign=\"top\" align=\"left\"><line>" +
                            Link("second") + "</line><line>x</line></div></StaticTextControl>";
    const int h = Height("arial");
    // boxes[1] is the second block's first line, which holds the link.
    const std::vector<Box> boxes = Boxes(Build(xml));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].bottom, 300 + h) << "the second block stands on the position too";
    LoadScreen(Page(xml));
    Click(boxes[1].left + 1, boxes[1].bottom + 1);
    EXPECT_EQ(log.received, Lines{"second"});
    // One font height lower, where the pen would stand if each block hung below the one before,
    // the click sends nothing.
    Click(boxes[1].left + 1, boxes[1].bottom - h + 1);
    EXPECT_EQ(log.received, Lines{"second"}) << "not one line lower";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The screen hides the text while its link holds the press, so the press is dropped without the
// link's knowing: said once when it sees the mouse again, not on every move after.
TEST_F(TextControlsTest, ALinkThatLostItsPressSaysSoOnce) {
    ProbeReceiver& log = Receiver("log");
    PermanentStorage::SetLocalBool("shown", true);
    LoadScreen(Page("<IfControl variable=\"local:shown\" default=\"true\"><children><StaticTextControl>" +
                    At(100, 300) + "<div fontName=\"arial\" align=\"left\"><line>" + Link("go") +
                    "</line></div></StaticTextControl></children></IfControl>"));
    // Two units above the bottom of the line's box, inside the link's row; with arial 19 high that
    // is y 283.
    const int y = 300 - Height("arial") + 2;
    // The move before the press lets the link see the mouse over it, so the press is captured by
    // it.
    MoveTo(102, y);
    Press(102, y);
    // The text is hidden while the button is still down, so the release below never reaches the
    // link.
    PermanentStorage::SetLocalBool("shown", false);
    MoveTo(103, y);
    Release(103, y);
    PermanentStorage::SetLocalBool("shown", true);
    // Six moves after the text returns give the single report checked next.
    for (int x = 104; x < 110; ++x) MoveTo(x, y);
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: !_isMouseCapturedByThis"});
    Click(104, y);
    EXPECT_EQ(log.received, Lines{"go"}) << "and it works again";
}

TEST_F(TextControlsTest, ATextWithoutABlockIsReported) {
    Control& text = Build("<StaticTextControl>" + At(0, 0) + "</StaticTextControl>");
    // A text control with no div raises this report once and has nothing to draw.
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: divXml != NULL"});
    EXPECT_TRUE(Boxes(text).empty());
}

// Pause 2, start 0.5, idle 1, finish 0.5, in frames of 1/16 s.
TEST_F(TextControlsTest, ADynamicTextWaitsFadesInStaysAndFadesOut) {
    LoadScreen(Page("<DynamicTextControl pause=\"2\" start=\"0.5\" idle=\"1\" finish=\"0.5\">" + At(400, 300) +
                    "<moveIn><key x=\"-100\" y=\"0\"/><key x=\"0\" y=\"0\"/></moveIn>"
                    "<div fontName=\"arial\"><line>Level one</line></div></DynamicTextControl>"));
    const float dt = 0.0625f;
    // Before the pause ends, one quad is drawn, fully transparent.
    EXPECT_EQ(Alphas(), std::vector<int>{0}) << "nothing visible while it waits";
    Run(2, dt);
    EXPECT_EQ(Alphas(), std::vector<int>{0});
    // At 2.25 s the text is 0.25 s into its 0.5 s fade: alpha about 255 / 2 = 127.
    Run(0.25f, dt);
    Draw();
    const auto showing = TextQuads();
    ASSERT_EQ(showing.size(), 1u);
    EXPECT_NEAR(showing[0].alpha(), 127, 1) << "half way in";
    Run(0.25f, dt);
    Draw();
    const auto idle = TextQuads();
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].alpha(), 255);
    // The moveIn curve goes from x -100 to 0, so the half-way frame sits at least 20 units left of
    // the idle one.
    EXPECT_LT(showing[0].left, idle[0].left - 20) << "coming in from the left";
    Run(1, dt);
    EXPECT_NEAR(Alphas().at(0), 255, 1) << "the idle second has just ended";
    // At 3.625 s, 0.125 s into the 0.5 s fade-out: 255 × 0.75 ≈ 191.
    Run(0.125f, dt);
    EXPECT_NEAR(Alphas().at(0), 191, 1) << "a quarter out";
    // At 4.125 s the 4 s timeline is over and nothing is drawn.
    Run(0.5f, dt);
    EXPECT_TRUE(Alphas().empty()) << "gone";
    Run(1, dt);
    EXPECT_TRUE(Alphas().empty()) << "for good";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TextControlsTest, AFrameAdvancesADynamicTextByATenthOfASecondAtMost) {
    LoadScreen(Page("<DynamicTextControl start=\"0.5\" idle=\"1\" finish=\"0.5\">" + At(400, 300) +
                    "<div fontName=\"arial\"><line>x</line></div></DynamicTextControl>"));
    // A half-second frame moves the text on by only 0.1 s: 0.1 / 0.5 of the fade-in, 255 × 0.2 =
    // 51.
    Update(0.5f);
    EXPECT_NEAR(Alphas().at(0), 51, 1) << "0.1 of 0.5 s";
}

// Lines one font height apart, centred on points under the position by one and a half heights.
TEST_F(TextControlsTest, ADynamicTextsLinesStandUnderItsPosition) {
    resourceManager._strings["Second"] = "two";
    // The three lines come from a line's text, a string resource and a text element, and each is
    // laid out the same way.
    LoadScreen(Page("<DynamicTextControl start=\"0\" idle=\"5\" finish=\"0\">" + At(400, 300) +
                    "<div fontName=\"arial\"><line>one</line><line resourceName=\"Second\"/><text>three</text></div>"
                    "</DynamicTextControl>"));
    Update(0.1f);
    Draw();
    const auto texts = TextQuads();
    ASSERT_EQ(texts.size(), 3u);
    const int h = Height("arial");
    // With arial 19 high, lround(28.5) is 29, so first is 271 and the bottoms are 262, 243 and 224
    // (h / 2 is 9 in int).
    const int first = 300 - int(std::lround(1.5 * h));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(int(texts[size_t(i)].bottom), first - i * h - h / 2) << i;
        EXPECT_NEAR((texts[size_t(i)].left + texts[size_t(i)].right) / 2, 400, 2) << i;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A quarter turn about the middle line: it stays, the first line goes to one side of it.
TEST_F(TextControlsTest, ADynamicTextTurnsAboutItsMiddleLine) {
    LoadScreen(Page("<DynamicTextControl start=\"1\" idle=\"1\" finish=\"1\">" + At(400, 300) +
                    "<showAngleSpline><key value=\"90\"/><key value=\"90\"/></showAngleSpline>"
                    "<div fontName=\"arial\"><line>I</line><line>I</line><line>I</line></div></DynamicTextControl>"));
    Update(0.1f);
    Draw();
    const auto texts = TextQuads();
    ASSERT_EQ(texts.size(), 3u);
    const int h = Height("arial");
    // The middle line's centre is one height below the first line's: with h 19, 300 - 29 - 19 =
    // 252.
    const float middleY = float(300 - std::lround(1.5 * h) - h);
    EXPECT_NEAR((texts[1].bottom + texts[1].top) / 2, middleY, 1.5);
    EXPECT_NEAR((texts[1].left + texts[1].right) / 2, 400, 1.5);
    EXPECT_NEAR((texts[0].bottom + texts[0].top) / 2, middleY, 1.5) << "the first line beside the middle one";
    // After the quarter turn, the first line sits one font height to one side of x 400, at the
    // middle line's height.
    EXPECT_NEAR(std::fabs((texts[0].left + texts[0].right) / 2 - 400), float(h), 1.5);
}

TEST_F(TextControlsTest, ADynamicTextMayFollowOneCurve) {
    LoadScreen(Page("<DynamicTextControl time=\"1\">" + At(400, 300) +
                    "<alphaSpline><key value=\"0\"/><key value=\"1\"/></alphaSpline>"
                    "<div fontName=\"arial\"><line>x</line></div></DynamicTextControl>"));
    // With only a time and one alpha curve, the curve starts at 0 and the text draws fully
    // transparent.
    EXPECT_EQ(Alphas(), std::vector<int>{0});
    // Twenty frames of 0.1 s are 2 s, well past the 1 s curve.
    for (int i = 0; i < 20; ++i) Update(0.1f);
    EXPECT_EQ(Alphas(), std::vector<int>{255}) << "it stays as the curve ends";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TextControlsTest, ADynamicTextWithoutALineIsReportedAndDrawsNothing) {
    LoadScreen(Page("<DynamicTextControl start=\"1\" idle=\"1\" finish=\"1\">" + At(400, 300) +
                    "<div fontName=\"arial\"/></DynamicTextControl>"));
    // A div with no line is reported at load, and later frames draw no text.
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: lineXml != NULL"});
    Update(0.1f);
    EXPECT_TRUE(Alphas().empty());
}

TEST_F(TextControlsTest, FlashTwiceGivesOnePulse) {
    resourceManager._strings["Score"] = "Score: 100";
    LoadScreen(Page("<FlashingStringControl>" + At(400, 60) +
                    "<messageReceiver name=\"flasher\"/>"
                    "<line fontName=\"arial\" align=\"center\" resourceName=\"Score\"/>"
                    "<flash color=\"#FF0000\" period=\"1\" maxAlpha=\"0.8\"/></FlashingStringControl>"));
    Draw();
    auto texts = TextQuads();
    ASSERT_EQ(texts.size(), 1u);
    // Before any flash, the text draws once in opaque white, centred on x 400 with its bottom on y
    // 60.
    EXPECT_EQ(texts[0].color, 0xFFFFFFFFu);
    EXPECT_NEAR((texts[0].left + texts[0].right) / 2, 400, 2);
    EXPECT_EQ(int(texts[0].bottom), 60) << "on the position, not centred on it";
    SendMessage("flasher", "flash");
    Update(0.25f);
    // A second flash during the pulse does not restart it: after 0.5 s in all the pulse is at its
    // peak.
    SendMessage("flasher", "flash");
    Update(0.25f);
    Draw();
    texts = TextQuads();
    ASSERT_EQ(texts.size(), 2u);
    // 0.8 × 255 = 204 = 0xCC alpha over red, drawn as a second quad over the text.
    EXPECT_EQ(texts[1].color, 0xCCFF0000u) << "at the top of the pulse: 0.8 of red, not restarted";
    // At 1 s the one-second period has ended, and only the text remains.
    Update(0.5f);
    Draw();
    EXPECT_EQ(TextQuads().size(), 1u) << "one pulse";
    SendMessage("flasher", "flash");
    Update(0.5f);
    Draw();
    EXPECT_EQ(TextQuads().size(), 2u) << "another after the first has ended";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // "shine" is not a message the control handles, so it is reported.
    SendMessage("flasher", "shine");
    EXPECT_FALSE(ReportLines().empty()) << "an unknown message";
}

TEST_F(TextControlsTest, APulseAboveFullColourIsReportedOnceAndClamped) {
    resourceManager._strings["Score"] = "Score";
    LoadScreen(Page("<FlashingStringControl>" + At(100, 60) +
                    "<messageReceiver name=\"flasher\"/>"
                    "<line fontName=\"arial\" align=\"left\" resourceName=\"Score\"/>"
                    "<flash color=\"#00FF00\" period=\"1\" maxAlpha=\"1.6\"/></FlashingStringControl>"));
    // Half a period in, the pulse stands at its 1.6 peak, beyond full colour.
    SendMessage("flasher", "flash");
    Update(0.5f);
    Draw();
    // Two frames are drawn, yet the checks below find a single report.
    Draw();
    const auto texts = TextQuads();
    ASSERT_EQ(texts.size(), 2u);
    // The pulse quad lies exactly over the text.
    EXPECT_EQ(texts[0].left, texts[1].left);
    // The alpha is clamped to 0xFF over pure green.
    EXPECT_EQ(texts[1].color, 0xFF00FF00u);
    EXPECT_EQ(ReportLines(), Lines{"Assertion failed: 0.0f <= value && value <= 1.0f"});
}

// A caption longer than one string holds (333 glyphs) failed the buffer's check for every glyph
// past the 333rd, every frame: a megabyte of log a second. The text drawer reports it once.
TEST_F(TextControlsTest, ALongCaptionDrawnForAHundredFramesAddsAFewLogLines) {
    // The fixture's sinks are saved and put back after the log closes, so later checks report to
    // the fixture again.
    const ErrorSink previous = GetErrorSink();
    const LineSink previousLines = GetLineSink();
    Log::Open(true);
    Log::InstallAsErrorSink();
    LoadScreen(Page("<StaticTextControl>" + At(10, 300) + "<div fontName=\"arial\"><line>" + std::string(500, 'a') +
                    "</line></div></StaticTextControl>"));
    for (int frame = 0; frame < 100; ++frame) Frame(0.02f);
    Log::Close();
    SetErrorSink(previous);
    SetLineSink(previousLines);
    const std::string log = LogText();
    size_t entries = 0;
    // Entries are counted by their "<BR>" separators; a hundred frames may add at most ten.
    for (size_t at = log.find("<BR>"); at != std::string::npos; at = log.find("<BR>", at + 1)) ++entries;
    // The log escapes "<" as "&lt;", so the buffer check is found in that form.
    EXPECT_NE(log.find("vi + 5 &lt; sizeof(_stringBufferData)"), std::string::npos);
    EXPECT_LE(entries, 10u) << log.substr(0, 2000);
    // This fault is written without a "times in all" summary line.
    EXPECT_EQ(log.find("times in all"), std::string::npos) << log.substr(0, 2000);
}

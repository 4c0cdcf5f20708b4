// The controls that change one visual property on the GUI harness: children turned about a
// centre and hit where they are drawn, a picture that rises off its shadow, fades by message,
// sequences of cross-fading frames that a click may skip, and a picture that cross-fades to
// another by message.
#include "gui/motion/MotionFixture.h"

#include "gui/motion/AlphaChangeControl.h"
#include "gui/motion/FrameChangerControl.h"
#include "gui/motion/SmoothTextureChangerControl.h"

#include <algorithm>

namespace {

class PropertyControlsTest : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        for (const char* frame : {"f0", "f1", "f2"}) AddTexture(frame, 10, 10, [](int, int) { return 0xFFFFFFFFu; });
    }
    // A frame changer of frames showing "f0", "f1", ... with these pauses.
    static std::string Frames(const std::string& attributes, const std::vector<std::string>& frames) {
        std::string xml = "<FrameChangerControl " + attributes + ">" + At(50, 50);
        for (size_t i = 0; i < frames.size(); ++i)
            xml +=
                "<frame " + frames[i] + "><children>" + Picture("f" + std::to_string(i), 0, 0) + "</children></frame>";
        return xml + "</FrameChangerControl>";
    }
};

}  // namespace

TEST_F(PropertyControlsTest, TurnedChildrenAreHitWhereTheyAreDrawn) {
    LoadScreen(Page("<RotationControl>" + At(200, 200) +
                    "<center x=\"0\" y=\"0\"/><angle value=\"90\" units=\"degrees\"/><children>" +
                    Picture("block", 10, 0) + Safe("child", 10, 0, 40, 20) + "</children></RotationControl>"));
    // The block, 40 x 20 at (210, 200) unturned, stands turned a quarter counter-clockwise about
    // (200, 200): x from 180 to 200, y from 210 to 250.
    const DrawnQuad block = Pictures().at(0);
    EXPECT_NEAR(block.left, 180.0f, 0.01f);
    EXPECT_NEAR(block.right, 200.0f, 0.01f);
    EXPECT_NEAR(block.bottom, 210.0f, 0.01f);
    EXPECT_NEAR(block.top, 250.0f, 0.01f);
    Journal();
    Click(230, 205);  // where it would stand unturned
    EXPECT_EQ(Journal(), (Lines{"child release"}));
    Click(190, 240);
    EXPECT_EQ(Journal(), (Lines{"child press", "child release inside"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    LoadScreen(
        Page("<RotationControl><center x=\"0\" y=\"0\"/><angle value=\"1\" units=\"turns\"/></RotationControl>"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
}

TEST_F(PropertyControlsTest, ARaisedPictureStandsUpAndLeftOfItsShadowAndPlaysItsSampleOnce) {
    LoadScreen(
        Page("<RaisingTextureControl>" + At(100, 100) +
             "<texture textureId=\"holed\"/><shift value=\"2\"/><shadow alpha=\"0.5\"/></RaisingTextureControl>"));
    EXPECT_EQ(Drawn(), (Lines{"holed 100,100 127", "holed 100,100 255"})) << "at rest the shadow lies beneath";
    MoveTo(110, 110);
    EXPECT_EQ(Drawn(), (Lines{"holed 102,98 127", "holed 98,102 255"}));
    const DrawnQuad shadow = Pictures().at(0);
    EXPECT_EQ(shadow.color & 0x00FFFFFFu, 0u) << "black";
    MoveTo(111, 110);
    Frame(0.1f);
    EXPECT_EQ(PlayedSamples(), (Lines{"button_up_moving"}));
    MoveTo(150, 150);  // the hole
    EXPECT_EQ(Drawn(), (Lines{"holed 100,100 127", "holed 100,100 255"}));
    MoveTo(190, 190);
    Press(190, 190);
    MoveTo(300, 300);  // held: it rises only while over its pixels
    EXPECT_EQ(Drawn(), (Lines{"holed 100,100 127", "holed 100,100 255"}));
    MoveTo(185, 185);
    EXPECT_EQ(Drawn(), (Lines{"holed 102,98 127", "holed 98,102 255"}));
    Release(185, 185);
    EXPECT_EQ(PlayedSamples(), (Lines{"button_up_moving", "button_up_moving", "button_up_moving"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(PropertyControlsTest, AlphaFadesAtItsSpeedOrJumps) {
    struct Case {
        const char* speed;
        const char* message;
        float after0, afterQuarter, afterHalf;
    } cases[] = {
        {"2", "change alpha to 0", 1.0f, 0.5f, 0.0f},
        {"2", "jump alpha to 0.5", 0.5f, 0.5f, 0.5f},
        {"0", "change alpha to 0", 0.0f, 0.0f, 0.0f},
    };
    for (const Case& test : cases) {
        LoadFresh(Page(std::string("<AlphaChangeControl start=\"1\"><messageReceiver name=\"fade\"/><speed value=\"") +
                       test.speed + "\"/><children>" + Picture("block", 0, 0) + "</children></AlphaChangeControl>"));
        auto* fade = Find<AlphaChangeControl>("fade");
        ASSERT_TRUE(fade != nullptr);
        SendMessage("fade", test.message);
        EXPECT_FLOAT_EQ(fade->GetCurrentAlpha(), test.after0) << test.message;
        Update(0.25f);
        EXPECT_FLOAT_EQ(fade->GetCurrentAlpha(), test.afterQuarter) << test.message;
        EXPECT_EQ(Pictures().at(0).alpha(), int(test.afterQuarter * 255)) << test.message;
        Update(0.25f);
        EXPECT_FLOAT_EQ(fade->GetCurrentAlpha(), test.afterHalf) << test.message;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    LoadFresh(Page("<AlphaChangeControl start=\"0.5\"><messageReceiver name=\"fade\"/><speed value=\"1\"/>"
                   "</AlphaChangeControl>"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _currentAlpha == 0.0f || _currentAlpha == 1.0f"}));

    // A negative speed would fade away from the target for ever: it changes at once instead. Not a
    // number would be compared, and reported, in every update: it is refused.
    reports.Clear();
    LoadFresh(Page("<AlphaChangeControl start=\"1\"><messageReceiver name=\"fade\"/><speed value=\"-2\"/>"
                   "</AlphaChangeControl>"));
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _speed >= 0.0f"}));
    auto* fade = Find<AlphaChangeControl>("fade");
    ASSERT_TRUE(fade != nullptr);
    SendMessage("fade", "change alpha to 0");
    EXPECT_EQ(fade->GetCurrentAlpha(), 0.0f);
    reports.Clear();
    SendMessage("fade", "jump alpha to nan");
    Update(0.25f);
    Update(0.25f);
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_EQ(fade->GetCurrentAlpha(), 0.0f);
}

// Pauses 2, 3 and 1 with half-second cross-fades, stepped by a quarter second: frame 0 alone
// until 1.5 s, fading out over frame 1 until its pause runs out, frame 1 alone (it has counted
// since 1.5 s), fading over frame 2, which then has little time left and fades out at once; then
// nothing.
TEST_F(PropertyControlsTest, FramesFollowTheirPausesAndCrossFade) {
    LoadScreen(Page(Frames("replaceTime=\"0.5\"", {"pause=\"2\"", "pause=\"3\"", "pause=\"1\""})));
    struct Step {
        int updates;  // a quarter second each, from the start
        Lines drawn;
    } steps[] = {
        {0, {"f0 50,50 255"}},
        {5, {"f0 50,50 255"}},
        {6, {"f1 50,50 255", "f0 50,50 255"}},
        {7, {"f1 50,50 255", "f0 50,50 127"}},
        {8, {"f1 50,50 255", "f0 50,50 0"}},
        {9, {"f1 50,50 255"}},
        {15, {"f1 50,50 255"}},
        {16, {"f2 50,50 255", "f1 50,50 255"}},
        {18, {"f2 50,50 255", "f1 50,50 0"}},
        {19, {"f2 50,50 127"}},
        {20, {"f2 50,50 0"}},
        {21, {}},
        {40, {}},
    };
    int done = 0;
    for (const Step& step : steps) {
        for (; done < step.updates; ++done) Update(0.25f);
        EXPECT_EQ(Drawn(), step.drawn) << step.updates / 4.0f << " s";
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    LoadScreen(
        Page(Frames("replaceTime=\"0.5\" stayLastFrame=\"true\"", {"pause=\"2\"", "pause=\"3\"", "pause=\"1\""})));
    for (int i = 0; i < 40; ++i) Update(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"f2 50,50 255"})) << "the last frame stays";
}

// Without a cross-fade a pause that runs down to exactly 0 would fade by 0 / 0: it is a finished
// fade, the next frame shows at full alpha and this one no more.
TEST_F(PropertyControlsTest, WithoutACrossFadeAPauseRunDownToZeroShowsTheNextFrame) {
    LoadScreen(Page(Frames("", {"pause=\"1\"", "pause=\"1\""})));
    Update(0.5f);
    EXPECT_EQ(Drawn(), (Lines{"f0 50,50 255"}));
    Update(0.5f);
    EXPECT_EQ(Drawn(), (Lines{"f1 50,50 255", "f0 50,50 0"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    Update(0.5f);
    EXPECT_EQ(Drawn(), (Lines{"f1 50,50 255"}));

    // A pause that never runs out would hold the sequence, and a skip, for ever: it is reported and
    // taken as 0.
    LoadScreen(Page(Frames("", {"pause=\"inf\" skiped=\"true\"", "pause=\"1\""})));
    EXPECT_EQ(ReportLines(), (Lines{"Error: 'inf' is not a number"}));
    Click(60, 60);
    EXPECT_EQ(Drawn(), (Lines{"f1 50,50 255"}));
}

TEST_F(PropertyControlsTest, AClickSkipsASkippableFrameAndNeverReachesTheControlsBehind) {
    LoadScreen(Page(Safe("behind", 0, 0, 200, 200) +
                    Frames("", {"pause=\"2\" skiped=\"true\"", "pause=\"3\"", "pause=\"1\" skiped=\"true\""})));
    Journal();
    Update(0.5f);
    Click(60, 60);
    EXPECT_EQ(Drawn(), (Lines{"f1 50,50 255"})) << "skipped at once";
    Click(60, 60);  // not skippable: it stays, and still keeps the press
    EXPECT_EQ(Drawn(), (Lines{"f1 50,50 255"}));
    for (int i = 0; i < 13; ++i) Update(0.25f);
    EXPECT_EQ(Drawn(), (Lines{"f2 50,50 255"}));
    Click(60, 60);  // the last frame does not skip
    EXPECT_EQ(Drawn(), (Lines{"f2 50,50 255"}));
    Lines journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "behind press"), 0);
    for (int i = 0; i < 5; ++i) Update(0.25f);
    EXPECT_TRUE(Drawn().empty());
    Click(60, 60);  // all over: the press goes through
    journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "behind press"), 1);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(PropertyControlsTest, APictureCrossFadesToAnotherByMessage) {
    LoadScreen(
        Page("<FixedChildrenListControl>" + At(300, 300) + "<children><SmoothTextureChangerControl>" + At(20, 10) +
             "<texture textureId=\"f0\"/><messageReceiver name=\"sign\"/></SmoothTextureChangerControl>"
             "</children></FixedChildrenListControl>"));
    auto* sign = Find<SmoothTextureChangerControl>("sign");
    ASSERT_TRUE(sign != nullptr);
    EXPECT_EQ(Drawn(), (Lines{"f0 20,10 255"})) << "at its own in-parent position";
    SendMessage("sign", "Change texture to f0");
    EXPECT_EQ(sign->GetChanger().GetQueueLength(), 0u) << "the picture shown, while idle: nothing";
    SendMessage("sign", "Change texture to f1");
    Update(0.5f);
    EXPECT_EQ(Drawn(), (Lines{"f1 20,10 255"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    SendMessage("sign", "show f2");
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: false"}));
}

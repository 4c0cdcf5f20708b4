// Movie objects: the tracks' values clamped where drawing needs it, triggers through a pass and
// a restart, objects with faults left out, the drawing frame, effects placed under their
// emitter point, and animations started and stopped.
#include "animation/movies/MoviePlayerFixture.h"

#include "animation/movies/player/MoviePlayerAnimation.h"
#include "animation/movies/player/MoviePlayerEffect.h"
#include "animation/movies/player/MoviePlayerText.h"

#include <cmath>

namespace {

class MovieObjectTest : public MoviePlayerFixture {
protected:
    // The text without the first occurrence of the part.
    static std::string Without(std::string text, const std::string& part) {
        return text.erase(text.find(part), part.size());
    }
};

TEST_F(MovieObjectTest, ZoomColourAndOpacityAreKeptDrawable) {
    Play(Object("picture", "id='p' resId='pic'",
             {{"xZoom", "0:0"}, {"yZoom", "0:-3"}, {"red", "0:1.2"}, {"green", "0:-0.1"}, {"blue", "0:0.5"},
                 {"alpha", "0:1.5"}}),
        PictureResource(4, 4));
    const ObjectInterpolator& track = *Only().GetInterpolator();
    EXPECT_FLOAT_EQ(track.GetXZoom(), 0.001f);
    EXPECT_FLOAT_EQ(track.GetYZoom(), 0.001f);
    EXPECT_EQ(track.GetColor().ToArgb(), 0xFFFF0080u);  // 255, 0, round(127.5) = 128
    EXPECT_FLOAT_EQ(track.GetAlpha(), 1.0f);
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(MovieObjectTest, TriggersFireAsTheirFramesArePassed) {
    MoviePlayerControl& movie =
        Play(Object("picture", "id='a' resId='pic'", {}, (Trigger(5, "hide") + Trigger(5, "show")).c_str()) +
                 Object("picture", "id='b' resId='pic'", {}, Trigger(0, "hide").c_str()) +
                 Object("picture", "id='c' resId='pic'", {}, Trigger(10, "hide").c_str()),
            PictureResource(4, 4));
    const std::vector<MoviePlayerObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_FALSE(objects[1]->IsVisible());  // frame 0 fires at load
    for (int step = 1; step <= 3; ++step) {
        movie.Update(0.5f);
        EXPECT_TRUE(objects[0]->IsVisible()) << step;  // hidden and shown again within frame 5
        EXPECT_TRUE(objects[2]->IsVisible()) << step;
    }
    movie.Update(0.5f);  // reaches the end
    EXPECT_FALSE(objects[2]->IsVisible());
    EXPECT_TRUE(reports.Texts().empty());
}

// A repeating movie passed its triggers a second time and reported every one of them; they fire
// again, silently, and those at frame 0 stay silent, as a restart is no load.
TEST_F(MovieObjectTest, ARestartFiresTriggersAgainSilently) {
    Control("<clip file='" +
            InGameFolder(MovieFile(
                Object("picture", "id='a' resId='pic'", {}, (Trigger(0, "hide") + Trigger(5, "show")).c_str()),
                PictureResource(4, 4))) +
            "' repeat='true'/>");
    MoviePlayerControl& movie = *control.GetIfAlive();
    MoviePlayerObject& object = Only();
    const ObjectSmartPointer<::Trigger>& show = std::prev(object.GetInterpolator()->GetTriggers().end())->second;
    EXPECT_FALSE(object.IsVisible());
    for (int step = 0; step < 4; ++step) movie.Update(0.5f);
    EXPECT_TRUE(object.IsVisible());
    movie.Update(0.5f);  // starts again at 0
    EXPECT_FLOAT_EQ(movie.GetNormalisedTime(), 0.0f);
    EXPECT_TRUE(object.IsVisible());  // the frame-0 "hide" stays silent
    EXPECT_FALSE(show->IsApplied());
    for (int step = 0; step < 2; ++step) movie.Update(0.5f);
    EXPECT_TRUE(show->IsApplied());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(MovieObjectTest, ACommandTheObjectDoesNotTakeIsReported) {
    Play(Object("picture", "id='a' resId='pic'", {}, Trigger(0, "start").c_str()), PictureResource(4, 4));
    EXPECT_TRUE(reports.Contains("_parent->ApplyTrigger(this)"));
    EXPECT_EQ(Objects().size(), 1u);
}

// Each of these used to build an object from undefined values; it is reported and left out,
// and the movie plays the rest.
TEST_F(MovieObjectTest, AnObjectWithAFaultIsReportedAndLeftOut) {
    struct Case {
        const char* name;
        std::string object;
        const char* report;
    } cases[] = {
        {"no id", Object("picture", "resId='pic'"), "_object != NULL"},
        {"no resId", Object("picture", "id='x'"), "_object != NULL"},
        {"unknown resId", Object("picture", "id='x' resId='nothing'"), "_textures.count(textureId) > 0"},
        {"a track missing", Object("picture", "id='x' resId='pic'", {{"alpha", "-"}}), "_object != NULL"},
        {"an empty track", Object("picture", "id='x' resId='pic'", {{"red", ""}}), "_keys.size() > 0"},
        {"no triggers", Object("picture", "id='x' resId='pic'", {}, nullptr), "_object != NULL"},
        {"a key without value", Without(Object("picture", "id='x' resId='pic'"), "value='0'"), "_object != NULL"},
        {"an animation without pingpong", Object("animation", "id='x' resId='frames'"), "_object != NULL"},
        {"an animation without frames", Object("animation", "id='x' resId='empty' pingpong='false'"),
            "GetFrameCount() > 0"},
        {"no fps track", Object("animation", "id='x' resId='frames' pingpong='false'", {{"fps", "-"}}),
            "_object != NULL"},
        {"an effect of no resource", Object("effect", "id='x' resId='nothing'"), "_effects.count(effectId) > 0"},
        {"a text without width", Object("text", "id='x' resId='nothing' align='left'"), "_object != NULL"},
        {"an unknown kind", "<sound id='x'/>", "false"},
    };
    const std::string resources = PictureResource(4, 4) + AnimationResource("frames", 2) +
                                  "<Animation id='empty' path='" + dir.File("none.png") +
                                  "' width='8' height='8' count='1' first='0' last='0'/>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoviePlayerControl& movie = Play(Object("picture", "id='good' resId='pic'") + c.object, resources);
        EXPECT_TRUE(reports.Contains(c.report)) << (reports.Texts().empty() ? "" : reports.Texts().front());
        ASSERT_EQ(Objects().size(), 1u);
        EXPECT_EQ(Only().GetId(), "good");
        EXPECT_TRUE(movie.IsPlaying());
        reports.Clear();
    }
}

// Two lines, 100 and 50 wide in a font of blocks 9 wide and 10 apart, rendered into a picture
// 110 wide: each alignment puts the second line elsewhere. A text without an alignment, or with
// one of no known name, is reported, set flush left and shown all the same.
TEST_F(MovieObjectTest, ATextIsRenderedInItsAlignmentOrFlushLeft) {
    if (!Render::device.DoesFontExist("movie_blocks")) AddFont("movie_blocks", 9, 1);
    const std::string texts = dir.Write(
        "texts.xml", "<texts><text id='t'><text font='movie_blocks' text='ABCDEFGHIJ&#10;ABCDE'/></text></texts>");
    struct Case {
        const char* align;
        int secondLineFrom;
        const char* report;
    } cases[] = {
        {"align='left'", 5, nullptr},
        {"align='right'", 55, nullptr},
        {"align='center'", 30, nullptr},
        {"", 5, "_object != NULL"},
        {"align='middle'", 5, "Assertion failed: false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        reports.Clear();
        Play(
            Object("text", std::string("id='x' resId='t' width='200' ") + c.align), "<TextFile path='" + texts + "'/>");
        ASSERT_EQ(Objects().size(), 1u);
        const RectangleTexture* picture = static_cast<const MoviePlayerText&>(Only()).GetTexture();
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->GetRectangle().width, 110);
        int first = -1;  // the second line's first inked column
        for (int x = 0; x < 110 && first < 0; ++x)
            if ((DevicePixel(*picture, x, 8) >> 24) != 0) first = x;
        EXPECT_EQ(first, c.secondLineFrom);
        if (c.report == nullptr) {
            EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
        } else {
            EXPECT_TRUE(reports.Contains(c.report)) << (reports.Texts().empty() ? "" : reports.Texts().front());
        }
    }
}

TEST_F(MovieObjectTest, AnObjectIsTintedTurnedAndScaledAboutItsCentre) {
    Play(Object("picture", "id='p' resId='pic'",
             {{"x", "0:100"}, {"y", "0:100"}, {"centerX", "0:10"}, {"centerY", "0:5"}, {"angle", "0:90"},
                 {"xZoom", "0:2"}, {"yZoom", "0:2"}, {"red", "0:0"}, {"alpha", "0:0.5"}}),
        PictureResource(20, 10), "duration='2' x='0' y='0' width='800' height='600' frameCount='11'");
    control->Update(0.0f);
    const std::vector<DrawnQuad> quads = DrawControl();
    ASSERT_EQ(quads.size(), 2u);  // the blue fill, the picture
    const DrawnQuad& picture = quads[1];
    EXPECT_NEAR(picture.left, 90, 0.01);
    EXPECT_NEAR(picture.right, 110, 0.01);
    EXPECT_NEAR(picture.bottom, 80, 0.01);
    EXPECT_NEAR(picture.top, 120, 0.01);
    EXPECT_EQ(picture.color & 0xFFFFFFu, 0x00FFFFu);
    EXPECT_NEAR(picture.alpha(), 128, 1);
}

TEST_F(MovieObjectTest, AHiddenObjectDrawsNothing) {
    Play(Object("picture", "id='p' resId='pic'", {}, Trigger(0, "hide").c_str()), PictureResource(20, 10),
        "duration='2' x='0' y='0' width='800' height='600' frameCount='11'");
    EXPECT_EQ(DrawControl().size(), 1u);  // the fill alone
}

TEST_F(MovieObjectTest, AnEffectsEmitterLandsOnItsPointWhateverTheObjectsFrame) {
    Play(Object("effect", "id='e' resId='spark'",
             {{"x", "0:100"}, {"y", "0:100"}, {"angle", "0:90"}, {"xZoom", "0:2"}, {"yZoom", "0:2"},
                 {"emitterPosX", "0:110"}, {"emitterPosY", "0:100"}}),
        "<Effect id='spark'/>");
    const MoviePlayerEffect& effect = static_cast<const MoviePlayerEffect&>(Only());
    ASSERT_NE(effect.GetEffect(), nullptr);
    EXPECT_NEAR(effect.GetEffect()->_x, 0.0f, 1e-4f);
    EXPECT_NEAR(effect.GetEffect()->_y, -5.0f, 1e-4f);
    // Through the object's frame: scaled by 2, turned by 90 degrees, moved to (100, 100).
    const float a = 90.0f * 3.1415925f / 180.0f;
    const float sx = 2.0f * effect.GetEffect()->_x, sy = 2.0f * effect.GetEffect()->_y;
    EXPECT_NEAR(100.0f + std::cos(a) * sx - std::sin(a) * sy, 110.0f, 1e-3f);
    EXPECT_NEAR(100.0f + std::sin(a) * sx + std::cos(a) * sy, 100.0f, 1e-3f);
}

TEST_F(MovieObjectTest, AnAnimationRunsAtItsFirstSpeedAndStopKeepsItsFrame) {
    MoviePlayerControl& movie = Play(Object("animation", "id='a' resId='frames' pingpong='false'", {{"fps", "0:4"}},
                                         (Trigger(5, "stop") + Trigger(8, "start")).c_str()),
        AnimationResource("frames", 10));
    const MoviePlayerAnimation& animation = static_cast<const MoviePlayerAnimation&>(Only());
    ASSERT_NE(animation.GetService(), nullptr);
    std::vector<int> frames{animation.GetService()->GetCurrentFrame()};
    for (int step = 0; step < 7; ++step) {
        movie.Update(0.25f);
        frames.push_back(animation.GetService()->GetCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 3, 3, 3, 4}));
    EXPECT_TRUE(reports.Texts().empty());
}

// An fps key of a billion used to hang the game at the movie's first update, counting the frames
// off one at a time.
TEST_F(MovieObjectTest, AnAnimationOfABillionFramesASecondPlaysAndEnds) {
    MoviePlayerControl& movie = Play(Object("animation", "id='a' resId='frames' pingpong='true'", {{"fps", "0:1e9"}}),
        AnimationResource("frames", 4));
    const MoviePlayerAnimation& animation = static_cast<const MoviePlayerAnimation&>(Only());
    ASSERT_NE(animation.GetService(), nullptr);
    int updates = 0;
    // Four updates reach the end of the two seconds, the fifth ends the movie (and its objects).
    while (movie.IsPlaying() && updates < 10) {
        EXPECT_GE(animation.GetService()->GetCurrentFrame(), 0);
        EXPECT_LE(animation.GetService()->GetCurrentFrame(), 3);
        movie.Update(0.5f);
        ++updates;
    }
    EXPECT_EQ(updates, 5);
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_TRUE(reports.Texts().empty());
}

}  // namespace

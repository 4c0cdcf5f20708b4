// The movie player control: its clock through the end and a repeat, the update and drawing
// order, the blue fill and the clip, movies that cannot be played, and the music ducking.
#include "animation/movies/MoviePlayerFixture.h"

#include "animation/movies/MovieRegistration.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/ControlContainer.h"
#include "platform/files/GameFolderPath.h"

namespace {

// Adds two helpers on top of the movie fixture: Times records the clock over a run of updates, and
// Still builds the plainest object a movie can hold.
class MoviePlayerControlTest : public MoviePlayerFixture {
protected:
    // The normalised time after load and after each of the steps; -1 once the movie stopped.
    std::vector<float> Times(MoviePlayerControl& movie, float dt, int steps) {
        // The first entry is the time straight after loading, before this method makes any Update
        // of its own.
        std::vector<float> times{movie.GetNormalisedTime()};
        for (int i = 0; i < steps; ++i) {
            movie.Update(dt);
            times.push_back(movie.IsPlaying() ? movie.GetNormalisedTime() : -1.0f);
        }
        return times;
    }
    // A picture with no tracks given, drawn from the resource named 'pic', which each test
    // supplies through PictureResource.
    std::string Still() { return Object("picture", "id='p' resId='pic'"); }
};

TEST_F(MoviePlayerControlTest, TheMovieEndsOneStepAfterReachingItsEnd) {
    MoviePlayerControl& once = Play(Still(), PictureResource(4, 4));
    // Steps of 0.5 advance the time by a quarter, so the duration here is 2 seconds: four steps
    // reach 1, and the fifth ends the movie, clears its objects and leaves nothing to draw, not
    // even the fill.
    EXPECT_EQ(Times(once, 0.5f, 5), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, -1}));
    EXPECT_TRUE(once.GetObjects().empty());
    EXPECT_EQ(DrawControl().size(), 0u);

    Control("<clip file='" + InGameFolder(MovieFile(Still(), PictureResource(4, 4))) + "' repeat='true'/>");
    // With repeat set, the step after reaching 1 wraps to 0 instead of stopping, so six steps end
    // at 0.25.
    EXPECT_EQ(Times(*control.GetIfAlive(), 0.5f, 6), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f}));

    MoviePlayerControl& clamped = Play(Still(), PictureResource(4, 4));
    // One step of 5 seconds overshoots the end; the time is clamped to 1, not 2.5, and the next
    // step stops the movie.
    EXPECT_EQ(Times(clamped, 5.0f, 2), (std::vector<float>{0, 1, -1}));
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(MoviePlayerControlTest, DurationsOfZeroOrBelowNeverDivide) {
    MoviePlayerControl& zero =
        Play(Still(), PictureResource(4, 4), "duration='0' x='0' y='0' width='800' height='600' frameCount='11'");
    // With a duration of 0, the update made during loading already ends the movie.
    EXPECT_FALSE(zero.IsPlaying());  // ended by the update the load makes
    MoviePlayerControl& negative =
        Play(Still(), PictureResource(4, 4), "duration='-1' x='0' y='0' width='800' height='600' frameCount='11'");
    // A negative duration puts the time at 1 at once rather than at a negative quotient; the movie
    // still plays until the next update.
    EXPECT_FLOAT_EQ(negative.GetNormalisedTime(), 1.0f);
    negative.Update(0.1f);
    EXPECT_FALSE(negative.IsPlaying());
}

TEST_F(MoviePlayerControlTest, ObjectsAreUpdatedLastFirstAndDrawnFirstFirst) {
    const std::string script = ScriptFile("order.lua", "journal = ''\n"
                                                       "function Init() end\n"
                                                       "function Note(object, t) journal = journal .. object.id end\n");
    // Each object calls Note, which appends its id to journal, so the order of the letters records
    // the order in which the objects were updated.
    Play(Object("picture", "id='A' resId='a' luaFunction='Note'") +
             Object("picture", "id='B' resId='b' luaFunction='Note'") +
             Object("picture", "id='C' resId='c' luaFunction='Note'"),
        PictureResource(10, 10, "a") + PictureResource(20, 20, "b") + PictureResource(30, 30, "c"),
        "duration='2' x='0' y='0' width='800' height='600' frameCount='11' bindedLua='" + script + "'");
    // The update made during loading has already run, and 'CBA' shows the objects were updated in
    // reverse of their declared order.
    ASSERT_TRUE(control->GetLuaState().RunString("assert(journal == 'CBA')"));
    const std::vector<DrawnQuad> quads = DrawControl();
    // The quads are the fill followed by the three pictures; their right edges of 10, 20 and 30
    // match pictures a, b and c, so drawing follows the declared order.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[1].right, 10);
    EXPECT_EQ(quads[2].right, 20);
    EXPECT_EQ(quads[3].right, 30);
}

TEST_F(MoviePlayerControlTest, TheFillIsBlueAtTheControlWhileObjectsAndClipStayAbsolute) {
    // The control sits at (30, 40), while the movie's own rectangle starts at (100, 50) and is 200
    // wide and 150 high.
    Control("<position x='30' y='40'/><clip file='" +
            InGameFolder(MovieFile(Still(), PictureResource(4, 4),
                "duration='2' x='100' y='50' width='200' height='150' frameCount='11'")) +
            "'/>");
    std::vector<DrawnQuad> quads = DrawControl();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, 0xFF0000FFu);
    EXPECT_EQ(quads[0].texture, 0u);
    EXPECT_EQ(quads[0].left, 30);
    EXPECT_EQ(quads[0].bottom, 40);
    EXPECT_EQ(quads[0].right - quads[0].left, 800);
    EXPECT_EQ(quads[0].top - quads[0].bottom, 600);
    EXPECT_FALSE(quads[0].isClipped);
    EXPECT_EQ(quads[1].left, 0);  // the picture at the screen's origin, not the control's
    EXPECT_TRUE(quads[1].isClipped);
    // The clip spans the movie's rectangle: right edge 100 + 200 = 300, top edge 50 + 150 = 200.
    EXPECT_EQ(quads[1].clipLeft, 100);
    EXPECT_EQ(quads[1].clipBottom, 50);
    EXPECT_EQ(quads[1].clipRight, 300);
    EXPECT_EQ(quads[1].clipTop, 200);

    // A transparent clip drops the blue fill, leaving only the picture.
    Control("<clip file='" + InGameFolder(MovieFile(Still(), PictureResource(4, 4))) + "' transparent='true'/>");
    EXPECT_EQ(DrawControl().size(), 1u);
}

TEST_F(MoviePlayerControlTest, WithoutAClipTheControlIsInertUntilGivenAMovie) {
    // Without a clip, updating the control does nothing and drawing it yields no quads.
    MoviePlayerControl& movie = Control();
    movie.Update(1.0f);
    EXPECT_FALSE(movie.IsPlaying());
    EXPECT_EQ(DrawControl().size(), 0u);
    // A movie loaded later starts playing at once, does not repeat by default, and draws the fill
    // and the picture.
    movie.LoadMovieFile(MovieFile(Still(), PictureResource(4, 4)));
    EXPECT_TRUE(movie.IsPlaying());
    EXPECT_FALSE(movie.IsRepeat());
    EXPECT_EQ(DrawControl().size(), 2u);
}

// A frameCount of 1 divided every key time by 0; a file that is missing, broken or of another
// kind left a control "playing" nothing. Each is reported and nothing plays.
TEST_F(MoviePlayerControlTest, AMovieThatCannotBePlayedIsReportedAndNotLoaded) {
    // frameCount is left out here so that each case below can add its own value or omit it.
    const std::string playable = "duration='2' x='0' y='0' width='800' height='600'";
    struct Case {
        const char* name;
        std::string path;
        const char* report;
    } cases[] = {
        {"one frame", MovieFile(Still(), PictureResource(4, 4), playable + " frameCount='1'"), "frameCount > 1"},
        {"no frameCount", MovieFile(Still(), PictureResource(4, 4), playable), "_object != NULL"},
        {"missing file", dir.File("absent.xml"), ""},
        {"broken file", dir.Write("broken.xml", "<movie duration='2'><objects>"), ""},
        {"another root", dir.Write("other.xml", "<film/>"), "movie"},
        {"no objects", dir.Write("bare.xml", "<movie " + playable + " frameCount='11'><Resources/></movie>"),
            "objects != NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.Clear();
        MoviePlayerControl& movie = Control();
        // Each broken load must produce a report and leave the control stopped with no objects; a
        // later Update must still draw nothing, not even the fill.
        movie.LoadMovieFile(c.path);
        EXPECT_FALSE(reports.Texts().empty());
        EXPECT_TRUE(reports.Contains(c.report));
        EXPECT_FALSE(movie.IsPlaying());
        EXPECT_TRUE(movie.GetObjects().empty());
        movie.Update(0.5f);
        EXPECT_EQ(DrawControl().size(), 0u);
    }
}

// A screen may come from a download: a clip outside the game's folder is refused where the
// screen names it, and nothing of it is loaded.
TEST_F(MoviePlayerControlTest, AClipOutsideTheGameFolderIsRefusedWhereItIsNamed) {
    // The temporary folder no longer counts as a game folder, so the movie written next lies
    // outside it.
    platform::RemoveGameFolder(dir.Path());
    const std::string outside = MovieFile(Still(), PictureResource(4, 4));
    InGameFolder(outside);
    const struct Case {
        std::string named;
        const char* refusal;
    } cases[] = {
        {outside, "is absolute"}, {"../" + outside.substr(outside.rfind('/') + 1), "climbs out of the game's folder"}};
    for (const Case& c : cases) {
        // Only the log written after this point is searched, so a refusal from an earlier case
        // cannot satisfy this one.
        const size_t logged = LogText().size();
        MoviePlayerControl& movie = Control("<clip file='" + c.named + "'/>");
        EXPECT_FALSE(movie.IsPlaying()) << c.named;
        EXPECT_TRUE(movie.GetObjects().empty()) << c.named;
        const std::string log = LogText().substr(logged);
        EXPECT_NE(
            log.find("element MoviePlayerControl/clip, attribute \"file\": the movie \"" + c.named + "\" " + c.refusal),
            std::string::npos)
            << log;
    }
}

TEST_F(MoviePlayerControlTest, TheFactoryBuildsTheControlFromAScreen) {
    // Registering lets the container build a MoviePlayerControl from its element in the screen
    // file.
    RegisterMovieControls();
    LoadScreen("<ControlContainer><MoviePlayerControl><clip file='" +
               InGameFolder(MovieFile(Still(), PictureResource(4, 4))) + "'/></MoviePlayerControl></ControlContainer>");
    Frame(0.5f);
    ASSERT_EQ(DrawnQuads().size(), 2u);
    EXPECT_EQ(DrawnQuads()[0].color, 0xFF0000FFu);
}

// The music under a movie is lowered unless the movie says it has no sound, and comes back
// when the control goes.
TEST_F(MoviePlayerControlTest, AMovieWithSoundLowersTheMusicUntilTheControlGoes) {
    const std::string music = dir.File("music.ogg");
    Sound::soundSystem.AddTrack("music", "music", music);
    // The music fades in and keeps looping, so its volume stays measurable across the whole test.
    Sound::soundSystem.FadeInTrack("music", 0.1f, true);
    // The music's volume after a second of frames.
    auto volume = [&] {
        // Twenty frames of 0.05 make one second, long enough for the volume changes to settle
        // before it is read.
        for (int frame = 0; frame < 20; ++frame) Sound::soundSystem.Update(0.05f);
        return audio.channels[audio.StreamOf(music)].volume;
    };
    // Restores full music volume in case an earlier test left it lowered.
    Sound::soundSystem.EndLowVolume();  // whatever an earlier test left
    const float full = volume();
    Play(Still(), PictureResource(4, 4),
        "duration='2' x='0' y='0' width='800' height='600' frameCount='11' isSound='false'");
    EXPECT_FLOAT_EQ(volume(), full);
    Play(Still(), PictureResource(4, 4));
    // A movie that has sound brings the music below half of its full volume.
    EXPECT_LT(volume(), full * 0.5f);
    // Replacing the smart pointer releases the control, and the music then returns to within 0.03
    // of full.
    control = ObjectSmartPointer<MoviePlayerControl>();
    EXPECT_NEAR(volume(), full, 0.03f);
}

}  // namespace

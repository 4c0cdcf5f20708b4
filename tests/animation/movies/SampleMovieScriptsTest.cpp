// The sample game's movie scripts, run from the run folder in movies of the test's own: every
// function they offer runs without error, the mouths get their voice tracks, and the second
// script reads what the first left in the player's script state.
#include "animation/movies/MoviePlayerFixture.h"

#include "animation/movies/player/MoviePlayerAnimation.h"

namespace {

class SampleMovieScriptsTest : public MoviePlayerFixture {
protected:
    // The movies name their scripts inside the game's folder, the run folder's sample game.
    void SetUp() override {
        MoviePlayerFixture::SetUp();
        _game = std::make_unique<WorkingFolder>(CD_GAME_DIR);
    }
    void TearDown() override {
        _game.reset();
        MoviePlayerFixture::TearDown();
    }
    std::string Attributes(const std::string& duration, const std::string& script) {
        return "duration='" + duration +
               "' x='0' y='0' width='800' height='600' frameCount='31' bindedLua='movies/scripts/" + script + "'";
    }
    // Steps the movie for the seconds; every object's function must keep running.
    void Run(MoviePlayerControl& movie, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) movie.Update(0.1f);
        for (MoviePlayerObject* object : Objects()) EXPECT_FALSE(object->HasLuaError()) << object->GetId();
    }
    const VoiceSyncedAnimationService& Voice() const {
        return *static_cast<const MoviePlayerAnimation&>(*Objects().at(0)).GetVoice();
    }

private:
    std::unique_ptr<WorkingFolder> _game;
};

TEST_F(SampleMovieScriptsTest, BothCutScenesRunAndTheSecondReadsTheFirst) {
    const std::string resources = AnimationResource("mouth", 3) + PictureResource(8, 8);
    MoviePlayerControl& movie = Play(
        Object("animation", "id='mouth' resId='mouth' pingpong='false' syncVoice='true' luaFunction='NarratorSpeaks'") +
            Object("picture", "id='narrator' resId='pic' luaFunction='NarratorBobs'") +
            Object("picture", "id='jelly' resId='pic' luaFunction='JellyDrifts'") +
            Object("picture", "id='title' resId='pic' luaFunction='TitleSways'"),
        resources, Attributes("6", "reef_intro.lua"));
    ASSERT_FALSE(movie.IsScriptFailed());
    Run(movie, 0.3f);  // the voice is due at 0.5 s: nothing speaks yet
    EXPECT_EQ(Voice().GetKeys(), (std::map<float, std::string>{{0.5f, "voice_narrator1"}}));

    movie.LoadMovieFile(
        MovieFile(Object("animation",
                      "id='mouth' resId='mouth' pingpong='false' syncVoice='true' luaFunction='NarratorAnswers'") +
                      Object("picture", "id='narrator' resId='pic' luaFunction='NarratorLeans'"),
            resources, Attributes("4", "reef_outro.lua")));
    ASSERT_FALSE(movie.IsScriptFailed());
    Run(movie, 0.1f);
    // 1 - 6 / 20: the first movie's length, read from its global.
    ASSERT_EQ(Voice().GetKeys().size(), 1u);
    EXPECT_NEAR(Voice().GetKeys().begin()->first, 0.7f, 1e-5f);
    EXPECT_EQ(Voice().GetKeys().begin()->second, "voice_narrator2");
    EXPECT_TRUE(movie.GetLuaState().RunString("assert(reefVisits == 1)"));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

// Movie scripts in the control's own script state: "Init" gates the object functions, offsets
// last one frame, a failing function shows its banner and is dropped, globals live across
// movies, voice tracks are added through the view, and a view kept by a script stays safe.
#include "animation/movies/MoviePlayerFixture.h"
#include "engine/lua/LuaWatchdog.h"
#include "support/BoundedChild.h"
#include "support/SteppingClock.h"
#include "platform/files/GameFolderPath.h"

#include <unistd.h>

namespace {

class MovieScriptTest : public MoviePlayerFixture {
protected:
    // Plays one picture "p" (10 x 10, white) with the function, under the script.
    MoviePlayerControl& PlayScript(const std::string& script, const std::string& function = "Move") {
        return Play(Object("picture", "id='p' resId='pic' luaFunction='" + function + "'"), PictureResource(10, 10),
            Attributes(script));
    }
    std::string Attributes(const std::string& script) {
        return "duration='2' x='0' y='0' width='800' height='600' frameCount='11' bindedLua='" +
               ScriptFile("script" + std::to_string(++_scripts) + ".lua", script) + "'";
    }
    bool Holds(const std::string& condition) { return control->GetLuaState().RunString("assert(" + condition + ")"); }

private:
    int _scripts = 0;
};

TEST_F(MovieScriptTest, WithoutInitNoObjectFunctionIsEverCalled) {
    MoviePlayerControl& movie = PlayScript("calls = 0\nfunction Move(object, t) calls = calls + 1 end\n");
    movie.Update(0.5f);
    EXPECT_TRUE(movie.IsScriptFailed());
    EXPECT_TRUE(Holds("calls == 0"));
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(MovieScriptTest, OffsetsLastOneFrame) {
    MoviePlayerControl& movie =
        PlayScript("function Init() end\n"
                   "function Move(object, t) if t > 0.2 and t < 0.3 then object.x = 10; object.angle = 0 end end\n");
    movie.Update(0.5f);
    EXPECT_EQ(DrawControl().at(1).left, 10);
    movie.Update(0.5f);
    EXPECT_EQ(DrawControl().at(1).left, 0);
}

// A failing function shows its banner, is never called again and writes nothing to the log;
// the other objects' functions go on.
TEST_F(MovieScriptTest, AFailingFunctionShowsItsBannerAndIsDropped) {
    if (!Render::device.DoesFontExist("arial")) AddFont("arial");
    const std::string logBefore = LogText();
    MoviePlayerControl& movie = Play(Object("picture", "id='bad' resId='pic' luaFunction='Bad'") +
                                         Object("picture", "id='good' resId='pic' luaFunction='Good'"),
        PictureResource(10, 10),
        Attributes("bad, good = 0, 0\nfunction Init() end\n"
                   "function Bad(object, t) bad = bad + 1; error('the fish ran off') end\n"
                   "function Good(object, t) good = good + 1 end\n"));
    for (int step = 0; step < 3; ++step) movie.Update(0.5f);
    EXPECT_TRUE(Holds("bad == 1 and good == 4"));
    const std::vector<MoviePlayerObject*> objects = Objects();
    EXPECT_TRUE(objects[0]->HasLuaError());
    EXPECT_FALSE(objects[1]->HasLuaError());
    const std::vector<DrawnQuad> quads = DrawControl();
    // fill, bad, its bar and "LUA ERROR. Id: bad" in glyphs, then good.
    ASSERT_GT(quads.size(), 4u);
    EXPECT_EQ(quads[2].color, 0xFF000000u);
    EXPECT_EQ(quads[2].left, 1);
    EXPECT_EQ(quads[2].bottom, 570);
    EXPECT_EQ(quads[2].right, 401);
    EXPECT_EQ(quads[2].top, 599);
    EXPECT_GE(quads[3].left, 50);
    // The error is said once, in the log, with the script's file and the function.
    const std::string log = LogText().substr(logBefore.size());
    const size_t said = log.find(", function Bad: ");
    EXPECT_NE(said, std::string::npos) << log;
    EXPECT_NE(log.find("the fish ran off"), std::string::npos) << log;
    EXPECT_EQ(log.find(", function Bad: ", said + 1), std::string::npos) << log;
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(MovieScriptTest, AHiddenFailedObjectShowsNoBanner) {
    Play(Object("picture", "id='bad' resId='pic' luaFunction='Bad'", {}, Trigger(0, "hide").c_str()),
        PictureResource(10, 10), Attributes("function Init() end\nfunction Bad() error('no') end\n"));
    EXPECT_TRUE(Only().HasLuaError());
    EXPECT_EQ(DrawControl().size(), 1u);
}

TEST_F(MovieScriptTest, ALaterMovieSeesTheGlobalsOfAnEarlierOne) {
    MoviePlayerControl& movie = PlayScript("function Init() left = currentMovie:GetLength() end\n");
    EXPECT_FALSE(movie.IsScriptFailed());
    movie.LoadMovieFile(MovieFile(Object("picture", "id='p' resId='pic'"), PictureResource(10, 10),
        "duration='5' x='0' y='0' width='800' height='600' frameCount='11' bindedLua='" +
            ScriptFile("second.lua", "function Init() assert(left == 2) end\n") + "'"));
    EXPECT_FALSE(movie.IsScriptFailed());
    EXPECT_TRUE(Holds("currentMovie:GetLength() == 5"));
}

// A control of a derived class (a list of movies) is the same "Movie" to its scripts.
TEST_F(MovieScriptTest, ADerivedControlIsAMovieToItsScripts) {
    class ListedMovie : public MoviePlayerControl {
    public:
        using MoviePlayerControl::MoviePlayerControl;
        int ends = 0;

    protected:
        void OnMovieEnd() override { ++ends; }
    };
    ObjectSmartPointer<XmlDocumentRead> element(new XmlDocumentRead(dir.Write("listed.xml", "<MoviesControl/>")));
    ObjectSmartPointer<ListedMovie> listed(new ListedMovie(ObjectWeakPointer<::Control>(), element->GetRoot()));
    listed->LoadMovieFile(MovieFile(Object("picture", "id='p' resId='pic'"), PictureResource(10, 10),
        Attributes("function Init() length = currentMovie:GetLength() end\n")));
    EXPECT_FALSE(listed->IsScriptFailed());
    EXPECT_TRUE(listed->GetLuaState().RunString("assert(length == 2)"));
    for (int step = 0; step < 5; ++step) listed->Update(0.5f);
    EXPECT_EQ(listed->ends, 1);
    EXPECT_FALSE(listed->GetObjects().empty());  // its own end keeps them
}

TEST_F(MovieScriptTest, VoiceTracksAddedAtOneTimeReplaceEachOther) {
    PlayScript("function Init() end\n"
               "function Move(object, t) object:AddVoiceSync(1.5, 'first'); object:AddVoiceSync(1.5, 'second');"
               " object:AddVoiceSync(0.5, 'early') end\n");
    const std::map<float, std::string> expected{{0.5f, "early"}, {1.5f, "second"}};
    EXPECT_EQ(Only().GetLuaView().voiceSyncs, expected);
    EXPECT_EQ(Only().GetLuaView().id, "p");
}

TEST_F(MovieScriptTest, CoroutinesWork) {
    MoviePlayerControl& movie =
        PlayScript("function Init()\n"
                   "  step = coroutine.wrap(function() for i = 1, 100 do coroutine.yield(i) end end)\n"
                   "end\n"
                   "function Move(object, t) object.y = step() end\n");
    movie.Update(0.5f);
    EXPECT_FALSE(movie.IsScriptFailed());
    EXPECT_FALSE(Only().HasLuaError());
    EXPECT_FLOAT_EQ(Only().GetLuaView().y, 2.0f);
}

TEST_F(MovieScriptTest, AScriptThatDoesNotLoadIsLoggedAndTheMoviePlays) {
    MoviePlayerControl& movie = PlayScript("function Init( end\n");
    EXPECT_TRUE(movie.IsScriptFailed());
    EXPECT_TRUE(movie.HasScript());
    EXPECT_TRUE(movie.IsPlaying());
    EXPECT_NE(LogText().find("Movie script"), std::string::npos);
}

// A crafted precompiled chunk can corrupt memory: a movie script, like the game's own, loads
// text only and has no file loaders.
TEST_F(MovieScriptTest, AScriptThatLoadsABinaryChunkIsLoggedAndTheMoviePlays) {
    MoviePlayerControl& movie = PlayScript("assert(load(string.dump(function() end)))\nfunction Init() end\n");
    EXPECT_TRUE(movie.IsPlaying());
    EXPECT_TRUE(movie.IsScriptFailed());
    EXPECT_NE(LogText().find("attempt to load a binary chunk"), std::string::npos) << LogText();
    EXPECT_TRUE(Holds("dofile == nil and loadfile == nil"));
    EXPECT_TRUE(Holds("loadstring(string.dump(function() end)) == nil"));
    EXPECT_TRUE(Holds("load('return 6 * 7')() == 42"));
}

// A movie may come from a download: a script outside the game's folder is not run, the log says
// where it was named, and the movie plays without it.
TEST_F(MovieScriptTest, AScriptOutsideTheGameFolderIsRefusedAndTheMoviePlays) {
    ScriptFile("game/inside.lua", "ran = 'inside'\n");
    platform::RemoveGameFolder(dir.Path());
    const std::string outside = dir.Write("outside.lua", "ran = 'outside'\nfunction Init() end\n");
    ASSERT_EQ(chdir("game"), 0);
    const struct Case {
        std::string named;
        const char* refusal;
    } cases[] = {{outside, "is absolute"}, {"..\\outside.lua", "climbs out of the game's folder"}};
    for (const Case& c : cases) {
        const size_t logged = LogText().size();
        MoviePlayerControl& movie = Play(Object("picture", "id='p' resId='pic'"), PictureResource(10, 10),
            "duration='2' x='0' y='0' width='800' height='600' frameCount='11' bindedLua='" + c.named + "'");
        EXPECT_TRUE(movie.IsPlaying()) << c.named;
        EXPECT_TRUE(movie.IsScriptFailed()) << c.named;
        EXPECT_TRUE(Holds("ran == nil")) << c.named;
        const std::string log = LogText().substr(logged);
        EXPECT_NE(log.find("element movie, attribute \"bindedLua\": the script \"" + c.named + "\" " + c.refusal),
            std::string::npos)
            << log;
    }
    ASSERT_TRUE(Play(Object("picture", "id='p' resId='pic'"), PictureResource(10, 10),
        "duration='2' x='0' y='0' width='800' height='600' frameCount='11' bindedLua='inside.lua'")
                    .GetLuaState()
                    .RunString("assert(ran == 'inside')"));
}

// A movie script that never returns, when it is run or in an object's function, is stopped by
// the watchdog: each is logged where it looped, the second also shows its banner, and the movie
// plays on. In a child process: a watchdog that fails would hang the test program.
TEST_F(MovieScriptTest, AScriptThatNeverReturnsIsStoppedAndTheMoviePlays) {
    const std::string answer = RunInBoundedChild([this] {
        SteppingClock clock;
        LuaWatchdog::SetClock(&clock);
        MoviePlayerControl& loading = PlayScript("x = 1\nwhile true do end\n");
        std::string said = loading.IsPlaying() && loading.IsScriptFailed() ? "loading stopped" : "loading ran";
        if (LogText().find("script1.lua:2: the script call was stopped: it ran longer than 5 seconds") ==
            std::string::npos)
            said += " (not logged)";
        MoviePlayerControl& moving =
            PlayScript("function Init() end\nfunction Move(object, t)\n  while true do end\nend\n");
        moving.Update(0.5f);
        said += Only().HasLuaError() ? ", moving stopped" : ", moving ran";
        if (LogText().find(", function Move: ") == std::string::npos ||
            LogText().find("script2.lua:3: the script call was stopped") == std::string::npos)
            said += " (not logged)";
        said += moving.IsPlaying() ? ", playing" : ", ended";
        return said;
    });
    EXPECT_EQ(answer, "loading stopped, moving stopped, playing");
}

// A view kept in a global used to point into its object after the object was gone: the script
// keeps a view of its own, which only stops moving anything.
TEST_F(MovieScriptTest, AViewAScriptKeepsOutlivesItsObject) {
    MoviePlayerControl& movie = PlayScript("function Init() end\nfunction Move(object, t) kept = object end\n");
    for (int step = 0; step < 5; ++step) movie.Update(0.5f);
    ASSERT_FALSE(movie.IsPlaying());
    EXPECT_TRUE(Holds("kept.id == 'p'"));
    EXPECT_TRUE(Holds("(function() kept.x = 5; return kept.x == 5 end)()"));
    EXPECT_FALSE(Holds("pcall(function() kept.id = 'q' end)"));  // the id is read only
}

}  // namespace

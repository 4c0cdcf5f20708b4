// The movie list control on the GUI harness, with movies of no objects written by the tests:
// scenes in turn with fades between them, the bound message once at the end, skipping, stopping,
// redirecting, subtitles per scene, the stored movie, titles, the cover and bars, and files that
// cannot be played.
#include "gui/support/GuiTest.h"
#include "gui/support/ElementText.h"
#include "gui/support/WorkingFolder.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/movies/MovieRegistration.h"
#include "animation/movies/MoviesControl.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "platform/files/GameFolderPath.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class MovieListTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (ControlFactory::IsPlaceholder("MoviesControl")) RegisterMovieControls();
        _folder = std::make_unique<WorkingFolder>(dir.Path());
        if (!Render::device.DoesFontExist("sub10")) AddFont("sub10", 10, 0);
        if (!Render::device.DoesFontExist("loading")) Render::device.AliasFont("loading", "sub10");
        AddSample("hello");
        for (const char* name : {"one", "two", "three"}) Movie(name, 0.5f);
        dir.Write(
            "list3.xml", "<scenes><scene path='one.xml'/><scene path='two.xml'/><scene path='three.xml'/></scenes>");
        _end = &Receiver("end");
        reports.Clear();
    }
    void TearDown() override {
        // The samples' channels stop with the test.
        Sound::soundSystem.StopAllSamples();
        _folder.reset();
        movieEditorResMgr.Clear();
        GuiTest::TearDown();
    }

    // A movie of the given length without objects, in name.xml of the test's folder.
    void Movie(const std::string& name, float duration, int frameCount = 11) {
        dir.Write(name + ".xml", "<movie duration='" + std::to_string(duration) +
                                     "' x='0' y='0' width='800' height='600' frameCount='" +
                                     std::to_string(frameCount) + "' isSound='false'><Resources/><objects/></movie>");
    }

    // A screen of one list control "movies" whose end message goes to "end"; its skip control is a
    // probe.
    MoviesControl& Screen(const std::string& extra = "") {
        // The old screen goes first, so the receiver name is free for the new one.
        LoadScreen("<ControlContainer><Probe/></ControlContainer>");
        LoadScreen("<ControlContainer><MoviesControl><messageReceiver name='movies'/>"
                   "<bindedControl name='end' message='list over'/><skipThisChild><Probe/></skipThisChild>" +
                   extra + "</MoviesControl></ControlContainer>");
        MoviesControl* movies = dynamic_cast<MoviesControl*>(MessageServer::GetReceiver("movies").operator->());
        EXPECT_NE(movies, nullptr);
        return *movies;
    }

    static void Send(const std::string& message) { SendMessage("movies", message); }

    // Updates of dt until the end message arrives (or the steps run out); the scene of every step.
    std::vector<int> RunToEnd(MoviesControl& movies, float dt = 0.1f, int steps = 200) {
        std::vector<int> scenes;
        for (int i = 0; i < steps && _end->received.empty(); ++i) {
            Update(dt);
            if (scenes.empty() || scenes.back() != movies.GetSceneIndex()) scenes.push_back(movies.GetSceneIndex());
        }
        return scenes;
    }

    // A string resource of the given id (once per program: the table keeps it).
    void AddString(const std::string& id, const std::string& text) {
        resourceManager.LoadTexts(dir.Write("texts.xml",
            "<Workbook><Worksheet><Table><Row><Cell><Data>ID</Data></Cell><Cell><Data>Attributes</Data></Cell>"
            "<Cell><Data>English</Data></Cell></Row><Row><Cell><Data>" +
                id +
                "</Data></Cell><Cell><Data></Data>"
                "</Cell><Cell><Data>" +
                text + "</Data></Cell></Row></Table></Worksheet></Workbook>"));
    }

    std::string LocationLines() const {
        std::string joined;
        for (const std::string& line : lines.Texts()) joined += line + "\n";
        return joined;
    }

    ProbeReceiver* _end = nullptr;

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(MovieListTest, ThreeScenesPlayInTurnWithFadesAndPostTheBoundMessageOnce) {
    MoviesControl& movies = Screen();
    Send("play list3.xml");
    EXPECT_EQ(movies.GetSceneIndex(), -1) << "the list is read at the next update";
    EXPECT_EQ(RunToEnd(movies), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(_end->received, Lines{"list over"});
    EXPECT_EQ(movies.GetFade(), 1.0f) << "the cover stays black";
    for (int i = 0; i < 20; ++i) Update(0.1f);
    EXPECT_EQ(_end->received, Lines{"list over"}) << "posted once";
    for (const char* late : {"skip", "stop"}) {
        Send(late);
        for (int i = 0; i < 5; ++i) Update(0.1f);
    }
    EXPECT_EQ(_end->received, Lines{"list over"}) << "a skip or a stop after the end moves nothing on";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front() << LogText();
}

// Each fade takes 0.2 s and the movie stands still while it runs; a scene that ends by itself
// stands at its last frame for one update, then fades out.
TEST_F(MovieListTest, TheMovieStandsStillWhileTheCoverFades) {
    MoviesControl& movies = Screen();
    Send("play list3.xml");
    Update(0.05f);
    ASSERT_TRUE(movies.IsPlaying());
    std::vector<float> fades, times;
    for (int i = 0; i < 18; ++i) {
        Update(0.05f);
        fades.push_back(movies.GetFade());
        times.push_back(movies.GetTime());
    }
    const std::vector<float> expectedFades = {
        0.75f, 0.5f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.25f, 0.5f, 0.75f};
    const std::vector<float> expectedTimes = {
        0, 0, 0, 0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    for (size_t i = 0; i < fades.size(); ++i) {
        EXPECT_NEAR(fades[i], expectedFades[i], 1e-4) << "step " << i;
        EXPECT_NEAR(times[i], expectedTimes[i], 1e-4) << "step " << i;
    }
}

TEST_F(MovieListTest, SkipEndsTheWholeListAndStopOnlyTheScene) {
    {
        MoviesControl& movies = Screen();
        Send("play list3.xml");
        for (int i = 0; i < 4; ++i) Update(0.1f);
        Send("skip");
        EXPECT_EQ(RunToEnd(movies), (std::vector<int>{-1}));
        EXPECT_EQ(_end->received, Lines{"list over"});
    }
    _end->received.clear();
    MoviesControl& movies = Screen();
    Send("play list3.xml");
    for (int i = 0; i < 4; ++i) Update(0.1f);
    Send("stop");
    EXPECT_EQ(RunToEnd(movies), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(_end->received, Lines{"list over"});
}

TEST_F(MovieListTest, TheBoundMessageCanBeRedirected) {
    ProbeReceiver& other = Receiver("other");
    MoviesControl& movies = Screen();
    Send("set reciver other");
    Send("set message all done");
    Send("play one.xml");
    RunToEnd(movies, 0.1f, 40);
    EXPECT_TRUE(_end->received.empty());
    EXPECT_EQ(other.received, Lines{"all done"});
}

// "stop" and "skip" during a fade-in: the fade-in ends first, then the fade-out runs; the movie
// does not move during either.
TEST_F(MovieListTest, StopOrSkipInAFadeInFinishesTheFadeFirst) {
    for (const char* message : {"stop", "skip"}) {
        MoviesControl& movies = Screen();
        Send("play list3.xml");
        Update(0.05f);
        Send(message);
        std::vector<float> fades;
        for (int i = 0; i < 8; ++i) {
            Update(0.05f);
            fades.push_back(movies.GetFade());
            EXPECT_EQ(movies.GetTime(), 0.0f) << message;
        }
        const std::vector<float> expected = {0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1};
        for (size_t i = 0; i < fades.size(); ++i) EXPECT_NEAR(fades[i], expected[i], 1e-4) << message << " step " << i;
    }
}

TEST_F(MovieListTest, SubtitlesBelongToTheirSceneByTitleAndNumber) {
    const std::string pack = "<sceneTextPack>"
                             "<MovieTextControl movieName='other' sceneNum='1'><div startTime='0' hideTime='9' "
                             "fontName='sub10'><line>wrong</line></div></MovieTextControl>"
                             "<MovieTextControl movieName='tale' sceneNum='0'><div startTime='0' hideTime='9' "
                             "fontName='sub10'><line>single</line></div></MovieTextControl>"
                             "<MovieTextControl movieName='tale' sceneNum='1'><div startTime='0' hideTime='9' "
                             "fontName='sub10' speech='hello'><line>first</line></div></MovieTextControl>"
                             "<MovieTextControl movieName='tale' sceneNum='1'><div startTime='0' hideTime='9' "
                             "fontName='sub10'><line>shadowed</line></div></MovieTextControl>"
                             "<MovieTextControl movieName='tale' sceneNum='3'><div startTime='0' hideTime='9' "
                             "fontName='sub10'><line>third</line></div></MovieTextControl>"
                             "</sceneTextPack>";
    dir.Write("local/English/clips/textsTiming.xml", pack);
    auto text = [](MoviesControl& movies) {
        return movies.GetSubtitles() == NULL ? std::string("none")
                                             : movies.GetSubtitles()->GetBlock(0)->GetLines().front();
    };
    MoviesControl& movies = Screen();
    Send("title tale");
    Send("play list3.xml");
    Update(0.1f);
    EXPECT_EQ(text(movies), "first");
    Update(0.1f);
    EXPECT_EQ(PlayedSamples(), Lines{"hello"}) << "the subtitles run with the list";
    std::vector<std::string> seen = {text(movies)};
    for (int i = 0; i < 200 && _end->received.empty(); ++i) {
        Update(0.1f);
        if (text(movies) != seen.back()) seen.push_back(text(movies));
    }
    EXPECT_EQ(seen, (Lines{"first", "none", "third", "none"}));

    // A single movie played first leaves the scene index at -1: only scene number 0 matches.
    MoviesControl& single = Screen();
    Send("title tale");
    Send("play one.xml");
    Update(0.1f);
    EXPECT_EQ(single.GetSceneIndex(), -1);
    EXPECT_EQ(text(single), "single");

    // A new list whose pack has nothing for it leaves the subtitles shown as they are.
    MoviesControl& again = Screen();
    Send("title tale");
    Send("play list3.xml");
    Update(0.1f);
    ASSERT_EQ(text(again), "first");
    Send("title untold");
    Send("play two.xml");
    Update(0.1f);
    EXPECT_TRUE(again.IsPlaying());
    EXPECT_EQ(text(again), "first");
}

TEST_F(MovieListTest, SkipIsLoggedWithItsTimeWhenTheBetaLogIsOn) {
    PermanentStorage::SetGlobalBool("betaLog", true);
    Screen();
    for (int i = 0; i < 126; ++i) Update(0.1f);
    Send("skip");
    PermanentStorage::UndefGlobalName("betaLog");
    EXPECT_NE(LogText().find("Skip movies pressed at(sec) 13"), std::string::npos);
    Screen();
    Send("skip");
    EXPECT_EQ(LogText().find("Skip movies pressed at(sec) 0"), std::string::npos) << "not without the flag";
}

TEST_F(MovieListTest, AStoredMoviePlaysAtOnceWithoutAFade) {
    dir.Write("texts.English.xml", "<texts/>");
    dir.Write("stored.xml",
        "<movie duration='0.5' x='0' y='0' width='800' height='600' frameCount='11' isSound='false'>"
        "<Resources><TextFile path='texts.[locale].xml'/></Resources><objects/></movie>");
    ObjectSmartPointer<XmlDocumentRead> stored(new XmlDocumentRead(dir.File("stored.xml")));
    PermanentStorage::GetGlobalSet().SetXml(
        "stored movie", ObjectSmartPointer<XmlElement>(new XmlElement(stored->GetRoot().operator->())));
    MoviesControl& movies = Screen();
    for (int i = 0; i < 4; ++i) Update(0.1f);
    ASSERT_EQ(movies.GetFade(), 0.0f);
    Send("play_storage stored movie");
    EXPECT_TRUE(movies.IsPlaying()) << "loaded by the message itself";
    Update(0.1f);
    EXPECT_NEAR(movies.GetTime(), 0.1f, 1e-5);
    EXPECT_EQ(movies.GetFade(), 0.0f);
    EXPECT_TRUE(movies.GetSubtitles() == NULL);
    EXPECT_NE(ElementText(PermanentStorage::GetGlobalXml("stored movie")).find("texts.[locale].xml"), std::string::npos)
        << "the stored movie keeps its marker";
    PermanentStorage::UndefGlobalName("stored movie");
}

// A file that cannot be played is reported, nothing of it is loaded, and the list counts the
// scene as ended: a list goes on with its next scene, and the bound message still comes.
TEST_F(MovieListTest, AFileThatCannotBePlayedIsReportedAndTheListGoesOn) {
    dir.Write("broken.xml", "<scenes><scene path='one.xml'/>");
    dir.Write("other.xml", "<film/>");
    dir.Write("empty.xml", "<scenes/>");
    Movie("flat", 0.5f, 1);
    struct Case {
        std::string list;
        std::string report;
    };
    // A list may come from a download: one outside the game's folder is not read at all.
    platform::RemoveGameFolder(dir.Path());
    const std::string outside = dir.File("flat.xml");
    const Case cases[] = {
        {"missing.xml", "Assertion failed: root != NULL"},
        {"broken.xml", ""},
        {"other.xml", "Assertion failed: false"},
        {"empty.xml", "Assertion failed: _scenes.size() > 0"},
        {"flat.xml", ""},
        {outside, "Error: The cut-scene file \"" + outside + "\" is absolute and is not played"},
        {"../flat.xml", "Error: The cut-scene file \"../flat.xml\" climbs out of the game's folder with \"..\" and is "
                        "not played"},
    };
    for (const Case& c : cases) {
        _end->received.clear();
        MoviesControl& movies = Screen();
        reports.Clear();
        Send("play " + c.list);
        Update(0.1f);
        EXPECT_FALSE(movies.IsPlaying()) << c.list;
        ASSERT_FALSE(ReportLines().empty()) << c.list;
        if (!c.report.empty()) {
            EXPECT_EQ(ReportLines().front(), c.report) << c.list;
        }
        RunToEnd(movies, 0.1f, 20);
        EXPECT_EQ(_end->received, Lines{"list over"}) << c.list;
    }
    // A scene that cannot be played ends; the scenes after it play.
    dir.Write("gap.xml", "<scenes><scene path='missing.xml'/><scene path='one.xml'/><scene path='flat.xml'/>"
                         "<scene path='two.xml'/></scenes>");
    _end->received.clear();
    MoviesControl& movies = Screen();
    Send("play gap.xml");
    std::vector<int> playedScenes;
    for (int i = 0; i < 200 && _end->received.empty(); ++i) {
        Update(0.1f);
        if (movies.IsPlaying() && (playedScenes.empty() || playedScenes.back() != movies.GetSceneIndex()))
            playedScenes.push_back(movies.GetSceneIndex());
    }
    EXPECT_EQ(playedScenes, (std::vector<int>{1, 3}));
    EXPECT_EQ(_end->received, Lines{"list over"});
}

// A list started after an earlier one has ended fades in from the black the first one left.
TEST_F(MovieListTest, ASecondListFadesInFromTheBlackCover) {
    MoviesControl& movies = Screen();
    Send("play one.xml");
    RunToEnd(movies);
    ASSERT_EQ(movies.GetFade(), 1.0f);
    Send("play two.xml");
    Update(0.1f);
    ASSERT_TRUE(movies.IsPlaying());
    Update(0.1f);
    EXPECT_NEAR(movies.GetFade(), 0.5f, 1e-4);
    Update(0.1f);
    EXPECT_EQ(movies.GetFade(), 0.0f);
    Update(0.1f);
    EXPECT_GT(movies.GetTime(), 0.0f);
}

// Drawn: the movie (its blue ground), the cover, the bars with their orange edges, the skip
// control, and the title on top; "don't show title" hides the title.
TEST_F(MovieListTest, TheCoverTheBarsAndTheTitleAreDrawnInOrder) {
    const uint32_t kBlue = 0xFF0000FF, kBlack = 0xFF000000, kOrange = 0xFFF5A407;
    MoviesControl& movies = Screen();
    AddString("MovieListTitle", "Our tale");
    Send("title MovieListTitle");
    Send("play one.xml");
    for (int i = 0; i < 4; ++i) Update(0.05f);
    Draw();
    std::vector<DrawnQuad> quads = DrawnQuads();
    ASSERT_GE(quads.size(), 7u);
    auto rect = [](const DrawnQuad& q) {
        return std::to_string(int(q.left)) + "," + std::to_string(int(q.bottom)) + " " +
               std::to_string(int(q.right - q.left)) + "x" + std::to_string(int(q.top - q.bottom));
    };
    EXPECT_EQ(quads[0].color, kBlue);
    EXPECT_EQ(quads[1].color & 0x00FFFFFF, kBlack & 0x00FFFFFF);
    EXPECT_EQ(rect(quads[1]), "0,0 800x600");
    const Lines bars = {"0,0 800x112", "0,553 800x600", "0,0 800x110", "0,555 800x600"};
    const uint32_t barColours[] = {kOrange, kOrange, kBlack, kBlack};
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(rect(quads[2 + i]), bars[i]);
        EXPECT_EQ(quads[2 + i].color, barColours[i]);
    }
    // The title's glyphs (the missing string shows its id) come after everything else, once.
    const size_t drawn = quads.size();
    EXPECT_EQ(movies.GetTitleText().empty(), false);
    EXPECT_EQ(quads.back().left, 40.0f) << "the title is last";
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), [](const DrawnQuad& q) { return q.left == 40.0f; }), 1);

    Send("don't show title");
    Draw();
    quads = DrawnQuads();
    for (const DrawnQuad& q : quads) EXPECT_NE(q.left, 40.0f) << "no title anywhere";
    EXPECT_LT(quads.size(), drawn);
}

TEST_F(MovieListTest, AListWithoutItsRequiredChildrenIsReported) {
    LoadScreen("<ControlContainer><MoviesControl><messageReceiver name='movies'/></MoviesControl></ControlContainer>");
    const std::string where = LocationLines();
    EXPECT_NE(where.find("child \"bindedControl\" is missing"), std::string::npos) << where;
    EXPECT_NE(where.find("child \"skipThisChild\" is missing"), std::string::npos) << where;
    SendMessage("movies", "play list3.xml");
    for (int i = 0; i < 5; ++i) Frame(0.1f);
}

}  // namespace

// The sample game's cut-scene as the game plays it, in both languages, from the run folder: the
// cut-scenes screen with its list of two movies, their scripts, the subtitle packs, the spoken
// samples and the narrator's voice; and the second movie repeating over the tank on its own
// screen. Everything plays without a report.
#include "gui/support/GameResources.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/movies/MovieRegistration.h"
#include "animation/movies/MoviesControl.h"
#include "core/messages/MessageServer.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/factory/ControlFactory.h"
#include "support/GameDir.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace {

class SampleCutSceneTest : public GuiTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (ControlFactory::IsPlaceholder("MoviesControl")) RegisterMovieControls();
        const std::string locale = GetParam();
        SetCurrentLocaleProvider([locale] { return locale; });
        _folder = std::make_unique<WorkingFolder>(kGame);
        // (Another test may have made "loading" already: its alias is then reported, and cleared below.)
        LoadGameResources(kGameSounds | kGameMusic);
        // The texts of the test's language (the harness empties the table after each test).
        resourceManager.LoadTexts("texts/Texts.xml");
        // What start.lua does when the screen opens and when the list posts its message.
        lua.On("MoviesStart", [](const std::string& receiver) {
            SendMessage(receiver, "title MoviesTitle");
            SendMessage(receiver, "play movies/scenes.xml");
        });
        reports.Clear();
    }
    void TearDown() override {
        // The samples' channels stop with the test.
        Sound::soundSystem.StopAllSamples();
        LoadScreen("<ControlContainer><Probe/></ControlContainer>");
        movieEditorResMgr.Clear();
        _folder.reset();
        GuiTest::TearDown();
    }

    bool Ended() const {
        return std::count(lua.calls.begin(), lua.calls.end(), "MoviesEnded(the cut-scenes are over)") > 0;
    }

    // Whether a channel of the file was started (a sample's or a stream's).
    bool Played(const std::string& path) const {
        for (const auto& channel : audio.channels) {
            if (channel.second.path != path) continue;
            const std::string play = "Play " + std::to_string(channel.first);
            for (const std::string& call : audio.calls)
                if (call == play || call.compare(0, play.size() + 1, play + " ") == 0) return true;
        }
        return false;
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_P(SampleCutSceneTest, TheListPlaysBothScenesWithSubtitlesAndVoicesAndEnds) {
    LoadScreenFile("screens/movies/Movies.xml");
    MoviesControl* movies = dynamic_cast<MoviesControl*>(MessageServer::GetReceiver("movies").operator->());
    ASSERT_NE(movies, nullptr);
    std::set<int> scenes, scriptFailedIn;
    std::set<std::string> subtitles;
    size_t mostObjects = 0;
    for (int frame = 0; frame < 600 && !Ended(); ++frame) {
        Update(0.05f);
        if (frame % 4 == 0) Draw();
        if (!movies->IsPlaying()) continue;
        scenes.insert(movies->GetSceneIndex());
        mostObjects = std::max(mostObjects, movies->GetObjects().size());
        if (movies->IsScriptFailed()) scriptFailedIn.insert(movies->GetSceneIndex());
        if (movies->GetSubtitles() != NULL) {
            const ObjectSmartPointer<MovieTextControl>& shown = movies->GetSubtitles();
            for (size_t i = 0; i < shown->GetBlockCount(); ++i)
                for (const std::string& line : shown->GetBlock(i)->GetLines()) subtitles.insert(line);
        }
    }
    EXPECT_TRUE(Ended()) << "the list posts its message to the script";
    EXPECT_EQ(scenes, (std::set<int>{0, 1}));
    EXPECT_TRUE(scriptFailedIn.empty()) << "both movies run their scripts";
    EXPECT_EQ(mostObjects, 7u);
    EXPECT_EQ(movies->GetTitleText().empty(), false);
    // Four blocks, one of them a text too wide for one line.
    EXPECT_GE(subtitles.size(), 5u);
    EXPECT_TRUE(Played("sounds/movies/speech_welcome.wav"));
    EXPECT_TRUE(Played("sounds/movies/speech_jelly.wav"));
    EXPECT_TRUE(Played("sounds/voices/narrator1.ogg")) << "the scripts give the narrator its voices";
    EXPECT_TRUE(Played("sounds/voices/narrator2.ogg")) << "the scripts give the narrator its voices";
    for (const std::string& line : ReportLines()) ADD_FAILURE() << line;
    for (const std::string& line : lines.Texts()) ADD_FAILURE() << line;
    EXPECT_EQ(LogText().find("ERROR : "), std::string::npos) << LogText();
}

// The second movie has no background and every track ends where it starts: over the tank, on a
// repeating transparent player, it goes round and round without a report.
TEST_P(SampleCutSceneTest, TheSecondMovieRepeatsOverTheTank) {
    LoadScreenFile("screens/movies/Loop.xml");
    Frame(0.05f);
    // The screen's player, built once more on its own to be watched.
    ObjectSmartPointer<XmlDocumentRead> screen(new XmlDocumentRead("screens/movies/Loop.xml"));
    ObjectWeakPointer<XmlElement> element = screen->GetRoot()
                                                ->GetFirstChildElement("FixedChildrenListControl")
                                                ->GetFirstChildElement("children")
                                                ->GetFirstChildElement("MoviePlayerControl");
    ASSERT_TRUE(element != NULL);
    ObjectSmartPointer<MoviePlayerControl> player(new MoviePlayerControl(ObjectWeakPointer<Control>(), element));
    EXPECT_TRUE(player->IsRepeat());
    EXPECT_TRUE(player->IsTransparent());
    float last = 0;
    int rounds = 0;
    for (int frame = 0; frame < 250; ++frame) {
        player->Update(0.05f);
        if (player->GetTime() < last) ++rounds;
        last = player->GetTime();
    }
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GE(rounds, 2);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front() << LogText();
    EXPECT_EQ(LogText().find("ERROR : "), std::string::npos) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Locales, SampleCutSceneTest, ::testing::Values("English", "German"));

}  // namespace

// The movie resource registry: textures made to stay loaded, ids declared twice, text files read
// once and text ids made unique, a fresh effect for every object, unknown ids, and a clear that
// leaves built objects their resources.
#include "animation/movies/MovieFixture.h"

#include "animation/particles/ParticleEffect.h"
#include "platform/files/GameFolderPath.h"

namespace {

// Adds to the movie fixture helpers that write the picture and text files the resource elements
// name, each returning the path to put in a "path" attribute.
class MovieResourcesTest : public MovieFixture {
protected:
    // Every pixel gets the same opaque colour, so only the sheet's size matters to these tests.
    std::string Sheet(const std::string& name, int width, int height) {
        return Picture(name, width, height, [](int, int) { return 0xFF336699u; });
    }
    // A text file with these "text" elements under a root of any name.
    std::string TextFile(const std::string& name, const std::string& texts) {
        // The root is named "movieTexts" here to show that the loader looks only at the "text"
        // children, not at the root's name.
        return dir.Write(name, "<movieTexts>" + texts + "</movieTexts>");
    }
};

// Whatever the element says, a movie's picture is uploaded when it is made and needs no
// "storage" of its own.
TEST_F(MovieResourcesTest, ATextureIsMadeUploadedWhateverItsElementSays) {
    const std::string path = Sheet("reef.png", 40, 30);
    const size_t before = drawing.gpu->LiveTextureCount();
    // "upload='manual'" and "groups='Movie'" are given only to show that the registry ignores
    // them.
    LoadMovieResources("<texture id='reef' path='" + path + "' upload='manual' groups='Movie'/>");
    // The streamed message is built only when the check fails, and then the list is not empty, so
    // front() is valid there.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    const ObjectSmartPointer<Texture> reef = movieEditorResMgr.GetTexture("reef");
    ASSERT_TRUE(reef != NULL);
    EXPECT_EQ(reef->GetRectangle().width, 40);
    EXPECT_EQ(reef->GetRectangle().height, 30);
    EXPECT_EQ(drawing.gpu->LiveTextureCount(), before + 1);  // uploaded now, no group waited for
}

TEST_F(MovieResourcesTest, AnIdDeclaredTwiceIsReportedAndTheLaterOneHolds) {
    const std::string small = Sheet("small.png", 16, 16), large = Sheet("large.png", 64, 32);
    // Both pairs share an id: the textures differ in width (16 and 64) and the animations in
    // "last" (3 and 1). Which one survives therefore shows which declaration won.
    LoadMovieResources("<texture id='back' path='" + small + "'/><texture id='back' path='" + large +
                       "'/>"
                       "<Animation id='a' path='" +
                       small +
                       "' width='8' height='8' count='4' first='0' last='3'/>"
                       "<Animation id='a' path='" +
                       small + "' width='8' height='8' count='4' first='0' last='1'/>");
    // Each table reports its duplicate with the text of its own check, so the texture and
    // animation tables are each tested on their own.
    EXPECT_TRUE(reports.Contains("_textures.count(id) == 0"));
    EXPECT_TRUE(reports.Contains("_animations.count(id) == 0"));
    EXPECT_EQ(movieEditorResMgr.GetTexture("back")->GetRectangle().width, 64);
    // The later Animation runs from first 0 to last 1, so two frames means the second declaration
    // replaced the first (which had four).
    EXPECT_EQ(movieEditorResMgr.GetAnimation("a")->GetFrameCount(), 2);
    // The location log points at the second Animation element, where the duplicate stands, not at
    // the first.
    EXPECT_NE(LocationLines().find("element Resources/Animation[2]"), std::string::npos) << LocationLines();
}

TEST_F(MovieResourcesTest, AFileNamedTwiceIsReadOnceAndRepeatedTextIdsAreNumbered) {
    // Two texts share the id "intro line", which also contains a space. The checks below show the
    // space becomes "_" and the repeat is numbered "intro_line1".
    const std::string texts = TextFile("texts.xml", "<text id='intro line'><text text='one'/></text>"
                                                    "<text id='intro line'><text text='two'/></text>"
                                                    "<text id='outro'><text text='three'/></text>");
    const std::string reads = "<TextFile path='" + texts + "'/>";
    // The same TextFile element comes before and after a texture, so the file is named twice.
    // Counts of one file and three texts show it was read only once.
    LoadMovieResources(reads + "<texture id='x' path='" + Sheet("x.png", 4, 4) + "'/>" + reads);
    const MovieEditorResMgr::Counts counts = movieEditorResMgr.GetCounts();
    EXPECT_EQ(counts.texts, 3u);
    EXPECT_EQ(counts.textFiles, 1u);
    ASSERT_TRUE(movieEditorResMgr.GetText("intro_line1") != NULL);
    // A text is only turned into lines by Layout, and loading alone never calls it.
    EXPECT_EQ(movieEditorResMgr.GetText("intro_line")->GetLines().size(), 0u);  // laid out only when rendered
    movieEditorResMgr.GetText("intro_line1")->Layout(100);
    // "intro_line1" holds "two", so the numbering follows file order: the first declaration keeps
    // the plain id.
    EXPECT_EQ(movieEditorResMgr.GetText("intro_line1")->GetLines().at(0).text, "two");
    EXPECT_TRUE(reports.Texts().size() <= 2u);  // the texts name no loaded font; nothing else is wrong
    // Every report allowed here must be the missing-font message; any other report fails the test.
    for (const std::string& text : reports.Texts()) EXPECT_NE(text.find("Шрифт не загружен: "), std::string::npos);

    // A later movie reads the file again.
    movieEditorResMgr.Clear();
    LoadMovieResources(reads);
    EXPECT_EQ(movieEditorResMgr.GetCounts().texts, 3u);
    // "intro_line" and "intro_line1" are taken again, so the next free number is 2. An id that is
    // not taken ("fresh") comes back as it is.
    EXPECT_EQ(movieEditorResMgr.MakeUniqueTextId("intro_line"), "intro_line2");
    EXPECT_EQ(movieEditorResMgr.MakeUniqueTextId("fresh"), "fresh");
}

TEST_F(MovieResourcesTest, EveryEffectLookupGivesItsOwnCopy) {
    LoadMovieResources("<Effect id='sparkle'><ParticleSystem numOfParticles='3' lifeInitial='1'/>"
                       "<ParticleSystem numOfParticles='2' lifeInitial='1' bornTime='0.5'/></Effect>");
    std::unique_ptr<ParticleEffect> first = movieEditorResMgr.GetEffect("sparkle");
    // Each lookup builds a new effect from the stored description. The two results must therefore
    // be distinct objects with separate state.
    std::unique_ptr<ParticleEffect> second = movieEditorResMgr.GetEffect("sparkle");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    ASSERT_EQ(first->_systems.size(), 2u);
    EXPECT_FLOAT_EQ(first->_systems[1]._bornTime, 0.5f);
    // Only the first copy is reset and advanced by a second. The other copy and a fresh lookup
    // must both still be at time 0, which shows no state is shared.
    first->Reset();
    first->Update(1.0f);
    EXPECT_FLOAT_EQ(second->_time, 0.0f);
    EXPECT_FLOAT_EQ(movieEditorResMgr.GetEffect("sparkle")->_time, 0.0f);
    EXPECT_TRUE(reports.Texts().empty());
}

// An unknown id used to add an empty entry under it, so only its first lookup was reported:
// every lookup is reported now, and the tables stay as they are.
TEST_F(MovieResourcesTest, EveryLookupOfAnUnknownIdIsReportedAndGivesNothing) {
    // Two rounds, so the second lookup of each unknown id must be reported just as the first was.
    for (int lookup = 0; lookup < 2; ++lookup) {
        EXPECT_TRUE(movieEditorResMgr.GetTexture("nothing") == NULL);
        EXPECT_TRUE(movieEditorResMgr.GetAnimation("nothing") == NULL);
        EXPECT_EQ(movieEditorResMgr.GetEffect("nothing"), nullptr);
        EXPECT_TRUE(movieEditorResMgr.GetText("nothing") == NULL);
    }
    // Eight lines: the four table checks in call order, repeated once per round.
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{
                                 "Assertion failed: _textures.count(textureId) > 0",
                                 "Assertion failed: _animations.count(animationId) > 0",
                                 "Assertion failed: _effects.count(effectId) > 0",
                                 "Assertion failed: _texts.count(textId) > 0",
                                 "Assertion failed: _textures.count(textureId) > 0",
                                 "Assertion failed: _animations.count(animationId) > 0",
                                 "Assertion failed: _effects.count(effectId) > 0",
                                 "Assertion failed: _texts.count(textId) > 0",
                             }));
    // A sum of zero shows that no failed lookup left an entry behind in any table.
    const MovieEditorResMgr::Counts counts = movieEditorResMgr.GetCounts();
    EXPECT_EQ(counts.textures + counts.effects + counts.animations + counts.texts, 0u);
}

TEST_F(MovieResourcesTest, FaultsOfTheElementsAreReportedWhereTheyStand) {
    // Three faults: an element kind the registry does not know, a texture id containing a space,
    // and a TextFile with no path. Their reports come in element order.
    LoadMovieResources("<Sound id='splash'/><texture id='two words' path='" + Sheet("y.png", 4, 4) + "'/><TextFile/>");
    EXPECT_EQ(ReportLines(),
        (std::vector<std::string>{"Assertion failed: false", "Assertion failed: id.find(' ') == std::string::npos",
            "Assertion failed: _object != NULL", "Assertion failed: _info != NULL"}));
    const std::string log = LocationLines();
    EXPECT_NE(log.find("element Resources/Sound"), std::string::npos) << log;
    EXPECT_NE(log.find("element Resources/texture"), std::string::npos) << log;
    EXPECT_NE(log.find("element Resources/TextFile, attribute \"path\" is missing"), std::string::npos) << log;
    // The spaced id is kept exactly as written, unlike text ids, which get "_".
    EXPECT_TRUE(movieEditorResMgr.GetTexture("two words") != NULL);  // reported, then used as given
}

// A movie may come from a download: pictures, frame folders and text files it names outside the
// game's folder are reported where they are named and not read.
TEST_F(MovieResourcesTest, FilesOutsideTheGameFolderAreReportedAndNotRead) {
    TempDir elsewhere;
    platform::RemoveGameFolder(elsewhere.Path());
    const auto blue = [](int, int) { return 0xFF336699u; };
    const std::string sheet = elsewhere.File("sheet.png");
    testpictures::WritePng(sheet, 4, 4, blue);
    testpictures::WritePng(elsewhere.File("fish0.png"), 4, 4, blue);
    const std::string texts =
        elsewhere.Write("texts.xml", "<movieTexts><text id='t'><text text='x'/></text></movieTexts>");
    // The four elements cover every refusal: an absolute picture path, a relative path climbing
    // out with "..", an absolute frame folder, and an absolute text file.
    LoadMovieResources("<texture id='far' path='" + sheet +
                       "'/>"
                       "<Animation id='cells' path='../sheet.png' width='2' height='2' count='4' first='0' last='3'/>"
                       "<FrameAnimation id='files' path='" +
                       elsewhere.Path() +
                       "/' prefix='fish' extension='png' count='1' start='0' step='1'/>"
                       "<TextFile path='" +
                       texts + "'/>");
    // One error line per element, in the order the elements stand.
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Error: The file \"" + sheet + "\" is absolute and is not read",
                                 "Error: The file \"../sheet.png\" climbs out of the game's folder with \"..\" and "
                                 "is not read",
                                 "Error: The file \"" + elsewhere.Path() + "/\" is absolute and is not read",
                                 "Error: The file \"" + texts + "\" is absolute and is not read"}));
    const std::string log = LocationLines();
    EXPECT_NE(log.find("element Resources/Animation, attribute \"path\" = \"../sheet.png\""), std::string::npos) << log;
    // A refused texture leaves no entry at all. A refused animation, by contrast, still gets an
    // entry, with zero frames, as the next two checks show.
    EXPECT_TRUE(movieEditorResMgr.GetTexture("far") == NULL);
    EXPECT_EQ(movieEditorResMgr.GetAnimation("cells")->GetFrameCount(), 0);
    EXPECT_EQ(movieEditorResMgr.GetAnimation("files")->GetFrameCount(), 0);
    EXPECT_EQ(movieEditorResMgr.GetCounts().texts, 0u);
}

// Objects built from the resources hold them; emptying the registry takes nothing from them.
TEST_F(MovieResourcesTest, AClearEmptiesEveryTableButBuiltObjectsKeepWhatTheyHold) {
    // The font is added only if the device does not have it yet, so that running this test after
    // another one does not add it twice.
    if (!Render::device.DoesFontExist("movie_blocks")) AddFont("movie_blocks", 9, 1);
    const std::string sheet = Sheet("sheet.png", 32, 16);
    const std::string texts = TextFile("texts.xml", "<text id='hello'><text font='movie_blocks' text='Hi'/></text>");
    LoadMovieResources("<texture id='t' path='" + sheet +
                       "'/><Effect id='e'/>"
                       "<Animation id='a' path='" +
                       sheet +
                       "' width='16' height='16' count='2' first='0' last='1'/>"
                       "<TextFile path='" +
                       texts + "'/>");
    // As above, front() is reached only when the list is not empty.
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // These smart pointers are taken before Clear. They are what must keep the texture, animation
    // and text alive afterwards.
    const ObjectSmartPointer<Texture> texture = movieEditorResMgr.GetTexture("t");
    const ObjectSmartPointer<MovieEditorAnimationResource> animation = movieEditorResMgr.GetAnimation("a");
    const ObjectSmartPointer<MovieEditorTextResource> text = movieEditorResMgr.GetText("hello");
    const size_t live = drawing.gpu->LiveTextureCount();

    movieEditorResMgr.Clear();
    const MovieEditorResMgr::Counts counts = movieEditorResMgr.GetCounts();
    EXPECT_EQ(counts.textures + counts.effects + counts.animations + counts.texts + counts.textFiles, 0u);
    EXPECT_TRUE(movieEditorResMgr.GetTexture("t") == NULL);
    // The count of live GPU textures is unchanged, so Clear released no texture that the held
    // pointers still use.
    EXPECT_EQ(drawing.gpu->LiveTextureCount(), live);
    ASSERT_EQ(animation->GetFrameCount(), 2);
    // The animation's second frame still points at a texture the GPU holds, not just at a counted
    // one.
    EXPECT_NE(drawing.gpu->Texture(animation->frames[1]->_tex), nullptr);
    EXPECT_EQ(texture->GetRectangle().width, 32);
    // Rendering the held text after Clear shows that its font and layout still work without the
    // registry.
    EXPECT_EQ(text->Render(100, 0)->GetRectangle().width, 10 + 20);
}

}  // namespace

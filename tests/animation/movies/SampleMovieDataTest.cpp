// The sample game's movie pictures and texts, declared as a movie declares them and loaded from
// the run folder with its own fonts: everything loads without a report, the mouth opens frame by
// frame, the jellyfish has its twelve numbered frames, and every text of both languages renders.
#include "animation/movies/MovieFixture.h"
#include "gui/support/WorkingFolder.h"

#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/ResourceManager.h"
#include "support/GameDir.h"

#include <memory>

namespace {

// Each instance gets a language name from GetParam, and that name picks the
// movies/<language>/texts.xml the test loads.
class SampleMovieDataTest : public MovieFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MovieFixture::SetUp();
        // The working folder is set before anything is loaded, so that Resources.xml and the movie
        // paths below are opened inside the run folder.
        _folder = std::make_unique<WorkingFolder>(kGame);
        // The render device keeps its fonts from one test to the next, so the game's fonts are
        // read from Resources.xml only while "title" is not there yet.
        if (!Render::device.DoesFontExist("title")) {
            ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead("Resources.xml"));
            resourceManager.LoadFonts(resources->GetRoot()->GetFirstChildElement("Fonts"));
        }
        // Reports made while loading the fonts are dropped, so the final check sees only what the
        // movie resources report.
        reports.Clear();
    }
    void TearDown() override {
        // The folder is released before the fixture's own teardown, the reverse of the order SetUp
        // built them in.
        _folder.reset();
        MovieFixture::TearDown();
    }

    // The opaque pixels of a frame.
    int Opaque(const RectangleTexture& frame) const {
        int count = 0;
        for (int y = 0; y < frame.GetRectangle().height; ++y)
            for (int x = 0; x < frame.GetRectangle().width; ++x) count += (DevicePixel(frame, x, y) >> 24) > 128;
        return count;
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_P(SampleMovieDataTest, TheMoviePicturesAndTextsLoadAndRender) {
    LoadMovieResources(
        "<texture id='reef' path='textures/movies/reef.jpg'/>"
        "<texture id='narrator' path='textures/movies/narrator.png' filter='linear'/>"
        "<Animation id='mouth' path='textures/movies/mouth.png' width='64' height='40' count='9' first='0' last='8'/>"
        "<FrameAnimation id='jelly' path='textures/movies/jelly/' prefix='jelly' extension='png' count='12' start='0' "
        "step='1'/>"
        "<TextFile path='movies/" +
        std::string(GetParam()) + "/texts.xml'/>");
    EXPECT_EQ(movieEditorResMgr.GetTexture("reef")->GetRectangle().width, 800);
    EXPECT_EQ(movieEditorResMgr.GetTexture("narrator")->GetRectangle().width, 200);

    const ObjectSmartPointer<MovieEditorAnimationResource> mouth = movieEditorResMgr.GetAnimation("mouth");
    ASSERT_EQ(mouth->GetFrameCount(), 9);
    // Each frame must have strictly more opaque pixels than the one before it, so frame 0 is the
    // most closed.
    for (int frame = 1; frame < 9; ++frame)
        EXPECT_GT(Opaque(*mouth->frames[frame]), Opaque(*mouth->frames[frame - 1]))
            << "frame " << frame << " opens wider";
    const ObjectSmartPointer<MovieEditorAnimationResource> jelly = movieEditorResMgr.GetAnimation("jelly");
    ASSERT_EQ(jelly->GetFrameCount(), 12);
    for (int frame = 0; frame < 12; ++frame) EXPECT_EQ(jelly->frames[frame]->GetRectangle().height, 80);

    const char* ids[] = {"intro_line", "intro_line1", "narrator", "the_end"};
    // The file holds exactly four texts, so the ids below cover every one of them.
    EXPECT_EQ(movieEditorResMgr.GetCounts().texts, 4u);
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        const ObjectSmartPointer<MovieEditorTextResource> text = movieEditorResMgr.GetText(id);
        ASSERT_TRUE(text != NULL);
        // Alignment 2 is the centred one; more than 50 opaque pixels shows that glyphs were drawn.
        const OwnedRectangleTexture picture = text->Render(400, 2);
        EXPECT_GT(Opaque(*picture), 50);
        EXPECT_LE(text->GetTextWidth(), 400);
    }
    EXPECT_EQ(movieEditorResMgr.GetText("intro_line1")->GetLines().size(), 2u);  // the blank line vanishes
    EXPECT_GE(movieEditorResMgr.GetText("narrator")->GetLines().size(), 3u);     // cut to 400, then a string
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

INSTANTIATE_TEST_SUITE_P(Locales, SampleMovieDataTest, ::testing::Values("English", "German"));

}  // namespace

// A syntax error in any file the game reads as XML (a screen, a template file, a movie, a
// subtitle pack) is reported with the file and the line it stands on, and the game goes on.
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/movies/MovieRegistration.h"
#include "core/messages/MessageServer.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/templates/TemplateLib.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class BrokenXmlFilesTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (ControlFactory::IsPlaceholder("MoviesControl")) RegisterMovieControls();
        _folder = std::make_unique<WorkingFolder>(dir.Path());
        if (!Render::device.DoesFontExist("sub10")) AddFont("sub10", 10, 0);
        if (!Render::device.DoesFontExist("loading")) Render::device.AliasFont("loading", "sub10");
    }
    void TearDown() override {
        _folder.reset();
        movieEditorResMgr.Clear();
        GuiTest::TearDown();
    }

    // A screen with a movie list control that is asked to play the file.
    void Play(const std::string& file) {
        LoadScreen("<ControlContainer><MoviesControl><messageReceiver name='movies'/>"
                   "<bindedControl name='null' message='null'/><skipThisChild><Probe/></skipThisChild>"
                   "</MoviesControl></ControlContainer>");
        SendMessage("movies", "play " + file);
        Update(0.1f);
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

}  // namespace

TEST_F(BrokenXmlFilesTest, ASyntaxErrorNamesTheFileAndTheLine) {
    dir.Write("one.xml", "<movie duration='0.5' x='0' y='0' width='800' height='600' frameCount='11' isSound='false'>"
                         "<Resources/><objects/></movie>");
    struct Case {
        const char* file;
        const char* text;
        const char* place;  // where the line says the error stands
        std::function<void()> load;
    };
    const Case cases[] = {
        {"screen.xml", "<ControlContainer>\n  <Probe name='a'/>\n  <Probe name='b'></Prob>\n</ControlContainer>\n",
            "line 3, column 25", [this] { LoadScreenFile("screen.xml"); }},
        {"templates.xml", "<Templates>\n<Template templateName=Fish><Probe/></Template>\n</Templates>\n",
            "line 2, column 24", [] { LoadTemplate("templates.xml"); }},
        // The column counts characters: each Cyrillic letter before the error is one.
        {"movie.xml",
            "<movie duration='0.5' x='0' y='0' width='800' height='600' frameCount='11' isSound='false'>\r\n"
            "<Resources/>\r\n<!-- сцена -->\r\n<objects note='рыба' y></objects>\r\n</movie>\r\n",
            "line 4, column 23", [this] { Play("movie.xml"); }},
        {"local/English/clips/textsTiming.xml", "<sceneTextPack>\n<MovieTextControl movieName='tale' sceneNum='0'>",
            "line 2, column 49", [this] { Play("one.xml"); }},
    };
    for (const Case& c : cases) {
        dir.Write(c.file, c.text);
        lines.Clear();
        reports.Clear();
        c.load();
        EXPECT_FALSE(reports.Texts().empty()) << c.file;
        ASSERT_FALSE(lines.Texts().empty()) << c.file;
        EXPECT_EQ(lines.Texts().front(), std::string("In ") + c.file + ", " + c.place + ", the XML is not well formed")
            << c.file;
    }
    LoadScreen("<ControlContainer/>");
    if (TemplateLib::HasTemplate("Fish")) TemplateLib::RemoveTemplate("Fish");
}

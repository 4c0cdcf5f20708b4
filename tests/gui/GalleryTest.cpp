// The gallery's pages load through the game's own screen loader without a single report, and do
// what they show: the start screen opens the index, the index the first page, whose definitions
// call the script, beep and name the page in a per-player variable while it is shown.
#include "gui/support/GuiTest.h"

#include "gui/support/WorkingFolder.h"

#include "core/storage/PermanentStorage.h"
#include "gui/TemplateLib.h"

#include <dirent.h>
#include <memory>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

const std::string kData = CD_DATA_DIR;

class GalleryTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddSample("beep");
        // The templates the start file loads, once for the program as in the game; and the
        // game's folder as the working folder, for the pieces a page includes.
        static const bool templatesLoaded = [] {
            LoadTemplate(kData + "/templates/Gallery.xml");
            return true;
        }();
        (void)templatesLoaded;
        ASSERT_EQ(symlink((kData + "/templates").c_str(), dir.File("templates").c_str()), 0);
        _folder = std::make_unique<WorkingFolder>(dir.Path());
    }
    void TearDown() override {
        _folder.reset();
        GuiTest::TearDown();
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

}  // namespace

TEST_F(GalleryTest, EveryPageLoadsWithoutAReport) {
    DIR* folder = opendir((kData + "/screens/gallery").c_str());
    ASSERT_TRUE(folder != nullptr);
    Lines pages;
    while (dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) pages.push_back(name);
    }
    closedir(folder);
    EXPECT_GE(pages.size(), 2u);
    for (const std::string& page : pages) {
        LoadScreenFile(kData + "/screens/gallery/" + page);
        ASSERT_TRUE(Screen() != nullptr) << page;
        Frame(0.1f);
        Click(400, 300);
        Wheel(120);
        EXPECT_TRUE(reports.Texts().empty()) << page << ": " << reports.Texts().front();
    }
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos);
}

TEST_F(GalleryTest, TheStartScreenOpensTheIndexWhichOpensTheFirstPage) {
    LoadScreenFile(kData + "/Start.xml");
    EXPECT_TRUE(lua.calls.empty());  // posted: the screen is not replaced while it is built
    Update(0.1f);
    EXPECT_EQ(lua.calls, (Lines{"LoadControlTree(screens/gallery/Index.xml)"}));
    EXPECT_TRUE(PermanentStorage::IsLocalNameDefined("Time on start screen"));

    lua.calls.clear();
    LoadScreenFile(kData + "/screens/gallery/Index.xml");
    Update(0.1f);
    EXPECT_EQ(lua.calls, (Lines{"LoadControlTree(screens/gallery/Core.xml)"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(GalleryTest, TheCorePageCallsTheScriptBeepsAndNamesItself) {
    LoadScreenFile(kData + "/screens/gallery/Core.xml");
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the core page is open)"}));
    EXPECT_EQ(PlayedSamples(), (Lines{"beep"}));
    EXPECT_EQ(PermanentStorage::GetLocalString("gallery page"), "core");
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the core page is closed)");
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("gallery page"));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(GalleryTest, TheTemplatesPageBuildsFromTemplatesAndTakesItsOwnAway) {
    LoadScreenFile(kData + "/screens/gallery/Templates.xml");
    Frame(0.1f);
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the templates page is open)"}));
    for (const char* name : {"GalleryReefFish_orange", "GalleryReefFish_blue", "GalleryReefFish_yellow"})
        EXPECT_TRUE(TemplateLib::HasTemplate(name)) << name;
    EXPECT_EQ(PermanentStorage::GetLocalString("gallery fish"), "blue");
    EXPECT_TRUE(PermanentStorage::GetLocalBool("gallery shell shown"));
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the templates page is closed)");
    EXPECT_FALSE(TemplateLib::HasTemplate("GalleryReefFish_blue"));
    EXPECT_TRUE(TemplateLib::HasTemplate("GalleryFish"));  // the start file's stay for the run
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("gallery fish"));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos);
}

/*
 * Tests the resource manager's handling of resource files: ForEachFile templates expanded over a
 * folder's files, includes with the locale filled in and cycles among them, the load screen hook,
 * and the sample game's whole resource file. Each test writes its pictures and XML into the
 * fixture's folder, loads them, then checks what the manager holds and what CapturedReports
 * caught. Tests that change process-wide state (locale provider, load screen hook, working folder,
 * sound system) put it back before they end.
 */
#include "animation/frames/ResourceFixture.h"

#include "engine/images/ImageLoader.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/sound/SoundSystemImpl.h"
#include "platform/audio/recording/RecordingAudio.h"

#include <unistd.h>

namespace {

using ResourceFileTest = ResourceFixture;

// A global rather than a captured variable, because the load screen hook is set from a lambda
// without captures; reset at the start of the test that counts.
int loadScreenSteps = 0;

TEST_F(ResourceFileTest, ForEachFileLoadsTheTemplateOncePerVisibleFileInNameOrder) {
    Picture("bubbles/B.png", 8, 8);
    Picture("bubbles/a.PNG", 4, 4);
    // The hidden file and the one in the subfolder must add nothing: two visible files times two
    // templates gives four loads, but both write the id 'last', so three ids remain.
    Picture("bubbles/.hidden.png", 2, 2);
    Picture("bubbles/sub/c.png", 2, 2);
    CapturedReports reports;
    LoadXml("<ForEachFile directory='" + dir.File("bubbles") +
            "'><Resources>"
            "<Textures upload='always' storage='disk-preload'>"
            "<texture id='bubble_[name]_[ext]' path='[directory]/[name].[ext]'/>"
            "<texture id='last' path='[directory]/[name].[ext]'/></Textures></Resources></ForEachFile>");
    EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");
    // Three: bubble_a_png, bubble_b_png and the shared 'last'.
    EXPECT_EQ(resourceManager._textureResources.size(), 3u);
    ASSERT_EQ(resourceManager._textureResources.count("bubble_a_png"), 1u);
    EXPECT_EQ(resourceManager.GetTexture("bubble_a_png")->GetRectangle().width, 4);
    // The id built from "B.png" is expected in lower case.
    EXPECT_EQ(resourceManager.GetTexture("bubble_b_png")->GetRectangle().width, 8);
    // "B.png" comes after "a.PNG", whatever the letter case.
    EXPECT_EQ(resourceManager.GetTexture("last")->GetRectangle().width, 8);
}

TEST_F(ResourceFileTest, ForEachFileReportsEmptyFoldersAndMissingParameters) {
    Picture("one/x.png", 2, 2);
    dir.Write("one/noext", "x");
    // The folder holds only a subfolder with a hidden file, so it counts as empty and gives the
    // first report.
    dir.Write("empty/sub/.keep", "");
    CapturedReports reports;
    LoadXml("<ForEachFile directory='" + dir.File("empty") +
            "'><Resources/></ForEachFile>"
            "<ForEachFile directory='" +
            dir.File("one") +
            "'><Resources><Textures2D>"
            "<texture2D id='[name]' path='[directory]/[name].png' upload='false'/></Textures2D></Resources>"
            "</ForEachFile>");
    // From the empty folder; the next report comes from "noext", which has no extension.
    EXPECT_TRUE(reports.Contains("files.size() != 0"));
    EXPECT_TRUE(reports.Contains("extPos != std::string::npos"));
    EXPECT_TRUE(reports.Contains("isChanged"));  // the template never says [ext]
    // The reports do not stop the load: x.png still gives its texture.
    EXPECT_NE(resourceManager._textures2D.Find("x"), nullptr);
}

TEST_F(ResourceFileTest, IncludesLoadRecursivelyWithTheLocaleFilledIn) {
    SetCurrentLocaleProvider([] { return std::string("German"); });
    const std::string pic = Picture("p.png", 2, 2);
    dir.Write("German/inner.xml",
        "<Resources><Textures2D><texture2D id='inner' path='" + pic + "' upload='false'/></Textures2D></Resources>");
    dir.Write("German/middle.xml", "<Resources><Include file='" + dir.File("[locale]/inner.xml") +
                                       "'/><Textures2D><texture2D id='middle' path='" + pic +
                                       "' upload='false'/></Textures2D></Resources>");
    CapturedReports reports;
    LoadResource(
        dir.Write("outer.xml", "<Resources><Include file='" + dir.File("[locale]/middle.xml") + "'/></Resources>"));
    // Cleared right after loading so no later test sees the German locale.
    SetCurrentLocaleProvider(nullptr);
    EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");
    EXPECT_NE(resourceManager._textures2D.Find("inner"), nullptr);
    EXPECT_NE(resourceManager._textures2D.Find("middle"), nullptr);
}

// An include chain that comes back to a file being loaded used to recurse until the stack ran
// out; it is now reported once and the rest of each file still loads.
TEST_F(ResourceFileTest, IncludeCyclesAreReportedAndBroken) {
    const std::string pic = Picture("p.png", 2, 2);
    const std::string record = "<Textures2D><texture2D id='[id]' path='" + pic + "' upload='false'/></Textures2D>";
    auto body = [&](const std::string& id, const std::string& include) {
        std::string text = record;
        text.replace(text.find("[id]"), 4, id);
        return "<Resources><Include file='" + include + "'/>" + text + "</Resources>";
    };
    // A file that includes itself directly.
    dir.Write("self.xml", body("self", dir.File("self.xml")));
    dir.Write("a.xml", body("a", dir.File("b.xml")));
    // b.xml comes back to a.xml through a subfolder and in another letter case; the single report
    // expected below shows both spellings are taken as one file.
    dir.Write("b.xml", body("b", dir.File("sub/../A.XML")));
    CapturedReports reports;
    resourceManager.LoadResourceFile(dir.File("self.xml"));
    EXPECT_TRUE(reports.Contains("Resource file '" + dir.File("self.xml") + "' includes itself"));
    EXPECT_NE(resourceManager._textures2D.Find("self"), nullptr);
    reports.Clear();
    // The subfolder must exist for "sub/../A.XML" to resolve.
    dir.Write("sub/.keep", "");
    resourceManager.LoadResourceFile(dir.File("a.xml"));
    // One report for the a-b cycle, and both files still give their textures.
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("includes itself"));
    EXPECT_NE(resourceManager._textures2D.Find("a"), nullptr);
    EXPECT_NE(resourceManager._textures2D.Find("b"), nullptr);
    // Loading the same file again later is no cycle.
    reports.Clear();
    resourceManager.LoadResourceFile(dir.File("self.xml"));
    // self.xml is already loaded, so its id is reported as a duplicate, not as a cycle.
    EXPECT_TRUE(reports.Contains("_resource.find(resource.first) == _resource.end()"));
}

TEST_F(ResourceFileTest, OneLoadScreenStepPerFontTextureAnimationAndModel) {
    const std::string pic = Picture("p.png", 64, 64);
    // The hook counts steps only while set; it is cleared again below so later loads do not count.
    loadScreenSteps = 0;
    ResourceManager::SetLoadScreenStep([] { ++loadScreenSteps; });
    LoadXml("<Textures upload='refcount' storage='disk-preload'><texture id='t' path='" + pic +
            "'/>"
            "<texture id='u' aliasOf='t'/></Textures>"
            "<Textures2D><texture2D id='r' path='" +
            pic +
            "'/></Textures2D>"
            "<Animations><OneTextureAnimation id='g' frameWidth='32' frameHeight='32' count='2'>"
            "<texture path='" +
            pic +
            "' upload='refcount' storage='disk-preload'/></OneTextureAnimation>"
            "</Animations>");
    ResourceManager::SetLoadScreenStep(nullptr);
    // Four ids (t, alias u, r, g) are declared, but three steps are expected.
    EXPECT_EQ(loadScreenSteps, 3);
}

// The sample game's resource file, with its locale include, read in its run folder.
TEST_F(ResourceFileTest, SampleGameResourcesLoadWithoutAReport) {
    // The working folder is saved so it can be restored at the end; the resource file's relative
    // paths need the game's folder.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(CD_GAME_DIR), 0) << CD_GAME_DIR;
    SetCurrentLocaleProvider([] { return std::string("English"); });
    platform::RecordingAudio audio;
    // The recording audio stands in for a device so the file's sounds can be set up.
    Sound::soundSystem.SetAudio(&audio);
    Sound::soundSystem.Init();
    {
        // Scoped so the reports are checked before Destroy and the cleanup below run.
        CapturedReports reports;
        LoadResource("Resources.xml");
        EXPECT_TRUE(Render::device.DoesFontExist("default"));
        EXPECT_TRUE(resourceManager.GetTexture("title") != NULL);
        EXPECT_TRUE(resourceManager.GetTexture("background") != NULL);
        EXPECT_GE(resourceManager._textureResources.size(), 8u);
        resourceManager.UploadResourceGroup("Menu");
        resourceManager.UploadResourceGroup("Tank");
        resourceManager.ReleaseResourceGroup("Tank");
        // The shell comes only as a JPEG pair, so from then on the JPEG forms are preferred; the
        // plain pictures loaded after it must still be measured and loaded without a report.
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    }
    // Undone in reverse order of setup.
    resourceManager.Destroy();
    Sound::soundSystem.Free();
    Sound::soundSystem.SetAudio(nullptr);
    SetCurrentLocaleProvider(nullptr);
    // Reset because the load can switch compressed images on, and the setting outlives this test.
    ImageLoader::SetUseCompressedData(false);
    ASSERT_EQ(chdir(previous), 0);
}

}  // namespace

// The level textures: one texture per level file and id, made once, uploaded level by level
// with the loading progress.
#include "hiddenobject/levels/LevelResourceManager.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/textures/Texture.h"
#include "gui/support/TestPictures.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class LevelFilesTest : public HiddenObjectFixture {
protected:
    // Clears the upload step so that a callback set by one test, which writes into the file-level
    // steps list, does not run during later tests.
    void TearDown() override {
        LevelResourceManager::SetUploadStep(nullptr);
        HiddenObjectFixture::TearDown();
    }
    // A picture of the size, opaque.
    void Picture(const std::string& name, int width, int height) {
        dir.Write(name, "");
        testpictures::WritePng(dir.File(name), width, height, [](int, int) { return 0xFF2080C0u; });
    }
    // Builds one level resource element; the id and path go into the attribute text unescaped, so
    // callers pass values without quotes.
    static std::string Texture2D(const std::string& id, const std::string& path) {
        return "<texture2D id=\"" + id + "\" path=\"" + path + "\"/>";
    }
};

// What each step of the upload saw: the textures in use so far and the progress stored.
Lines steps;

// The same id in two level files gives two textures, because each texture is keyed by its file and
// its id as "file#id".
TEST_F(LevelFilesTest, OneIdInTwoLevelFilesGivesTwoTexturesEachMadeOnce) {
    Picture("pictures/shell.png", 8, 4);
    Picture("pictures/star.png", 6, 6);
    WriteLevel("one.xml", Texture2D("shell", "pictures/shell.png"));
    WriteLevel("two.xml", Texture2D("shell", "pictures/star.png"));
    levelResourceManager.ReadLevelResources("one.xml");
    levelResourceManager.ReadLevelResources("two.xml");
    ObjectSmartPointer<Texture> first = levelResourceManager.GetTexture("one.xml", "shell");
    ObjectSmartPointer<Texture> second = levelResourceManager.GetTexture("two.xml#shell");
    ASSERT_TRUE(first != NULL);
    ASSERT_TRUE(second != NULL);
    // The two lookups give distinct objects: the keys "one.xml#shell" and "two.xml#shell" differ
    // even though the ids match.
    EXPECT_NE(first.operator->(), second.operator->());
    // Its size is known once it is in use (read from disk on its upload).
    const UsingPointer<Texture> firstInUse(first);
    const UsingPointer<Texture> secondInUse(second);
    // A second lookup by the joined key gives the very object the two-argument lookup gave, so
    // each texture is made once.
    EXPECT_EQ(levelResourceManager.GetTexture("one.xml#shell").operator->(), first.operator->());
    EXPECT_TRUE(first->GetRectangle().IsEqualToHW(Rect(0, 0, 8, 4)));
    EXPECT_TRUE(second->GetRectangle().IsEqualToHW(Rect(0, 0, 6, 6)));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(LevelFilesTest, AnUploadStepsOncePerTextureWithTheProgress) {
    std::string resources;
    for (int i = 1; i <= 4; ++i) {
        Picture("pictures/p" + std::to_string(i) + ".png", 4, 4);
        resources += Texture2D("p" + std::to_string(i), "pictures/p" + std::to_string(i) + ".png");
    }
    WriteLevel("a.xml", resources);
    LoadLocations(Location("a"), "<Stage mode=\"submersion\" location=\"a\"/>", RandomSettings());
    steps.clear();
    // Each step records how many textures are preloaded and the stored progress, or "-" while none
    // is stored. On the first step one texture is in and no progress exists yet, giving "1 -"; on
    // the third, two of four are done, giving "3 0.500000".
    LevelResourceManager::SetUploadStep([] {
        steps.push_back(
            std::to_string(levelResourceManager.GetPreloadedCount()) + " " +
            (PS::IsLocalNameDefined("Load level progress") ? std::to_string(PS::GetLocalFloat("Load level progress"))
                                                           : std::string("-")));
    });
    SendMessage("Locations", "Upload");
    EXPECT_EQ(steps, (Lines{"1 -", "2 0.250000", "3 0.500000", "4 0.750000"}));
    // The progress reaches 1 only after the fourth and last texture.
    EXPECT_EQ(PS::GetLocalFloat("Load level progress"), 1.0f);
    EXPECT_EQ(levelResourceManager.GetPreloadedCount(), 4);
    ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // An upload before the release is reported and lets the old level's pictures go first.
    steps.clear();
    // A second upload without a release reports the assertion and lets the old textures go first.
    // Its first step therefore sees a count of 1 and still sees the progress of 1 left by the
    // earlier upload, and the count ends at 4, not 8.
    SendMessage("Locations", "Upload");
    EXPECT_EQ(steps.front(), "1 1.000000");
    EXPECT_EQ(levelResourceManager.GetPreloadedCount(), 4);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: _preloadedTextures.size() == 0"}));
    reports.Clear();
    SendMessage("Locations", "Release");
    EXPECT_EQ(levelResourceManager.GetPreloadedCount(), 0);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A level file may come from a download: its pictures must be the game's own files.
TEST_F(LevelFilesTest, AKnownKeyKeepsItsFirstPathAndAPathOutsideTheGameIsRefused) {
    Picture("pictures/shell.png", 8, 4);
    Picture("pictures/star.png", 6, 6);
    // One file holds a repeated id and two paths that lead outside the game's folder.
    WriteLevel("one.xml", Texture2D("shell", "pictures/shell.png") + Texture2D("shell", "pictures/star.png") +
                              Texture2D("far", "../elsewhere.png") + Texture2D("root", "/etc/passwd"));
    levelResourceManager.ReadLevelResources("one.xml");
    // Only the first "shell" is kept, with its first path; the refused entries get no key.
    EXPECT_EQ(levelResourceManager.GetKeys("one.xml"), (LevelResourceManager::IdList{"one.xml#shell"}));
    const UsingPointer<Texture> shell(levelResourceManager.GetTexture("one.xml#shell"));
    EXPECT_TRUE(shell->GetRectangle().IsEqualToHW(Rect(0, 0, 8, 4)));
    const Lines seen = ReportLines();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Error: Texture \"one.xml#shell\" already defined");
    // The rfind at position 0 checks only how the report starts, so the rest of its wording is
    // left open.
    EXPECT_EQ(seen[1].rfind("Error: Texture \"one.xml#far\": the path \"../elsewhere.png\" ", 0), 0u) << seen[1];
    EXPECT_EQ(seen[2].rfind("Error: Texture \"one.xml#root\": the path \"/etc/passwd\" ", 0), 0u) << seen[2];
    reports.Clear();
    EXPECT_TRUE(levelResourceManager.GetTexture("one.xml#far") == NULL);
    // Asking for a refused key gives null and reports the failed map lookup.
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: i != _mapIdFile.end()"}));
}

}  // namespace

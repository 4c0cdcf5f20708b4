// Paths that data names are kept inside the game's folder: absolute ones and ones that climb
// out are refused with the reason, the rest resolve the Windows way.
#include "platform/files/GameFolderPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

TEST(GameFolderPath, RefusesAbsolutePathsAndClimbsOutOfTheFolder) {
    const struct Case {
        const char* path;
        const char* refusal;  // "" : inside
    } cases[] = {
        {"start.lua", ""},
        {"scripts\\movies\\intro.lua", ""},
        {"a/../b.lua", ""},
        {"./a/./b/../../c.lua", ""},
        {"a//b.lua", ""},
        {"/etc/passwd", "is absolute"},
        {"\\tmp\\x.lua", "is absolute"},
        {"\\\\host\\share\\x.lua", "is absolute"},
        {"C:\\Windows\\x.lua", "names a drive"},
        {"c:x.lua", "names a drive"},
        {"../x.lua", "climbs out of the game's folder with \"..\""},
        {"..", "climbs out of the game's folder with \"..\""},
        {"a\\..\\..\\x.lua", "climbs out of the game's folder with \"..\""},
        // Climbing out and back in still passes through a folder outside.
        {"a/../../game/x.lua", "climbs out of the game's folder with \"..\""},
    };
    for (const Case& c : cases) {
        std::string resolved = "stale";
        std::string refusal;
        const bool inside = platform::ResolveInsideGameFolder(c.path, resolved, refusal);
        EXPECT_EQ(refusal, c.refusal) << c.path;
        EXPECT_EQ(inside, refusal.empty()) << c.path;
        if (!inside) {
            EXPECT_EQ(resolved, "") << c.path;
        }
    }
}

TEST(GameFolderPath, APathInsideResolvesTheWindowsWay) {
    TempDir dir;
    dir.Write("Scripts/Start.lua", "x");
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    std::string resolved;
    std::string refusal;
    EXPECT_TRUE(platform::ResolveInsideGameFolder("scripts\\START.lua", resolved, refusal));
    EXPECT_EQ(resolved, "Scripts/Start.lua");
    EXPECT_EQ(chdir(previous), 0);
    std::free(previous);
}

// Tests keep their data in temporary folders and add them: an absolute path counts as inside only
// below such a folder, component by component, after its ".." are worked out.
TEST(GameFolderPath, AnAbsolutePathIsInsideOnlyBelowAnAddedFolder) {
    platform::AddGameFolder("/data/game");
    const struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"/data/game/a.png", true},
        {"\\data\\game\\sub\\a.png", true},
        {"/data/game/sub/../a.png", true},
        {"/data/game/", true},
        {"/data/gamer/a.png", false},
        {"/data/game/../a.png", false},
        {"/data/game/../../data/game/a.png", true},
        {"//data/game/a.png", false},
    };
    for (const Case& c : cases) {
        std::string resolved;
        std::string refusal;
        EXPECT_EQ(platform::ResolveInsideGameFolder(c.path, resolved, refusal), c.inside) << c.path;
    }
    platform::RemoveGameFolder("/data/game");
    std::string resolved;
    std::string refusal;
    EXPECT_FALSE(platform::ResolveInsideGameFolder("/data/game/a.png", resolved, refusal));
    EXPECT_EQ(refusal, "is absolute");
}

// A name whose text stays inside may still pass a symbolic link that leads out: links are
// followed before the test, so a level pack cannot read (or have the game write) elsewhere.
TEST(GameFolderPath, ALinkThatLeadsOutOfTheFolderIsRefused) {
    TempDir game;
    TempDir outside;
    platform::RemoveGameFolder(outside.Path());  // a folder of its own, not one the game may use
    outside.Write("secret.lua", "x");
    game.Write("Scripts/Start.lua", "x");
    ASSERT_EQ(symlink(outside.Path().c_str(), game.File("levels").c_str()), 0);
    ASSERT_EQ(symlink(outside.File("secret.lua").c_str(), game.File("picture.png").c_str()), 0);
    ASSERT_EQ(symlink("Scripts/Start.lua", game.File("start.lua").c_str()), 0);
    ASSERT_EQ(symlink("/nonexistent-folder/x", game.File("nowhere.lua").c_str()), 0);
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(game.Path().c_str()), 0);
    char real[PATH_MAX];
    ASSERT_NE(realpath(outside.Path().c_str(), real), nullptr);
    const std::string out = std::string("leads out of the game's folder through a symbolic link (to ") + real;
    const struct Case {
        std::string path;
        std::string refusal;  // "" : inside
    } cases[] = {
        {"levels/secret.lua", out + "/secret.lua)"},
        {"LEVELS\\Secret.LUA", out + "/secret.lua)"},
        {"levels/new.xml", out + "/new.xml)"},  // a file the game would make there
        {"picture.png", out + "/secret.lua)"},
        {game.File("levels/secret.lua"), out + "/secret.lua)"},  // by absolute path in an added folder
        {"start.lua", ""},
        {"scripts/../start.lua", ""},
        {"nowhere.lua", "names a symbolic link that leads nowhere"},
    };
    for (const Case& c : cases) {
        std::string resolved = "stale";
        std::string refusal;
        const bool inside = platform::ResolveInsideGameFolder(c.path, resolved, refusal);
        EXPECT_EQ(refusal, c.refusal) << c.path;
        EXPECT_EQ(inside, c.refusal.empty()) << c.path;
        if (!inside) {
            EXPECT_EQ(resolved, "") << c.path;
        }
    }
    EXPECT_EQ(chdir(previous), 0);
    std::free(previous);
}

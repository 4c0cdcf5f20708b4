// Hostile scripts and save files in the whole program, run in a child process (see GameRun.h):
// a save that names a start file outside the game's folder, and a script that never returns
// while the game is asked to close.
#include "app/GameRun.h"
#include "platform/files/GameFolderPath.h"

#include <unistd.h>

namespace {

// Each start file's mark is the number of loading steps it takes, which the save keeps.
std::string StoredSteps(const std::string& storage) {
    const std::string key = "name=\"Number of UpdateLoadScreen calls in game\" type=\"int\" value=\"";
    const size_t at = storage.find(key);
    if (at == std::string::npos) return "none";
    return storage.substr(at + key.size(), storage.find('"', at + key.size()) - at - key.size());
}

TEST_F(GameRunTest, AStoredStartFileOutsideTheGameFolderIsRefusedAndTheStandardOneRuns) {
    platform::RemoveGameFolder(_dir.Path());  // the game runs in a copy of this process
    const std::string outside = _dir.Write("elsewhere/evil.lua", "Step() Step() Step() Step() Step()\n");
    _dir.Write("game/scripts/Other.lua", "Step() Step() Step() Step() Step() Step() Step()\n");
    const struct Case {
        std::string named;
        const char* steps;    // 3: start.lua ran; 7: the stored file inside the folder
        const char* refusal;  // nullptr: none
    } cases[] = {
        {outside, "3", "is absolute"},
        {"..\\elsewhere\\evil.lua", "3", "climbs out of the game's folder"},
        {"scripts/../../elsewhere/evil.lua", "3", "climbs out of the game's folder"},
        {"scripts\\other.lua", "7", nullptr},
    };
    for (const Case& c : cases) {
        _dir.Write("game/StorageDefault.xml",
            std::string(kStorageDefault)
                .replace(std::string(kStorageDefault).find("\t</Globals>"), 0,
                    "\t\t<Variable name=\"StartLuaFilename\" type=\"string\" value=\"" + c.named + "\"/>\n"));
        unlink(_dir.File("game/Storage.xml").c_str());
        plan = Plan();
        ASSERT_EQ(Run(), 0) << c.named;
        EXPECT_EQ(StoredSteps(Read("game/Storage.xml")), c.steps) << c.named;
        const std::string log = Read("game/log.htm");
        if (c.refusal) {
            EXPECT_TRUE(Has(log, "Storage/Globals/Variable (name \"StartLuaFilename\"), attribute \"value\"")) << log;
            EXPECT_TRUE(Has(log, c.refusal)) << c.named;
            EXPECT_TRUE(Has(log, "the game runs start.lua")) << c.named;
        } else {
            EXPECT_FALSE(Has(log, "StartLuaFilename")) << log;
        }
        EXPECT_TRUE(Has(log, "Application shutdown!")) << c.named;
    }
}

// A script that never returns used to keep the game deaf to a termination for good, and the
// session's progress was lost with the kill that had to follow. The watchdog's clock stands
// still here: only the close request can end the loop.
TEST_F(GameRunTest, ATerminationDuringAScriptThatNeverReturnsEndsTheGameWithItsSave) {
    _dir.Write("game/start.lua", "Step() Step()\nTerminate()\nwhile true do end\n");
    plan = Plan();
    plan.frozenScriptClock = true;
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(Has(Read("notes.txt"), "WinMain returned"));
    const std::string log = Read("game/log.htm");
    EXPECT_TRUE(Has(log, "start.lua:3: the script call was stopped: the game is closing")) << log;
    EXPECT_TRUE(Has(log, "Application shutdown!"));
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "name=\"first main menu enter\" type=\"bool\" value=\"true\""));
}

}  // namespace

// The play log: one row per level left while "betaLog" is on, in code page 1251 under its
// header, rows kept when the header changes, a safe file name for any player name, and nothing
// at all (no file, no script call, no totals) while the log is off.
#include "hiddenobject/playlog/CsvFile.h"
#include "hiddenobject/playlog/PlayLog.h"

#include "core/storage/PermanentStorage.h"
#include "engine/files/SaveFolder.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/support/HiddenObjectFixture.h"
#include "platform/clock/WallClock.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class PlayLogTest : public HiddenObjectFixture {
protected:
    void SetUp() override {
        HiddenObjectFixture::SetUp();
        Constants("<Variable name=\"TimeToLevelCollector\" type=\"float\" value=\"300\"/>"
                  "<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>");
        Script("priceCalls = 0\n"
               "function Clicks_Init() end\n"
               "function GetBaseMultiplier() priceCalls = priceCalls + 1 return 3 end\n"
               "function GetEtalonBaseMultiplier() return 2 end\n"
               "function GetBasePrice() return 10 end\n"
               "function PriceCalls() return priceCalls end");
        PS::SetLocalString("CurrentMode", "collector");
        PS::SetLocalString("CurrentLocation", "reef");
        PS::SetLocalFloat("Player in game time", 3725.4f);
        PS::SetLocalInt("CurrentStage", 4);
        PS::SetLocalInt("nHints", 3);
        PS::SetLocalInt("Money", 100);
        PS::SetLocalInt("temp:Level money", 30);
        PS::SetLocalInt("temp:Level money total", 45);
        PS::SetLocalInt("temp:Hint bonus", 10);
        PS::SetLocalInt("temp:3rd bonus", 5);
        PS::SetLocalString("2 Cup", "Silver");
        platform::CalendarTime now;
        now.year = 2026;
        now.month = 3;
        now.day = 7;
        now.hour = 9;
        now.minute = 5;
        now.second = 30;
        clock.local = now;
        platform::SetWallClock(&clock);
    }
    void TearDown() override {
        platform::SetWallClock(nullptr);
        HiddenObjectFixture::TearDown();
    }
    // A level's record made while the log is on (the file name is fixed at its start).
    std::unique_ptr<ISpyStat> LoggedLevel() {
        PS::SetGlobalBool("betaLog", true);
        auto stat = std::make_unique<ISpyStat>();
        StartPlayLog(*stat);
        stat->hits = 7;
        stat->hintHits = 1;
        stat->playTime = 61.6f;
        stat->unfoundTargets = {"crab", "shell"};
        stat->hintedItems = {"pearl"};
        return stat;
    }
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    int PriceCalls() { return CallLuaFunction<int>("PriceCalls"); }

    platform::FixedWallClock clock;
};

TEST_F(PlayLogTest, ARowHoldsTheLevelUnderAHeaderInCodePage1251) {
    std::unique_ptr<ISpyStat> stat = LoggedLevel();
    ASSERT_EQ(stat->playLogFileName, saveFolder + "Tester.csv");
    WritePlayLog(*stat);
    const std::string header = CsvFile::ToCodePage1251(
        "D;T;++;N;Loc;Погр;Кол;Зол;Ныр;Timed;?0;?+;?-;Time;Hit;M*;M;M(П);M(Х);M(T);Cash;MMM;S1;S2;S3;C1;C2;C3;"
        "Ненайденные (или по хинту);");
    // The Cyrillic column names are single bytes of the code page.
    EXPECT_NE(header.find("\xCF\xEE\xE3\xF0;"), std::string::npos);
    // "MMM" is the running total of every logged level.
    const auto row = [](int allMoney) {
        return " 7. 3.2026  9: 5:30; 1: 2: 5;5;1;reef;0;1;0;0;1;3;1;1;62;7;1.50;45;30;10;5;145;" +
               std::to_string(allMoney) + ";0;1;0;0;0;0;crab,shell,pearl,;";
    };
    EXPECT_EQ(Read(stat->playLogFileName), header + "\n" + row(45) + "\n");
    EXPECT_EQ(PS::GetLocalInt("Ideal money"), 30);
    // A second level appends a row under the same header.
    WritePlayLog(*stat);
    EXPECT_EQ(Read(stat->playLogFileName), header + "\n" + row(45) + "\n" + row(90) + "\n");
}

TEST_F(PlayLogTest, WithTheLogOffNothingIsWrittenNorAsked) {
    std::unique_ptr<ISpyStat> stat = LoggedLevel();
    PS::SetGlobalBool("betaLog", false);
    WritePlayLog(*stat);
    EXPECT_FALSE(std::ifstream(stat->playLogFileName).good());
    EXPECT_EQ(PriceCalls(), 0);
    EXPECT_FALSE(PS::IsLocalNameDefined("All money from start"));
    EXPECT_FALSE(PS::IsLocalNameDefined("Ideal money"));
}

TEST_F(PlayLogTest, TheFileIsNamedAtALevelsStartWhileTheLogIsOn) {
    ISpyStat stat;
    StartPlayLog(stat);
    EXPECT_EQ(stat.playLogFileName, "");
    EXPECT_FALSE(PS::IsGlobalNameDefined("betaLog"));  // only read
    PS::SetGlobalBool("betaLog", true);
    StartPlayLog(stat);
    EXPECT_EQ(stat.playLogFileName, saveFolder + "Tester.csv");
    // The next level starts without one until it is named again.
    stat.Init(60.0f);
    EXPECT_EQ(stat.playLogFileName, "");
}

TEST_F(PlayLogTest, TurnedOnDuringTheLevelTheRowIsSkippedQuietly) {
    PS::SetGlobalBool("betaLog", false);
    ISpyStat stat;
    StartPlayLog(stat);
    PS::SetGlobalBool("betaLog", true);
    WritePlayLog(stat);
    EXPECT_EQ(ReportLines(), Lines{});
    EXPECT_EQ(PS::GetLocalInt("All money from start"), 45);
}

// An "old-N" name is taken by whatever stands there, a link that leads nowhere too: it is neither
// replaced nor followed.
TEST_F(PlayLogTest, AFileUnderAnotherHeaderIsMovedAsideNotTruncated) {
    std::unique_ptr<ISpyStat> stat = LoggedLevel();
    const std::string old = "D;T;old;\nrow one;\n";
    dir.Write("Tester.csv", old);
    dir.Write("Tester.old-1.csv", "taken");
    TempDir outside;
    ASSERT_EQ(::symlink(outside.File("none.csv").c_str(), dir.File("Tester.old-2.csv").c_str()), 0);
    WritePlayLog(*stat);
    EXPECT_EQ(Read(dir.File("Tester.old-3.csv")), old);
    EXPECT_EQ(Read(dir.File("Tester.old-1.csv")), "taken");
    struct stat info;
    EXPECT_TRUE(::lstat(dir.File("Tester.old-2.csv").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_NE(::access(outside.File("none.csv").c_str(), F_OK), 0);
    const std::string now = Read(dir.File("Tester.csv"));
    EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), 2);
}

TEST_F(PlayLogTest, CellsCannotBreakTheirRowAndAnUnwritableFileIsReportedOnce) {
    const std::string file = dir.Path() + "/table.csv";
    CsvFile::Row row;
    row.Add("a;b", std::string("x;y\nz"));
    row.Add("n", 5);
    row.Add("f", 1.0f / 3.0f, 3);
    row.Add("yes", true);
    CsvFile::Write(file, row);
    EXPECT_EQ(Read(file), "a,b;n;f;yes;\nx,y z;5;0.333;1;\n");
    const std::string folder = dir.Path() + "/nowhere/table.csv";
    CsvFile::Write(folder, row);
    CsvFile::Write(folder, row);
    EXPECT_EQ(ReportLines(), Lines{"Error: Cannot write to file. Close your Calc ;-)"});
    CsvFile::Write("", row);
    EXPECT_EQ(ReportLines().size(), 1u);
}

TEST_F(PlayLogTest, ThePlayerNameMakesASafeFileName) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Anna", "Anna.csv"},
        {"../x", "_._x.csv"},
        {"a/b", "a_b.csv"},
        {".x", "_x.csv"},
        {"a\\b\tc", "a_b_c.csv"},
        {"J\xF6rg", "J\xC3\xB6rg.csv"},  // code page 1252 in, UTF-8 out
        {"J\xC3\xB6rg", "J\xC3\xB6rg.csv"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayLogFileName(c.name), saveFolder + c.file) << c.name;
}

}  // namespace

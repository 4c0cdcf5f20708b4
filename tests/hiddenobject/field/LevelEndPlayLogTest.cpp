// The end of a round with the play log on, when what stands at the player's ".csv" is no file of
// the save folder's: a symbolic link (out of the folder, or leading nowhere), a folder or a named
// pipe. Nothing is followed, opened or waited on, the trouble is reported once, and the round is
// paid and committed all the same, before the play log is even looked at. And the row, made
// before the round is paid, shows the level as its statistics counted it.
#include "hiddenobject/field/ISpyFieldControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/StoreCommitReceiver.h"
#include "engine/files/SaveFolder.h"
#include "hiddenobject/playlog/CsvFile.h"
#include "hiddenobject/support/FieldFixture.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

// The round as the store held it when the play log's trouble was reported.
struct RoundAtReport {
    int money = -1;
    int levelMoney = -1;
    bool isLevelEndSent = false;
};

RoundAtReport roundAtReport;
const Lines* luaCalls = nullptr;
ErrorSink capturingSink = nullptr;

// Installed over the captured reports while the round ends.
void NoteTheRoundAndCapture(const std::string& text) {
    roundAtReport.money = PS::IsLocalNameDefined("Money") ? PS::GetLocalInt("Money") : -1;
    roundAtReport.levelMoney = PS::IsLocalNameDefined("temp:Level money") ? PS::GetLocalInt("temp:Level money") : -1;
    roundAtReport.isLevelEndSent =
        std::find(luaCalls->begin(), luaCalls->end(), "ISpyFunc(Level end)") != luaCalls->end();
    capturingSink(text);
}

mode_t KindAt(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

class LevelEndPlayLogTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        MarkShown(AllMessages());
        // The round's own script calls are only noted (an earlier test's ISpyFunc may be defined).
        Script("function ISpyFunc(message) end\n"
               "function GetBaseMultiplier() return 1 end\n"
               "function GetEtalonBaseMultiplier() return 1 end\n"
               "function GetBasePrice() return 1 end");
        PS::SetGlobalBool("betaLog", true);
        PS::SetLocalFloat("Player in game time", 10.0f);
        luaCalls = &lua.calls;
    }
    void TearDown() override {
        if (pipeEnds >= 0) ::close(pipeEnds);
        FieldFixture::TearDown();
    }
    // A collector level of two items, none found, whose statistics counted 20 for the finds
    // and 25 in all, with 100 in the purse before.
    void LevelCounted() {
        PS::SetLocalInt("Money", 100);
        PS::SetLocalInt("All money from start", 0);
        Field("collector", Singles(2));
        PS::SetLocalInt("temp:Level money", 20);
        PS::SetLocalInt("temp:Level money total", 25);
        PS::SetLocalInt("temp:Hint bonus", 5);
        PS::SetLocalInt("temp:3rd bonus", 0);
    }
    // The statistics open and the round ends, each report noting the round as it then stood.
    void FinishNotingTheRound() {
        roundAtReport = RoundAtReport();
        capturingSink = GetErrorSink();
        SetErrorSink(&NoteTheRoundAndCapture);
        field->FinishLevel();
        SetErrorSink(capturingSink);
    }

    // Both ends of a named pipe, held by the test so that no open of it can wait: a game that
    // opened it would read the line the test put in, or write its row into it.
    int pipeEnds = -1;
};

TEST_F(LevelEndPlayLogTest, TheRowShowsTheLevelAsCountedAndTheMoneyAfterIt) {
    LevelCounted();
    Send("Exit");
    std::ifstream file(saveFolder + "Tester.csv");
    std::string header, row;
    std::getline(file, header);
    std::getline(file, row);
    Lines cells;
    for (size_t at = 0, end; (end = row.find(';', at)) != std::string::npos; at = end + 1)
        cells.push_back(row.substr(at, end - at));
    ASSERT_EQ(cells.size(), 29u);
    // The row is made before the round is paid: "M", "M(П)" the level as its statistics counted
    // it, "Cash" the money after the level, "MMM" the running total with it.
    EXPECT_EQ(Lines(cells.begin() + 16, cells.begin() + 18), (Lines{"25", "20"}));
    EXPECT_EQ(Lines(cells.begin() + 20, cells.begin() + 22), (Lines{"125", "25"}));
    EXPECT_EQ(cells.back(), "o2,o1,");
    EXPECT_EQ(PS::GetLocalInt("Money"), 125);
}

TEST_F(LevelEndPlayLogTest, ALinkAFolderOrAPipeAtThePlayersFileIsLeftAloneAndTheRoundIsPaidAndCommittedFirst) {
    TempDir outside;
    // The log's own header: a game that followed the link would append its row there.
    const std::string header = CsvFile::ToCodePage1251(
        "D;T;++;N;Loc;Погр;Кол;Зол;Ныр;Timed;?0;?+;?-;Time;Hit;M*;M;M(П);M(Х);M(T);Cash;MMM;S1;S2;S3;C1;C2;C3;"
        "Ненайденные (или по хинту);");
    const std::string outsideLog = outside.Write("log.csv", header + "\nsomeone else's row;\n");
    const std::string nowhere = outside.File("made.csv");
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> place;
        const char* report;
        mode_t kindAfter;
    };
    const Case cases[] = {
        {"link out", [&](const std::string& file) { ASSERT_EQ(::symlink(outsideLog.c_str(), file.c_str()), 0); },
            "is a symbolic link; it is not followed; the row is not written", S_IFLNK},
        {"link to nothing", [&](const std::string& file) { ASSERT_EQ(::symlink(nowhere.c_str(), file.c_str()), 0); },
            "is a symbolic link; it is not followed; the row is not written", S_IFLNK},
        {"folder", [](const std::string& file) { ASSERT_EQ(::mkdir(file.c_str(), 0700), 0); },
            "is a folder; the row is not written", S_IFDIR},
        {"pipe",
            [&](const std::string& file) {
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                pipeEnds = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
                ASSERT_GE(pipeEnds, 0);
                ASSERT_EQ(::write(pipeEnds, "x\n", 2), 2);
            },
            "is not a regular file (a named pipe, a device or a socket); the row is not written", S_IFIFO},
    };
    StoreCommitReceiver store;
    int commits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A save folder of the case's own: each file's trouble is told once a run.
        saveFolder = dir.File(c.name) + "/";
        ASSERT_EQ(::mkdir(saveFolder.c_str(), 0700), 0);
        const std::string file = saveFolder + "Tester.csv";
        c.place(file);
        LevelCounted();
        lua.calls.clear();
        ClearReports();
        FinishNotingTheRound();
        EXPECT_EQ(ReportLines(), Lines{"Error: The file " + file + " " + c.report});
        // The round was paid and told to the scripts before the play log was looked at.
        EXPECT_EQ(roundAtReport.money, 125);
        EXPECT_EQ(roundAtReport.levelMoney, 0);
        EXPECT_TRUE(roundAtReport.isLevelEndSent);
        MessageServer::DeliverPostedMessages();
        EXPECT_EQ(store.GetCommitCount(), ++commits);
        const std::string stored = dir.Read("Storage.xml");
        EXPECT_NE(stored.find("<Variable name=\"Money\" type=\"int\" value=\"125\"/>"), std::string::npos);
        // The running total of the logged levels is committed with the round.
        EXPECT_NE(
            stored.find("<Variable name=\"All money from start\" type=\"int\" value=\"25\"/>"), std::string::npos);
        // Nothing moved aside, nothing opened out of the folder, the pipe neither read nor written.
        EXPECT_EQ(KindAt(file), c.kindAfter);
        EXPECT_EQ(KindAt(saveFolder + "Tester.old-1.csv"), 0u);
        EXPECT_EQ(outside.Read("log.csv"), header + "\nsomeone else's row;\n");
        EXPECT_EQ(KindAt(nowhere), 0u);
        Send("Exit");
        EXPECT_EQ(PS::GetLocalInt("Money"), 125);
    }
    char unread[8] = {};
    EXPECT_EQ(::read(pipeEnds, unread, sizeof unread), 2);
    EXPECT_STREQ(unread, "x\n");
}

}  // namespace

/*
 * Checks what the store does when a save fails or the file on disk is damaged, odd or cut off by a
 * kill: the previous file stays whole, damaged bytes go to a fresh ".bad" name that is never
 * overwritten, and the store still ends up loaded. LoadInOwnFolder gives a case its own folder
 * beside a template. FileSizeLimit makes writes past a size fail, like a full disk.
 * FilesStartingWith shows that no extra file is left over. ReadState reads a file strictly for the
 * kill test, where a forked child commits in a loop until a SIGKILL at a random moment.
 */
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "core/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PS = PermanentStorage;

namespace {

const char* const kProgress =
    "<Storage>\n\t<Globals>\n\t\t<Variable name=\"dev\" type=\"bool\" value=\"false\"/>\n\t</Globals>\n"
    "\t<Player name=\"Ann\">\n\t\t<Variable name=\"Money\" type=\"int\" value=\"1250\"/>\n\t</Player>\n"
    "\t<ActivePlayer name=\"Ann\"/>\n</Storage>";

const char* const kDefault =
    "<Storage><Globals><Variable name=\"firstRun\" type=\"bool\" value=\"true\"/></Globals></Storage>";

// Files of the folder whose names start with the prefix.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 matches only at the start, so this keeps names that begin with the
        // prefix.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Sorted so the comparison with an expected list does not depend on the folder's listing
    // order.
    std::sort(names.begin(), names.end());
    return names;
}

// Loads the bytes as the storage file of a folder of its own ("case<n>"), beside the template;
// answers the folder's name.
std::string LoadInOwnFolder(TempDir& dir, int n, const std::string& bytes) {
    // A folder for each case keeps an earlier case's ".bad" file from pushing this case's copy to
    // another name.
    const std::string folder = "case" + std::to_string(n);
    PS::SetStorageFilePath(dir.Write(folder + "/Storage.xml", bytes));
    PS::SetDefaultFilePath(dir.Write(folder + "/StorageDefault.xml", kDefault));
    PS::Load();
    return folder;
}

// A disk that fills up: writing a file beyond the limit fails (root included), without the signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The old limit and handler are kept first, so the destructor can put both back.
        getrlimit(RLIMIT_FSIZE, &_old);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // test process.
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Only the soft limit is lowered, so the destructor may raise it again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

TEST_F(StorageTest, AFailedSaveLeavesThePreviousFileWholeAndTheStoreLoaded) {
    LoadFrom(kProgress);
    PS::SetLocalInt("Money", 1300);
    PS::SetLocalString("Journal", std::string(4000, 'j'));
    {
        // 64 bytes is less than any whole store written here, since the journal alone takes 4000.
        FileSizeLimit fullDisk(64);
        EXPECT_FALSE(PS::Write());
        PS::Commit();
    }
    // Both the failed Write and the failed Commit report.
    EXPECT_GE(reports.Count(), 2u);
    reports.Clear();
    EXPECT_EQ(dir.Read("Storage.xml"), kProgress);
    // No file other than Storage.xml is left beside it after the failed writes.
    EXPECT_EQ(FilesStartingWith(dir.Path(), "Storage.xml"), std::vector<std::string>{"Storage.xml"});

    // The progress is still in memory and reaches the file once there is room.
    ASSERT_TRUE(PS::IsLoaded());
    // The limit is lifted at the end of the scope, so the same commit now reaches the file.
    PS::Commit();
    EXPECT_NE(FileText("Storage.xml").find("value=\"1300\""), std::string::npos);
}

TEST_F(StorageTest, ADamagedStorageFileIsKeptAsideAndTheGameStartsFromTheDefault) {
    const std::string whole = kProgress;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not text", std::string("\x00\xFF\x13\x01garbage", 11)},
        {"another root", "<Store><Globals/></Store>"},
        {"no globals", "<Storage><Player name=\"Ann\"/></Storage>"},
        {"cut before the globals", whole.substr(0, whole.find("<Globals>") + 4)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = LoadInOwnFolder(dir, n++, c.bytes);
        EXPECT_TRUE(reports.Contains("cannot be read; it was kept as " + dir.File(folder + "/Storage.xml.bad")));
        reports.Clear();
        EXPECT_EQ(dir.Read(folder + "/Storage.xml.bad"), c.bytes);
        ASSERT_TRUE(PS::IsLoaded());
        EXPECT_TRUE(PS::GetGlobalBool("firstRun"));
        EXPECT_TRUE(PS::GetPlayerNames().empty());
        // A local value set with no player kept still saves and reads back at the next load.
        PS::SetLocalInt("Money", 5);
        PS::Save();
        // The next start reads what this one saved, and the damaged file is still aside.
        PS::Load();
        EXPECT_EQ(PS::GetLocalInt("Money"), 5);
        PS::Save();
        EXPECT_EQ(dir.Read(folder + "/Storage.xml.bad"), c.bytes);
        EXPECT_TRUE(reports.Texts().empty());
        reports.Clear();
    }
}

// A file a player saved with a text editor (a byte-order mark) keeps its progress; one kept
// elsewhere in the folder behind a symbolic link is read, and the save puts the file itself in
// the link's place: the store never writes through a link.
TEST_F(StorageTest, AFileSavedByAnEditorOrKeptBehindALinkKeepsItsProgress) {
    // A byte-order mark and a declaration ended by CR LF come before the document.
    const std::string saved = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n" + std::string(kProgress);
    dir.Write("saves/Storage.xml", saved);
    // The relative target is resolved from the link's folder, so the link stays inside dir.
    ASSERT_EQ(symlink("saves/Storage.xml", dir.File("Storage.xml").c_str()), 0);
    PS::Load();
    EXPECT_EQ(PS::GetLocalInt("Money"), 1250);
    PS::SetLocalInt("Money", 1300);
    PS::Commit();
    EXPECT_TRUE(reports.Contains("was a symbolic link (to " +
                                 std::filesystem::canonical(dir.File("saves/Storage.xml")).string() +
                                 "); the save put the file itself in the link's place"));
    reports.Clear();

    struct stat info;
    // lstat looks at the path itself and not the link's target; a regular file here means the link
    // was replaced.
    ASSERT_EQ(lstat(dir.File("Storage.xml").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_NE(FileText("Storage.xml").find("value=\"1300\""), std::string::npos);
    // The target keeps its bytes, and neither folder holds a file left over by the save.
    EXPECT_EQ(dir.Read("saves/Storage.xml"), saved);
    EXPECT_EQ(FilesStartingWith(dir.Path(), "Storage.xml"), std::vector<std::string>{"Storage.xml"});
    EXPECT_EQ(FilesStartingWith(dir.File("saves"), "Storage.xml"), std::vector<std::string>{"Storage.xml"});
}

// Faults in single variables or players of a sound document: the rest of the progress is loaded
// and the file as it was is kept beside it before any save replaces it.
TEST_F(StorageTest, AFileWithFaultyVariablesKeepsTheRestOfTheProgress) {
    const std::string ann = "<Player name=\"Ann\"><Variable name=\"Money\" type=\"int\" value=\"1250\"/></Player>";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case has one fault in an otherwise sound document, and Ann's Money always reads.
    const Case cases[] = {
        {"an unknown type", "<Storage><Globals><Variable name=\"x\" type=\"double\" value=\"1\"/></Globals>" + ann +
                                "<ActivePlayer name=\"Ann\"/></Storage>"},
        {"a bool that is no bool", "<Storage><Globals><Variable name=\"dev\" type=\"bool\" value=\"yes\"/></Globals>" +
                                       ann + "<ActivePlayer name=\"Ann\"/></Storage>"},
        {"a player twice",
            "<Storage><Globals/>" + ann + "<Player name=\"Ann\"/><ActivePlayer name=\"Ann\"/></Storage>"},
        {"a variable without its value", "<Storage><Globals><Variable name=\"x\" type=\"int\"/></Globals>" + ann +
                                             "<ActivePlayer name=\"Ann\"/></Storage>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = LoadInOwnFolder(dir, n++, c.bytes);
        EXPECT_TRUE(reports.Contains("has faults; what was read whole is loaded"));
        EXPECT_TRUE(reports.Contains("and the file as it was is kept as " + dir.File(folder + "/Storage.xml.bad")));
        reports.Clear();
        EXPECT_EQ(dir.Read(folder + "/Storage.xml.bad"), c.bytes);
        // Loading alone writes nothing over the file.
        EXPECT_EQ(dir.Read(folder + "/Storage.xml"), c.bytes);  // until a save replaces it
        EXPECT_EQ(PS::GetActivePlayerName(), "Ann");
        EXPECT_EQ(PS::GetLocalInt("Money"), 1250);
        EXPECT_FALSE(PS::IsGlobalNameDefined("firstRun"));
        PS::Save();
        // What was saved loads whole, and the file as it was is still aside.
        PS::Load();
        EXPECT_EQ(PS::GetLocalInt("Money"), 1250);
        PS::Save();
        EXPECT_TRUE(reports.Texts().empty());
        reports.Clear();
        EXPECT_EQ(dir.Read(folder + "/Storage.xml.bad"), c.bytes);
        // The later load of what was saved makes no second ".bad" copy.
        EXPECT_EQ(FilesStartingWith(dir.File(folder), "Storage.xml.bad"), std::vector<std::string>{"Storage.xml.bad"});
    }
}

TEST_F(StorageTest, AFaultyFileThatCannotBeCopiedAsideIsNeverOverwritten) {
    // Takes every name from ".bad" to ".bad1000", so no name is free for a copy; the "long" type
    // below is a fault, so one is needed.
    for (int n = 1; n <= 1000; ++n) dir.Write("Storage.xml.bad" + (n == 1 ? std::string() : std::to_string(n)), "");
    const std::string bytes =
        "<Storage><Globals/><Player name=\"Ann\"><Variable name=\"Money\" type=\"long\" value=\"1\"/>"
        "<Variable name=\"Stars\" type=\"int\" value=\"3\"/></Player><ActivePlayer name=\"Ann\"/></Storage>";
    LoadFrom(bytes);
    EXPECT_TRUE(reports.Contains("the file cannot be copied aside and will not be overwritten"));
    reports.Clear();
    EXPECT_EQ(PS::GetLocalInt("Stars"), 3);
    // Neither Commit nor Save replaces the file once it could not be copied aside.
    PS::Commit();
    PS::Save();
    EXPECT_TRUE(reports.Contains("was not saved"));
    reports.Clear();
    EXPECT_EQ(dir.Read("Storage.xml"), bytes);
}

TEST_F(StorageTest, AnEarlierDamagedFileIsNeverOverwritten) {
    dir.Write("Storage.xml.bad", "first");
    dir.Write("Storage.xml.bad2", "second");
    dir.Write("StorageDefault.xml", kDefault);
    // Cut before the globals, so the whole file cannot be read and must be moved aside.
    LoadFrom("<Storage><Player");
    // ".bad" and ".bad2" are taken, so the copy goes to the next free name, ".bad3".
    EXPECT_TRUE(reports.Contains("it was kept as " + dir.File("Storage.xml.bad3")));
    reports.Clear();
    EXPECT_EQ(dir.Read("Storage.xml.bad"), "first");
    EXPECT_EQ(dir.Read("Storage.xml.bad2"), "second");
    EXPECT_EQ(dir.Read("Storage.xml.bad3"), "<Storage><Player");
}

TEST_F(StorageTest, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    dir.Write("Storage.xml.bad", "first");
    // With ".bad" through ".bad1000" all taken, the unreadable file has nowhere to go.
    for (int n = 2; n <= 1000; ++n) dir.Write("Storage.xml.bad" + std::to_string(n), "");
    dir.Write("StorageDefault.xml", kDefault);
    LoadFrom("<Storage><Player");
    EXPECT_TRUE(reports.Contains("cannot be read and cannot be moved aside; it will not be overwritten"));
    reports.Clear();
    ASSERT_TRUE(PS::IsLoaded());
    EXPECT_TRUE(PS::GetGlobalBool("firstRun"));
    PS::Commit();
    PS::Save();
    EXPECT_TRUE(reports.Contains("was not saved"));
    reports.Clear();
    EXPECT_EQ(dir.Read("Storage.xml"), "<Storage><Player");
    EXPECT_EQ(dir.Read("Storage.xml.bad"), "first");
}

TEST_F(StorageTest, AStorageFileThatCannotBeOpenedIsMovedAsideToo) {
    // A folder in the file's place cannot be read as a file; it is moved aside whole, with what it
    // holds.
    ASSERT_EQ(mkdir(dir.File("Storage.xml").c_str(), 0755), 0);
    dir.Write("Storage.xml/keep", "progress");
    dir.Write("StorageDefault.xml", kDefault);
    PS::Load();
    EXPECT_TRUE(reports.Contains("it was kept as " + dir.File("Storage.xml.bad")));
    reports.Clear();
    EXPECT_EQ(dir.Read("Storage.xml.bad/keep"), "progress");
    EXPECT_TRUE(PS::GetGlobalBool("firstRun"));
}

TEST_F(StorageTest, DamageIsHandledAlsoInsideACatchScope) {
    dir.Write("StorageDefault.xml", kDefault);
    dir.Write("Storage.xml", "<Storage><Globals><Variable name=\"x\"/></Globals></Storage>");
    {
        AssertionCatchScope scope;
        // The report still throws, but only once the store is usable.
        EXPECT_THROW(PS::Load(), AssertionFailedException);
    }
    reports.Clear();
    EXPECT_TRUE(PS::IsLoaded());
    EXPECT_TRUE(PS::GetGlobalBool("firstRun"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("Storage.xml.bad")));
}

TEST_F(StorageTest, AMissingStorageFileStartsFromTheDefaultAndAMissingDefaultFromNothing) {
    dir.Write("StorageDefault.xml", kDefault);
    // With no storage file the template is read without a report, and the save creates the file,
    // leaving the template as it was.
    PS::Load();
    EXPECT_TRUE(reports.Texts().empty());
    EXPECT_TRUE(PS::GetGlobalBool("firstRun"));
    PS::Save();
    EXPECT_NE(FileText("Storage.xml").find("firstRun"), std::string::npos);
    EXPECT_EQ(dir.Read("StorageDefault.xml"), kDefault);

    PS::SetStorageFilePath(dir.File("Other.xml"));
    PS::SetDefaultFilePath(dir.File("missing.xml"));
    // With neither file present the store still loads, empty, and takes values.
    PS::Load();
    EXPECT_TRUE(reports.Contains("missing.xml does not exist; the store starts empty"));
    reports.Clear();
    ASSERT_TRUE(PS::IsLoaded());
    PS::SetLocalInt("Money", 1);
    EXPECT_EQ(PS::GetLocalInt("Money"), 1);
}

// The value of a global int in a storage file, read strictly: -1 when the file has any fault.
struct FileState {
    // Stays -1 when the root, the globals or a variable fails to read, or when anything is
    // reported.
    int counter = -1;
    std::string check;
};

FileState ReadState(const std::string& path) {
    // Captures the reports raised during this read only, so a fault in the file shows here.
    CapturedReports reports;
    FileState state;
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    ObjectWeakPointer<XmlElement> root = document->GetRoot();
    if (root == NULL || !reports.Texts().empty()) return state;
    ObjectWeakPointer<XmlElement> globals = root->GetFirstChildElement("Globals");
    if (globals == NULL) return state;
    PermanentVariableSet set;
    set.Read(*globals.operator->());
    if (!reports.Texts().empty()) return state;
    // An absent counter reads as 0 and an absent check as "n0", which agree with each other, as in
    // the first file, which holds neither.
    state.counter = set.GetIntOrDef("counter", 0);
    state.check = set.GetStringOrDef("check", "n0");
    return state;
}

TEST_F(StorageTest, KillingTheGameWhileItSavesNeverDamagesTheStorageFile) {
    dir.Write("StorageDefault.xml", kDefault);
    dir.Write("Storage.xml", kProgress);
    std::random_device seeder;
    // The seed is traced, so the delays of a failing run can be known.
    const unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 40);

    int last = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop; it ends only by the kill.
        if (child == 0) {
            // The game: load, then change and commit as fast as it can until it is killed.
            PS::Load();
            int counter = PS::GetGlobalIntOrDef("counter", 0);
            for (;;) {
                ++counter;
                PS::SetGlobalInt("counter", counter);
                PS::SetGlobalString("check", "n" + std::to_string(counter));
                // The journal's length changes with each commit, so the file's size changes too.
                PS::SetLocalString("Journal", std::string(static_cast<size_t>(counter % 3000), 'j'));
                PS::Commit();
            }
        }
        // The first 29 rounds kill after 1 to 40 ms; the last waits, for at most 60 seconds, until
        // the file shows a counter past the last one seen.
        if (round < 29) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        } else {
            // The last round lets the child commit at least once, however busy the machine.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ReadState(dir.File("Storage.xml")).counter <= last && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that exited by itself did not run until the kill.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;

        const FileState state = ReadState(dir.File("Storage.xml"));
        // The counter in the file never goes back, so each file seen is as new as any seen before.
        ASSERT_GE(state.counter, last) << "round " << round;
        // Counter and check are set before the same commit, so a match shows that the file holds
        // one commit whole.
        EXPECT_EQ(state.check, "n" + std::to_string(state.counter)) << "round " << round;
        last = state.counter;
    }
    // At least one of the child's commits reached the file.
    EXPECT_GT(last, 0);
    // The player's other progress came through every round.
    EXPECT_NE(FileText("Storage.xml").find("value=\"1250\""), std::string::npos);
}

}  // namespace

// Faults a player meets at start-up and shutdown, each broken one at a time in a game folder of
// its own and run in a child process (see GameRun.h): the game says what went wrong where it can
// be seen, does not hang, and keeps the session's progress.
#include "app/GameRun.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Bytes that are no file format at all, the same in every run.
std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string WithSetting(const std::string& name, const std::string& value) {
    std::string settings = kSettings;
    const size_t at = settings.find(name + " = ");
    settings.replace(at, settings.find('\n', at) - at, name + " = " + value);
    return settings;
}

// The programs whose command line names this text: a started archiver shows its archive's path.
std::vector<pid_t> ProcessesNaming(const std::string& text) {
    std::vector<pid_t> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream commandLine(entry.path() / "cmdline");
        const std::string arguments((std::istreambuf_iterator<char>(commandLine)), std::istreambuf_iterator<char>());
        if (arguments.find(text) != std::string::npos) found.push_back(std::stoi(name));
    }
    return found;
}

TEST_F(GameRunTest, AFilmThatCannotBeLoadedEndsItsSplashAtOnce) {
    const struct Case {
        const char* name;
        bool picture;       // the loading picture follows the film
        const char* count;  // the loading screen's steps: none when the start file ran behind the picture
    } cases[] = {{"the film alone", false, "3"}, {"a picture after it", true, "0"}};
    for (const Case& c : cases) {
        fs::remove_all(_dir.File("screenbranding"));
        _dir.Write("screenbranding/intro.ogg", Garbage(4000));
        if (c.picture) fs::copy(std::string(CD_BRANDING_DIR) + "/loading.jpg", _dir.File("screenbranding/loading.jpg"));
        unlink(_dir.File("game/Storage.xml").c_str());
        plan = Plan();
        // Ten seconds of frames: the picture's whole show fits, a film that never ends does not
        // (the frames then stop the splash loop, and the start file never runs).
        plan.stopAfterFrames = 200;
        ASSERT_EQ(Run(), 0) << c.name;
        EXPECT_TRUE(Has(Read("game/log.htm"), "Cannot upload \"../screenbranding/intro.ogg\"")) << c.name;
        EXPECT_TRUE(
            Has(Read("game/Storage.xml"), std::string("calls in game\" type=\"int\" value=\"") + c.count + "\""))
            << c.name;
    }
}

// The splash shows its first item once that alone is decoded; the next is read when its turn
// comes. A picture that follows the film is not even looked at before the film's first frame.
TEST_F(GameRunTest, TheFirstSplashItemShowsBeforeTheNextIsRead) {
    _dir.Write("screenbranding/loading.jpg", Garbage(3000));
    fs::copy(std::string(CD_BRANDING_DIR) + "/intro.ogg", _dir.File("screenbranding/intro.ogg"));
    plan = Plan();
    plan.stopAfterFrames = 1000;
    plan.logTextAtFirstFrame = "loading.jpg";
    ASSERT_EQ(Run(), 0);
    const std::string notes = Read("notes.txt");
    EXPECT_TRUE(Has(notes, "first frame: not logged")) << notes;
    EXPECT_TRUE(Has(Read("game/log.htm"), "loading.jpg")) << "the picture's turn came later";
    // The start file ran behind the picture: the loading screen took no step.
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "calls in game\" type=\"int\" value=\"0\""));
}

// A start file that stops with an error after it showed the loading screen: the screen is left,
// and neither its frames nor the broken start count towards the next start's loading bar.
TEST_F(GameRunTest, AStartFileErrorLeavesTheLoadingScreenAndItsMarkAlone) {
    std::string storage = kStorageDefault;
    storage.replace(storage.find("\t</Globals>"), 0,
        "\t\t<Variable name=\"Number of UpdateLoadScreen calls in game\" type=\"int\" value=\"17\"/>\n");
    _dir.Write("game/StorageDefault.xml", storage);
    _dir.Write("game/Loading.xml",
        "<ControlContainer>\n\t<StartupProgressControl>\n\t\t<texture start=\"a\" body=\"b\" end=\"c\"/>\n"
        "\t</StartupProgressControl>\n</ControlContainer>\n");
    _dir.Write("game/start.lua", "LoadControlTree(\"Loading.xml\") Step() Step() NoSuchFunction() Step()\n");
    plan = Plan();
    plan.stopAfterFrames = 60;
    ASSERT_EQ(Run(), 0);
    const std::string log = Read("game/log.htm");
    EXPECT_TRUE(Has(log, "attempt to call global 'NoSuchFunction'")) << log;
    EXPECT_TRUE(Has(log, "The start file start.lua stopped with an error")) << log;
    EXPECT_TRUE(Has(Read("notes.txt"), "loading bars 0")) << "the loading screen stayed up";
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "calls in game\" type=\"int\" value=\"17\"")) << Read("game/Storage.xml");
}

// A closed terminal ends the game like a termination: through its shutdown, with its save.
TEST_F(GameRunTest, AHangUpEndsTheGameWithItsSave) {
    plan = Plan();
    plan.stopAfterFrames = 1000000;
    plan.hangUpAtFrame = 2;
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(Has(Read("notes.txt"), "WinMain returned"));
    EXPECT_TRUE(Has(Read("game/log.htm"), "Application shutdown!"));
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "first main menu enter"));
}

// A close that waits on a slow disk (a network home, a slow stick) is no frozen display: the
// store's write outlasts the grace, and the close waits for it and saves. The grace is shorter
// than the game's own but leaves room for the rest of the close on a busy machine: there the
// drawing driver's end alone (joining its threads) was seen to stand still for over 0.3 s.
TEST_F(GameRunTest, ACloseThatWaitsOnASlowDiskSavesAndEnds) {
    plan = Plan();
    plan.stopAfterFrames = 1000000;
    plan.hangUpAtFrame = 2;
    plan.closeGraceSeconds = 2.5;
    plan.writeDelaySeconds = 5;
    ASSERT_EQ(Run(), 0) << Read("stderr.txt");
    EXPECT_TRUE(Has(Read("game/log.htm"), "Application shutdown!"));
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "first main menu enter"));
    EXPECT_FALSE(Has(Read("stderr.txt"), "did not close within"));
    for (const auto& entry : std::filesystem::directory_iterator(_dir.File("game")))
        EXPECT_FALSE(Has(entry.path().filename().string(), ".tmp-")) << entry.path();
}

// A settings path that leads nowhere is logged (after the log is opened afresh, not before)
// and the game stays in its own folder.
TEST_F(GameRunTest, ASettingsPathThatLeadsNowhereIsLoggedAndTheGameStaysPut) {
    _dir.Write("game/settings.ini", WithSetting("path", "no/such/folder"));
    _dir.Write("game/log.htm", "an old log\n");
    plan = Plan();
    ASSERT_EQ(Run(), 0);
    const std::string log = Read("game/log.htm");
    EXPECT_TRUE(Has(log, "the path \"no/such/folder\" cannot be entered")) << log;
    EXPECT_LT(log.find("Log File"), log.find("no/such/folder"));
    EXPECT_FALSE(Has(log, "an old log"));
    EXPECT_TRUE(Has(log, "Application shutdown!"));
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "first main menu enter"));
}

// useAppData without HOME: the account's home folder from the password database, and without
// one the game folder; never a folder at the root of the file system.
TEST_F(GameRunTest, AppDataWithoutHomeUsesTheAccountHomeOrTheGameFolder) {
    const struct Case {
        const char* accountHome;  // below the test folder; "" : none
        const char* storage;      // where Storage.xml is then, below the test folder
        const char* logLine;
    } cases[] = {
        {"account", "account/.local/share/Quillon Entertainment/Corvala Dovra Final/Storage.xml",
            "Application shutdown!"},
        {"", "game/Storage.xml", "No home folder is known"},
    };
    for (const Case& c : cases) {
        _dir.Write("game/settings.ini", WithSetting("useAppData", "true"));
        const std::string home = *c.accountHome ? _dir.File(c.accountHome) : std::string();
        plan = Plan();
        plan.environment = {{"HOME", nullptr}, {"XDG_DATA_HOME", nullptr}};
        plan.accountHome = home.c_str();
        ASSERT_EQ(Run(), 0) << c.accountHome;
        const std::string storage = _dir.File(c.storage);
        EXPECT_TRUE(Has(Read(c.storage), "first main menu enter")) << storage;
        const std::string log = Read(fs::path(c.storage).parent_path().string() + "/log.htm");
        EXPECT_TRUE(Has(log, c.logLine)) << log;
    }
}

// A save folder that cannot be written (here the application-data folder lies below a plain
// file): said on standard error, where it can still be seen, and the game runs all the same; the
// failed save is said there too.
TEST_F(GameRunTest, AnUnwritableSaveFolderIsSaidAndTheGameGoesOn) {
    _dir.Write("game/settings.ini", WithSetting("useAppData", "true"));
    _dir.Write("blocked", "a file, not a folder");
    const std::string blocked = _dir.File("blocked");
    plan = Plan();
    plan.environment = {{"XDG_DATA_HOME", blocked.c_str()}};
    ASSERT_EQ(Run(), 0);
    const std::string errors = Read("stderr.txt");
    EXPECT_TRUE(Has(errors, "The game cannot write to its save folder " + blocked + "/Quillon Entertainment"))
        << errors;
    EXPECT_TRUE(Has(errors, "cannot create a temporary file beside")) << "the failed save";
    EXPECT_TRUE(Has(Read("notes.txt"), "paused 0")) << "the frame loop ran";
    EXPECT_TRUE(Has(Read("notes.txt"), "WinMain returned"));
}

// A log that cannot be opened, a folder or a named pipe at its name: one line on standard error
// says what stands there (nothing waits on the pipe), and the game reaches its menu. With the
// player's "zipLog" on, such a log is not packed at the quit: the archiver would wait for ever on
// the pipe (and hold the archive open), or pack all the folder holds. No archive is made.
TEST_F(GameRunTest, ALogThatCannotBeOpenedIsSaidOnceAndTheGameGoesOnWithoutPackingIt) {
    std::string storage = kStorageDefault;
    storage.replace(storage.find("\t</Globals>"), 0, "\t\t<Variable name=\"zipLog\" type=\"bool\" value=\"true\"/>\n");
    _dir.Write("game/StorageDefault.xml", storage);
    const std::string zip = _dir.File("home/Documents/Corvala Dovra Tessaly/log.zip");
    const struct Case {
        const char* name;
        int (*place)(const char* path);
        const char* said;
    } cases[] = {
        {"a folder", [](const char* path) { return mkdir(path, 0700); }, "is a folder"},
        {"a named pipe", [](const char* path) { return mkfifo(path, 0600); },
            "is not a regular file (a named pipe, a device or a socket)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = _dir.File("game/log.htm");
        fs::remove_all(log);
        unlink(_dir.File("game/Storage.xml").c_str());
        ASSERT_EQ(c.place(log.c_str()), 0);
        plan = Plan();
        ASSERT_EQ(Run(), 0);
        const std::string errors = Read("stderr.txt");
        EXPECT_EQ(CountOf(errors, "log.htm"), 1) << errors;
        EXPECT_TRUE(Has(errors, "The log " + log + " " + c.said + ": the game runs without it\n")) << errors;
        EXPECT_TRUE(Has(Read("game/Storage.xml"), "first main menu enter"));
        // An archiver started has begun before the game ended: it is still at work (on a pipe,
        // for ever, deaf to SIGTERM), or its archive is there.
        const std::vector<pid_t> archivers = ProcessesNaming(zip);
        for (pid_t archiver : archivers) kill(archiver, SIGKILL);
        EXPECT_TRUE(archivers.empty());
        EXPECT_FALSE(fs::exists(zip));
    }
}

// The names of the entries of a zip archive, from its central directory.
std::vector<std::string> ZipEntryNames(const std::string& zip) {
    const auto number = [&zip](size_t at, int bytes) {
        size_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value * 256 + static_cast<unsigned char>(zip[at + i]);
        return value;
    };
    std::vector<std::string> names;
    const std::string header("PK\x01\x02", 4);
    for (size_t at = zip.find(header); at != std::string::npos && at + 46 <= zip.size();) {
        const size_t length = number(at + 28, 2);
        names.push_back(zip.substr(at + 46, length));
        at = zip.find(header, at + 46 + length + number(at + 30, 2) + number(at + 32, 2));
    }
    return names;
}

// With "zipLog" on, the archive made at the quit holds the regular files the game keeps in its
// save folder: a named pipe at a play log's name, a folder named "*.csv" and a link there are not
// handed to the archiver (it waited on the pipe for ever, deaf to SIGTERM, with an empty archive
// standing, and packed the folder whole), and it ends.
TEST_F(GameRunTest, TheLogArchiveHoldsOnlyTheRegularFilesOfTheSaveFolder) {
    std::string storage = kStorageDefault;
    storage.replace(storage.find("\t</Globals>"), 0, "\t\t<Variable name=\"zipLog\" type=\"bool\" value=\"true\"/>\n");
    _dir.Write("game/StorageDefault.xml", storage);
    _dir.Write("game/Nemo.csv", "N;\n1;\n");
    _dir.Write("game/*.csv/inside.csv", "a folder's file");
    ASSERT_EQ(mkfifo(_dir.File("game/Player.csv").c_str(), 0600), 0);
    ASSERT_EQ(symlink("Nemo.csv", _dir.File("game/Link.csv").c_str()), 0);
    const std::string zip = _dir.File("home/Documents/Corvala Dovra Tessaly/log.zip");
    plan = Plan();
    ASSERT_EQ(Run(), 0);
    // The archiver runs on its own after the game: it ends by itself.
    std::vector<pid_t> archivers = ProcessesNaming(zip);
    for (int wait = 0; wait < 1200 && !archivers.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        archivers = ProcessesNaming(zip);
    }
    for (pid_t archiver : archivers) kill(archiver, SIGKILL);
    ASSERT_TRUE(archivers.empty()) << "the archiver never ended";
    std::vector<std::string> names = ZipEntryNames(Read("home/Documents/Corvala Dovra Tessaly/log.zip"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Nemo.csv", "Storage.xml", "log.htm"}));
}

// Saving replaces the storage file; a file the player made read-only stays read-only.
TEST_F(GameRunTest, TheSaveKeepsTheStorageFilesPermissions) {
    _dir.Write("game/Storage.xml", kStorageDefault);
    ASSERT_EQ(chmod(_dir.File("game/Storage.xml").c_str(), 0440), 0);
    plan = Plan();
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(Has(Read("game/Storage.xml"), "first main menu enter"));
    struct stat status {};
    ASSERT_EQ(stat(_dir.File("game/Storage.xml").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0440u);
}

// A sound device that cannot be opened: the log says so plainly and names what was tried, the
// sound libraries' own messages stay off the terminal, and one line there says the game is silent.
TEST_F(GameRunTest, ASoundDeviceThatCannotBeOpenedIsLoggedPlainlyAndQuietly) {
    // ALSA with a configuration that knows no device at all, whatever the machine has.
    _dir.Write("alsa.conf", "");
    const std::string alsaConfig = _dir.File("alsa.conf");
    plan = Plan();
    plan.environment = {
        {"ALSOFT_DRIVERS", "alsa"}, {"ALSA_CONFIG_PATH", alsaConfig.c_str()}, {"ALSOFT_LOGLEVEL", nullptr}};
    ASSERT_EQ(Run(), 0);
    const std::string log = Read("game/log.htm");
    EXPECT_TRUE(Has(log, "BassInit : ")) << log;
    EXPECT_TRUE(Has(log, "no sound device could be opened (tried the default device")) << log;
    EXPECT_FALSE(Has(log, "alcOpenDevice: Out of Memory")) << log;
    const std::string errors = Read("stderr.txt");
    EXPECT_FALSE(Has(errors, "AL lib")) << errors;
    EXPECT_FALSE(Has(errors, "ALSA lib")) << errors;
    EXPECT_TRUE(Has(errors, "No sound device could be opened: the game is silent")) << errors;
    EXPECT_TRUE(Has(log, "Application shutdown!"));
}

// One broken file writes one clear report, not hundreds: after twenty reports the rest of that
// file's are only counted.
TEST_F(GameRunTest, ABrokenFileWritesAFewReportsAndACount) {
    _dir.Write("game/Storage.xml", Garbage(3000));
    plan = Plan();
    ASSERT_EQ(Run(), 0);
    const std::string log = Read("game/log.htm");
    EXPECT_TRUE(Has(log, "more reports about Storage.xml were left out after the first 20")) << log;
    EXPECT_TRUE(Has(log, "The storage file Storage.xml cannot be read"));
    // The reader's own reports name its source files; without the limit there are hundreds.
    EXPECT_LE(CountOf(log, "src/core/xml/"), 20);
}

}  // namespace

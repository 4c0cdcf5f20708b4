/*
 * Checks the single-instance lock across processes: the first SingleInstance to Acquire in a
 * folder holds it, and a later start in a forked child is refused and can ask the holder to come
 * forward, which the holder sees once through TakeRaiseRequest. The lock goes with its holder,
 * whether it is destroyed or killed, and a folder that cannot be used lets the game run without
 * it. RuntimeFolder's choice from XDG_RUNTIME_DIR is checked too.
 */
#include "platform/window/SingleInstance.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using windowing::SingleInstance;

namespace {

const char kName[] = "Corvala_Dovra-test";

// What a second start in another process sees: 1 when it may run, 0 when it may not (and then
// 2 more when its raise request was delivered).
int SecondStartInChild(const std::string& folder) {
    // The second start is forked so that it runs in a separate process, as a real one would; its
    // exit status carries the result.
    const pid_t pid = fork();
    if (pid == 0) {
        SingleInstance second(kName, folder);
        int code = second.Acquire() ? 1 : 0;
        // Asking only when refused keeps the codes apart: 1 ran, 2 refused and delivered, 0
        // refused with nothing delivered, -1 an abnormal end.
        if (code == 0 && second.AskFirstToRaise()) code += 2;
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SingleInstanceTest, ASecondStartIsRefusedAndAsksTheFirstToComeForward) {
    TempDir dir;
    SingleInstance first(kName, dir.Path());
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(first.TakeRaiseRequest());

    EXPECT_EQ(SecondStartInChild(dir.Path()), 2);
    // The first take uses the request up, so the second sees none.
    EXPECT_TRUE(first.TakeRaiseRequest());
    EXPECT_FALSE(first.TakeRaiseRequest());
    // The lock file holds nothing a later start could misread.
    struct stat info;
    ASSERT_EQ(stat(first.LockPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
}

TEST(SingleInstanceTest, TheLockGoesWithItsHolderEvenWhenKilled) {
    TempDir dir;
    // The pipe makes the parent wait until the child has tried for the lock, so the checks below
    // do not race its start.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        SingleInstance instance(kName, dir.Path());
        const char answer = instance.Acquire() ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    {
        SingleInstance second(kName, dir.Path());
        EXPECT_FALSE(second.Acquire());
    }
    // SIGKILL runs no destructors, so only the process's end can free the lock; waitpid makes sure
    // it has ended before the next Acquire.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    // The dead holder's socket file is still there; the next holder replaces it.
    SingleInstance next(kName, dir.Path());
    // The dead holder's socket file is in the way, yet the next holder takes the lock and can
    // still be reached by a second start.
    EXPECT_TRUE(next.Acquire());
    EXPECT_EQ(SecondStartInChild(dir.Path()), 2);
    EXPECT_TRUE(next.TakeRaiseRequest());
}

TEST(SingleInstanceTest, AnOrderlyEndReleasesTheLockAndRemovesTheSocket) {
    TempDir dir;
    std::string socketPath;
    {
        SingleInstance first(kName, dir.Path());
        ASSERT_TRUE(first.Acquire());
        socketPath = first.SocketPath();
        EXPECT_EQ(access(socketPath.c_str(), F_OK), 0);
    }
    // An orderly end removes the socket file, and a second start then runs (code 1).
    EXPECT_NE(access(socketPath.c_str(), F_OK), 0);
    EXPECT_EQ(SecondStartInChild(dir.Path()), 1);
}

TEST(SingleInstanceTest, AnUnusableFolderDoesNotStopTheGame) {
    SingleInstance instance(kName, "/nonexistent-folder/for-the-lock");
    // Acquire reports true with nothing held, so the game starts anyway; IsHeld tells the two
    // apart.
    EXPECT_TRUE(instance.Acquire());
    EXPECT_FALSE(instance.IsHeld());
    EXPECT_FALSE(instance.AskFirstToRaise());
}

TEST(SingleInstanceTest, TheRuntimeFolderMustBeAnAbsoluteExistingFolder) {
    TempDir dir;
    const char* saved = getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";
    struct Case {
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {dir.Path(), dir.Path()}, {"relative/dir", "/tmp"}, {"", "/tmp"}, {dir.Path() + "/missing", "/tmp"}};
    for (const Case& c : cases) {
        setenv("XDG_RUNTIME_DIR", c.value.c_str(), 1);
        EXPECT_EQ(SingleInstance::RuntimeFolder(), c.expected) << c.value;
    }
    // The earlier value, or its absence, is put back so later tests see the variable as it was.
    if (saved)
        setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// Close signals are noted for the script watchdog while the handler in place (the window
// system's, which queues a quit) still runs; a handler that puts itself back in place does not
// push the note out, and a signal left to its default is not taken over. A hang-up reaches the
// termination's handler. Signals that come with the first leave the close alone; an interrupt
// that comes later (Ctrl+C again) ends the process, and so does a main thread that stands still
// through the grace after the first (not one that waits for a processor or on the disk). Every
// case that arms the grace runs in a child process (a death test), so the grace never outlives
// its case.
#include "platform/thread/WaitingOn.h"
#include "platform/window/CloseRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t seen[NSIG] = {};

// Like the window system's own: counts, then puts itself back in place.
void CountAndReinstall(int signal) {
    seen[signal] = seen[signal] + 1;
    std::signal(signal, &CountAndReinstall);
}

// The handlers' clock, stepped by the case.
double now = 100;
double Now() { return now; }

// In the child: says what went wrong and ends with a status no case expects.
void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    _exit(3);
}

// The window system's handlers in place (SDL's queue a quit for these two), then the watch.
void WatchAsTheGameDoes(double grace) {
    std::signal(SIGTERM, &CountAndReinstall);
    std::signal(SIGINT, &CountAndReinstall);
    std::signal(SIGHUP, SIG_DFL);
    windowing::SetCloseGrace(grace);
    windowing::SetCloseClock(&Now);
    windowing::WatchCloseSignals();
}

// What the window system's end does to its own handlers: the signals go back to their defaults.
void EndTheWindowSystem() {
    windowing::UnwatchCloseSignals();
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == &CountAndReinstall) std::signal(signal, SIG_DFL);
    }
}

double ThreadSeconds() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

double MonotonicSeconds() {
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    return double(at.tv_sec) + double(at.tv_nsec) * 1e-9;
}

// 0: the child ended on its own with status 0; otherwise the signal that must end it.
std::function<bool(int)> EndsBy(int signal) {
    return [signal](int status) {
        return signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                           : WIFSIGNALED(status) && WTERMSIG(status) == signal;
    };
}

}  // namespace

TEST(CloseRequest, SignalsThatComeWithTheFirstLeaveTheCloseAloneAnInterruptAgainEndsIt) {
    const struct Case {
        const char* what;
        int first;
        int handled;  // whose handler in place sees the first
        int second;
        double after;  // seconds after the first
        int endsBy;    // 0: the close goes on
    } cases[] = {
        {"a session's end: termination, hang-up", SIGTERM, SIGTERM, SIGHUP, 0, 0},
        {"hang-up, termination", SIGHUP, SIGTERM, SIGTERM, 0, 0},
        {"a closed terminal: two hang-ups", SIGHUP, SIGTERM, SIGHUP, 0.02, 0},
        {"two terminations", SIGTERM, SIGTERM, SIGTERM, 0.02, 0},
        {"a termination again, later", SIGTERM, SIGTERM, SIGTERM, 10, 0},
        {"an interrupt with the termination", SIGTERM, SIGTERM, SIGINT, 0.1, 0},
        {"Ctrl+C again", SIGINT, SIGINT, SIGINT, 1, SIGINT},
        {"Ctrl+C after a termination", SIGTERM, SIGTERM, SIGINT, 1, SIGINT},
        {"Ctrl+C after a hang-up", SIGHUP, SIGTERM, SIGINT, 1, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                WatchAsTheGameDoes(600);
                std::raise(c.first);
                Check(windowing::IsCloseRequested(), "the request is noted");
                Check(seen[c.handled] == 1, "the handler in place ran");
                // The game takes the request up; its shutdown runs.
                windowing::ClearCloseRequest();
                now += c.after;
                std::raise(c.second);
                Check(!windowing::IsCloseRequested(), "the shutdown's scripts are not stopped");
                Check(seen[SIGTERM] + seen[SIGINT] == 1, "no second quit is queued");
                _exit(0);
            },
            EndsBy(c.endsBy), "^$");
    }
}

// The window system goes before the shutdown's save; the game's run keeps its signals watched to
// the end, so a signal then (the session's end reaching a game that closes already) is noted and
// the save goes on. Without that, the system's default ends the process where it stands.
TEST(CloseRequest, WatchedUntilExitASignalAfterTheWindowSystemLeavesTheSaveAlone) {
    for (bool untilExit : {true, false}) {
        SCOPED_TRACE(untilExit);
        EXPECT_EXIT(
            {
                WatchAsTheGameDoes(600);
                if (untilExit) windowing::WatchUntilExit();
                EndTheWindowSystem();
                std::raise(SIGTERM);
                std::raise(SIGHUP);
                Check(windowing::IsCloseRequested(), "the request is noted");
                Check(seen[SIGTERM] == 0, "the window system's handler is not called after it went");
                _exit(0);
            },
            EndsBy(untilExit ? 0 : SIGTERM), "^$");
    }
}

TEST(CloseRequest, AMainThreadStandingStillAfterASignalEndsAsThatSignalWouldAfterTheGrace) {
    const struct Case {
        int signal;
        platform::Waiting waitingOn;
        bool unwatched;  // the window system went meanwhile (its end talks to the display too)
        bool untilExit;
        const char* said;
    } cases[] = {
        {SIGTERM, platform::Waiting::Display, false, false,
            "did not close within 0.3 s of SIGTERM \\(a call to its display does not return\\)"},
        {SIGINT, platform::Waiting::Nothing, false, false,
            "did not close within 0.3 s of SIGINT \\(a call of its main thread does not return\\)"},
        {SIGHUP, platform::Waiting::Display, false, false, "did not close within 0.3 s of SIGHUP"},
        {SIGTERM, platform::Waiting::Display, true, false, "did not close within 0.3 s of SIGTERM"},
        {SIGHUP, platform::Waiting::Nothing, true, true, "did not close within 0.3 s of SIGHUP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.signal << (c.unwatched ? " unwatched" : "") << (c.untilExit ? " until exit" : ""));
        EXPECT_EXIT(
            {
                WatchAsTheGameDoes(0.3);
                if (c.untilExit) windowing::WatchUntilExit();
                std::raise(c.signal);
                if (c.unwatched) windowing::UnwatchCloseSignals();
                // Blocked as in a call to a display that never answers; a minute bounds a child
                // that the grace never ends (SIGALRM then ends it, which fails the case).
                const platform::WaitingOn waiting(c.waitingOn);
                alarm(60);
                for (;;) pause();
            },
            ::testing::KilledBySignal(c.signal), c.said);
    }
}

// A slow shutdown on a busy machine works, or waits for a processor, or waits on a slow disk: it
// is left to finish.
TEST(CloseRequest, AMainThreadAtWorkKeptOffTheProcessorOrWaitingOnTheDiskIsLeftToFinish) {
    const struct Case {
        const char* what;
        std::function<void()> shutdown;
    } cases[] = {
        {"at work",
            [] {
                const double start = ThreadSeconds();
                while (ThreadSeconds() - start < 1.5) {
                }
            }},
        // Its processor taken by threads of higher weight: it is runnable, and its clock stands.
        {"kept off the processor",
            [] {
                cpu_set_t one;
                CPU_ZERO(&one);
                cpu_set_t allowed;
                sched_getaffinity(0, sizeof allowed, &allowed);
                for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                    if (CPU_ISSET(cpu, &allowed)) {
                        CPU_SET(cpu, &one);
                        break;
                    }
                Check(pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0, "one processor");
                std::atomic<bool> busy{true};
                std::vector<std::thread> others;
                for (int i = 0; i < 3; ++i)
                    others.emplace_back([&busy, one] {
                        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
                        while (busy) {
                        }
                    });
                sched_param lowest{};
                Check(pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest) == 0, "the lowest weight");
                const double start = MonotonicSeconds();
                while (MonotonicSeconds() - start < 2) {
                }
                busy = false;
                for (std::thread& other : others) other.join();
            }},
        {"waiting on the disk",
            [] {
                const platform::WaitingOn disk(platform::Waiting::Disk);
                timespec slow{1, 500000000L};
                while (nanosleep(&slow, &slow) != 0) {
                }
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                WatchAsTheGameDoes(0.3);
                std::raise(SIGTERM);
                c.shutdown();
                windowing::UnwatchCloseSignals();
                Check(std::signal(SIGTERM, SIG_DFL) == &CountAndReinstall, "the handler is back in place");
                _exit(0);
            },
            ::testing::ExitedWithCode(0), "^$");
    }
}

TEST(CloseRequest, AnIgnoredSignalIsNotTakenOver) {
    for (int signal : {SIGTERM, SIGHUP}) {
        void (*before)(int) = std::signal(signal, SIG_IGN);
        std::signal(SIGTERM == signal ? SIGINT : SIGTERM, &CountAndReinstall);
        windowing::WatchCloseSignals();
        std::raise(signal);
        EXPECT_FALSE(windowing::IsCloseRequested()) << signal;
        windowing::UnwatchCloseSignals();
        EXPECT_EQ(std::signal(signal, before), SIG_IGN) << signal;
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

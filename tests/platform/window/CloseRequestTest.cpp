// Close signals are noted for the script watchdog while the handler in place (the window
// system's, which queues a quit) still runs; a handler that puts itself back in place does not
// push the note out, and a signal left to its default is not taken over. A hang-up reaches the
// termination's handler. A second close signal, or a main thread that stands still through the
// grace after the first, ends the process as that signal would. Everything that arms the grace
// runs in a child process (a death test), so the grace never outlives its case.
#include "platform/window/CloseRequest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t seen[NSIG] = {};

// Like the window system's own: counts, then puts itself back in place.
void CountAndReinstall(int signal) {
    seen[signal] = seen[signal] + 1;
    std::signal(signal, &CountAndReinstall);
}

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
    windowing::WatchCloseSignals();
}

double ThreadSeconds() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

}  // namespace

TEST(CloseRequest, AFirstSignalIsNotedAndReachesTheHandlerInPlaceASecondEndsTheProcess) {
    const struct Case {
        int first;
        int handled;  // whose handler in place sees the first
        int second;
    } cases[] = {
        {SIGTERM, SIGTERM, SIGTERM}, {SIGINT, SIGINT, SIGINT}, {SIGHUP, SIGTERM, SIGINT}, {SIGTERM, SIGTERM, SIGINT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EXIT(
            {
                WatchAsTheGameDoes(600);
                std::raise(c.first);
                Check(windowing::IsCloseRequested(), "the request is noted");
                Check(seen[c.handled] == 1, "the handler in place ran");
                // The game takes the request up; the player asks again during its shutdown.
                windowing::ClearCloseRequest();
                std::raise(c.second);
                std::fprintf(stderr, "still running after the second signal\n");
                _exit(0);
            },
            ::testing::KilledBySignal(c.second), "^$");
    }
}

TEST(CloseRequest, AMainThreadStandingStillAfterASignalEndsAsThatSignalWouldAfterTheGrace) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                WatchAsTheGameDoes(0.3);
                std::raise(signal);
                // Blocked as in a call to a display that never answers; a minute bounds a child
                // that the grace never ends (SIGALRM then ends it, which fails the case).
                alarm(60);
                for (;;) pause();
            },
            ::testing::KilledBySignal(signal), "did not close within 0.3 s of SIG");
    }
}

TEST(CloseRequest, AMainThreadAtWorkIsLeftToFinish) {
    EXPECT_EXIT(
        {
            WatchAsTheGameDoes(0.3);
            std::raise(SIGTERM);
            // A slow shutdown on a busy machine: it works, so it is left to finish.
            const double start = ThreadSeconds();
            while (ThreadSeconds() - start < 1.5) {
            }
            windowing::UnwatchCloseSignals();
            Check(std::signal(SIGTERM, SIG_DFL) == &CountAndReinstall, "the handler is back in place");
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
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

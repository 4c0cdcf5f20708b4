// Close signals are noted for the script watchdog while the handler in place (the window
// system's, which queues a quit) still runs; a handler that puts itself back in place does not
// push the note out, and a signal left to its default is not taken over.
#include "platform/window/CloseRequest.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t seen = 0;

// Like the window system's own: counts, then puts itself back in place.
void CountAndReinstall(int signal) {
    seen = seen + 1;
    std::signal(signal, &CountAndReinstall);
}

}  // namespace

TEST(CloseRequest, ASignalIsNotedAndTheHandlerInPlaceStillRuns) {
    for (int signal : {SIGTERM, SIGINT}) {
        seen = 0;
        windowing::ClearCloseRequest();
        void (*before)(int) = std::signal(signal, &CountAndReinstall);
        windowing::WatchCloseSignals();
        for (int i = 1; i <= 2; ++i) {
            windowing::ClearCloseRequest();
            std::raise(signal);
            EXPECT_TRUE(windowing::IsCloseRequested()) << signal << " #" << i;
            EXPECT_EQ(seen, i) << signal;
        }
        windowing::UnwatchCloseSignals();
        windowing::ClearCloseRequest();
        EXPECT_EQ(std::signal(signal, before), &CountAndReinstall) << "the handler is back in place";
    }
}

TEST(CloseRequest, AnIgnoredSignalIsNotTakenOver) {
    void (*before)(int) = std::signal(SIGTERM, SIG_IGN);
    windowing::WatchCloseSignals();
    std::raise(SIGTERM);
    EXPECT_FALSE(windowing::IsCloseRequested());
    windowing::UnwatchCloseSignals();
    std::signal(SIGTERM, before);
}

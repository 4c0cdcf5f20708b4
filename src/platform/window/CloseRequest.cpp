#include "platform/window/CloseRequest.h"

#include "platform/system/StallWatch.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace windowing {

namespace {

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

volatile std::sig_atomic_t closeRequested = 0;
bool (*windowCloseLook)() = nullptr;

// The first close signal since the watch began (0: none yet) and when it came: the grace's end
// ends the game as it would have, and an interrupt long enough after it is the player's again.
// Only the handlers write them, and those never run inside one another (their masks).
volatile std::sig_atomic_t firstSignal = 0;
double firstSignalAt = 0;
double (*closeClock)() = &MonotonicSeconds;
double grace = kCloseGraceSeconds;
std::unique_ptr<platform::StallWatch> graceWatch;
// What the handlers see of the watch: set before they are installed, cleared after they are gone.
std::atomic<platform::StallWatch*> armedByHandlers{nullptr};
bool untilExit = false;

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

struct Wrapped {
    bool active = false;  // our handler is in place
    bool passOn = false;  // and hands the signal to the one it wrapped
    struct sigaction previous {};
};
Wrapped wrapped[3];

int IndexOf(int signal) { return signal == SIGTERM ? 0 : signal == SIGINT ? 1 : 2; }

bool IsFunction(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) ? action.sa_sigaction != nullptr
                                          : (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

bool IsDefault(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

void NoteAndPassOn(int signal, siginfo_t* info, void* context);

void Install(int signal) {
    struct sigaction own {};
    own.sa_sigaction = &NoteAndPassOn;
    sigemptyset(&own.sa_mask);
    for (int closeSignal : kSignals) sigaddset(&own.sa_mask, closeSignal);
    own.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(signal, &own, nullptr);
}

// Ends the process as the signal ends a program that does not handle it. Safe inside a handler.
void EndBySignal(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void PassOn(int signal, siginfo_t* info, void* context) {
    const Wrapped& w = wrapped[IndexOf(signal)];
    if (!w.passOn) return;
    if (w.previous.sa_flags & SA_SIGINFO) {
        if (w.previous.sa_sigaction != nullptr) w.previous.sa_sigaction(signal, info, context);
    } else if (w.previous.sa_handler != SIG_DFL && w.previous.sa_handler != SIG_IGN) {
        w.previous.sa_handler(signal);
    }
    // A handler that puts itself back in place (as SDL's does) would leave the next signal
    // unnoted.
    Install(signal);
}

void NoteAndPassOn(int signal, siginfo_t* info, void* context) {
    const double now = closeClock();
    if (firstSignal != 0) {
        // The player presses Ctrl+C again on a game that has not ended: it ends now.
        if (signal == SIGINT && now - firstSignalAt >= kAgainSeconds) EndBySignal(signal);
        // Anything else is the request that the close under way carries out already.
        return;
    }
    firstSignal = signal;
    firstSignalAt = now;
    closeRequested = 1;
    if (platform::StallWatch* watch = armedByHandlers.load()) watch->Arm();
    PassOn(signal, info, context);
    // A hang-up closes the game as a termination does.
    if (signal == SIGHUP) PassOn(SIGTERM, info, context);
}

// On the watch's thread: the main thread stood still through the grace after a close signal.
void EndAfterGrace(platform::Waiting waitedOn) {
    const int signal = firstSignal != 0 ? int(firstSignal) : SIGTERM;
    const char* name = sigabbrev_np(signal);
    std::fprintf(stderr, "Corvala Dovra did not close within %g s of SIG%s (%s does not return): it ends now\n", grace,
        name ? name : "?", platform::WaitName(waitedOn));
    EndBySignal(signal);
}

bool TakesOver(int signal, const struct sigaction& previous) {
    // A hang-up is handed on as a termination, so only where a termination is taken over.
    if (signal == SIGHUP) return IsDefault(previous) && wrapped[IndexOf(SIGTERM)].active;
    return IsFunction(previous);
}

}  // namespace

void WatchCloseSignals() {
    firstSignal = 0;
    bool any = false;
    for (int signal : kSignals) {
        Wrapped& w = wrapped[IndexOf(signal)];
        if (w.active) continue;
        if (sigaction(signal, nullptr, &w.previous) != 0 || !TakesOver(signal, w.previous)) continue;
        w.active = true;
        w.passOn = true;
        any = true;
    }
    if (!any) return;
    // A watch that a close signal armed before counts no more.
    armedByHandlers = nullptr;
    graceWatch = std::make_unique<platform::StallWatch>(grace, &EndAfterGrace, false);
    armedByHandlers = graceWatch.get();
    for (int signal : kSignals)
        if (wrapped[IndexOf(signal)].active) Install(signal);
}

void UnwatchCloseSignals() {
    for (int signal : kSignals) {
        Wrapped& w = wrapped[IndexOf(signal)];
        if (!w.active) continue;
        // The handlers it wrapped go with the window system; the signals stay noted to the end.
        w.passOn = false;
        if (untilExit) continue;
        sigaction(signal, &w.previous, nullptr);
        w.active = false;
    }
    if (untilExit) return;
    armedByHandlers = nullptr;
    // After a close signal the grace runs on: the window system's end talks to the display too.
    if (graceWatch && !graceWatch->IsArmed()) graceWatch.reset();
}

void WatchUntilExit() { untilExit = true; }

void SetCloseClock(double (*seconds)()) { closeClock = seconds ? seconds : &MonotonicSeconds; }

void SetCloseGrace(double seconds) { grace = seconds; }

bool IsCloseRequested() { return closeRequested != 0; }

void NoteCloseRequest() { closeRequested = 1; }

void ClearCloseRequest() { closeRequested = 0; }

void SetWindowCloseLook(bool (*look)()) { windowCloseLook = look; }

bool LookForCloseRequest() {
    if (closeRequested == 0 && windowCloseLook != nullptr && windowCloseLook()) closeRequested = 1;
    return closeRequested != 0;
}

}  // namespace windowing

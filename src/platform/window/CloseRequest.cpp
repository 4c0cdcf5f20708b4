#include "platform/window/CloseRequest.h"

#include <csignal>

namespace windowing {

namespace {

volatile std::sig_atomic_t closeRequested = 0;
bool (*windowCloseLook)() = nullptr;

const int kSignals[] = {SIGTERM, SIGINT};

struct Wrapped {
    bool active = false;
    struct sigaction previous {};
};
Wrapped wrapped[2];

int IndexOf(int signal) { return signal == SIGTERM ? 0 : 1; }

void NoteAndPassOn(int signal, siginfo_t* info, void* context);

void Install(int signal) {
    struct sigaction own {};
    own.sa_sigaction = &NoteAndPassOn;
    sigemptyset(&own.sa_mask);
    own.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(signal, &own, nullptr);
}

void NoteAndPassOn(int signal, siginfo_t* info, void* context) {
    closeRequested = 1;
    const Wrapped& w = wrapped[IndexOf(signal)];
    if (w.previous.sa_flags & SA_SIGINFO) {
        if (w.previous.sa_sigaction != nullptr) w.previous.sa_sigaction(signal, info, context);
    } else if (w.previous.sa_handler != SIG_DFL && w.previous.sa_handler != SIG_IGN) {
        w.previous.sa_handler(signal);
    }
    // A handler that puts itself back in place (as SDL's does) would leave the next signal
    // unnoted.
    Install(signal);
}

}  // namespace

void WatchCloseSignals() {
    for (int signal : kSignals) {
        Wrapped& w = wrapped[IndexOf(signal)];
        if (w.active) continue;
        if (sigaction(signal, nullptr, &w.previous) != 0) continue;
        const bool function = (w.previous.sa_flags & SA_SIGINFO)
                                  ? w.previous.sa_sigaction != nullptr
                                  : (w.previous.sa_handler != SIG_DFL && w.previous.sa_handler != SIG_IGN);
        if (!function) continue;
        w.active = true;
        Install(signal);
    }
}

void UnwatchCloseSignals() {
    for (int signal : kSignals) {
        Wrapped& w = wrapped[IndexOf(signal)];
        if (!w.active) continue;
        sigaction(signal, &w.previous, nullptr);
        w.active = false;
    }
}

bool IsCloseRequested() { return closeRequested != 0; }

void NoteCloseRequest() { closeRequested = 1; }

void ClearCloseRequest() { closeRequested = 0; }

void SetWindowCloseLook(bool (*look)()) { windowCloseLook = look; }

bool LookForCloseRequest() {
    if (closeRequested == 0 && windowCloseLook != nullptr && windowCloseLook()) closeRequested = 1;
    return closeRequested != 0;
}

}  // namespace windowing

#include "platform/window/sdl/SdlXFailures.h"

#include "platform/window/DisplayLoss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace windowing {

namespace {

// The host's window and the game's window inside it.
constexpr int kWatchedWindows = 4;
unsigned long watched[kWatchedWindows] = {};
int watchedCount = 0;
std::atomic<bool> watchedGone{false};

// Enough to show what went wrong; a request that fails every frame would fill the terminal.
constexpr int kErrorsSaid = 5;
int errorsSaid = 0;

bool IsWatched(unsigned long id) {
    for (int i = 0; i < watchedCount; ++i)
        if (watched[i] == id) return true;
    return false;
}

int NoteError(Display* display, XErrorEvent* event) {
    if ((event->error_code == BadWindow || event->error_code == BadDrawable) && IsWatched(event->resourceid)) {
        watchedGone = true;
        return 0;
    }
    if (errorsSaid >= kErrorsSaid) return 0;
    ++errorsSaid;
    // The text comes from Xlib's own tables: no request goes to the server from here.
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(stderr, "The X server refused a request (%s; request %d.%d, resource 0x%lx): the game goes on\n", text,
        int(event->request_code), int(event->minor_code), event->resourceid);
    return 0;
}

int NoteLoss(Display* display) {
    if (!IsDisplayLost())
        std::fprintf(stderr, "The connection to the X display %s broke: the game ends through its shutdown\n",
            DisplayString(display));
    NoteDisplayLost();
    return 0;
}

// Called after NoteLoss on a guarded connection; returning leaves the connection dead (every later
// call returns at once) instead of ending the program.
void ReturnToTheCall(Display*, void*) {}

}  // namespace

void GuardXConnections() {
    XSetErrorHandler(&NoteError);
    XSetIOErrorHandler(&NoteLoss);
}

void GuardXConnection(_XDisplay* display) {
    if (display != nullptr) XSetIOErrorExitHandler(display, &ReturnToTheCall, nullptr);
}

void WatchHostWindow(unsigned long id) {
    if (id != 0 && !IsWatched(id) && watchedCount < kWatchedWindows) watched[watchedCount++] = id;
}

void NoteWindowDestroyed(unsigned long id) {
    if (IsWatched(id)) watchedGone = true;
}

bool IsWatchedWindowGone() { return watchedGone; }

}  // namespace windowing

#include "platform/window/sdl/SdlXFailures.h"

#include "platform/window/DisplayLoss.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <mutex>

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

// The last answer about each drawable asked after (the game's window, the host's, the GL
// driver's): a handful is all a game has.
struct KnownGeometry {
    Display* display = nullptr;
    Drawable drawable = 0;
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
};
constexpr int kKnownGeometries = 8;
KnownGeometry knownGeometries[kKnownGeometries];
int nextKnownGeometry = 0;
std::mutex knownGeometryLock;

KnownGeometry* FindKnownGeometry(Display* display, Drawable drawable) {
    for (KnownGeometry& known : knownGeometries)
        if (known.display == display && known.drawable == drawable) return &known;
    return nullptr;
}

// Xlib's own answer, kept when it came; a request that failed gets the drawable's last one.
KnownGeometry AskOrRecallGeometry(Display* display, Drawable drawable, Status* status) {
    using Query = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    static const Query xlibQuery = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XGetGeometry"));
    KnownGeometry answer;
    *status = xlibQuery != nullptr && xlibQuery(display, drawable, &answer.root, &answer.x, &answer.y, &answer.width,
                                          &answer.height, &answer.border, &answer.depth);
    std::lock_guard<std::mutex> lock(knownGeometryLock);
    KnownGeometry* known = FindKnownGeometry(display, drawable);
    if (!*status) return known != nullptr ? *known : KnownGeometry();
    if (known == nullptr) {
        known = &knownGeometries[nextKnownGeometry];
        nextKnownGeometry = (nextKnownGeometry + 1) % kKnownGeometries;
    }
    answer.display = display;
    answer.drawable = drawable;
    *known = answer;
    return answer;
}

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

// Xlib leaves the answer's variables as they were when a request fails, and the software GL
// driver asks for its window's size this way before it draws into it again after a swap, using
// whatever the variables held: on a connection that broke under the game (or about a window that
// is gone) that was what the stack held there, sizes in the billions, and the driver made the
// window's buffers over at such a size and carried out its next draws and reads in them, far past
// the memory it had (the game crashed now and then between the X server's going and its noticing
// it). Every caller in the process reaches this definition before Xlib's (the programs export it:
// platform/window/CMakeLists.txt), and a request that fails gives the drawable's last answer, or
// zeros for one never answered: the driver keeps its buffers as they are.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned* width,
    unsigned* height, unsigned* border, unsigned* depth) {
    Status status = 0;
    const windowing::KnownGeometry answer = windowing::AskOrRecallGeometry(display, drawable, &status);
    *root = answer.root;
    *x = answer.x;
    *y = answer.y;
    *width = answer.width;
    *height = answer.height;
    *border = answer.border;
    *depth = answer.depth;
    return status;
}

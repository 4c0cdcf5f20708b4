#pragma once

struct _XDisplay;

// What the X server may refuse or break under the game, on SDL's X11 driver. Xlib's handlers
// belong to the process, and its defaults end it at once (exit, which runs the static
// destructors under the live game and corrupts its heap): a refused request and a broken
// connection are noted here instead, and the call that met them returns.
namespace windowing {

// Puts the process's error handlers in: a refused request is said on standard error (the first
// few) and the game goes on; a broken connection is noted (DisplayLoss.h). Call after SDL's video
// has started, which puts in handlers of its own.
void GuardXConnections();
// A connection whose breaking must not end the program: its failing call returns, and every call
// after it returns at once without the server. A request about a window's geometry that fails
// then (or because the window is gone) answers the last geometry the server gave for it: the GL
// driver reads that answer whether the request failed or not (XGetGeometry, defined for the whole
// process in SdlXFailures.cpp).
void GuardXConnection(_XDisplay* display);

// A window a host owns, or the game's window inside it: the host may destroy it at any moment,
// and a request about it that fails then is the host's going, not a fault.
void WatchHostWindow(unsigned long id);
// The X server said a window was destroyed; a watched one is gone from then on.
void NoteWindowDestroyed(unsigned long id);
// True once a watched window was destroyed, or a request about it failed because it is gone.
bool IsWatchedWindowGone();

}  // namespace windowing

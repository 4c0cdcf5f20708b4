#pragma once

// A termination (SIGTERM) or an interrupt (SIGINT) asks the game to close. The window system
// turns it into a quit message the next time it looks at its queue, which it never does while a
// script runs and runs: the request is also noted here, where long work (a script call) looks
// for it and gives way, so that the game reaches its normal shutdown and its save.
namespace windowing {

// Wraps the handlers in place for both signals (the window system's, which queue the quit):
// the request is noted, then the handler in place runs as before. A signal left to its default
// (which ends the process) or ignored is not taken over. Call once the window system is up.
void WatchCloseSignals();
// Puts the wrapped handlers back; before the window system goes.
void UnwatchCloseSignals();

// True from a close signal (or NoteCloseRequest) until ClearCloseRequest.
bool IsCloseRequested();
// For a request that comes from elsewhere (and tests). Safe inside a signal handler.
void NoteCloseRequest();
// The game has taken the request up: its shutdown runs, and may run scripts again.
void ClearCloseRequest();

// The window's own close (its close button, the session's end) waits in the window system's
// queue, which nothing reads while a script runs and runs. The window system gives a look into
// its queue that answers whether such a close waits there; it takes nothing out, so the game's
// loop still gets the event and closes the normal way. nullptr: no window system to look at.
void SetWindowCloseLook(bool (*look)());
// IsCloseRequested, or else a close waiting in the window's queue, which is then noted as a
// request. For long work that looks now and then (the script watchdog), not from a signal handler.
bool LookForCloseRequest();

}  // namespace windowing

#pragma once

// A termination (SIGTERM), an interrupt (SIGINT) or a hang-up (SIGHUP, a closed terminal) asks
// the game to close. The window system turns the first two into a quit message the next time it
// looks at its queue (a hang-up is handed on as a termination), which it never does while a
// script runs and runs: the request is also noted here, where long work (a script call) looks for
// it and gives way, so that the game reaches its normal shutdown and its save.
//
// One request is all the close needs: signals that come after the first, while the close works,
// are the same request and leave it alone (a session's end sends a termination and a hang-up at
// once, a closed terminal two hang-ups). Only a player's Ctrl+C again, an interrupt that comes
// kAgainSeconds or more after the first signal, ends the game at once. When the main thread
// stands still after the first signal for the grace (blocked in a call to a display that no
// longer answers, or to a driver waiting on it; not waiting for a processor or on the disk), so
// that the loop can never take the request up, the game ends anyway: as that signal ends a
// program, writing nothing more (what it committed stays).
namespace windowing {

// Wraps the handlers in place for the termination and the interrupt (the window system's, which
// queue the quit): the request is noted, then the handler in place runs as before. A signal left
// to its default (which ends the process) or ignored is not taken over. A hang-up left to its
// default is taken over as a termination; an ignored one (nohup) stays ignored. Call once the
// window system is up, on the main thread: the grace watches the thread that calls.
void WatchCloseSignals();
// Puts the wrapped handlers back; before the window system goes. After WatchUntilExit, the
// handlers stay instead, noting only, and the grace goes on.
void UnwatchCloseSignals();
// The process ends after this window system (the game's own run): close signals stay watched
// to its end. The window system's handlers go with it and leave the signals to their defaults,
// which would end the process in the middle of the shutdown's save.
void WatchUntilExit();

// How long the main thread may stand still after a close signal before the game ends without its
// shutdown (kCloseGraceSeconds unless set; tests shorten it). Takes effect at the next watch.
constexpr double kCloseGraceSeconds = 5.0;
void SetCloseGrace(double seconds);
// An interrupt this long after the first close signal is the player asking again.
constexpr double kAgainSeconds = 0.5;
// The clock the handlers read, in seconds (the monotonic clock unless set; tests step their own).
// It must be safe inside a signal handler.
void SetCloseClock(double (*seconds)());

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

#pragma once

struct lua_State;

namespace platform {
class TimeSource;
}

// A script handler that never returns would hang the game for good, deaf even to a termination
// signal, and the progress since the last save would be lost. Every script state is watched: an
// instruction-count hook looks at the clock now and then, and a call from the program into a
// script that has run longer than its budget, or that runs on (past the few thousand
// instructions a frame's script takes) while the game is asked to close (a signal, or the
// window's close waiting in its queue, looked for now and then), ends with a script error
// located at the line it had reached ("start.lua:12: the script call was stopped: ..."). The
// caller reports it like any script error and the game goes on, or closes normally with its save.
//
// Once a call is stopped the hook fires at every instruction until the call is over, so a script
// that catches the error (pcall in a loop) is stopped all the same.
class LuaWatchdog {
public:
    // Installs the hook on the state; coroutines made in it later inherit it.
    static void Watch(lua_State* L);

    // A call from the program into a script, for as long as it lives. Calls made within one (a
    // script calls the program, which calls a script again, in any state) share the outermost
    // one's time: the whole hang is bounded.
    class Call {
    public:
        Call();
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };

    // The budget of one outermost call, in seconds (5 unless set).
    static void SetBudget(double seconds);
    static double GetBudget();
    // The clock the budget is measured on; nullptr: the monotonic clock. Not the game's time
    // source: that one stands still while a script runs in tests that step it by frames.
    static void SetClock(platform::TimeSource* clock);
};

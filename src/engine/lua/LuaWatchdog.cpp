#include "engine/lua/LuaWatchdog.h"

#include "platform/clock/TimeSource.h"
#include "platform/window/CloseRequest.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdint>

namespace {

// Instructions between two looks: a clock reading costs far less than this many instructions
// take, and a close request is still seen within a fraction of a millisecond.
const int kInstructions = 4096;
const double kDefaultBudget = 5.0;
// How often a long call looks into the window's queue for its close: the look asks the window
// server for news, which costs more than a clock reading; a twentieth of a second is at once
// to a player.
const double kWindowLookSeconds = 0.05;
// A close stops only a call that has run this many looks (about 65,000 instructions, a few
// milliseconds even in a sanitized build): the scripts of a frame or a click end well before,
// and one caught by the player's close as it runs would be cut off halfway through its work,
// with an error in the log of a game that closed cleanly. A loop that never ends still gives
// way to the close at once to the player.
const int kCloseGraceLooks = 16;

double budgetSeconds = kDefaultBudget;
platform::TimeSource* injectedClock = nullptr;
int depth = 0;
int looks = 0;  // the hook's looks in the current call
int64_t startTicks = 0;
double lastWindowLook = 0.0;  // seconds into the call; below zero before the first look
bool stopping = false;

platform::TimeSource& Clock() {
    static platform::MonotonicTimeSource monotonic;
    return injectedClock != nullptr ? *injectedClock : monotonic;
}

double Elapsed() {
    platform::TimeSource& clock = Clock();
    return static_cast<double>(clock.GetCounter() - startTicks) / static_cast<double>(clock.GetFrequency());
}

// A close signal, or (on the first look of a call, then now and then) a close waiting in the
// window's queue.
bool Closing(double elapsed) {
    if (windowing::IsCloseRequested()) return true;
    if (lastWindowLook >= 0.0 && elapsed - lastWindowLook < kWindowLookSeconds) return false;
    lastWindowLook = elapsed;
    return windowing::LookForCloseRequest();
}

// (No C++ object may live here: the error jumps out of the hook.)
void Hook(lua_State* L, lua_Debug*) {
    if (depth == 0) return;
    const double elapsed = Elapsed();
    const bool closing = ++looks > kCloseGraceLooks && Closing(elapsed);
    if (!closing && !stopping && elapsed <= budgetSeconds) {
        // A coroutine that was stopped before keeps its every-instruction count until now.
        if (lua_gethookcount(L) != kInstructions) lua_sethook(L, &Hook, LUA_MASKCOUNT, kInstructions);
        return;
    }
    stopping = true;
    lua_sethook(L, &Hook, LUA_MASKCOUNT, 1);
    luaL_where(L, 0);
    if (closing)
        lua_pushliteral(L, "the script call was stopped: the game is closing");
    else
        lua_pushfstring(
            L, "the script call was stopped: it ran longer than %f seconds", static_cast<lua_Number>(budgetSeconds));
    lua_concat(L, 2);
    lua_error(L);
}

}  // namespace

void LuaWatchdog::Watch(lua_State* L) { lua_sethook(L, &Hook, LUA_MASKCOUNT, kInstructions); }

LuaWatchdog::Call::Call() {
    if (depth++ > 0) return;
    startTicks = Clock().GetCounter();
    looks = 0;
    lastWindowLook = -1.0;
    stopping = false;
}

LuaWatchdog::Call::~Call() {
    if (--depth == 0) stopping = false;
}

void LuaWatchdog::SetBudget(double seconds) { budgetSeconds = seconds; }

double LuaWatchdog::GetBudget() { return budgetSeconds; }

void LuaWatchdog::SetClock(platform::TimeSource* clock) { injectedClock = clock; }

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

double budgetSeconds = kDefaultBudget;
platform::TimeSource* injectedClock = nullptr;
int depth = 0;
int64_t startTicks = 0;
bool stopping = false;

platform::TimeSource& Clock() {
    static platform::MonotonicTimeSource monotonic;
    return injectedClock != nullptr ? *injectedClock : monotonic;
}

bool OverBudget() {
    platform::TimeSource& clock = Clock();
    const double elapsed =
        static_cast<double>(clock.GetCounter() - startTicks) / static_cast<double>(clock.GetFrequency());
    return elapsed > budgetSeconds;
}

// (No C++ object may live here: the error jumps out of the hook.)
void Hook(lua_State* L, lua_Debug*) {
    if (depth == 0) return;
    const bool closing = windowing::IsCloseRequested();
    if (!closing && !stopping && !OverBudget()) {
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
    stopping = false;
}

LuaWatchdog::Call::~Call() {
    if (--depth == 0) stopping = false;
}

void LuaWatchdog::SetBudget(double seconds) { budgetSeconds = seconds; }

double LuaWatchdog::GetBudget() { return budgetSeconds; }

void LuaWatchdog::SetClock(platform::TimeSource* clock) { injectedClock = clock; }

// The cost of the three kinds of call between the program and its scripts, each against the same
// call written directly on the Lua C interface in the same run:
//   - C++ calls a global script function with one string and takes a number (CallLuaFunction);
//   - a script calls a bound C++ free function ("lerp", bound as the script interface binds it);
//   - a script calls a method of a bound object (a Color).
// Ends with the ratio lines (reference time / our time), one per kind of call; "lua" is the
// slower of the two free calls (into the script and out of it), "lua-member" the member call.
#include "common/BenchSupport.h"
#include "core/math/Color.h"
#include "core/math/Math.h"
#include "engine/lua/LuaBinding.h"
#include "engine/lua/ScriptMap.h"

#include <benchmark/benchmark.h>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

namespace {

constexpr int kCallsPerLoop = 1000;

// The same type checks the binding makes: numbers only.
int PlainLerp(lua_State* L) {
    const float a = static_cast<float>(luaL_checknumber(L, 1));
    const float b = static_cast<float>(luaL_checknumber(L, 2));
    const float t = static_cast<float>(luaL_checknumber(L, 3));
    lua_pushnumber(L, math::lerp(a, b, t));
    return 1;
}

const char* const kColorMeta = "bench.PlainColor";

int PlainColorNew(lua_State* L) {
    int r = luaL_checkint(L, 1), g = luaL_checkint(L, 2), b = luaL_checkint(L, 3);
    void* memory = lua_newuserdata(L, sizeof(Color));
    new (memory) Color(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    luaL_setmetatable(L, kColorMeta);
    return 1;
}

int PlainColorToArgb(lua_State* L) {
    const Color* color = static_cast<const Color*>(luaL_checkudata(L, 1, kColorMeta));
    lua_pushnumber(L, color->ToArgb());
    return 1;
}

void SetUpState() {
    if (GetLuaState() != nullptr) return;
    CreateLuaState();
    lua_State* L = GetLuaState();
    luabind::module(L)[luabind::def("BoundLerp", static_cast<float (*)(float, float, float)>(&math::lerp)),
        luabind::class_<Color>("Color")
            .def(luabind::constructor<uint8_t, uint8_t, uint8_t>())
            .def("ToArgb", &Color::ToArgb)];
    // As the game's registration ends (RegisterLuaApi).
    UseTableIndexForPlainClasses(L);
    lua_register(L, "PlainLerp", PlainLerp);
    luaL_newmetatable(L, kColorMeta);
    lua_newtable(L);
    lua_pushcfunction(L, PlainColorToArgb);
    lua_setfield(L, -2, "ToArgb");
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    lua_register(L, "PlainColor", PlainColorNew);
    RunLuaString("function Measure(s) return 1 end "
                 "function LoopFree(f, n) for i = 1, n do f(i, 1, 0.5) end end "
                 "boundColor = Color(10, 20, 30) plainColor = PlainColor(10, 20, 30) "
                 "function LoopMember(c, n) for i = 1, n do c:ToArgb() end end");
}

void BridgeCall(benchmark::State& state) {
    SetUpState();
    const std::string text = "new player created";
    float sum = 0;
    for (auto _ : state) sum += CallLuaFunction<float>("Measure", text);
    benchmark::DoNotOptimize(sum);
}

// The same call with the same checks, written on the C interface.
void PlainCall(benchmark::State& state) {
    SetUpState();
    lua_State* L = GetLuaState();
    const std::string text = "new player created";
    float sum = 0;
    for (auto _ : state) {
        lua_getglobal(L, "Measure");
        lua_pushlstring(L, text.data(), text.size());
        if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
            lua_pop(L, 1);
            continue;
        }
        if (lua_type(L, -1) == LUA_TNUMBER) sum += static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    benchmark::DoNotOptimize(sum);
}

// Runs the script loop `loop`(global `argument`, kCallsPerLoop) once per iteration.
void ScriptLoop(benchmark::State& state, const char* loop, const char* argument) {
    SetUpState();
    lua_State* L = GetLuaState();
    for (auto _ : state) {
        lua_getglobal(L, loop);
        lua_getglobal(L, argument);
        lua_pushinteger(L, kCallsPerLoop);
        if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            lua_pop(L, 1);
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

void BoundFree(benchmark::State& state) { ScriptLoop(state, "LoopFree", "BoundLerp"); }
void PlainFree(benchmark::State& state) { ScriptLoop(state, "LoopFree", "PlainLerp"); }
void BoundMember(benchmark::State& state) { ScriptLoop(state, "LoopMember", "boundColor"); }
void PlainMember(benchmark::State& state) { ScriptLoop(state, "LoopMember", "plainColor"); }

// Five repetitions of each, interleaved at random with the others; the fastest counts.
#define LUA_BENCHMARK(name) BENCHMARK(name)->Repetitions(5)->ComputeStatistics("min", benchsupport::Fastest)
LUA_BENCHMARK(BridgeCall);
LUA_BENCHMARK(PlainCall);
LUA_BENCHMARK(BoundFree);
LUA_BENCHMARK(PlainFree);
LUA_BENCHMARK(BoundMember);
LUA_BENCHMARK(PlainMember);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter);
    const double call = reporter.Ratio("PlainCall", "BridgeCall"), bound = reporter.Ratio("PlainFree", "BoundFree");
    std::printf("ratio lua-call: %.2f\n", call);
    std::printf("ratio lua-bound: %.2f\n", bound);
    std::printf("ratio lua: %.2f\n", std::min(call, bound));
    std::printf("ratio lua-member: %.2f\n", reporter.Ratio("PlainMember", "BoundMember"));
    return 0;
}

// The movie controls' script state and its classes, in one unit: the binding library is slow
// to compile.
#include "animation/movies/lua/MovieLuaState.h"

#include "animation/movies/player/MoviePlayerControl.h"
#include "animation/movies/player/MoviePlayerLuaObject.h"
#include "core/report/AssertionFailedException.h"
#include "engine/files/Log.h"
#include "engine/lua/LuaBinding.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScriptLibraries.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

namespace {

// Pops the error message. A failed check that a bound operation threw through the script was
// reported where it happened and goes on to the caller; any other error is the script's own.
std::string PopError(lua_State* L) {
    const char* text = lua_tostring(L, -1);
    const std::string message = text != nullptr ? text : "(error object is not a string)";
    lua_pop(L, 1);
    AssertionFailedException crossed;
    if (TakeReportCrossingScript(message, crossed)) throw crossed;
    return message;
}

// Pushes the global without metamethods, so a script that guards its globals cannot raise an
// error outside the protected call.
void PushGlobal(lua_State* L, const std::string& name) {
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

// lua_pcall under the watchdog: a call that never returns is stopped with an error.
bool RunWatched(lua_State* L, int argumentCount) {
    LuaWatchdog::Call call;
    return lua_pcall(L, argumentCount, 0, 0) == LUA_OK;
}

bool RunLoaded(lua_State* L, int loadStatus, const std::string& name) {
    if (loadStatus == LUA_OK && RunWatched(L, 0)) return true;
    Log::WriteError("Movie script " + name + ": " + PopError(L));
    return false;
}

}  // namespace

MovieLuaState::MovieLuaState() : _state(luaL_newstate()) {
    lua_State* L = _state;
    OpenScriptLibraries(L);
    LuaWatchdog::Watch(L);
    OpenLuaBinding(L);
    using namespace luabind;
    // The view is held by a shared pointer on both sides: a script that keeps it in a global
    // keeps a live record, never a dangling one. The control is referred to by a plain pointer:
    // it owns this state and outlives it.
    module(L)[class_<MoviePlayerLuaObject, std::shared_ptr<MoviePlayerLuaObject>>("Object")
                  .def_readwrite("x", &MoviePlayerLuaObject::x)
                  .def_readwrite("y", &MoviePlayerLuaObject::y)
                  .def_readwrite("xZoom", &MoviePlayerLuaObject::xZoom)
                  .def_readwrite("yZoom", &MoviePlayerLuaObject::yZoom)
                  .def_readwrite("angle", &MoviePlayerLuaObject::angle)
                  .def_readonly("id", &MoviePlayerLuaObject::id)
                  .def("AddVoiceSync", &MoviePlayerLuaObject::AddVoiceSync),
        class_<MoviePlayerControl>("Movie").def("GetLength", &MoviePlayerControl::GetLength)];
}

MovieLuaState::~MovieLuaState() { lua_close(_state); }

bool MovieLuaState::RunFile(const std::string& path) {
    _scriptName = path;
    return RunLoaded(_state, LoadScriptFile(_state, path), path);
}

bool MovieLuaState::RunString(const std::string& chunk) {
    return RunLoaded(_state, luaL_loadbufferx(_state, chunk.data(), chunk.size(), "=chunk", "t"), "chunk");
}

void MovieLuaState::SetCurrentMovie(MoviePlayerControl* movie) {
    lua_State* L = _state;
    lua_pushglobaltable(L);
    lua_pushliteral(L, "currentMovie");
    luabind::object(L, movie).push(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool MovieLuaState::CallFunction(const std::string& name) {
    lua_State* L = _state;
    PushGlobal(L, name);
    if (IsMissing(name)) return false;
    if (RunWatched(L, 0)) return true;
    ReportError(name);
    return false;
}

bool MovieLuaState::IsMissing(const std::string&) {
    // A script need not have every function a movie may call: a missing one is no error.
    if (!lua_isnil(_state, -1)) return false;
    lua_pop(_state, 1);
    return true;
}

void MovieLuaState::ReportError(const std::string& name) {
    // An error of the script's, or a call the watchdog stopped: said once, with the script and the
    // function, where the movie's maker looks for it.
    Log::WriteError("Movie script " + (_scriptName.empty() ? std::string("(a chunk)") : _scriptName) + ", function " +
                    name + ": " + PopError(_state));
}

bool MovieLuaState::CallObjectFunction(
    const std::string& name, const std::shared_ptr<MoviePlayerLuaObject>& view, float t) {
    lua_State* L = _state;
    PushGlobal(L, name);
    if (IsMissing(name)) return false;
    luabind::object(L, view).push(L);
    lua_pushnumber(L, t);
    if (RunWatched(L, 2)) return true;
    ReportError(name);
    return false;
}

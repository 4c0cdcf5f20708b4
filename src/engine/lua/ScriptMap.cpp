#include "engine/lua/ScriptMap.h"

#include "core/report/AssertionFailedException.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/resources/Locale.h"
#include "engine/files/Log.h"
#include "engine/lua/LuaBinding.h"
#include "engine/lua/LuaWatchdog.h"
#include "engine/lua/ScreenScriptNames.h"
#include "engine/lua/ScriptLibraries.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <climits>
#include <cmath>

namespace {

lua_State* state = nullptr;
ControlTreeBuilder controlTreeBuilder = nullptr;
DefinitionsBuilder definitionsBuilder = nullptr;
ApplicationCloser applicationCloser = nullptr;
EffectFileLoader particlesLoader = nullptr;
EffectFileLoader effectsLoader = nullptr;

// Reports the message on top of the stack after popping it: the report may throw (inside a catch
// scope), and the stack must not grow with each failure either way. A failure report that a
// bound function threw through the script was reported where it happened and goes on as it was.
void ReportLuaError(lua_State* L) {
    const char* text = lua_tostring(L, -1);
    const std::string message = text != nullptr ? text : "(error object is not a string)";
    lua_pop(L, 1);
    AssertionFailedException crossed;
    if (TakeReportCrossingScript(message, crossed)) throw crossed;
    REPORT_ERROR(message);
}

bool HaveState() {
    if (state != nullptr) return true;
    REPORT_ERROR("The script state is not created");
    return false;
}

// lua_pcall under the watchdog: a call that never returns is stopped with an error.
bool RunWatched(lua_State* L, int argumentCount, int resultCount) {
    LuaWatchdog::Call call;
    return lua_pcall(L, argumentCount, resultCount, 0) == LUA_OK;
}

// Runs the chunk a loader left on the stack (or reports the loader's error).
bool RunLoadedChunk(lua_State* L, int loadStatus) {
    if (loadStatus != LUA_OK) {
        ReportLuaError(L);
        return false;
    }
    if (RunWatched(L, 0, 0)) return true;
    ReportLuaError(L);
    return false;
}

// Calls the global function with the arguments push leaves on the stack; on success leaves
// resultCount results. The function is fetched without metamethods, so a script that guards
// its globals cannot raise an error outside the protected call.
template <class PushArguments>
bool CallGlobal(const std::string& name, int argumentCount, int resultCount, PushArguments push) {
    if (!HaveState()) return false;
    lua_State* L = state;
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    push(L);
    if (!RunWatched(L, argumentCount, resultCount)) {
        ReportLuaError(L);
        return false;
    }
    return true;
}

void PushNothing(lua_State*) {}

// Takes the one result off the stack. Only a number is taken for a number, only a string for a
// string; anything else is reported and gives the default.
bool PopNumber(const std::string& name, lua_Number& number) {
    lua_State* L = state;
    if (lua_type(L, -1) == LUA_TNUMBER) {
        number = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return true;
    }
    const std::string typeName = luaL_typename(L, -1);
    lua_pop(L, 1);
    REPORT_ERROR("Script function '" + name + "' returned " + typeName + " instead of a number");
    return false;
}

float ToFloat(lua_Number number) { return static_cast<float>(number); }

int TruncateToInt(lua_Number number) {
    if (std::isnan(number)) return 0;
    if (number >= static_cast<lua_Number>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<lua_Number>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

template <class Result, class PushArguments>
Result CallForNumber(const std::string& name, int argumentCount, PushArguments push, Result (*convert)(lua_Number)) {
    lua_Number number = 0;
    if (!CallGlobal(name, argumentCount, 1, push) || !PopNumber(name, number)) return Result();
    return convert(number);
}

// The maths library's random numbers, drawn from the program's one generator as the C
// runtime's were: r = (draw mod 32767) / 32767; random() is r, random(u) an integer in 1..u,
// random(l, u) one in l..u. randomseed reseeds the same generator, so the game's own draws move
// with the scripts'. (No C++ object may live in these: a Lua error jumps out of them.)
int ScriptRandom(lua_State* L) {
    const lua_Number r =
        static_cast<lua_Number>(Math::nextRandom() % Math::RANDOM_MAX) / static_cast<lua_Number>(Math::RANDOM_MAX);
    switch (lua_gettop(L)) {
        case 0:
            lua_pushnumber(L, r);
            break;
        case 1: {
            int u = luaL_checkint(L, 1);
            luaL_argcheck(L, 1 <= u, 1, "interval is empty");
            lua_pushnumber(L, std::floor(r * u) + 1);
            break;
        }
        case 2: {
            int l = luaL_checkint(L, 1);
            int u = luaL_checkint(L, 2);
            luaL_argcheck(L, l <= u, 2, "interval is empty");
            lua_pushnumber(L, std::floor(r * (static_cast<lua_Number>(u) - l + 1)) + l);
            break;
        }
        default:
            return luaL_error(L, "wrong number of arguments");
    }
    return 1;
}

int ScriptRandomSeed(lua_State* L) {
    Math::seedRandom(static_cast<uint32_t>(luaL_checkint(L, 1)));
    return 0;
}

bool IsGlobalFunction(lua_State* L, const std::string& name) {
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    const bool isFunction = lua_type(L, -1) == LUA_TFUNCTION;
    lua_pop(L, 2);
    return isFunction;
}

void CallWithMessage(const std::string& functionName, const std::string& message) {
    // A screen that names a function the scripts lack (misspelt, or its script not loaded): the
    // script engine's report says only that nil was called, the line says where the screen names it.
    const std::string place =
        state != nullptr && !IsGlobalFunction(state, functionName) ? ScreenScriptNames::FindPlace(functionName) : "";
    if (place.empty()) {
        CallLuaFunction(functionName, message);
        return;
    }
    ReportContext where([&] { return place + ": the scripts have no function \"" + functionName + "\""; });
    CallLuaFunction(functionName, message);
}

}  // namespace

void CreateLuaState() {
    if (!CHECK(state == NULL)) return;
    lua_State* L = luaL_newstate();
    if (!CHECK(L != NULL)) return;
    OpenScriptLibraries(L);
    LuaWatchdog::Watch(L);
    lua_getglobal(L, LUA_MATHLIBNAME);
    lua_pushcfunction(L, ScriptRandom);
    lua_setfield(L, -2, "random");
    lua_pushcfunction(L, ScriptRandomSeed);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
    OpenLuaBinding(L);
    state = L;
    MessageServer::SetLuaFunctionCaller(&CallWithMessage);
}

lua_State* GetLuaState() { return state; }

bool IsLuaFunction(const std::string& name) { return state != nullptr && IsGlobalFunction(state, name); }

// Files and chunks are loaded as text only: this Lua does not check precompiled code, so a
// damaged or foreign precompiled file could crash the game instead of being reported.
bool RunLuaFile(const std::string& path) {
    if (!HaveState()) return false;
    return RunLoadedChunk(state, LoadScriptFile(state, path));
}

void RunLuaString(const std::string& chunk) {
    if (!HaveState()) return;
    RunLoadedChunk(state, luaL_loadbufferx(state, chunk.data(), chunk.size(), chunk.c_str(), "t"));
}

void CallLuaFunction(const std::string& name) { CallGlobal(name, 0, 0, PushNothing); }

void CallLuaFunction(const std::string& name, const std::string& text) {
    CallGlobal(name, 1, 0, [&](lua_State* L) { lua_pushlstring(L, text.data(), text.size()); });
}

void CallLuaFunction(const std::string& name, float x) {
    CallGlobal(name, 1, 0, [&](lua_State* L) { lua_pushnumber(L, x); });
}

template <>
float CallLuaFunction<float>(const std::string& name, float x) {
    return CallForNumber<float>(
        name, 1, [&](lua_State* L) { lua_pushnumber(L, x); }, ToFloat);
}

template <>
float CallLuaFunction<float>(const std::string& name, int n) {
    return CallForNumber<float>(
        name, 1, [&](lua_State* L) { lua_pushnumber(L, n); }, ToFloat);
}

template <>
float CallLuaFunction<float>(const std::string& name) {
    return CallForNumber<float>(name, 0, PushNothing, ToFloat);
}

template <>
float CallLuaFunction<float>(const std::string& name, const std::string& text) {
    return CallForNumber<float>(
        name, 1, [&](lua_State* L) { lua_pushlstring(L, text.data(), text.size()); }, ToFloat);
}

template <>
int CallLuaFunction<int>(const std::string& name) {
    return CallForNumber<int>(name, 0, PushNothing, TruncateToInt);
}

template <>
int CallLuaFunction<int>(const std::string& name, int n) {
    return CallForNumber<int>(
        name, 1, [&](lua_State* L) { lua_pushnumber(L, n); }, TruncateToInt);
}

template <>
std::string CallLuaFunction<std::string>(const std::string& name) {
    if (!CallGlobal(name, 0, 1, PushNothing)) return std::string();
    lua_State* L = state;
    std::string result;
    const bool isString = lua_type(L, -1) == LUA_TSTRING;
    const std::string typeName = luaL_typename(L, -1);
    if (isString) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        result.assign(text, length);
    }
    lua_pop(L, 1);
    if (!isString) REPORT_ERROR("Script function '" + name + "' returned " + typeName + " instead of a string");
    return result;
}

namespace {

// Reads a screen or definitions file, "[locale]" in its path replaced by the current locale; the
// document holds the tree while it is built.
ObjectSmartPointer<XmlDocumentRead> ReadLocalisedFile(const std::string& path, std::string& fileName) {
    fileName = path;
    bool changed = false;
    Locale::ReplaceParameter(fileName, "[locale]", GetCurrentLocale(), changed);
    return ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(fileName));
}

}  // namespace

void LoadControlTree(const std::string& path) {
    std::string fileName;
    ObjectSmartPointer<XmlDocumentRead> document = ReadLocalisedFile(path, fileName);
    ObjectWeakPointer<XmlElement> root = document->GetRoot();
    // A file that cannot be read or holds no element was reported by the reader; building an
    // empty screen from it would leave the player stuck, so the current screen stays.
    if (root == NULL || root->PeekName().empty()) return;
    ScreenScriptNames::NoteScreen(XmlRaw(root));
    ASSERT(root->GetName() == "ControlContainer");
    if (controlTreeBuilder == nullptr) {
        REPORT_ERROR("No screen builder is installed to load " + fileName);
        return;
    }
    controlTreeBuilder(root);
    root->CheckAllVisited();
}

void LoadDefinitions(const std::string& path) {
    std::string fileName;
    ObjectSmartPointer<XmlDocumentRead> document = ReadLocalisedFile(path, fileName);
    ObjectWeakPointer<XmlElement> root = document->GetRoot();
    // The reader has said why nothing could be read; there is nothing to build.
    if (root == NULL || root->PeekName().empty()) return;
    if (definitionsBuilder == nullptr) {
        REPORT_ERROR("No definitions builder is installed to load " + fileName);
        return;
    }
    definitionsBuilder(root);
    root->CheckAllVisited();
}

void CloseApplication() {
    if (applicationCloser == nullptr) {
        REPORT_ERROR("No application is running to be closed");
        return;
    }
    applicationCloser();
}

void LoadParticles(const std::string& path) {
    if (particlesLoader == nullptr) {
        REPORT_ERROR("No effect library is installed to load " + path);
        return;
    }
    particlesLoader(path);
}

void LoadEffects(const std::string& path) {
    if (effectsLoader == nullptr) {
        REPORT_ERROR("No effect library is installed to load " + path);
        return;
    }
    effectsLoader(path);
}

void WriteToLog(const std::string& text) { Log::Write(text); }

void SetControlTreeBuilder(ControlTreeBuilder builder) { controlTreeBuilder = builder; }
void SetDefinitionsBuilder(DefinitionsBuilder builder) { definitionsBuilder = builder; }
void SetApplicationCloser(ApplicationCloser closer) { applicationCloser = closer; }
void SetEffectFileLoaders(EffectFileLoader particles, EffectFileLoader effects) {
    particlesLoader = particles;
    effectsLoader = effects;
}

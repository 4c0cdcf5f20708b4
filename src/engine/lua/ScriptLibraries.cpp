#include "engine/lua/ScriptLibraries.h"

#include "core/report/DataFileRead.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

namespace {

// load and loadstring for text only. (No C++ object may live here: a Lua error jumps out.)
int LoadTextChunk(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* chunkName = luaL_optstring(L, 2, text);
    if (luaL_loadbufferx(L, text, length, chunkName, "t") == LUA_OK) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open) {
    luaL_requiref(L, name, open, 1);
    lua_pop(L, 1);
}

}  // namespace

void OpenScriptLibraries(lua_State* L) {
    // Lua 5.2's base library no longer installs the coroutine table: it is opened on its own.
    OpenLibrary(L, "_G", luaopen_base);
    OpenLibrary(L, LUA_COLIBNAME, luaopen_coroutine);
    OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, LoadTextChunk);
    lua_setglobal(L, "load");
    lua_pushcfunction(L, LoadTextChunk);
    lua_setglobal(L, "loadstring");
}

int LoadScriptFile(lua_State* L, const std::string& path) {
    std::string text;
    const DataFileRead read = ReadDataFile(path, text);
    if (read != DataFileRead::Read) {
        // In Lua's own words for a file it cannot open.
        lua_pushstring(L, ((read == DataFileRead::CannotOpen ? "cannot open " : "cannot read ") + path).c_str());
        return LUA_ERRFILE;
    }
    // The chunk is named as Lua names a file's, so its errors say "file:line:".
    const std::string chunkName = "@" + path;
    return luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t");
}

#pragma once

#include <string>

struct lua_State;

// Opens what every script state of the game offers, the game's own and each movie control's:
// the base (and coroutine), string and maths libraries only, so scripts reach no file, program
// or environment. The base library's file loaders ("dofile", "loadfile") are gone, and "load"
// and "loadstring" take text only: this Lua does not check precompiled code, and a crafted
// binary chunk can corrupt memory, break out of the Lua machine and so out of the libraries
// left out.
void OpenScriptLibraries(lua_State* L);

// Loads a script file as text onto the stack, as luaL_loadfilex would, but through the game's
// data file reader: a file that is no regular file (a named pipe would hold the game), or one
// longer than a data file may be, is reported with its name and not read. Answers LUA_OK, or
// an error status with the message on the stack.
int LoadScriptFile(lua_State* L, const std::string& path);

#pragma once

struct lua_State;

// Prepares the state for the binding library that registers the program's classes on it. Kept
// in its own unit: the binding library's headers are slow to compile.
void OpenLuaBinding(lua_State* L);

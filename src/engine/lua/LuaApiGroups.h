#pragma once
// The groups of the script interface, one per binding unit, in the order RegisterLuaApi runs
// them. Each unit pays the binding library's compile cost once for its whole group.
#include <string>

struct lua_State;

// "Color", "Point", "Spline", "TimeCounter", then "Message".
void RegisterLuaValueClasses(lua_State* L);
void RegisterLuaMessageClass(lua_State* L);
// "IController" and "ControllerManager".
void RegisterLuaControllerClasses(lua_State* L);
void RegisterLuaFreeFunctions(lua_State* L);
void RegisterLuaStorageNamespace(lua_State* L);
void RegisterLuaSoundClass(lua_State* L);
void RegisterLuaGameplayConstNamespace(lua_State* L);
// "Sound" and "kernel".
void SetLuaGlobals(lua_State* L);

// The "LoadTemplate" function's work, through the installed loader.
void LoadTemplateFromScript(const std::string& path);

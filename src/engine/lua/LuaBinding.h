#pragma once
#include <string>

struct lua_State;
struct AssertionFailedException;

// Prepares the state for the binding library that registers the program's classes on it. Kept
// in its own unit: the binding library's headers are slow to compile.
void OpenLuaBinding(lua_State* L);

// A failed check inside a bound function, while a catch scope is open, throws; the binding
// library turns the exception into a script error carrying the report's text, and the exception
// is kept here. When that error reaches the bridge, the bridge takes the exception back and
// throws it on to the scope, instead of reporting the same failure a second time. False when the
// error is not the kept one (a script may have caught it and failed otherwise since).
bool TakeReportCrossingScript(const std::string& errorMessage, AssertionFailedException& report);

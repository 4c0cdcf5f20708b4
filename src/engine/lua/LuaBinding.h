#pragma once
#include <string>

struct lua_State;
struct AssertionFailedException;

// Prepares the state for the binding library that registers the program's classes on it. Kept
// in its own unit: the binding library's headers are slow to compile.
void OpenLuaBinding(lua_State* L);

// Member lookups of bound program classes that have no properties become plain table lookups.
// The binding library gives every instance of every program class one shared metatable whose
// __index is a function of its own, which most of a member call's time goes to; an instance of
// such a class moves, at its first lookup, to a metatable of its class whose __index is the
// class's table of methods. An instance that is given a field of its own from a script moves
// back to the shared metatable first, so that field is found as before. Classes registered
// after the call keep the library's lookup; calling it again takes them in too.
void UseTableIndexForPlainClasses(lua_State* L);

// A failed check inside a bound function, while a catch scope is open, throws; the binding
// library turns the exception into a script error carrying the report's text, and the exception
// is kept here. When that error reaches the bridge, the bridge takes the exception back and
// throws it on to the scope, instead of reporting the same failure a second time. False when the
// error is not the kept one (a script may have caught it and failed otherwise since).
bool TakeReportCrossingScript(const std::string& errorMessage, AssertionFailedException& report);

#pragma once
#include "core/object/ObjectWeakPointer.h"

#include <string>

struct lua_State;
class XmlElement;

// The game's one script state and the few ways the program talks to it. Every failure of script
// code is reported as an error with the script engine's own message and the caller goes on;
// calls that expect a result then answer their default (0, 0.0 or ""). Every call runs under the
// watchdog (LuaWatchdog): one that never returns is stopped with a located error.

// Creates the state with the libraries of OpenScriptLibraries only: scripts cannot reach files,
// programs or the environment, nor load precompiled code. Maths' random numbers come from the
// program's one generator. Also makes "lua:" messages call script functions. Called once.
void CreateLuaState();
// The state, for the registration of the script interface; null before CreateLuaState.
lua_State* GetLuaState();
// Whether the state has a global function of that name (false without a state).
bool IsLuaFunction(const std::string& name);

// False when the file could not be loaded or stopped with an error (reported).
bool RunLuaFile(const std::string& path);
// The chunk is named by its own text in error messages.
void RunLuaString(const std::string& chunk);

// Calls the global function of that name with no or one argument. A missing function is an
// error like any other. The forms with a result name its type: CallLuaFunction<float>("f", 2);
// a number result becomes an int by truncation toward zero.
void CallLuaFunction(const std::string& name);
void CallLuaFunction(const std::string& name, const std::string& text);
void CallLuaFunction(const std::string& name, float x);
template <class Result>
Result CallLuaFunction(const std::string& name);
template <class Result>
Result CallLuaFunction(const std::string& name, float x);
template <class Result>
Result CallLuaFunction(const std::string& name, int n);
template <class Result>
Result CallLuaFunction(const std::string& name, const std::string& text);

template <>
float CallLuaFunction<float>(const std::string& name, float x);
template <>
float CallLuaFunction<float>(const std::string& name, int n);
template <>
float CallLuaFunction<float>(const std::string& name);
template <>
float CallLuaFunction<float>(const std::string& name, const std::string& text);
template <>
int CallLuaFunction<int>(const std::string& name);
template <>
int CallLuaFunction<int>(const std::string& name, int n);
template <>
std::string CallLuaFunction<std::string>(const std::string& name);

// The script functions whose work is done here.
// Builds the screen of a file (with "[locale]" replaced) and makes it the current one.
void LoadControlTree(const std::string& path);
// Builds every definition a definitions file (with "[locale]" replaced) lists under its root and
// keeps them until the game ends: what must outlive every screen (the hidden-object locations,
// the constants) is loaded so, before the first screen.
void LoadDefinitions(const std::string& path);
// Ends the main loop after the current step.
void CloseApplication();
void LoadParticles(const std::string& path);
void LoadEffects(const std::string& path);
// One log line in the default colour.
void WriteToLog(const std::string& text);

// The layers above install what these functions do there: the screen layer builds a root
// container from a screen file's root element and makes it current, the application stops its
// loop, the effect library reads its files. Without a hook the call is reported.
using ControlTreeBuilder = void (*)(const ObjectWeakPointer<XmlElement>& root);
using DefinitionsBuilder = void (*)(const ObjectWeakPointer<XmlElement>& root);
using ApplicationCloser = void (*)();
using EffectFileLoader = void (*)(const std::string& path);
void SetControlTreeBuilder(ControlTreeBuilder builder);
void SetDefinitionsBuilder(DefinitionsBuilder builder);
void SetApplicationCloser(ApplicationCloser closer);
void SetEffectFileLoaders(EffectFileLoader particles, EffectFileLoader effects);

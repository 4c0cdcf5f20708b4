/*
 * Global and Local route each typed read, write, existence check and listener call to the
 * PermanentStorage function of their scope, so a template such as PermanentVariable<Global, T> or
 * LocalKey picks its scope from a type argument alone. Get and GetOrDef are specialized at the end
 * of the file for bool, int, float and std::string only. Every store function they call checks
 * first that the store is loaded.
 */
#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "core/storage/PermanentStorage.h"

#include <string>

class PermanentValueListener;

// The two scopes a bound variable can live in: Global (the installation's variables) and Local
// (the active player's). Each tag names the store functions of its scope; it holds no data.
class Global {
public:
    // Only the four specializations below are defined: any other T compiles here and then fails at
    // link time. A missing value is reported by the store.
    template <class T>
    static T Get(const std::string& name);
    // Before reading, the store drops a value kept under another type (a string where an int is
    // asked for) and reports it, so the default is handed out instead.
    template <class T>
    static T GetOrDef(const std::string& name, const T& defaultValue);
    // A string literal converts to bool ahead of std::string, so text must be passed as
    // std::string to reach the string overload.
    static void Set(const std::string& name, bool value) { PermanentStorage::SetGlobalBool(name, value); }
    static void Set(const std::string& name, int value) { PermanentStorage::SetGlobalInt(name, value); }
    static void Set(const std::string& name, float value) { PermanentStorage::SetGlobalFloat(name, value); }
    static void Set(const std::string& name, const std::string& value) {
        PermanentStorage::SetGlobalString(name, value);
    }
    // Only reads whether the name exists and stores nothing.
    static bool IsDefined(const std::string& name) { return PermanentStorage::IsGlobalNameDefined(name); }
    static void AddListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
        PermanentStorage::AddGlobalValueListener(name, listener);
    }
    static void RemoveListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
        PermanentStorage::RemoveGlobalValueListener(name, listener);
    }
};

// Each call works on the active player's set: if no set exists under the active name, the store
// creates an empty one at that call.
class Local {
public:
    template <class T>
    static T Get(const std::string& name);
    template <class T>
    static T GetOrDef(const std::string& name, const T& defaultValue);
    static void Set(const std::string& name, bool value) { PermanentStorage::SetLocalBool(name, value); }
    static void Set(const std::string& name, int value) { PermanentStorage::SetLocalInt(name, value); }
    static void Set(const std::string& name, float value) { PermanentStorage::SetLocalFloat(name, value); }
    static void Set(const std::string& name, const std::string& value) {
        PermanentStorage::SetLocalString(name, value);
    }
    static bool IsDefined(const std::string& name) { return PermanentStorage::IsLocalNameDefined(name); }
    // The listener is registered with the active player's set only. A player change releases every
    // listener of the old set, so listeners must be added again afterwards.
    static void AddListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
        PermanentStorage::AddLocalValueListener(name, listener);
    }
    static void RemoveListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
        PermanentStorage::RemoveLocalValueListener(name, listener);
    }
};

// clang-format off
template <> inline bool Global::Get<bool>(const std::string& n) { return PermanentStorage::GetGlobalBool(n); }
template <> inline int Global::Get<int>(const std::string& n) { return PermanentStorage::GetGlobalInt(n); }
template <> inline float Global::Get<float>(const std::string& n) { return PermanentStorage::GetGlobalFloat(n); }
template <> inline std::string Global::Get<std::string>(const std::string& n) { return PermanentStorage::GetGlobalString(n); }
template <> inline bool Global::GetOrDef<bool>(const std::string& n, const bool& d) { return PermanentStorage::GetGlobalBoolOrDef(n, d); }
template <> inline int Global::GetOrDef<int>(const std::string& n, const int& d) { return PermanentStorage::GetGlobalIntOrDef(n, d); }
template <> inline float Global::GetOrDef<float>(const std::string& n, const float& d) { return PermanentStorage::GetGlobalFloatOrDef(n, d); }
template <> inline std::string Global::GetOrDef<std::string>(const std::string& n, const std::string& d) { return PermanentStorage::GetGlobalStringOrDef(n, d); }

template <> inline bool Local::Get<bool>(const std::string& n) { return PermanentStorage::GetLocalBool(n); }
// For the active player, an int or float that has a range in StoredNumberBounds is clamped to the
// nearest end, reported and written back. Global reads are never clamped.
template <> inline int Local::Get<int>(const std::string& n) { return PermanentStorage::GetLocalInt(n); }
template <> inline float Local::Get<float>(const std::string& n) { return PermanentStorage::GetLocalFloat(n); }
template <> inline std::string Local::Get<std::string>(const std::string& n) { return PermanentStorage::GetLocalString(n); }
template <> inline bool Local::GetOrDef<bool>(const std::string& n, const bool& d) { return PermanentStorage::GetLocalBoolOrDef(n, d); }
template <> inline int Local::GetOrDef<int>(const std::string& n, const int& d) { return PermanentStorage::GetLocalIntOrDef(n, d); }
template <> inline float Local::GetOrDef<float>(const std::string& n, const float& d) { return PermanentStorage::GetLocalFloatOrDef(n, d); }
template <> inline std::string Local::GetOrDef<std::string>(const std::string& n, const std::string& d) { return PermanentStorage::GetLocalStringOrDef(n, d); }
// clang-format on

#pragma once
#include "core/storage/GlobalLocal.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PermanentVariable.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/storage/Variable.h"

#include <string>

// A setting kept under one name in both the global and the active player's variables, so it
// follows the player while a new player starts with the setting last used. When the two differ,
// the player's value wins and is copied to the global one.
template <class T>
class PermanentGlobalLocalVariable : public Variable<T> {
public:
    explicit PermanentGlobalLocalVariable(const std::string& name)
        : _name(name), _globalVariable(new PermanentVariable<Global, T>(name)),
          _localVariable(new PermanentVariable<Local, T>(name)) {}
    // With a default: a missing global value is created with it (and so is the player's, which
    // takes the global one).
    PermanentGlobalLocalVariable(const std::string& name, const T& defaultValue)
        : _name(name), _globalVariable(new PermanentVariableOrDef<Global, T>(name, defaultValue)),
          _localVariable(new PermanentVariable<Local, T>(name)) {}

    bool IsChanged() override { return _globalVariable->IsChanged() || _localVariable->IsChanged(); }

    void SetValue(T value) override {
        _localVariable->SetValue(value);
        _globalVariable->SetValue(value);
    }

    T GetValue() override {
        if (!IsChanged()) return _localVariable->GetValue();
        T globalValue = _globalVariable->GetValue();
        // A player without a value of this name takes the global one as theirs.
        T localValue = ReadLocalOrDef(globalValue);
        if (IsSame(localValue, globalValue)) return localValue;
        _globalVariable->SetValue(localValue);
        globalValue = _globalVariable->GetValue();
        localValue = ReadLocalOrDef(globalValue);
        CHECK_AS(IsSame(localValue, globalValue), "localValue == globalValue");
        return localValue;
    }

private:
    // Equal, or both not a number (a float from a hand-edited file): the two sets agree then
    // too, and the reader decides what to make of the value.
    static bool IsSame(const T& a, const T& b) { return a == b || (!(a == a) && !(b == b)); }

    T ReadLocalOrDef(const T& defaultValue) {
        _localVariable = ObjectSmartPointer<Variable<T>>(new PermanentVariableOrDef<Local, T>(_name, defaultValue));
        return _localVariable->GetValue();
    }

    std::string _name;
    ObjectSmartPointer<Variable<T>> _globalVariable;
    ObjectSmartPointer<Variable<T>> _localVariable;
};

#pragma once
#include "core/storage/CommonPermanentVariable.h"
#include "core/storage/GlobalLocal.h"

// A bound variable with a default: the first read of a missing value stores the default, so
// the value exists (and is saved) from then on.
template <class Scope, class T>
class PermanentVariableOrDef : public CommonPermanentVariable<Scope, T> {
public:
    PermanentVariableOrDef(const std::string& name, const T& defaultValue)
        : CommonPermanentVariable<Scope, T>(name), _defaultValue(defaultValue) {}

protected:
    T ReadStored() override { return Scope::template GetOrDef<T>(this->GetName(), _defaultValue); }
    void WriteStored(const T& value) override { Scope::Set(this->GetName(), value); }

private:
    T _defaultValue;
};

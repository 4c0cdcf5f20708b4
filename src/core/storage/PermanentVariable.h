#pragma once
#include "core/storage/CommonPermanentVariable.h"
#include "core/storage/GlobalLocal.h"

// A bound variable whose stored value must exist: a missing one is reported when read.
template <class Scope, class T>
class PermanentVariable : public CommonPermanentVariable<Scope, T> {
public:
    explicit PermanentVariable(const std::string& name) : CommonPermanentVariable<Scope, T>(name) {}

protected:
    T ReadStored() override { return Scope::template Get<T>(this->GetName()); }
    void WriteStored(const T& value) override { Scope::Set(this->GetName(), value); }
};

#pragma once
#include "core/storage/ReadVariable.h"

// A polled value that can also be set.
template <class T>
class Variable : public ReadVariable<T> {
public:
    virtual void SetValue(T value) = 0;
};

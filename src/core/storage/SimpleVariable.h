#pragma once
#include "core/storage/Variable.h"

// A variable that holds its own value and is stored nowhere.
template <class T>
class SimpleVariable : public Variable<T> {
public:
    explicit SimpleVariable(const T& value) : _value(value), _isChanged(true) {}

    T GetValue() override {
        _isChanged = false;
        return _value;
    }

    bool IsChanged() override { return _isChanged; }

    void SetValue(T value) override {
        if (value == _value) return;
        _value = value;
        _isChanged = true;
    }

private:
    T _value;
    bool _isChanged;
};

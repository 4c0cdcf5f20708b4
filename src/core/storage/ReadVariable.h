#pragma once
#include "core/object/Interface.h"

// A value a control can poll every frame: IsChanged is cheap, and true when the value may
// differ from what the last GetValue gave.
template <class T>
class ReadVariable : public Interface {
public:
    virtual T GetValue() = 0;
    virtual bool IsChanged() = 0;
};

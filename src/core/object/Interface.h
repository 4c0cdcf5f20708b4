#pragma once
#include "core/object/Object.h"

// The base of every engine interface. Object is a virtual base, so a class that reaches
// Interface along several branches (a control that is also a message receiver) still has one
// Object and one LinkInfo, and can be held by ObjectSmartPointer and ObjectWeakPointer.
class Interface : public virtual Object {
public:
    Interface() = default;
    ~Interface() override = default;
};

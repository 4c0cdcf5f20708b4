#pragma once
#include "core/Interface.h"
#include "core/ObjectWeakPointer.h"

class XmlElement;

// The base of everything the program builds from one element of a definition file (controls,
// resources, receivers). Each subclass reads the element in its own constructor; the element is
// not kept.
class Definition : public Interface {
public:
    explicit Definition(const ObjectWeakPointer<XmlElement>& xe);
};

#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// The base of everything the program builds from one element of a definition file (controls,
// resources, receivers). Each subclass reads the element in its own constructor; the element is
// not kept.
class Definition : public Interface {
public:
    explicit Definition(const ObjectWeakPointer<XmlElement>& xe);
};

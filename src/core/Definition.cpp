/*
 * Base constructor that only asserts an element was given.
 */
#include "core/Definition.h"

#include "core/XmlElement.h"

Definition::Definition(const ObjectWeakPointer<XmlElement>& xe) { ASSERT(xe != NULL); }

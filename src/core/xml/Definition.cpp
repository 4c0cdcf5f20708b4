/*
 * The constructor only asserts that the element exists; nothing is kept.
 */
#include "core/xml/Definition.h"

#include "core/xml/model/XmlElement.h"

Definition::Definition(const ObjectWeakPointer<XmlElement>& xe) { ASSERT(xe != NULL); }

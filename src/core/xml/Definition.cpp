#include "core/xml/Definition.h"

#include "core/xml/XmlElement.h"

Definition::Definition(const ObjectWeakPointer<XmlElement>& xe) { ASSERT(xe != NULL); }

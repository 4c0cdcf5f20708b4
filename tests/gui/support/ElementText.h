#pragma once
// A tree in one line, to compare element trees in tests: name(attribute=value,...)[children],
// texts in quotes, comments left out; e.g. div(fontName=arial)[line['Hello'],line['there']].
#include "core/object/ObjectPointerBase.h"

#include <string>

class XmlElement;

std::string ElementText(const XmlElement* element);

template <class Pointer>
std::string ElementText(const Pointer& element) {
    return ElementText(element != NULL ? element.operator->() : static_cast<const XmlElement*>(nullptr));
}

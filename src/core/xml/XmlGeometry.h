#pragma once
#include "core/math/Color.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/math/Rect.h"

#include <string>

class XmlElement;

// Colours, rectangles and floats as the data files write them.
namespace utils {

// Color::Parse of the attribute's text.
Color ReadColor(const ObjectWeakPointer<XmlElement>& element, const std::string& attributeName);
// The required integer attributes "x", "y", "width" and "height".
Rect ReadRect(const ObjectWeakPointer<XmlElement>& element);
float ReadFloatOrDefault(
    const ObjectWeakPointer<XmlElement>& element, const std::string& attributeName, float defaultValue);

}  // namespace utils

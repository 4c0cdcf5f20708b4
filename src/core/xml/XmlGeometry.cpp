#include "core/xml/XmlGeometry.h"

#include "core/report/ReportError.h"
#include "core/xml/XmlElement.h"
#include "core/xml/XmlPointers.h"

namespace utils {

Color ReadColor(const ObjectWeakPointer<XmlElement>& element, const std::string& attributeName) {
    XML_ASSERT(element != NULL);
    const XmlElement* xe = XmlRaw(element);
    return Color::Parse(xe != nullptr ? xe->GetStringAttribute(attributeName) : std::string());
}

Rect ReadRect(const ObjectWeakPointer<XmlElement>& element) {
    XML_ASSERT(element != NULL);
    const XmlElement* xe = XmlRaw(element);
    if (xe == nullptr) return Rect();
    const int x = xe->GetIntAttribute("x");
    const int y = xe->GetIntAttribute("y");
    const int width = xe->GetIntAttribute("width");
    const int height = xe->GetIntAttribute("height");
    return Rect(x, y, width, height);
}

float ReadFloatOrDefault(const ObjectWeakPointer<XmlElement>& element, const std::string& attributeName,
                         float defaultValue) {
    XML_ASSERT(element != NULL);
    const XmlElement* xe = XmlRaw(element);
    return xe != nullptr ? xe->GetFloatAttributeOrDef(attributeName, defaultValue) : defaultValue;
}

}  // namespace utils

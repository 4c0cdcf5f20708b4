/*
 * Helpers that wrap an element in an ElementReader and read a colour, a rectangle or a float
 * attribute from it. When the reader converts to false, ReadColor gives Color::Parse of an empty
 * string and ReadRect a default Rect.
 */
#include "core/xml/XmlGeometry.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"

namespace utils {

Color ReadColor(const ObjectWeakPointer<XmlElement>& element, const std::string& attributeName) {
    XML_ASSERT(element != NULL);
    const ElementReader reader(element);
    return reader ? reader.GetColor(attributeName) : Color::Parse(std::string());
}

Rect ReadRect(const ObjectWeakPointer<XmlElement>& element) {
    XML_ASSERT(element != NULL);
    const ElementReader reader(element);
    if (!reader) return Rect();
    // x and y go through ReadCoordinate's range check; width and height go through the reader's
    // GetSize.
    const int x = ReadCoordinate(reader, "x");
    const int y = ReadCoordinate(reader, "y");
    const int width = reader.GetSize("width");
    const int height = reader.GetSize("height");
    return Rect(x, y, width, height);
}

float ReadFloatOrDefault(
    const ObjectWeakPointer<XmlElement>& element, const std::string& attributeName, float defaultValue) {
    XML_ASSERT(element != NULL);
    return ElementReader(element).GetFloatOrDef(attributeName, defaultValue);
}

}  // namespace utils

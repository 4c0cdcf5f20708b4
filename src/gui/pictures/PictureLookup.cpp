/*
 * Small helpers over texture pointers shared by the picture controls.
 */
#include "gui/pictures/PictureLookup.h"

#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

ObjectSmartPointer<Texture> LookUpTexture(
    const ElementReader& element, const std::string& attribute, const std::string& id) {
    if (id.empty()) return ObjectSmartPointer<Texture>();
    // The context lives until the return, so a report made inside GetTexture carries the element's
    // location and the attribute text.
    ReportContext where([&] { return element.DescribeLocation("attribute \"" + attribute + "\" = \"" + id + "\""); });
    return resourceManager.GetTexture(id);
}

bool IsOpaqueAt(const UsingPointer<Texture>& texture, const Point& point, const Point& origin) {
    if (texture == NULL) return false;
    // Converts the screen point to picture coordinates: point (110, 50) with origin (100, 40)
    // tests pixel (10, 10).
    return texture->IsOpaque(point.x - origin.x, point.y - origin.y);
}

ObjectWeakPointer<Texture> PointerTo(const UsingPointer<Texture>& texture) {
    if (texture == NULL) return ObjectWeakPointer<Texture>();
    return texture.operator->();
}

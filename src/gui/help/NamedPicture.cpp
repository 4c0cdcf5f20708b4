/*
 * Fetches a texture by a fixed resource name while a report context names the element that needs
 * it.
 */
#include "gui/help/NamedPicture.h"

#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

ObjectSmartPointer<Texture> LookUpNamedPicture(const ElementReader& element, const std::string& id) {
    // The context is live only during GetTexture, so only reports made while fetching carry this
    // location.
    ReportContext where([&] { return element.DescribeLocation("the picture \"" + id + "\" it needs"); });
    return resourceManager.GetTexture(id);
}

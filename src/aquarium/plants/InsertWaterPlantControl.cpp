/*
 * Rebuilds a bought plant from a stored tank. The base is built from the shop template that the
 * element names, and then the element's own place and mirror flag override what the template gave.
 */
#include "aquarium/plants/InsertWaterPlantControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "gui/templates/TemplateLib.h"

InsertWaterPlantControl::InsertWaterPlantControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ExtendedWaterPlantControl(parent, ShopTemplate(xe)) {
    const ElementReader reader(xe);
    // The stored place is the place in the tank, as the plant saved it.
    SetRestingPosition(Point(ReadCoordinate(reader, "x"), ReadCoordinate(reader, "y")));
    SetMirror(reader.GetBoolOrDef("mirror", false));
}

// Static because it runs in the initializer list, before the base exists; item "fern" looks up
// "fernControlTemplate".
ObjectWeakPointer<XmlElement> InsertWaterPlantControl::ShopTemplate(const ObjectWeakPointer<XmlElement>& xe) {
    return TemplateLib::GetTemplate(ElementReader(xe).GetString("item") + "ControlTemplate");
}

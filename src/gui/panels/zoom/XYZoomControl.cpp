/*
 * Scales its children by separate factors per direction read from the element; a factor that is
 * present but not above 0 is reported and still applied as read.
 */
#include "gui/panels/zoom/XYZoomControl.h"

#include "core/xml/ElementReader.h"

XYZoomControl::XYZoomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonZoomControl(parent, xe) {
    const ElementReader reader(xe);
    const float xZoom = reader.GetFloat("xZoom");
    if (reader.Has("xZoom") && !(xZoom > 0.0f)) reader.ReportFault("xZoom", "xZoom > 0.0f");
    const float yZoom = reader.GetFloat("yZoom");
    if (reader.Has("yZoom") && !(yZoom > 0.0f)) reader.ReportFault("yZoom", "yZoom > 0.0f");
    SetZoom(xZoom, yZoom);
}

/*
 * Scales its children by one factor read from the element; a factor present but not above 0 is
 * reported and still applied.
 */
#include "gui/panels/zoom/ZoomControl.h"

#include "core/xml/ElementReader.h"

ZoomControl::ZoomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonZoomControl(parent, xe) {
    const ElementReader reader(xe);
    const float zoom = reader.GetFloat("zoom");
    if (reader.Has("zoom") && !(zoom > 0.0f)) reader.ReportFault("zoom", "zoom > 0.0f");
    SetZoom(zoom, zoom);
}

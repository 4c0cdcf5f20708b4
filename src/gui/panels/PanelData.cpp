#include "gui/panels/PanelData.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"

ZoomChangeData ZoomChangeData::Read(const ElementReader& reader) {
    ZoomChangeData data;
    data.zoom = reader.GetFloat("zoom");
    if (reader.Has("zoom") && !(data.zoom > 0.0f)) reader.ReportFault("zoom", "_currentZoom > 0.0f");
    data.speed = reader.GetFloat("speed");
    if (reader.Has("speed") && !(data.speed > 0.0f)) reader.ReportFault("speed", "_speed > 0.0f");
    const ElementReader named = reader.GetChild("namedZooms");
    if (!named) return data;
    const std::vector<ElementReader> zooms = named.GetChildren("zoom");
    if (zooms.empty()) named.ReportFault("zoom", "oneZoomXml != NULL");
    for (const ElementReader& zoom : zooms) {
        const std::string name = zoom.GetString("name");
        const float value = zoom.GetFloat("value");
        if (zoom.Has("value") && !(value > 0.0f)) zoom.ReportFault("value", "zoom > 0.0f");
        // A second zoom of a name is reported and replaces the first.
        if (data.zooms.count(name) != 0) zoom.ReportFault("name", "_zooms.find(name) == _zooms.end()");
        data.zooms[name] = value;
    }
    return data;
}

TooltipZoomData TooltipZoomData::Read(const ElementReader& reader) {
    TooltipZoomData data;
    data.showTime = reader.GetFloat("showTime");
    if (reader.Has("showTime") && !(data.showTime > 0.0f)) reader.ReportFault("showTime", "_showTime > 0.0f");
    data.zoom = reader.GetFloat("zoom");
    if (reader.Has("zoom") && !(data.zoom > 0.0f)) reader.ReportFault("zoom", "currentZoom > 0.0f");
    return data;
}

ColorRectangleData ColorRectangleData::Read(const ElementReader& reader) {
    ColorRectangleData data;
    const ElementReader rectangle = reader.GetChild("rectangle");
    data.width = rectangle.GetSize("width");
    if (rectangle && !(data.width > 0)) rectangle.ReportFault("width", "_rect.width > 0");
    data.height = rectangle.GetSize("height");
    if (rectangle && !(data.height > 0)) rectangle.ReportFault("height", "_rect.height > 0");
    data.fill = reader.GetChild("color").GetColor("value");
    // Reported above; a negative size goes on as an empty rectangle, which the hit test of every
    // move would report again.
    if (data.width < 0) data.width = 0;
    if (data.height < 0) data.height = 0;
    return data;
}

RectangleMaskData RectangleMaskData::Read(const ElementReader& reader) {
    RectangleMaskData data;
    const ElementReader mask = reader.GetChild("mask");
    // Set field by field: a negative size is reported where it stands, not once more by Rect.
    data.mask.x = ReadCoordinate(mask, "x");
    data.mask.y = ReadCoordinate(mask, "y");
    data.mask.width = mask.GetSize("width");
    data.mask.height = mask.GetSize("height");
    // A negative size is reported once here and taken as empty (the mask then lets nothing
    // through), so the hit test on every move does not report it again.
    if (mask && data.mask.width < 0) {
        mask.ReportFault("width", "width >= 0");
        data.mask.width = 0;
    }
    if (mask && data.mask.height < 0) {
        mask.ReportFault("height", "height >= 0");
        data.mask.height = 0;
    }
    return data;
}

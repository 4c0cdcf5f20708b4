#pragma once
#include "core/math/Color.h"
#include "core/math/Rect.h"

#include <map>
#include <string>

class ElementReader;

// The records the panel elements are read into, once, before the controls are built.

// ZoomChangeControl: the starting "zoom", the glide "speed" (zoom units per second) and the named
// zooms of "namedZooms" (each child "zoom" with "name" and "value"; at least one, names unique).
struct ZoomChangeData {
    float zoom = 1.0f;
    float speed = 1.0f;
    std::map<std::string, float> zooms;

    static ZoomChangeData Read(const ElementReader& reader);
};

// TooltipZoomControl: "showTime" (seconds of a show or a hide) and the "zoom" until the first one.
struct TooltipZoomData {
    float showTime = 0.0f;
    float zoom = 1.0f;

    static TooltipZoomData Read(const ElementReader& reader);
};

// ColorRectangleControl: the child "rectangle" ("width", "height") and the fill, child "color"
// ("value", "#RRGGBB" or "#RRGGBBAA").
struct ColorRectangleData {
    int width = 0;
    int height = 0;
    Color fill;

    static ColorRectangleData Read(const ElementReader& reader);
};

// RectangleChildrenMaskControl: the child "mask" with "x", "y", "width" and "height", relative to
// the control's screen position.
struct RectangleMaskData {
    Rect mask;

    static RectangleMaskData Read(const ElementReader& reader);
};

/*
 * Builds a Text from a text element: each "string" child becomes a Line, measured with the render
 * device's font metrics. The element's "height" factor multiplies every line's height, the widest
 * scaled line gives the width, and the sum of line height times scale gives the height.
 */
#include "engine/resources/Text.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace {

// A size from the table's factors, held at the ends of the int range: a spoilt scale or height
// must not wrap around (or leave the conversion undefined).
int SizeFrom(float value) {
    // A NaN fails both comparisons, so it is caught here and gives 0 rather than a limit.
    if (!(value > float(INT_MIN))) return value != value ? 0 : INT_MIN;
    if (!(value < float(INT_MAX))) return INT_MAX;
    return int(value);
}

}  // namespace

Color ParseTextColor(const std::string& value) {
    std::istringstream in(value);
    int red = 0, green = 0, blue = 0;
    std::string rest;
    // Any token after the third number fails the read, so "1 2 3 x" is rejected like "1 2".
    const bool read = static_cast<bool>(in >> red >> green >> blue) && !(in >> rest);
    const bool inRange = red >= 0 && red <= 255 && green >= 0 && green <= 255 && blue >= 0 && blue <= 255;
    if (!CHECK(read && inRange)) return Color();
    return Color(uint8_t(red), uint8_t(green), uint8_t(blue));
}

Text::Text(const XmlElement& xe) {
    const ElementReader reader(&xe);
    const float textHeight = reader.GetFloatOrDef("height", 1.0f);
    float total = 0;
    for (const ElementReader& child : reader.GetChildren("string")) {
        Line line;
        if (child.Has("color")) line.color = child.Read("color", ParseTextColor);
        line.font = child.GetStringOrDef("font", "");
        line.scale = child.GetFloatOrDef("scale", 1.0f);
        const float lineFactor = child.GetFloatOrDef("height", 1.0f);
        if (child.Has("text")) {
            line.text = child.GetString("text");
        } else {
            // The line is still added, with empty text.
            child.ReportFault("text", "false");
        }
        line.workText = line.text;
        if (!line.font.empty()) {
            // For example, font height 20, line factor 1.5 and text factor 2 give a height of 60.
            line.height = SizeFrom(float(Render::device.GetFontHeight(line.font)) * lineFactor * textHeight);
            const float lineWidth = float(Render::device.GetFontStringWidth(line.text, line.font)) * line.scale;
            width = std::max(width, SizeFrom(lineWidth));
        }
        total += float(line.height) * line.scale;
        lines.push_back(line);
    }
    height = SizeFrom(total);
}

#pragma once
#include "core/math/Color.h"

#include <string>
#include <vector>

class XmlElement;

// A multi-line text resource: each line with its own font, colour, scale and height. Built from
// a text element whose "string" children are the lines.
class Text {
public:
    struct Line {
        std::string text;
        std::string workText;  // a working copy that users may change while the text stays
        std::string font;      // may be empty
        int height = -1;       // font height x line factor x text factor; -1 without a font
        float scale = 1.0f;
        Color color;
    };

    Text() = default;
    explicit Text(const XmlElement& xe);

    int width = -1;  // the widest line in pixels; -1 while no line has a font
    int height = 0;  // the sum of line height x scale
    std::vector<Line> lines;
};

// "r g b" as three decimal integers separated by blanks (opaque); anything else is reported and
// gives opaque white.
Color ParseTextColor(const std::string& value);

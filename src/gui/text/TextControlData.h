#pragma once
#include "core/math/Color.h"

#include <string>
#include <vector>

class ElementReader;

// What the elements of the plain-text controls hold, read once; the rich text of
// StaticTextControl is read by its blocks (StaticTextDiv).

// DynamicTextControl: "pause" (0); with an "alphaSpline" the one curve's "time", else the three
// phases "start", "idle" and "finish" (all required); "div" with "fontName" (required) and its
// lines: the first "line" of the div, or of the template its "resourceName" names, and every
// element after it, each the string resource its "resourceName" names or its own text.
struct DynamicTextControlData {
    float pause = 0.0f;
    float time = 0.0f;
    float start = 0.0f;
    float idle = 0.0f;
    float finish = 0.0f;
    std::string fontName;
    std::vector<std::string> lineTexts;

    static DynamicTextControlData Read(const ElementReader& reader, bool isOneCurve);
};

// FlashingStringControl: "line" with "fontName", "align" ("left" 0, "right" 1, "center" 2; another
// word is reported and centres) and "resourceName" (the text); "flash" with "color", "period"
// and "maxAlpha" (both reported when not above 0). All required.
struct FlashingStringControlData {
    std::string fontName;
    int align = 2;
    std::string text;
    Color color;
    float period = 1.0f;
    float maxAlpha = 1.0f;

    static FlashingStringControlData Read(const ElementReader& reader);
};

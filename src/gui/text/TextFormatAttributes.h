#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "gui/text/TextFormat.h"

class ElementReader;

// The format of a nested "div" or a "line": the enclosing one changed by each of the element's
// "fontName", "fontScale" and "heightScale" that is present, in that order (the height is then
// measured from the element's own font). Alignment is always inherited.
ObjectSmartPointer<TextFormat> ChangeFormatByAttributes(
    const ElementReader& reader, const ObjectSmartPointer<TextFormat>& format);

// The most a text may be scaled either way: widths and heights are scaled and then summed as ints.
constexpr float MAX_TEXT_SCALE = 100.0f;

// The scale attribute (def when missing). One beyond MAX_TEXT_SCALE either way is reported at
// the attribute and gives def.
float ReadTextScale(const ElementReader& reader, const char* name, float def);

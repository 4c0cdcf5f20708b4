#pragma once
#include "core/math/Point.h"

#include <string>

class ElementReader;

// The developer displays' text: one line at scale 1, without vertical centring. Fonts are loaded
// before screens, so a display checks its font once when it is built; an unknown one is reported
// there (with the place of the attribute when an element names it) and the text is left out.

// True when the font exists; otherwise reports "font '<name>' not found" once.
bool CheckDisplayFont(const std::string& font, const ElementReader& where, const std::string& attribute);
// Prints the text at the point (align 0 left, 1 right: the text ends there), unless the font is
// unknown.
void PrintDisplayText(const std::string& font, const Point& at, const std::string& text, int align);

#pragma once
#include <string>

// Reads a float written by Float::ToStringExact: the "%e" image, "/0x" and the eight hex digits
// of its bits, with the image agreeing with the bits. False (value untouched) for any other
// text, and for the bits of nan or an infinity, without a report: the caller says what the text
// was for.
bool ParseExactFloatText(const std::string& text, float& value);

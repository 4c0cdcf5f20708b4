#pragma once
#include <string>

// Editing UTF-8 texts by characters rather than bytes: offsets and counts count code points.
// An offset or a count that reaches past the text is reported and the operation does what still
// makes sense (nothing, or up to the end), so a caller's miscount never cuts a character in two.
namespace utils {

// The number of characters (code points) of the text.
int Utf8_StringLength(const std::string& s);
// count characters from the off-th; a count of 0 gives "" whatever the offset.
std::string Utf8_Substr(const std::string& s, int off, int count);
// The text without count characters from the off-th; a count of 0 gives the text unchanged.
std::string Utf8_Erase(const std::string& s, int off, int count);
// The text with text inserted before its off-th character (off == length appends).
std::string Utf8_Insert(const std::string& s, int off, const std::string& text);

}  // namespace utils

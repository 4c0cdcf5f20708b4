#pragma once
#include <string>

// The game's texts on screen are UTF-8; typed characters arrive as bytes of the code page the
// settings name ("codepage", kept in the global variable "temp:codepage"), as they always have.
// These convert between the two through iconv ("CP" followed by the number; 65001 is UTF-8).

// The code page of typed characters: "temp:codepage", 1252 when the settings set none.
int GetCodePage();

namespace utils {

// The text, bytes of the code page, in UTF-8; "" when it cannot be converted (a byte the code
// page leaves undefined) or the code page is unknown (reported once per code page).
std::string ToUtf8(const std::string& text, int codePage);
// A text of mixed origin in UTF-8: every well-formed UTF-8 sequence is kept as it is, and every
// other byte is read as a character of the code page (U+FFFD where the code page has none). The
// program's own report texts are bytes of code page 1251, while the names and values they quote
// come from UTF-8 files: this makes both readable. A run of code-page letters that happens to
// form UTF-8 would be kept; Russian words practically never do.
std::string MixedToUtf8(const std::string& text, int codePage);
// The one byte (0 to 255) of the code page that stands for the code point, or -1 when the code
// page has none for it (or needs more than one byte).
int CodePointToCodePage(int codePoint, int codePage);

}  // namespace utils

#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Breaks a text that is made at run time into lines that fit a width in a bitmap font, for
// texts drawn line by line (subtitles, hints, list entries). Widths are the font's own, unscaled.
//
// Three ways: a text holding "|" is split there and nowhere else; otherwise it is cut between
// words, or, for languages written without blanks ("temp:ignoreSpaces" set), between characters.
// At the exact width the two differ: a line exactly as wide as the width is broken between words
// but accepted between characters.
class TextCuter {
public:
    // What one line may hold, whatever the widths say: a font that is missing measures every
    // text as 0 wide, and more than this cannot be drawn in one string anyway (333 glyphs of at
    // most 4 bytes). A longer line is cut between characters.
    static constexpr size_t MAX_LINE_BYTES = 1400;

    // Appends the lines of the text to lines (what lines holds already stays).
    static void CutText(
        int width, const std::string& fontName, const std::string& text, std::vector<std::string>& lines);

    // Every word after the first carries its leading blank; the blank at which a line is broken
    // is dropped, other blanks stay. A reference between hash signs is one word. A word wider
    // than the width stands alone on its line. The empty text gives one empty line.
    static void CutByWords(
        int width, const std::string& fontName, const std::string& text, std::vector<std::string>& lines);
    // One UTF-8 character at a time; a character wider than the width stands alone. The empty
    // text gives no line. References are not supported here ("#" is reported and cut as it is).
    static void CutByChars(
        int width, const std::string& fontName, const std::string& text, std::vector<std::string>& lines);
};

#pragma once
#include "core/math/Point.h"

#include <string>
#include <vector>

// A text laid out in lines that fit the width of a rectangle, in a font of the render device, and
// drawn centred in that rectangle. A value: the panels keep several and copy them freely.
//
// Words are wrapped at blanks; for languages written without blanks ("temp:ignoreSpaces") the
// text is broken between characters. Every line built from fitting words begins with one blank
// (the widths include it); a word wider than the block stands alone, without it.
class WrappedText {
public:
    static constexpr int ALIGN_CENTRE = 2;

    WrappedText() = default;
    WrappedText(const std::string& text, int x, int y, int width, int height, const std::string& font, int spacing = 0,
        int verticalOffset = 0);

    void SetText(const std::string& text);
    // Moves the block; the lines stay as they were wrapped (the width is the panel's own).
    void SetRect(int x, int y, int width, int height);
    void SetAlignment(int alignment) { _alignment = alignment; }

    // Draws every line in the block's font, scaled about its place, moved by (dx, dy).
    void Draw(float scale, float dx, float dy) const;

    const std::string& GetText() const { return _text; }
    const std::string& GetFont() const { return _font; }
    const std::vector<std::string>& GetLines() const { return _lines; }
    const std::vector<int>& GetLineWidths() const { return _lineWidths; }
    int GetLineCount() const { return int(_lines.size()); }
    // The lines' height in all: what the block takes in a column.
    int GetHeight() const { return GetLineCount() * _lineHeight; }
    // The middle of line i as Draw places it (before dx, dy): the first line is the highest and
    // the lines as a whole sit in the middle of the rectangle.
    Point GetLineCentre(int i) const;
    // The left end of line i: centred in the rectangle when the alignment says so.
    int GetLineLeft(int i) const;

    std::vector<std::string> Wrap(const std::string& text, int maxWidth) const;

private:
    std::vector<std::string> WrapWords(const std::string& text, int maxWidth) const;
    std::vector<std::string> WrapCharacters(const std::string& text, int maxWidth) const;
    // The width in the block's font; 0 when the font is missing (reported where it is made
    // current, not at every word).
    int Measure(const std::string& text) const;

    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;
    std::string _font;
    std::vector<std::string> _lines;
    // A plain vector, not the fixed array: the record is copied by its owners.
    std::vector<int> _lineWidths;
    int _spacing = 0;
    int _verticalOffset = 0;
    int _lineHeight = 0;
    std::string _text;
    int _alignment = 0;
};

/*
 * Lays a string out as lines that fit the block's width and places each line's middle for drawing.
 * SetText wraps and measures once and stores the lines and their widths; Draw and the position
 * queries only read them. The line height is fixed at construction from the font's height plus the
 * vertical offset and spacing, and SetRect moves the block without wrapping again.
 */
#include "hiddenobject/text/WrappedText.h"

#include "core/convert/Utils.h"
#include "core/math/FPoint.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"

WrappedText::WrappedText(const std::string& text, int x, int y, int width, int height, const std::string& font,
    int spacing, int verticalOffset)
    : _x(x), _y(y), _width(width), _height(height), _font(font), _spacing(spacing), _verticalOffset(verticalOffset) {
    Render::device.SetCurrentFont(_font);
    const DeviceFont* loaded = Render::device.GetFont(_font);
    _lineHeight = (loaded != nullptr ? loaded->height : 0) + _verticalOffset + _spacing;
    SetText(text);
}

void WrappedText::SetText(const std::string& text) {
    _text = text;
    // Wrapping uses the width at the time of this call, so a later SetRect with another width
    // leaves these lines as they are.
    _lines = Wrap(text, _width);
    _lineWidths.clear();
    for (const std::string& line : _lines) _lineWidths.push_back(Measure(line));
}

void WrappedText::SetRect(int x, int y, int width, int height) {
    _x = x;
    _y = y;
    _width = width;
    _height = height;
}

int WrappedText::Measure(const std::string& text) const {
    const DeviceFont* font = Render::device.GetFont(_font);
    return font != nullptr ? Render::device.GetStringWidth(text, *font) : 0;
}

std::vector<std::string> WrappedText::Wrap(const std::string& text, int maxWidth) const {
    if (PermanentStorage::GetGlobalBoolOrDef("temp:ignoreSpaces", false)) return WrapCharacters(text, maxWidth);
    return WrapWords(text, maxWidth);
}

std::vector<std::string> WrappedText::WrapWords(const std::string& text, int maxWidth) const {
    std::vector<std::string> lines;
    std::string line;
    size_t first = 0;  // the rest of the text still to place starts here
    // Every round either places a word or closes a non-empty line (after which the next round
    // places one), so the loop ends.
    while (first < text.size()) {
        const size_t blank = text.find(' ', first);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        const std::string word = text.substr(first, end - first);
        const std::string candidate = line + " " + word;
        // `next` skips the blank, so two blanks in a row give an empty word, and the line gains
        // one more blank.
        const size_t next = blank == std::string::npos ? text.size() : blank + 1;
        // Too wide: a non-empty line is closed and the same word is tried again on an empty line
        // (the `continue` leaves `first` where it was).
        if (maxWidth < Measure(candidate)) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
                continue;
            }
            // Even alone on an empty line the word does not fit, so it becomes its own line,
            // without the leading blank, and the line stays empty.
            lines.push_back(word);
        } else {
            line = candidate;
        }
        first = next;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> WrappedText::WrapCharacters(const std::string& text, int maxWidth) const {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        utils::DecodeUtf8Char(text, i);
        // The character is the bytes between `start` and where DecodeUtf8Char leaves `i`, so a
        // character of several bytes is measured and placed as one.
        const std::string character = text.substr(start, i - start);
        if (Measure(line + character) <= maxWidth) {
            line += character;
        } else if (!line.empty()) {
            lines.push_back(line);
            line = character;
        } else {
            // A single character wider than the block stands alone on its own line.
            lines.push_back(character);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int WrappedText::GetLineLeft(int i) const {
    // An index outside the lines counts as width 0, so a centred result is then the rectangle's
    // middle.
    const int w = i >= 0 && i < GetLineCount() ? _lineWidths[size_t(i)] : 0;
    return _alignment == ALIGN_CENTRE ? _x + (_width - w) / 2 : _x;
}

Point WrappedText::GetLineCentre(int i) const {
    const int n = GetLineCount();
    const int h = _lineHeight;
    const int w = i >= 0 && i < n ? _lineWidths[size_t(i)] : 0;
    // y grows upward: line 0, the first, gets the highest place.
    const int top = _y + (h * (n - 2 - 2 * i) + _height) / 2 + _verticalOffset;
    return Point(GetLineLeft(i) + w / 2, top + h / 2);
}

void WrappedText::Draw(float scale, float dx, float dy) const {
    if (_lines.empty()) return;
    Render::device.SetCurrentFont(_font);  // a missing font is reported there
    // Checked after SetCurrentFont, so a missing font is reported and nothing is printed.
    if (!Render::device.DoesFontExist(_font)) return;
    for (int i = 0; i < GetLineCount(); ++i) {
        const Point centre = GetLineCentre(i);
        Render::device.PrintString(
            FPoint(float(centre.x) + dx, float(centre.y) + dy), _lines[size_t(i)], scale, ALIGN_CENTRE, true);
    }
}

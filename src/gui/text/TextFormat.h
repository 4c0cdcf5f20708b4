#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"

#include <string>

// How a piece of rich text is set: the bitmap font, its scale, the height of a line, the
// vertical shift of a run (up is positive) and where lines and blocks stand against their
// anchor. A format never changes once built: every change makes a new one, so a block, its lines
// and their runs share one format until one of them needs another.
//
// The line height is measured once, from the font the format is built with; changing only the
// font or its scale keeps it (a bigger word in a line does not make the line taller).
class TextFormat : public Interface {
public:
    // The height is the font's height times heightScale, truncated; dy is 0. align must be
    // "left", "center" or "right", valign "top", "middle" or "bottom"; another word is reported
    // and kept as given (its users treat it as the middle one).
    TextFormat(const std::string& fontName, float fontScale, float heightScale, const std::string& align,
        const std::string& valign);
    // Takes the six values as they are.
    TextFormat(const std::string& fontName, float fontScale, int height, int dy, const std::string& align,
        const std::string& valign);

    // Each gives a new format with one thing changed.
    ObjectSmartPointer<TextFormat> ChangeFont(const std::string& newFontName) const;
    ObjectSmartPointer<TextFormat> ChangeFontScale(float newFontScale) const;
    // Replaces the shift; it does not add to it.
    ObjectSmartPointer<TextFormat> ChangeDy(int newDy) const;
    // Measures the height again from the current font; only for a format without a shift.
    ObjectSmartPointer<TextFormat> ChangeHeightScale(float heightScale) const;

    const std::string& GetFontName() const { return _fontName; }
    float GetFontScale() const { return _fontScale; }
    int GetHeight() const { return _height; }
    int GetDy() const { return _dy; }

    bool IsLeftAlign() const { return _alignWord == Word::First; }
    bool IsCenterAlign() const { return _alignWord == Word::Second; }
    bool IsRightAlign() const { return _alignWord == Word::Third; }
    bool IsTopAlign() const { return _valignWord == Word::First; }
    bool IsMiddleAlign() const { return _valignWord == Word::Second; }
    bool IsBottomAlign() const { return _valignWord == Word::Third; }

    // Where a line of width w stands against its anchor: its left end is anchor - shift. Left
    // 0, right w, center w / 2; another word counts as center (reported with the first line
    // placed, not on every frame).
    int GetHorizontalShift(int width) const;
    // The distance from a line's anchor to its right end, for the mouse pass, which walks the
    // runs from the right: left w, right 0, center w - w / 2 (the other half of the shift,
    // so the mouse finds the runs exactly where they are drawn).
    int GetRightEnd(int width) const;
    // Where a block of height h stands: it covers anchor - shift to anchor - shift + h. Top 0,
    // bottom h, middle h / 2; another word counts as middle (reported once, as above).
    int GetVerticalShift(int height) const;

private:
    // Which of its three words an alignment is, found once: every line and block placed in every
    // frame (the draw and the mouse pass) asks.
    enum class Word : unsigned char { First, Second, Third, Other };
    static Word Classify(const std::string& word, const char* first, const char* second, const char* third);
    void ClassifyAlignment();
    void ReportUnknownAlign() const;

    std::string _fontName;
    float _fontScale;
    int _height;
    int _dy;
    std::string _align;
    std::string _valign;
    Word _alignWord = Word::Other;
    Word _valignWord = Word::Other;
    // A word outside the three is reported at the first placement only.
    mutable bool _isAlignReported = false;
    mutable bool _isVAlignReported = false;
};

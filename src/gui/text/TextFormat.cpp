/*
 * Builds the immutable text formats and answers where lines and blocks stand against their
 * anchors. The two constructors differ in whether the line height is measured from the font; every
 * Change method copies the other values into a new format through one of them. Alignment words are
 * classified once on construction, and placements that meet an unknown word report it once through
 * the mutable flags and treat it as the middle choice.
 */
#include "gui/text/TextFormat.h"

#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"

TextFormat::TextFormat(const std::string& fontName, float fontScale, float heightScale, const std::string& align,
    const std::string& valign)
    : _fontName(fontName), _fontScale(fontScale),
      _height(int(float(Render::device.GetFontHeight(fontName)) * heightScale)), _dy(0), _align(align),
      _valign(valign) {
    ClassifyAlignment();
    ASSERT(align == "left" || align == "center" || align == "right");
    ASSERT(valign == "top" || valign == "middle" || valign == "bottom");
}

TextFormat::TextFormat(const std::string& fontName, float fontScale, int height, int dy, const std::string& align,
    const std::string& valign)
    : _fontName(fontName), _fontScale(fontScale), _height(height), _dy(dy), _align(align), _valign(valign) {
    ClassifyAlignment();
}

TextFormat::Word TextFormat::Classify(
    const std::string& word, const char* first, const char* second, const char* third) {
    if (word == first) return Word::First;
    if (word == second) return Word::Second;
    if (word == third) return Word::Third;
    return Word::Other;
}

void TextFormat::ClassifyAlignment() {
    _alignWord = Classify(_align, "left", "center", "right");
    _valignWord = Classify(_valign, "top", "middle", "bottom");
}

ObjectSmartPointer<TextFormat> TextFormat::ChangeFont(const std::string& newFontName) const {
    CHECK_AS(Render::device.DoesFontExist(newFontName), "Render::device.DoesFontExist(newFontName)");
    // The format is made with the new font whatever the check gives, and it keeps the old height.
    return ObjectSmartPointer<TextFormat>(new TextFormat(newFontName, _fontScale, _height, _dy, _align, _valign));
}

ObjectSmartPointer<TextFormat> TextFormat::ChangeFontScale(float newFontScale) const {
    return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, newFontScale, _height, _dy, _align, _valign));
}

ObjectSmartPointer<TextFormat> TextFormat::ChangeDy(int newDy) const {
    return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, _fontScale, _height, newDy, _align, _valign));
}

ObjectSmartPointer<TextFormat> TextFormat::ChangeHeightScale(float heightScale) const {
    ASSERT(_dy == 0);
    // The first constructor measures the height again and sets dy to 0, which the assert makes
    // sure loses nothing.
    return ObjectSmartPointer<TextFormat>(new TextFormat(_fontName, _fontScale, heightScale, _align, _valign));
}

int TextFormat::GetHorizontalShift(int width) const {
    if (IsLeftAlign()) return 0;
    // For width 7: left gives 0, right 7, center 3, so a centred line covers anchor - 3 to anchor
    // + 4, and GetRightEnd gives the matching 4.
    if (IsRightAlign()) return width;
    ReportUnknownAlign();
    return width / 2;
}

int TextFormat::GetRightEnd(int width) const {
    if (IsLeftAlign()) return width;
    if (IsRightAlign()) return 0;
    ReportUnknownAlign();
    // The right end of a centred line drawn from anchor - width / 2: for an odd width one more
    // than half (the mouse used to test one unit left of the drawn runs).
    return width - width / 2;
}

int TextFormat::GetVerticalShift(int height) const {
    if (IsTopAlign()) return 0;
    if (IsBottomAlign()) return height;
    // CHECK_AS gives true when the word is "middle", so the flag is set only after a failed check,
    // and later calls skip the report.
    if (!_isVAlignReported) _isVAlignReported = !CHECK_AS(IsMiddleAlign(), "_format->IsMiddleAlign()");
    return height / 2;
}

void TextFormat::ReportUnknownAlign() const {
    if (!_isAlignReported) _isAlignReported = !CHECK_AS(IsCenterAlign(), "_format->IsCenterAlign()");
}

#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>
#include <vector>

class StaticTextDiv;
class XmlElement;

// One subtitle block: its text cut into centred lines no wider than the subtitle width, laid out
// by the rich-text classes. The text element gives "fontName" (required), "fontScale" and
// "heightScale" (1) and its first "line" (the string resource its "resourceName" names, or its
// own text). The text may hold spans, "{span fontName='..' color='#RRGGBB'}words{/span}", which
// the cutting keeps valid on every line: a span broken by a line end is closed at the end of the
// line and opened again at the start of the next.
class MovieTextDiv : public Interface {
public:
    static constexpr int WIDTH = 680;

    // textXml is the element that holds the text (a "div", or the template it names).
    explicit MovieTextDiv(const ObjectWeakPointer<XmlElement>& textXml);

    // Null for a block without lines (no "line", or a line without text): it shows nothing.
    const ObjectSmartPointer<StaticTextDiv>& GetText() const { return _text; }
    int GetHeight() const;
    const std::vector<std::string>& GetLines() const { return _lines; }

    // The text cut into lines narrower than width, measured in the block's font and scale or in
    // those of the span that holds a piece. Between words, or between any two characters when
    // "temp:ignoreSpaces" is set. Every word after the first, and the first one after a span tag,
    // carries one leading blank, which it drops when it starts a line. A word wider than the width
    // stands alone on its line; no line is empty, and every line is valid markup by itself.
    static std::vector<std::string> CutText(
        const std::string& text, const std::string& fontName, float fontScale, float width = WIDTH);

private:
    std::vector<std::string> _lines;
    ObjectSmartPointer<StaticTextDiv> _text;
};

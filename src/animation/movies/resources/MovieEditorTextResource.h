#pragma once
#include "animation/movies/resources/OwnedRectangleTexture.h"
#include "core/object/Object.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>
#include <vector>

class DeviceFont;
class ElementReader;
class XmlDocument;
class XmlElement;

// One line of a laid-out movie text: its font, its height in pixels before the scale, and the
// scale of its layout sizes (glyphs are always copied at the font's own size).
struct TextLine {
    std::string text;
    std::string fontName;
    int height = 0;
    float scale = 1.0f;
};

// A "text" element of a movie text file, rendered into a picture once per text object.
//
//   <text id="intro line" height="1.2">                     id: blanks become "_"; height: of every line
//     <text font="arial" text="First line&#10;Second" scale="1" height="1"/>   one form: lines at line feeds
//   </text>
//   <text id="outro">                                       the other form: line groups in order
//     <formatedText font="arial" text="cut to the object's width" scale="1" height="1"/>
//     <string font="title" scale="1" height="1">one line as it stands</string>
//   </text>
//
// Blank lines vanish. A font that is not loaded is reported ("Шрифт не загружен: " + name) and
// its lines take no room; the layout goes on.
class MovieEditorTextResource : public Object {
public:
    // The element stays in its document, which this resource keeps, so later reports of its
    // reads still name the file.
    MovieEditorTextResource(
        const ObjectSmartPointer<XmlDocument>& document, const ObjectWeakPointer<XmlElement>& element);

    // Lays the text out for the width and renders it into a new uploaded picture of
    // (text width + 10) x total height, transparent where no glyph is. align: 0 left, 1 right,
    // 2 centre (about the middle of the text width, 5 pixels in from the left edge).
    OwnedRectangleTexture Render(int width, int align);
    // The lines and their sizes, as Render lays them out.
    void Layout(int width);

    const std::vector<TextLine>& GetLines() const { return _lines; }
    int GetTextWidth() const { return _textWidth; }
    int GetTotalHeight() const { return _totalHeight; }

private:
    void ReadLines(int width);
    void AddLines(const std::vector<std::string>& texts, const std::string& fontName, float height, float scale);
    // Selects the line's font and makes its glyph picture the copy source.
    void SetLineFont(const std::string& fontName, RectangleTexture& source);
    void DrawLines(RectangleTexture& texture, int x, int y, int align);
    void DrawLine(
        RectangleTexture& texture, const RectangleTexture& source, int x, int y, const std::string& text, int align);

    ObjectSmartPointer<XmlDocument> _document;
    ObjectWeakPointer<XmlElement> _element;
    std::vector<TextLine> _lines;
    int _textWidth = 0;
    int _totalHeight = 0;
    const DeviceFont* _font = nullptr;
    std::string _fontName;
};

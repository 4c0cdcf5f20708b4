#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/text/StaticTextDivOrLine.h"
#include "gui/text/TextFormat.h"

#include <vector>

class ElementReader;
class XmlElement;

// A block of rich text, from a "div" element: "line" and nested "div" children, or the content
// that "resourceName" names (a template, text or string resource turned into a "div", or with
// the prefix "hack:" the markup of one line written in place).
//
// The outermost block reads "fontName" (required), "fontScale" (1), "heightScale" (1), "align"
// ("center") and "valign" ("bottom"); a nested block and a line change the inherited font, scale
// and height and keep the alignment. The lines stand one below the other from the block's top;
// the block hangs below its anchor ("bottom"), stands on it ("top") or is centred on it.
class StaticTextDiv : public StaticTextDivOrLine {
public:
    // The outermost block.
    explicit StaticTextDiv(const ObjectWeakPointer<XmlElement>& xe);
    // A nested block, in the enclosing block's format.
    StaticTextDiv(const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<TextFormat>& format);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    int GetHeight() override;
    void MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw(Point& pen) override;
    void AddPoints(std::vector<FPoint>& points, Point& pen) override;

    // How far the block's bottom lies below its anchor: its height, half of it or none.
    int GetVerticalShift();

    const std::vector<ObjectSmartPointer<StaticTextDivOrLine>>& GetLines() const { return _lines; }
    const ObjectSmartPointer<TextFormat>& GetFormat() const { return _format; }

private:
    void ReadLines(const ElementReader& reader, const ObjectSmartPointer<TextFormat>& format);

    std::vector<ObjectSmartPointer<StaticTextDivOrLine>> _lines;
    ObjectSmartPointer<TextFormat> _format;
};

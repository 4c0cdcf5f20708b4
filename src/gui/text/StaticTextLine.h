#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/text/StaticTextDivOrLine.h"
#include "gui/text/StaticTextSpanOrLink.h"
#include "gui/text/TextFormat.h"

#include <string>
#include <vector>

class XmlElement;

// One line of rich text, from a "line" element: its text (or the string resource named by
// "resourceName" when it has none) cut into runs by the markup, in the format inherited from its
// block and changed by its own "fontName", "fontScale" and "heightScale". Its box is one line
// height tall; its runs stand on the box's bottom, aligned on the anchor as the format says.
//
// Markup, without nesting:
//   plain text
//   {span fontName='..' fontScale='..' dy='..' color='#RRGGBB'}text{/span}
//   {link normalFontName='..' activeFontName='..' receiver='..' message='..' activeSound='..'
//         pressedSound='..' yShift='..'}text{/link}
//   {image dy='..'}texture id{/image}
// A content "textResource:id" stands for the string resource id.
class StaticTextLine : public StaticTextDivOrLine {
public:
    StaticTextLine(const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<TextFormat>& format);
    // A line of the given markup text, as the element form builds it from its text.
    StaticTextLine(const std::string& text, const ObjectSmartPointer<TextFormat>& format);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    int GetHeight() override { return _format->GetHeight(); }
    void MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw(Point& pen) override;
    void AddPoints(std::vector<FPoint>& points, Point& pen) override;

    const std::vector<ObjectSmartPointer<StaticTextSpanOrLink>>& GetSpans() const { return _spans; }
    const ObjectSmartPointer<TextFormat>& GetFormat() const { return _format; }

    // Appends the runs of the markup text. Malformed markup is reported; a brace or a closing tag
    // that is missing makes the rest of the text plain.
    void ParseMarkup(std::string text);

private:
    // Measures every run; the line's width.
    int Measure();

    std::vector<ObjectSmartPointer<StaticTextSpanOrLink>> _spans;
    ObjectSmartPointer<TextFormat> _format;
};

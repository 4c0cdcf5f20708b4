/*
 * Builds a text block from a "div" element into a list of lines and nested blocks that share one
 * TextFormat, and sums their heights for layout. The first constructor makes a fresh format from
 * the div's own attributes. The second derives a format from an enclosing block's format through
 * ChangeFormatByAttributes, which is how nested divs and text templates inherit font and
 * alignment. Draw, AddPoints and MouseMove all place the pen with the same height and vertical
 * shift, so drawing and hit testing agree. Mouse events go to the lines in reverse order.
 */
#include "gui/text/StaticTextDiv.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/templates/BuildNesting.h"
#include "gui/templates/TemplateLib.h"
#include "gui/text/StaticTextLine.h"
#include "gui/text/TextFormatAttributes.h"

namespace {

const std::string HACK_PREFIX = "hack:";

// A wrong name is reported, but construction goes on.
void CheckName(const ElementReader& reader) { CHECK_AS(reader.GetName() == "div", "xe->GetName() == \"div\""); }

}  // namespace

StaticTextDiv::StaticTextDiv(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    CheckName(reader);
    const std::string fontName = reader.GetString("fontName");
    // Both scales default to 1 when the attribute is absent.
    const float fontScale = ReadTextScale(reader, "fontScale", 1.0f);
    const float heightScale = ReadTextScale(reader, "heightScale", 1.0f);
    const std::string align = reader.GetStringOrDef("align", "center");
    const std::string valign = reader.GetStringOrDef("valign", "bottom");
    {
        // The context covers only the TextFormat construction, so a fault there names the font and
        // both alignments; ReadLines sets its own contexts.
        ReportContext where([&] {
            return reader.DescribeLocation(
                "fontName \"" + fontName + "\", align \"" + align + "\", valign \"" + valign + "\"");
        });
        _format = ObjectSmartPointer<TextFormat>(new TextFormat(fontName, fontScale, heightScale, align, valign));
    }
    ReadLines(reader, _format);
}

StaticTextDiv::StaticTextDiv(const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<TextFormat>& format) {
    const ElementReader reader(xe);
    CheckName(reader);
    // This div's attributes override the inherited format, and the result is passed to every child
    // of this block.
    _format = ChangeFormatByAttributes(reader, format);
    ReadLines(reader, _format);
}

void StaticTextDiv::ReadLines(const ElementReader& reader, const ObjectSmartPointer<TextFormat>& format) {
    if (reader.Has("resourceName")) {
        const std::string name = reader.GetString("resourceName");
        ReportContext where([&] { return reader.DescribeLocation("attribute \"resourceName\" = \"" + name + "\""); });
        // This is a starts-with test: "hack:Hello" yields the line markup "Hello".
        if (name.compare(0, HACK_PREFIX.size(), HACK_PREFIX) == 0) {
            // The markup of one line, written in place of a resource name.
            _lines.emplace_back(new StaticTextLine(name.substr(HACK_PREFIX.size()), format));
        } else {
            // A text template that names itself, directly or through others, recursed until the
            // stack overflowed.
            const BuildNesting nesting("text " + name, reader);
            // This returns before the final check, so a refused nesting leaves the block without
            // lines and without the no-line report.
            if (!nesting) return;
            ObjectWeakPointer<XmlElement> content = TemplateLib::GetTemplate(name);
            ObjectSmartPointer<XmlElement> copy;
            // A copy is made only when both conditions hold; otherwise the template element itself
            // is read.
            if (reader.Has("fontName") && content != NULL) {
                // The shared element stays as it is; the block's own font goes on a copy.
                copy = ObjectSmartPointer<XmlElement>(new XmlElement(content.operator->()));
                copy->SetAttribute("fontName", reader.GetString("fontName"));
                // The copy owns the new element, while content, a weak pointer, refers to it
                // during the nested construction below.
                content = copy;
            }
            // The whole template becomes one nested block that inherits this block's format.
            _lines.emplace_back(new StaticTextDiv(content, format));
        }
    } else {
        for (const ElementReader& child : reader.GetChildren()) {
            const std::string childName = child.GetName();
            if (childName == "line") {
                _lines.emplace_back(new StaticTextLine(ObjectWeakPointer<XmlElement>(child.GetElement()), format));
            } else if (childName == "div") {
                _lines.emplace_back(new StaticTextDiv(ObjectWeakPointer<XmlElement>(child.GetElement()), format));
            } else {
                ReportContext where([&] { return child.DescribeLocation("neither a line nor a div"); });
                // An unexpected child is reported and skipped; the remaining children are still
                // read.
                ASSERT(false);
            }
        }
    }
    // A block without lines has no height and draws nothing.
    ReportContext where([&] { return reader.DescribeLocation("no line in the block"); });
    ASSERT(_lines.size() > 0);
}

int StaticTextDiv::GetHeight() {
    int height = 0;
    // The height is summed on every call rather than stored, and Draw, AddPoints and MouseMove
    // each call it.
    for (const auto& line : _lines) height += line->GetHeight();
    return height;
}

// StaticTextControl::MouseMove uses this shift to step its anchors from one block to the next.
int StaticTextDiv::GetVerticalShift() { return _format->GetVerticalShift(GetHeight()); }

void StaticTextDiv::Draw(Point& pen) {
    const int h = GetHeight();
    // Example: with h = 40 and a shift of 0, pen.y grows by 40 before the lines draw; with a shift
    // of 40 it does not move.
    pen.y += h - _format->GetVerticalShift(h);
    for (const auto& line : _lines) line->Draw(pen);
}

void StaticTextDiv::AddPoints(std::vector<FPoint>& points, Point& pen) {
    const int h = GetHeight();
    pen.y += h - _format->GetVerticalShift(h);
    for (const auto& line : _lines) line->AddPoints(points, pen);
}

void StaticTextDiv::MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event) {
    const int h = GetHeight();
    // A working copy is used so that the caller's pen advances by exactly the full height,
    // whatever the lines do to their pen.
    Point working(pen.x, pen.y + h - _format->GetVerticalShift(h));
    for (auto line = _lines.rbegin(); line != _lines.rend(); ++line) (*line)->MouseMove(working, event);
    pen.y += h;
}

void StaticTextDiv::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // Reverse order, as in MouseMove, so the last line receives the event first.
    for (auto line = _lines.rbegin(); line != _lines.rend(); ++line) (*line)->MouseDown(event);
}

void StaticTextDiv::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    for (auto line = _lines.rbegin(); line != _lines.rend(); ++line) (*line)->MouseUp(event);
}

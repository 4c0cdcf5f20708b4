/*
 * Builds a line's runs from a "line" element or a markup string and moves the pen through them in
 * the three passes. ParseMarkup scans the text brace by brace and appends one run per plain piece
 * or tag, each given the line's format. Every pass measures the line first, because a span must be
 * measured before each pass. Draw and AddPoints shift the pen left by the alignment amount and
 * reduce pen.y by the line height, then walk the runs left to right. MouseMove starts at the right
 * end, walks them right to left and adds the height back.
 */
#include "gui/text/StaticTextLine.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/ResourceManager.h"
#include "gui/text/StaticTextImage.h"
#include "gui/text/StaticTextLink.h"
#include "gui/text/StaticTextSpan.h"
#include "gui/text/TextFormatAttributes.h"

namespace {

const std::string TEXT_RESOURCE_PREFIX = "textResource:";

// Compares at most prefix.size() characters from position 0; a text shorter than the prefix
// compares unequal.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

StaticTextLine::StaticTextLine(const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<TextFormat>& format) {
    const ElementReader reader(xe);
    CHECK_AS(reader.GetName() == "line", "xe->GetName() == \"line\"");
    // The format is derived before the element is tested for null, so a null element still gives a
    // line with a format, but with no runs.
    _format = ChangeFormatByAttributes(reader, format);
    if (xe == NULL) return;
    // Text content wins over "resourceName"; an element with neither gets no runs.
    if (xe->GetFirstChildNode() != NULL) {
        const std::string line = xe->GetText();
        // Reports raised while the text is parsed name this text as their place, for as long as
        // the block lasts.
        ReportContext where([&] { return reader.DescribeLocation("text \"" + line + "\""); });
        if (CHECK(line.length() > 0)) ParseMarkup(line);
    } else if (reader.Has("resourceName")) {
        const std::string name = reader.GetString("resourceName");
        ReportContext where([&] { return reader.DescribeLocation("attribute \"resourceName\" = \"" + name + "\""); });
        ParseMarkup(resourceManager.GetString(name));
    }
}

StaticTextLine::StaticTextLine(const std::string& text, const ObjectSmartPointer<TextFormat>& format)
    : _format(format) {
    if (CHECK_AS(text.length() > 0, "line.length() > 0")) ParseMarkup(text);
}

void StaticTextLine::ParseMarkup(std::string text) {
    auto addPlain = [this](const std::string& plain) {
        _spans.emplace_back(new StaticTextSpan(plain, std::string(), _format));
    };
    // Every round takes at least one character off the text, or ends.
    while (!text.empty()) {
        size_t openBracePos = text.find('{');
        size_t closeBracePos = text.find('}');
        if (openBracePos == std::string::npos) {
            ASSERT(closeBracePos == std::string::npos);
            addPlain(text);
            return;
        }
        // A brace that is never closed used to send the scan back to the start for ever: the rest
        // is shown as it stands.
        if (!CHECK(closeBracePos != std::string::npos)) {
            addPlain(text);
            return;
        }
        // A stray "}" before the "{" is reported; the text up to the "{" stays plain and the tag
        // that follows is still read (the "{" is not at the start, so the next round moves on).
        CHECK(openBracePos < closeBracePos);
        // Text before the tag becomes its own plain run; e.g. "ab{span}c{/span}" adds "ab", and
        // the next round starts at "{span".
        if (openBracePos != 0) {
            addPlain(text.substr(0, openBracePos));
            text.erase(0, openBracePos);
            continue;
        }
        std::string tagName;
        if (StartsWith(text, "{span"))
            tagName = "span";
        else if (StartsWith(text, "{link"))
            tagName = "link";
        else if (StartsWith(text, "{image"))
            tagName = "image";
        else
            ASSERT(false);
        if (tagName.empty()) {
            // An unknown tag: its name runs to the first blank, and it is skipped with its content.
            tagName = text.substr(1, std::min(text.find(' '), closeBracePos) - 1);
        }
        // What lies between the tag name and "}", leading blank included, as ParseAttributes
        // expects; e.g. "{span dy='2'}" gives " dy='2'".
        const std::string attributes = text.substr(1 + tagName.size(), closeBracePos - 1 - tagName.size());
        text.erase(0, closeBracePos + 1);

        // The next pair of braces must be the closing tag, so the content cannot hold a brace.
        openBracePos = text.find('{');
        closeBracePos = text.find('}');
        if (!CHECK(openBracePos != std::string::npos) || !CHECK(closeBracePos != std::string::npos) ||
            !CHECK(openBracePos < closeBracePos)) {
            // A tag without its closing tag: the rest is plain text.
            if (!text.empty()) addPlain(text);
            return;
        }
        const std::string closingTag = "{/" + tagName + "}";
        // A closing tag of another name is reported but still ends the content, and the run is
        // built as the opening tag says.
        CHECK_AS(text.compare(openBracePos, closeBracePos - openBracePos + 1, closingTag) == 0,
            "text.substr(openBracePos, closeBracePos - openBracePos + 1) == \"{/\" + tagName + \"}\"");
        std::string content = text.substr(0, openBracePos);
        text.erase(0, closeBracePos + 1);
        // The looked-up string is used as the content without markup parsing; a span still expands
        // its hash references.
        if (StartsWith(content, TEXT_RESOURCE_PREFIX))
            content = resourceManager.GetString(content.substr(TEXT_RESOURCE_PREFIX.size()));

        // An unknown tag matches none of these and adds no run, so it is dropped with its content.
        if (tagName == "span")
            _spans.emplace_back(new StaticTextSpan(content, attributes, _format));
        else if (tagName == "link")
            _spans.emplace_back(new StaticTextLink(content, attributes, _format));
        else if (tagName == "image")
            _spans.emplace_back(new StaticTextImage(content, attributes, _format));
    }
}

// Each run adds its own width to the sum; a span also recomposes its text here and becomes ready
// for one pass.
int StaticTextLine::Measure() {
    int width = 0;
    for (const auto& span : _spans) span->Measure(width);
    return width;
}

void StaticTextLine::Draw(Point& pen) {
    const int w = Measure();
    // pen.x += s - w afterwards undoes both this shift and the runs' advance, leaving pen.x at the
    // anchor.
    const int s = _format->GetHorizontalShift(w);
    pen.x -= s;
    pen.y -= _format->GetHeight();
    for (const auto& span : _spans) span->Draw(pen);
    pen.x += s - w;
}

void StaticTextLine::AddPoints(std::vector<FPoint>& points, Point& pen) {
    const int w = Measure();
    const int s = _format->GetHorizontalShift(w);
    pen.x -= s;
    pen.y -= _format->GetHeight();
    for (const auto& span : _spans) span->AddPoints(points, pen);
    pen.x += s - w;
}

void StaticTextLine::MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event) {
    const int w = Measure();
    // u is the right end against the anchor: the pen goes to anchor + u, the runs take w off it,
    // and adding w - u brings it back to the anchor.
    const int u = _format->GetRightEnd(w);
    pen.x += u;
    // Each run overwrites over with its own hit test, so a link sees only whether the mouse is
    // over itself.
    bool over = false;
    for (auto span = _spans.rbegin(); span != _spans.rend(); ++span) (*span)->MouseMove(pen, event, over);
    pen.y += _format->GetHeight();
    pen.x += w - u;
}

void StaticTextLine::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // Same right-to-left order as MouseMove.
    for (auto span = _spans.rbegin(); span != _spans.rend(); ++span) (*span)->MouseDown(event);
}

void StaticTextLine::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    for (auto span = _spans.rbegin(); span != _spans.rend(); ++span) (*span)->MouseUp(event);
}

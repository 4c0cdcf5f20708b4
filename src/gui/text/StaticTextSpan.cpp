/*
 * Builds a text run: its attributes give a derived format and a colour, and its text is cut into a
 * list of variables whose values, joined, form the shown text. Each frame Measure must come before
 * exactly one of Draw, MouseMove or AddPoints: Measure recomposes the text and width when a
 * variable changed and sets _isDrawReady, and each pass clears it, which the asserts check. The
 * width is the render device's font width of the text times the font scale.
 */
#include "gui/text/StaticTextSpan.h"

#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "core/storage/ActivePlayerNameString.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/IntImageVariable.h"
#include "core/storage/PermanentVariable.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/storage/SimpleVariable.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseMoveEvent.h"

StaticTextSpan::StaticTextSpan(
    const std::string& text, const std::string& attributes, const ObjectSmartPointer<TextFormat>& format)
    : StaticTextSpanOrLink(text) {
    // Each attribute that is found is erased, so whatever stays in the map at the end is unknown.
    ObjectSmartPointer<TextFormat> f = format;
    std::map<std::string, std::string> map = ParseAttributes(attributes);
    auto i = map.find("fontName");
    if (i != map.end()) {
        f = f->ChangeFont(i->second);
        map.erase(i);
    }
    i = map.find("fontScale");
    if (i != map.end()) {
        f = f->ChangeFontScale(Float::Parse(i->second));
        map.erase(i);
    }
    i = map.find("dy");
    if (i != map.end()) {
        f = f->ChangeDy(Int::Parse(i->second));
        map.erase(i);
    }
    i = map.find("color");
    if (i != map.end()) {
        // Without "color" the run keeps the default-constructed colour.
        _color = Color::Parse(i->second);
        map.erase(i);
    }
    // Unknown attributes are reported and ignored.
    if (!map.empty()) ASSERT(false);
    _format = f;
    ExpandVariables(text);
}

void StaticTextSpan::ExpandVariables(const std::string& text) {
    size_t currentPos = 0;
    while (currentPos < text.length()) {
        // A "#" at the current position opens a reference, which ends at the next "#".
        if (text[currentPos] == '#') {
            const size_t endPos = text.find('#', currentPos + 1);
            if (!CHECK(endPos != std::string::npos)) {
                // The scan used to start over here for ever; the rest is shown as it stands.
                _variables.emplace_back(new SimpleVariable<std::string>(text.substr(currentPos)));
                return;
            }
            ASSERT(currentPos < endPos && endPos < text.length());
            // E.g. "#local-int:score#" at 0 has its closing sign at 16 and gives
            // "local-int:score", 15 characters.
            CreateVariable(text.substr(currentPos + 1, endPos - currentPos - 1));
            currentPos = endPos + 1;
        } else {
            const size_t hashPos = text.find('#', currentPos);
            const size_t literalEnd = hashPos == std::string::npos ? text.length() : hashPos;
            // A literal piece runs to the next "#" or the end; e.g. "Hi #active-player-name#!"
            // gives "Hi ", the name variable, then "!".
            _variables.emplace_back(new SimpleVariable<std::string>(text.substr(currentPos, literalEnd - currentPos)));
            if (hashPos == std::string::npos) return;
            ASSERT(currentPos < hashPos && hashPos < text.length());
            // The next round starts on the "#" and reads the reference.
            currentPos = hashPos;
        }
    }
}

void StaticTextSpan::CreateVariable(const std::string& reference) {
    if (reference == "active-player-name") {
        _variables.emplace_back(new ActivePlayerNameString());
        return;
    }
    // Every other reference needs "kind:key"; without a colon it is reported and adds nothing, so
    // it shows as nothing.
    const size_t colonPos = reference.find(':');
    if (!CHECK(colonPos != std::string::npos)) return;
    const std::string kind = reference.substr(0, colonPos);
    const size_t slashPos = reference.find('/', colonPos + 1);
    const bool hasDefault = slashPos != std::string::npos;
    // The key runs from after the colon to "/" or the end; e.g. "local-int:coins/5" gives key
    // "coins" and default "5".
    const std::string key = reference.substr(colonPos + 1, hasDefault ? slashPos - colonPos - 1 : std::string::npos);
    const std::string def = hasDefault ? reference.substr(slashPos + 1) : std::string();
    if (kind == "local-int") {
        ObjectSmartPointer<Variable<int>> value;
        if (hasDefault)
            value = ObjectSmartPointer<Variable<int>>(new PermanentVariableOrDef<Local, int>(key, Int::Parse(def)));
        else
            value = ObjectSmartPointer<Variable<int>>(new PermanentVariable<Local, int>(key));
        // IntImageVariable lets the int variable stand in the list of string variables.
        _variables.emplace_back(new IntImageVariable(value));
    } else if (kind == "local-string") {
        if (hasDefault)
            _variables.emplace_back(new PermanentVariableOrDef<Local, std::string>(key, def));
        else
            _variables.emplace_back(new PermanentVariable<Local, std::string>(key));
    } else {
        ASSERT(false);
    }
}

void StaticTextSpan::Measure(int& width) {
    ASSERT(!_isDrawReady);
    bool changed = false;
    // The call comes first in the "or", so every variable is asked on each measure, even after one
    // has reported a change.
    for (const auto& variable : _variables) changed = variable->IsChanged() || changed;
    if (changed) {
        _text.clear();
        for (const auto& variable : _variables) _text += variable->GetValue();
        // The scaled width is cut toward zero; e.g. 101 pixels at scale 0.5 give 50.
        _width = int(float(Render::device.GetFontStringWidth(_text, _format->GetFontName())) * _format->GetFontScale());
    }
    width += _width;
    _isDrawReady = true;
}

void StaticTextSpan::Draw(Point& pen) {
    ASSERT(_isDrawReady);
    RenderDevice& device = Render::device;
    const int dy = _format->GetDy();
    device.SetCurrentFont(_format->GetFontName());
    {
        // The colour scope ends with the inner block, before the pen moves on.
        ColorScope color(device, _color);
        device.PrintString(Point(pen.x, pen.y + dy), _text, _format->GetFontScale(), 0, false);
    }
    pen.x += _width;
    _isDrawReady = false;
}

void StaticTextSpan::MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event, bool& over) {
    ASSERT(_isDrawReady);
    // Runs are visited right to left, so the pen first moves back over this run; the box starts
    // one pixel above pen.y + dy and is one line height tall.
    pen.x -= _width;
    const int x = pen.x;
    const int y = pen.y + _format->GetDy() - 1;
    const Point& mouse = event->GetMousePos();
    over = x <= mouse.x && mouse.x < x + _width && y <= mouse.y && mouse.y < y + _format->GetHeight();
    _isDrawReady = false;
}

void StaticTextSpan::AddPoints(std::vector<FPoint>& points, Point& pen) {
    ASSERT(_isDrawReady);
    const float x = float(pen.x), y = float(pen.y + _format->GetDy());
    const float w = float(_width), h = float(_format->GetHeight());
    // The same corner order as an image's, with the line height of the format as the height rather
    // than the glyphs' own.
    points.insert(points.end(), {FPoint(x, y), FPoint(x + w, y), FPoint(x, y + h), FPoint(x + w, y + h)});
    pen.x += _width;
    _isDrawReady = false;
}

#include "animation/movies/MovieTextDiv.h"

#include "core/convert/Float.h"
#include "core/convert/Utils.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlText.h"
#include "core/xml/XmlUtil.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/text/StaticTextDiv.h"

#include <map>

namespace {

const std::string OPEN_TAG = "{span";
const std::string CLOSE_TAG = "{/span}";

// An opening span tag as written, with the font its words are measured in.
struct SpanTag {
    std::string text;
    std::string fontName;
    float fontScale = 1.0f;
};

// Reads the attributes of an opening tag (the text between "{span" and "}"): each a blank, a
// name, "=" and a quoted value. False (reported) at the first thing out of place.
bool ReadSpanAttributes(const std::string& attributes, std::map<std::string, std::string>& map) {
    auto i = attributes.begin();
    const auto end = attributes.end();
    while (i != end) {
        if (!CHECK_AS(*i == ' ', "*i == ' '")) return false;
        ++i;
        if (!CHECK_AS(i != end, "i != attributes.end()")) return false;
        if (!CHECK_AS(XmlUtil::IsFirstNameLetter(*i), "XmlUtil::IsFirstNameLetter(*i)")) return false;
        std::string attributeName;
        while (i != end && XmlUtil::IsSecondNameLetter(*i)) attributeName += *i++;
        if (!CHECK_AS(i != end, "i != attributes.end()")) return false;
        if (!CHECK_AS(*i == '=', "*i == '='")) return false;
        ++i;
        if (!CHECK_AS(i != end, "i != attributes.end()")) return false;
        const char quote = *i;
        if (!CHECK_AS(quote == '\'' || quote == '"', "*i == '\\'' || *i == '\"'")) return false;
        ++i;
        std::string value;
        while (i != end && *i != quote) value += *i++;
        if (!CHECK_AS(i != end, "i != attributes.end()")) return false;
        ++i;
        if (!CHECK_AS(map.find(attributeName) == map.end(), "map.find(attributeName) == map.end()")) return false;
        map[attributeName] = value;
    }
    return true;
}

// The greedy line filler. Units (a word with its leading blank, or one character) join the
// current line while it stays narrower than the width; span tags are written around the units
// they hold, so that every line closes what it opens.
class Cutter {
public:
    Cutter(const std::string& fontName, float fontScale, float width, bool byCharacters)
        : _fontName(fontName), _fontScale(fontScale), _width(width), _byCharacters(byCharacters) {}

    std::vector<std::string> Cut(std::string text) {
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 32) c = ' ';
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '{') {
                EndUnit();
                if (!ReadTag(text, i)) break;
                continue;
            }
            if (_byCharacters) {
                const size_t first = i;
                utils::DecodeUtf8Char(text, i);
                Place(text.substr(first, i - first));
            } else if (text[i] == ' ') {
                EndUnit();
                ++i;
            } else {
                _unit += text[i++];
            }
        }
        EndUnit();
        // A span left open would make its line invalid markup: it is closed where the text ends.
        TrimLineEnd();
        if (!CHECK_AS(!_inSpan, "!inSpan")) CloseSpan();
        // A last line of blanks alone is gone with them.
        if (_lineHasUnit && !_line.empty()) _lines.push_back(_line);
        return _lines;
    }

private:
    // Handles the tag at text[i] and moves i past it; false when the rest of the text is lost.
    bool ReadTag(const std::string& text, size_t& i) {
        const bool isOpen = text.compare(i, OPEN_TAG.size(), OPEN_TAG) == 0;
        const bool isClose = text.compare(i, CLOSE_TAG.size() - 1, CLOSE_TAG.substr(0, CLOSE_TAG.size() - 1)) == 0;
        if (!isOpen && !isClose) {
            // A lone brace ends the word and is dropped.
            ++i;
            RestartUnit();
            return true;
        }
        const size_t closeBrace = text.find('}', i);
        if (!CHECK_AS(closeBrace != std::string::npos, "closeBrace != std::string::npos")) return false;
        if (isClose) {
            if (CHECK_AS(_inSpan, "inSpan")) CloseSpan();
            i = closeBrace + 1;
            RestartUnit();
            return true;
        }
        SpanTag tag;
        tag.text = text.substr(i, closeBrace + 1 - i);
        tag.fontName = _fontName;
        tag.fontScale = _fontScale;
        std::map<std::string, std::string> attributes;
        if (ReadSpanAttributes(text.substr(i + OPEN_TAG.size(), closeBrace - i - OPEN_TAG.size()), attributes)) {
            if (attributes.count("fontName") != 0) tag.fontName = attributes["fontName"];
            if (attributes.count("fontScale") != 0) tag.fontScale = Float::Parse(attributes["fontScale"]);
        }
        i = closeBrace + 1;
        if (!CHECK_AS(i != text.size(), "i != text.size()")) return true;
        // Spans do not nest: an open one ends where the next begins.
        if (!CHECK_AS(!_inSpan, "!inSpan")) CloseSpan();
        _inSpan = true;
        _span = tag;
        _spanWritten = false;
        RestartUnit();
        return true;
    }

    void RestartUnit() {
        if (!_byCharacters) _unit = " ";
    }

    // The word collected so far goes on a line; the next one begins with the blank that ended it.
    void EndUnit() {
        if (_byCharacters) return;
        Place(_unit);
        _unit = " ";
    }

    float Measure(const std::string& piece) const {
        const std::string& font = _inSpan ? _span.fontName : _fontName;
        const float scale = _inSpan ? _span.fontScale : _fontScale;
        return float(Render::device.GetFontStringWidth(piece, font)) * scale;
    }

    void Place(std::string unit) {
        if (unit.empty()) return;
        float width = Measure(unit);
        const bool breaks = _lineHasUnit && !(_lineWidth + width < _width);
        if (breaks) BreakLine();
        // The unit that starts a line after a break leaves its blank at the break (a unit of one
        // blank leaves nothing, and the units after it keep theirs); the text's first line
        // starts at its first word.
        if ((breaks || !_lineStarted) && !_byCharacters && unit[0] == ' ') {
            unit.erase(0, 1);
            width = Measure(unit);
        }
        if (breaks) _lineStarted = true;
        if (unit.empty()) return;
        if (_inSpan && !_spanWritten) {
            _spanStart = _line.size();
            _line += _span.text;
            _spanWritten = true;
        }
        _line += unit;
        _lineWidth += width;
        _lineHasUnit = true;
        _lineStarted = true;
    }

    // Blanks at the end of the text would only shift a centred line; a span tag left last goes
    // with them.
    void TrimLineEnd() {
        const size_t keep = _inSpan && _spanWritten ? _spanStart + _span.text.size() : 0;
        while (_line.size() > keep && _line.back() == ' ') _line.pop_back();
        if (_inSpan && _spanWritten && _line.size() == keep) {
            _line.erase(_spanStart);
            _spanWritten = false;
        }
    }

    // The blanks that fitted stay at the end of the closed line.
    void BreakLine() {
        if (_inSpan && _spanWritten) _line += CLOSE_TAG;
        _lines.push_back(_line);
        _line.clear();
        _lineWidth = 0.0f;
        _lineHasUnit = false;
        if (_inSpan && _spanWritten) {
            _spanStart = 0;
            _line = _span.text;
        }
    }

    // A span whose tag stands last on the line holds nothing there: the tag goes again.
    void CloseSpan() {
        if (_spanWritten) {
            if (_line.size() == _spanStart + _span.text.size())
                _line.erase(_spanStart);
            else
                _line += CLOSE_TAG;
        }
        _inSpan = false;
        _spanWritten = false;
    }

    const std::string _fontName;
    const float _fontScale;
    const float _width;
    const bool _byCharacters;

    std::vector<std::string> _lines;
    std::string _line;
    float _lineWidth = 0.0f;
    bool _lineHasUnit = false;
    // Whether the first line has begun (with its first word, or with the unit of a break).
    bool _lineStarted = false;
    std::string _unit;
    bool _inSpan = false;
    SpanTag _span;
    // Whether the open span's tag has been written, and where on the current line it stands.
    bool _spanWritten = false;
    size_t _spanStart = 0;
};

}  // namespace

std::vector<std::string> MovieTextDiv::CutText(
    const std::string& text, const std::string& fontName, float fontScale, float width) {
    const bool byCharacters = PermanentStorage::GetGlobalBoolOrDef("temp:ignoreSpaces", false);
    return Cutter(fontName, fontScale, width, byCharacters).Cut(text);
}

MovieTextDiv::MovieTextDiv(const ObjectWeakPointer<XmlElement>& textXml) {
    const ElementReader reader(textXml);
    if (!reader) return;
    const std::string fontName = reader.GetString("fontName");
    const float fontScale = reader.GetFloatOrDef("fontScale", 1.0f);
    const float heightScale = reader.GetFloatOrDef("heightScale", 1.0f);
    std::string text;
    if (const ElementReader line = reader.FindChild("line")) {
        if (line.Has("resourceName"))
            text = resourceManager.GetString(line.GetString("resourceName"));
        else if (line.GetElement()->GetFirstChildNode() != NULL)
            text = line.GetElement()->GetText();
    }
    _lines = CutText(text, fontName, fontScale);
    // A block without lines shows nothing (the rich-text block would reject it).
    if (_lines.empty()) return;

    ObjectSmartPointer<XmlElement> div(new XmlElement("div"));
    div->SetAttribute("fontName", fontName);
    div->SetAttribute("align", "center");
    div->SetFloatAttribute("fontScale", fontScale);
    div->SetFloatAttribute("heightScale", heightScale);
    for (const std::string& lineText : _lines) {
        ObjectSmartPointer<XmlElement> lineXml(new XmlElement("line"));
        lineXml->AddChild(ObjectSmartPointer<XmlNode>(new XmlText(lineText)));
        div->AddChild(ObjectSmartPointer<XmlNode>(lineXml));
    }
    _text = ObjectSmartPointer<StaticTextDiv>(new StaticTextDiv(div));
}

int MovieTextDiv::GetHeight() const { return _text != NULL ? _text->GetHeight() : 0; }

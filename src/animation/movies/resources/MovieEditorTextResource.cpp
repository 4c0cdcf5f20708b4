#include "animation/movies/resources/MovieEditorTextResource.h"

#include "core/convert/Utils.h"
#include "core/math/Math.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlDocument.h"
#include "core/xml/model/XmlElement.h"
#include "engine/images/Image.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/render/DeviceFont.h"
#include "gui/text/TextCuter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The pieces of the text between line feeds; empty pieces are dropped, so blank lines vanish.
// A carriage return before a line feed belongs to the line end.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        if (!piece.empty()) pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

// A size of the layout in whole pixels. Heights and scales come from the file: a size below 0
// (or not a number) takes no room, and one beyond any picture is held there, so that sums of
// them stay within an int.
int LayoutSize(float value) {
    constexpr float kLargest = 65536.0f;
    if (!(value > 0.0f)) return 0;
    return value >= kLargest ? int(kLargest) : Math::round(value);
}

// Every font named is looked up as soon as it is read; the layout goes on without it.
bool CheckFont(const ElementReader& reader, const std::string& fontName) {
    if (Render::device.DoesFontExist(fontName)) return true;
    ReportContext where(
        [&reader, &fontName] { return reader.DescribeLocation("attribute \"font\" = \"" + fontName + "\""); });
    REPORT_ERROR("Шрифт не загружен: " + fontName);
    return false;
}

}  // namespace

MovieEditorTextResource::MovieEditorTextResource(
    const ObjectSmartPointer<XmlDocument>& document, const ObjectWeakPointer<XmlElement>& element)
    : _document(document), _element(element) {}

void MovieEditorTextResource::Layout(int width) {
    _lines.clear();
    _textWidth = 0;
    _totalHeight = 0;
    ReadLines(width);
    int64_t totalHeight = 0;
    for (const TextLine& line : _lines) {
        const DeviceFont* font = Render::device.GetFont(line.fontName);
        const float measured =
            font != nullptr ? float(Render::device.GetStringWidth(line.text, *font)) * line.scale : 0.0f;
        _textWidth = std::max(_textWidth, LayoutSize(measured));
        totalHeight += LayoutSize(float(line.height) * line.scale);
    }
    _totalHeight = int(std::min<int64_t>(totalHeight, INT32_MAX));
}

void MovieEditorTextResource::ReadLines(int width) {
    const ElementReader reader(_element);
    const float resourceHeight = reader.GetFloatOrDef("height", 1.0f);
    if (const ElementReader inner = reader.FindChild("text")) {
        const std::string fontName = inner.GetStringOrDef("font", "");
        CheckFont(inner, fontName);
        const std::string text = inner.GetStringOrDef("text", "");
        const float scale = inner.GetFloatOrDef("scale", 1.0f);
        const float height = inner.GetFloatOrDef("height", 1.0f);
        AddLines(SplitLines(text), fontName, height * resourceHeight, scale);
        return;
    }
    for (const ElementReader& group : reader.GetChildren()) {
        const std::string name = group.GetName();
        const std::string fontName = group.GetStringOrDef("font", "");
        CheckFont(group, fontName);
        std::vector<std::string> texts;
        if (name == "formatedText") {
            TextCuter::CutText(width, fontName, group.GetString("text"), texts);
        } else if (name == "string") {
            const XmlElement* element = group.GetElement();
            texts.push_back(element->HasChildren() ? element->GetText() : std::string());
        } else {
            ReportContext where(
                [&group] { return group.DescribeLocation("a line group is a \"formatedText\" or a \"string\""); });
            ASSERT(false);
            continue;
        }
        const float scale = group.GetFloatOrDef("scale", 1.0f);
        const float height = group.GetFloatOrDef("height", 1.0f);
        AddLines(texts, fontName, height * resourceHeight, scale);
    }
}

void MovieEditorTextResource::AddLines(
    const std::vector<std::string>& texts, const std::string& fontName, float height, float scale) {
    const DeviceFont* font = Render::device.GetFont(fontName);
    const int lineHeight = LayoutSize(float(font != nullptr ? font->height : 0) * height);
    for (const std::string& text : texts) _lines.push_back(TextLine{text, fontName, lineHeight, scale});
}

OwnedRectangleTexture MovieEditorTextResource::Render(int width, int align) {
    Layout(width);
    OwnedRectangleTexture texture(new RectangleTexture());
    const int imageWidth = _textWidth + 10;
    // A text without lines is an empty picture; one too large for the image buffers is said.
    if (_totalHeight <= 0) return texture;
    if (!CHECK(int64_t(imageWidth) * _totalHeight <= MAX_SQUARE && _totalHeight <= MAX_ROWS)) return texture;
    RectangleTexture::SetSolidImage(*texture, imageWidth, _totalHeight, 0x00000000);
    const int x = align == 2 ? _textWidth / 2 + 5 : align == 1 ? _textWidth + 5 : 5;
    // The pen starts at the top edge: the first line's box is then the image's top rows, and the
    // last line's lowest row is the image's bottom row (starting on the top row itself would
    // move every line a row down and cut the last line's lowest row off).
    DrawLines(*texture, x, _totalHeight, align);
    const Image staged = texture->image;
    texture->SetImage(staged);
    texture->Upload();
    return texture;
}

void MovieEditorTextResource::SetLineFont(const std::string& fontName, RectangleTexture& source) {
    _fontName = fontName;
    _font = Render::device.GetFont(fontName);
    source.image.width = 0;
    source.image.height = 0;
    if (_font == nullptr || !_font->pixels || !_font->texture) return;
    const int width = _font->texture->image.width, height = _font->texture->image.height;
    if (_font->pixels->size() < size_t(width) * size_t(height) * 4) return;
    std::memcpy(DecodeBuffer(), _font->pixels->data(), size_t(width) * size_t(height) * 4);
    source.image.width = width;
    source.image.height = height;
}

void MovieEditorTextResource::DrawLines(RectangleTexture& texture, int x, int y, int align) {
    RectangleTexture source;
    for (size_t i = 0; i < _lines.size(); ++i) {
        const TextLine& line = _lines[i];
        SetLineFont(line.fontName, source);
        y -= LayoutSize(float(line.height) * line.scale);
        if (i == 0 && _font != nullptr) y -= _font->yOffset;
        DrawLine(texture, source, x, y, line.text, align);
    }
}

void MovieEditorTextResource::DrawLine(
    RectangleTexture& texture, const RectangleTexture& source, int x, int y, const std::string& text, int align) {
    if (_font == nullptr) return;
    const DeviceFont& font = *_font;
    if (align == 2) x -= Render::device.GetStringWidth(text, font) / 2;
    if (align == 1) x -= Render::device.GetStringWidth(text, font);
    const float W = float(source.image.width), H = float(source.image.height);
    // Every blank takes the font's space here, also in a language written without blanks
    // (where the measure counts none).
    for (size_t i = 0; i < text.size();) {
        const int code = utils::DecodeUtf8Char(text, i);
        if (code == 32 || code == 160) {
            x += font.spaceSize + font.track;
            continue;
        }
        if (!font.IsCharSet(code)) continue;
        const CharInfo& glyph = font.chars[size_t(font.charOffsets[size_t(code)])];
        x += glyph.a;
        const int left = Math::round(glyph.u1 * W), right = Math::round(glyph.u2 * W);
        const int bottom = Math::round(glyph.v1 * H), top = Math::round(glyph.v2 * H);
        RectangleTexture::BlitImage(texture, source, left, bottom, right - left, top - bottom, x, y);
        x += glyph.b + glyph.c + font.track;
    }
}

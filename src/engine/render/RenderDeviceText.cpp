// The render device's fonts and text drawing.
#include "engine/render/BitmapFont.h"
#include "engine/render/GlyphTally.h"
#include "engine/render/OldTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include "core/storage/PermanentStorage.h"
#include "core/report/QuotedValue.h"
#include "core/report/ReportError.h"
#include "core/convert/Utils.h"

#include <functional>
#include <string_view>

namespace {

// Set from the settings file at start-up; a run-time value, never saved.
// The name is made once: too long for a string's own buffer, it cost an allocation a lookup.
bool IgnoreSpaces() {
    static const std::string kName("temp:ignoreSpaces");
    // False when the store holds nothing under the name.
    return PermanentStorage::GetGlobalBoolOrDef(kName, false);
}

}  // namespace

// Copies the font's metrics and each glyph's widths and texture coordinates into a DeviceFont kept
// under the font's own name. A name already registered is reported, and the first font stays.
void RenderDevice::RegisterFont(const BitmapFont& font) {
    std::string fontName;
    DeviceFont d3dFont;
    font.GetInfo(fontName, d3dFont.texture, d3dFont.height, d3dFont.track, d3dFont.spaceSize, d3dFont.yOffset);
    d3dFont.pixels = font.GetPixels();
    if (!CHECK(_fonts.find(fontName) == _fonts.end())) return;
    ForgetLastFont();
    // Without a texture the divisors are 1, so the coordinates stay in pixels.
    const float W = d3dFont.texture ? float(d3dFont.texture->image.width) : 1.0f;
    const float H = d3dFont.texture ? float(d3dFont.texture->image.height) : 1.0f;
    // Each glyph cell spans the font height plus yOffset below and above, the same span
    // BuildString gives its quads: height 16 and yOffset 2 give 20.
    const int h = d3dFont.height + 2 * d3dFont.yOffset;
    for (int index = 0; index < font.GetCharCount(); ++index) {
        const BitmapFont::Glyph glyph = font.GetCharInfo(index);
        const int code = glyph.code;
        ASSERT(!d3dFont.IsCharSet(code));
        ASSERT(code != 32);
        // A negative code gets no entry and is never drawn.
        if (code < 0) continue;
        CharInfo& info = d3dFont.GetChar(code);
        info.a = glyph.aWidth;
        info.b = glyph.bWidth;
        info.c = glyph.cWidth;
        // Rows count from the bottom: pictures are stored bottom row first.
        info.u1 = float(glyph.x) / W;
        // The drawn part is b pixels wide: x 32, b 10 and W 256 give u1 0.125 and u2 0.1640625.
        info.u2 = float(glyph.x + info.b) / W;
        info.v1 = float(glyph.y) / H;
        info.v2 = float(glyph.y + h) / H;
    }
    _fonts.emplace(fontName, std::move(d3dFont));
}

// Both checks run before the return, so a taken new name and an unknown old name are each
// reported. The alias gets its own copy of the DeviceFont.
void RenderDevice::AliasFont(const std::string& newName, const std::string& oldName) {
    const bool isNewName = CHECK(_fonts.find(newName) == _fonts.end());
    const bool hasOld = CHECK(_fonts.find(oldName) != _fonts.end());
    if (!hasOld || !isNewName) return;
    ForgetLastFont();
    auto old = _fonts.find(oldName);
    DeviceFont copy = old->second;
    _fonts.emplace(newName, std::move(copy));
}

void RenderDevice::ForgetFonts() {
    ForgetLastFont();
    // The current font points into _fonts, so it must go with them.
    _currentFont = nullptr;
    _fonts.clear();
}

void RenderDevice::ForgetLastFont() const {
    _lastFont = nullptr;
    _lastFontName.clear();
}

// A hit on the cached name skips the map search. A miss leaves the cache as it was. The const_cast
// hands out a map node, which stays put until the fonts are cleared.
DeviceFont* RenderDevice::LookUpFont(const std::string& name) const {
    if (_lastFont != nullptr && name == _lastFontName) return _lastFont;
    auto i = _fonts.find(name);
    if (i == _fonts.end()) return nullptr;
    _lastFontName = name;
    _lastFont = const_cast<DeviceFont*>(&i->second);
    return _lastFont;
}

bool RenderDevice::DoesFontExist(const std::string& name) const { return LookUpFont(name) != nullptr; }

const DeviceFont* RenderDevice::GetFont(const std::string& name) const { return LookUpFont(name); }

// Unlike GetFont and DoesFontExist, a missing name is reported here.
DeviceFont* RenderDevice::FindFont(const std::string& name) {
    if (DeviceFont* font = LookUpFont(name)) return font;
    REPORT_ERROR("font '" + name + "' not found");
    return nullptr;
}

// An unknown name is reported and the current font stays as it was.
void RenderDevice::SetCurrentFont(const std::string& name) {
    DeviceFont* font = FindFont(name);
    if (!font) return;
    _currentFont = font;
    if (font->texture) {
        BindTexture(*font->texture);
        font->texture->_linearFilter = 1;
    }
}

int RenderDevice::GetFontHeight(const std::string& name) {
    DeviceFont* font = FindFont(name);
    return font ? font->height : 0;
}

int RenderDevice::GetFontStringWidth(const std::string& text, const std::string& name) {
    DeviceFont* font = FindFont(name);
    return font ? GetStringWidth(text, *font) : 0;
}

template <typename GlyphVisitor>
int RenderDevice::WalkText(const std::string& text, const DeviceFont& font, GlyphVisitor glyph, size_t* stop) {
    // Looked up in the store at the first space only: most strings drawn (figures, names of one
    // word) have none, and the lookup by name cost as much as laying out a short string.
    int ignoreSpaces = -1;
    int pen = 0;
    // DecodeUtf8Char moves i past the whole character, so at holds the byte where it starts.
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const int code = utils::DecodeUtf8Char(text, i);
        if (code == 32 && ignoreSpaces < 0) ignoreSpaces = IgnoreSpaces() ? 1 : 0;
        // A no-break space (160) always advances. A plain space advances only while spaces are not
        // ignored. A character the font lacks is passed over with no advance.
        if (code == 160 || (code == 32 && ignoreSpaces == 0)) {
            pen += font.spaceSize + font.track;
        } else if (code != 32 && font.IsCharSet(code)) {
            const CharInfo& info = font.chars[size_t(font.charOffsets[size_t(code)])];
            // The visitor gets the glyph's left edge, after its leading width a.
            if (!glyph(info, pen + info.a)) {
                if (stop != nullptr) *stop = at;
                return pen;
            }
            // With a 1, b 8, c 1 and track 2, a glyph at pen 0 is drawn at 1 and leaves the pen at
            // 12.
            pen += info.a + info.b + info.c + font.track;
        }
    }
    if (stop != nullptr) *stop = text.size();
    return pen;
}

int RenderDevice::GetStringWidth(const std::string& text, const DeviceFont& font) {
    // The width includes the track after the last glyph, unlike _stringWidth.
    return WalkText(text, font, [](const CharInfo&, int) { return true; });
}

void RenderDevice::GetGlyphBoxes(const std::string& text, const std::string& name, std::vector<float>& boxes) {
    boxes.clear();
    DeviceFont* font = FindFont(name);
    if (!font) return;
    const float height = float(font->height);
    WalkText(text, *font, [&boxes, height](const CharInfo& info, int pen) {
        boxes.insert(boxes.end(), {float(pen), float(pen + info.b), 0.0f, height});
        return true;
    });
}

void RenderDevice::ReportCutText(const std::string& text, size_t cut) {
    // Known by what was drawn of it and its size: the key costs no more than the walk to the cut,
    // whatever lies beyond.
    const uint64_t key = std::hash<std::string_view>()(std::string_view(text.data(), cut)) * 31u + text.size();
    if (!_cutTexts.IsNew(key)) return;
    ReportError("Assertion failed",
        "vi + 5 < sizeof(_stringBufferData) / sizeof(_stringBufferData[0]) (the text " + QuoteValue(text) +
            " has more glyphs than one text may draw; its first " + std::to_string(_stringQuadCount) +
            " are drawn, and this is said once for the text)",
        __FILE__, __LINE__);
}

// Needs a current font; PrintString checks it before calling.
void RenderDevice::BuildString(const std::string& text) {
    _stringQuadCount = 0;
    const DeviceFont& font = *_currentFont;
    const float bottom = float(-font.yOffset), top = float(font.height + font.yOffset);
    // A text longer than the buffer is cut where the buffer is full: the walk stops there, so a
    // megabyte of caption costs a frame no more than the glyphs drawn of it.
    const auto placeGlyph = [this, bottom, top](const CharInfo& g, int p) {
        const size_t vi = size_t(_stringQuadCount) * 6;
        // The buffer holds 2000 vertices at 6 a glyph: quad 332 starts at 1992 and fits, and quad
        // 333 would start at 1998 and is refused, so at most 333 glyphs are drawn.
        if (vi + 5 >= sizeof(_stringBufferData) / sizeof(_stringBufferData[0])) return false;
        const float left = float(p), right = float(p + g.b);
        // The quad is two triangles, bl-br-tl and tl-br-tr. The bottom takes v1, since rows count
        // from the bottom. Each vertex takes the colour current at build time.
        const gpu::Vertex bl{left, bottom, 0, _color, g.u1, g.v1}, br{right, bottom, 0, _color, g.u2, g.v1},
            tl{left, top, 0, _color, g.u1, g.v2}, tr{right, top, 0, _color, g.u2, g.v2};
        gpu::Vertex* v = &_stringBufferData[vi];
        v[0] = bl;
        v[1] = br;
        v[2] = tl;
        v[3] = tl;
        v[4] = br;
        v[5] = tr;
        ++_stringQuadCount;
        return true;
    };
    size_t stop = 0;
    const int pen = WalkText(text, font, placeGlyph, &stop);
    // The drawn width leaves out the track after the last glyph.
    _stringWidth = pen > 0 ? pen - font.track : pen;
    if (stop < text.size()) ReportCutText(text, stop);
}

void RenderDevice::PrintString(const FPoint& position, const std::string& text, float scale, int align, bool centre) {
    // Without a current font the call is reported and draws nothing.
    if (!CHECK(_currentFont != NULL)) return;
    // The guard brackets the moves and the scale below, so they end with the call.
    MatrixScope matrix(*this);
    Translate(position.GetX(), position.GetY(), 0);
    // The halving is on integers: a height of 15 moves the text down 7.
    if (centre) Translate(0, float(-(_currentFont->height / 2)), 0);
    BuildString(text);
    Scale(scale, scale, 1);
    // The shift uses the width BuildString just measured. Centring halves it on integers: 25 gives
    // 12.
    if (align == 1)
        Translate(float(-_stringWidth), 0, 0);
    else if (align == 2)
        Translate(float(-(_stringWidth / 2)), 0, 0);
    // With no device nothing is drawn, but the glyph tally still counts the built quads.
    if (_gpuDevice && _stringQuadCount > 0)
        _gpuDevice->Draw(gpu::PrimitiveType::TriangleList, _stringBufferData, _stringQuadCount * 6);
    if (GlyphTally::IsOn()) GlyphTally::Add(*_currentFont, _stringBufferData, _stringQuadCount * 6);
}

void RenderDevice::PrintString(int x, int y, const std::string& text, float scale, int align, bool centre) {
    PrintString(FPoint(x, y), text, scale, align, centre);
}

void RenderDevice::PrintString(const Point& position, const std::string& text, float scale, int align, bool centre) {
    PrintString(FPoint(position.x, position.y), text, scale, align, centre);
}

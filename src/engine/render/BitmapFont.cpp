#include "engine/render/BitmapFont.h"

#include "core/convert/Int.h"
#include "core/report/FileReportLimit.h"
#include "core/report/ReportError.h"
#include "core/convert/String.h"
#include "engine/images/ImageLoader.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/render/OldTexture.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The value after key at the start of the line; a line that does not start so is reported.
int ReadKeyed(FILE* f, const char* key) {
    std::string line = f ? String::ReadLine(f) : std::string();
    const bool keyed = String::IsHeadCut(line, key);
    if (!keyed)
        ReportError("Assertion failed", std::string("String::IsHeadCut(line, \"") + key + "\")", __FILE__, __LINE__);
    return Int::Parse(line);
}

// A failed check of a glyph line is reported like any other and makes the line unusable: a
// glyph with a negative code or a place outside the picture must not reach the glyph table.
#define CHECK_GLYPH(condition)                                                                                         \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            ReportError("Assertion failed", #condition, __FILE__, __LINE__);                                           \
            usable = false;                                                                                            \
        }                                                                                                              \
    } while (0)

// One "key value;" field of a glyph line, cut off the line.
int ReadField(std::string& line, const char* key, bool& usable) {
    const bool keyed = String::IsHeadCut(line, key);
    if (!keyed) {
        ReportError("Assertion failed", std::string("String::IsHeadCut(line, \"") + key + "\")", __FILE__, __LINE__);
        usable = false;
    }
    const size_t semiPos = line.find(';');
    CHECK_GLYPH(semiPos != std::string::npos);
    const int value = Int::Parse(line.substr(0, semiPos));
    line.erase(0, semiPos == std::string::npos ? line.size() : semiPos + 1);
    return value;
}

// Code points end here; a larger "char" would only make the font's lookup table huge.
constexpr int kLastCodePoint = 0x10FFFF;

// A header value that failed its check (and was reported) is held inside its range, so that the
// glyph places computed from it stay within the picture's arithmetic.
int Clamped(int value, int low, int high) { return high < low ? 0 : std::min(std::max(value, low), high); }

}  // namespace

BitmapFont::BitmapFont(const std::string& name, int track, int spaceSize, const std::string& folder)
    : _name(name), _texture(std::make_shared<OldTexture>()), _track(track) {
    ImageLoader::Load(_texture->image, folder + name + ".png");
    const int bitmapWidth = _texture->image.width, bitmapHeight = _texture->image.height;
    ASSERT(bitmapWidth > 0);
    ASSERT((bitmapWidth & (bitmapWidth - 1)) == 0);
    ASSERT(bitmapHeight > 0);
    ASSERT((bitmapHeight & (bitmapHeight - 1)) == 0);
    _texture->_linearFilter = 1;
    // Texts rendered into pictures copy glyphs from these pixels; the shared buffer they were
    // decoded into is overwritten by the next picture.
    if (bitmapWidth > 0 && bitmapHeight > 0 && int64_t(bitmapWidth) * bitmapHeight <= MAX_SQUARE)
        _pixels = std::make_shared<const std::vector<uint8_t>>(
            SharedImageBuffer(), SharedImageBuffer() + size_t(bitmapWidth) * size_t(bitmapHeight) * 4);
    _texture->Upload();

    ReadMetrics(folder + name + ".txt", bitmapWidth, bitmapHeight);
    _spaceSize = spaceSize > 0 ? spaceSize : _fontHeight / 4;
}

void BitmapFont::ReadMetrics(const std::string& path, int bitmapWidth, int bitmapHeight) {
    // A picture that failed to load fails every glyph's checks, several reports a glyph.
    FileReportLimit limit(path);
    FILE* f = platform::OpenFile(path, "r");
    ASSERT(f != NULL);
    int value = ReadKeyed(f, "ascent = ");
    ASSERT(0 < value && value <= bitmapHeight);
    const int ascent = Clamped(value, 0, bitmapHeight);
    value = ReadKeyed(f, "descent = ");
    ASSERT(0 <= value && value < bitmapHeight);
    const int descent = Clamped(value, 0, bitmapHeight - 1);
    value = ReadKeyed(f, "height = ");
    ASSERT(0 < value && value <= bitmapHeight);
    _fontHeight = Clamped(value, 0, bitmapHeight);
    value = ReadKeyed(f, "xOffset = ");
    ASSERT(0 <= value && value < bitmapWidth);
    const int xOffset = Clamped(value, 0, bitmapWidth - 1);
    value = ReadKeyed(f, "yOffset = ");
    ASSERT(0 <= value && value < bitmapHeight);
    _yOffset = Clamped(value, 0, bitmapHeight - 1);
    ASSERT(_fontHeight == ascent + descent + 2 * _yOffset);
    value = ReadKeyed(f, "numChars = ");
    ASSERT(value > 0);
    const int numChars = f ? value : 0;

    for (int n = 0; n < numChars; ++n) {
        std::string line = String::ReadLine(f);
        // A count beyond the lines there are must not read on for ever.
        if (line.empty() && std::feof(f)) {
            REPORT_ERROR("Font metrics " + path + " end after " + std::to_string(n) + " of " +
                         std::to_string(numChars) + " glyphs");
            break;
        }
        Glyph glyph{};
        bool usable = true;
        value = ReadField(line, "char = ", usable);
        CHECK_GLYPH(value >= 0);
        CHECK_GLYPH(value != 32);
        CHECK_GLYPH(value <= kLastCodePoint);
        glyph.code = value;
        // The place is worked out wide: the values of a line that fails its checks may be anything.
        struct {
            int64_t x, bWidth, y;
        } place{};
        value = ReadField(line, " A = ", usable);
        CHECK_GLYPH(-bitmapWidth < value && value < bitmapWidth);
        glyph.aWidth = int(int64_t(value) - xOffset);
        value = ReadField(line, " B = ", usable);
        CHECK_GLYPH(0 < value && value < bitmapWidth);
        place.bWidth = int64_t(value) + 2 * xOffset;
        value = ReadField(line, " C = ", usable);
        CHECK_GLYPH(-bitmapWidth < value && value < bitmapWidth);
        glyph.cWidth = int(int64_t(value) - xOffset);
        value = ReadField(line, " x = ", usable);
        CHECK_GLYPH(-bitmapWidth < value && value < bitmapWidth);
        place.x = value;
        value = ReadField(line, " y = ", usable);
        CHECK_GLYPH(0 < value && value < bitmapHeight);
        place.y = int64_t(bitmapHeight) - 1 - value - descent - 2 * _yOffset;
        CHECK_GLYPH(line == " ");
        const auto* i = &place;
        CHECK_GLYPH(i->x >= 0);
        CHECK_GLYPH(i->x + i->bWidth <= bitmapWidth);
        CHECK_GLYPH(i->y >= 0);
        CHECK_GLYPH(i->y + _fontHeight <= bitmapHeight);
        if (!usable) continue;
        glyph.x = int(place.x);
        glyph.bWidth = int(place.bWidth);
        glyph.y = int(place.y);
        _charInfo.push_back(glyph);
    }
    if (f) {
        const std::string last = String::ReadLine(f);
        ASSERT(last.empty());
        ASSERT(fclose(f) == 0);
    }
    _fontHeight -= 2 * _yOffset;
}

BitmapFont::Glyph BitmapFont::GetCharInfo(int index) const {
    const bool isFromZero = CHECK(index >= 0);
    const bool isBelowCount = CHECK_AS(index < (int)_charInfo.size(), "index < (int)charInfo.size()");
    if (!isFromZero || !isBelowCount) return Glyph{};
    return _charInfo[size_t(index)];
}

void BitmapFont::GetInfo(std::string& name, std::shared_ptr<OldTexture>& texture, int& fontHeight, int& track,
    int& spaceSize, int& yOffset) const {
    name = _name;
    texture = _texture;
    fontHeight = _fontHeight;
    track = _track;
    spaceSize = _spaceSize;
    yOffset = _yOffset;
}

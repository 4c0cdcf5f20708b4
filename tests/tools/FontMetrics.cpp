/*
 * Parses and checks a font's metrics text against a picture W wide and H tall: six header lines of
 * "key = number", then numChars glyph lines of six "key = number;" fields, then only empty lines.
 * ParseFontMetrics returns "" on success, or a message on the first check that fails. It writes
 * into out as it goes, so after a failure out holds whatever was read before. Find then looks up a
 * parsed glyph by its code.
 */
#include "FontMetrics.h"

#include <cstdlib>
#include <set>

namespace gamefolder {

// Linear search returning the first glyph with the code, or nullptr when none has it.
const GlyphMetrics* FontMetrics::Find(int code) const {
    for (const GlyphMetrics& g : glyphs)
        if (g.code == code) return &g;
    return nullptr;
}

namespace {

// Splits on '\n' only, so a '\r' stays at the end of its line; "a\nb\n" gives "a", "b" and "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));  // what follows the last line feed ("" for a final one)
    return lines;
}

// Reads key, a decimal integer and then stops; advances `at` past the number.
bool ReadKeyedInt(const std::string& line, size_t& at, const std::string& key, int& value) {
    if (line.compare(at, key.size(), key) != 0) return false;
    at += key.size();
    const char* begin = line.c_str() + at;
    char* end = nullptr;
    const long v = std::strtol(begin, &end, 10);
    // strtol itself skips leading spaces and takes a '+', so those are refused here; a '-' is
    // allowed, and no digits at all leaves end at begin.
    if (end == begin || *begin == ' ' || *begin == '+') return false;
    value = int(v);
    at += size_t(end - begin);
    return true;
}

}  // namespace

std::string ParseFontMetrics(const std::string& text, int W, int H, FontMetrics& out) {
    const std::vector<std::string> lines = Lines(text);
    const char* headerKeys[] = {"ascent = ", "descent = ", "height = ", "xOffset = ", "yOffset = ", "numChars = "};
    int header[6] = {};
    for (int i = 0; i < 6; ++i) {
        size_t at = 0;
        // The key must consume the whole line: "ascent = 12 " with a trailing space is refused.
        if (size_t(i) >= lines.size() || !ReadKeyedInt(lines[size_t(i)], at, headerKeys[i], header[i]) ||
            at != lines[size_t(i)].size())
            return "line " + std::to_string(i + 1) + " is not \"" + headerKeys[i] + "<number>\"";
    }
    out.ascent = header[0], out.descent = header[1], out.height = header[2];
    out.xOffset = header[3], out.yOffset = header[4];
    const int count = header[5];
    if (!(0 < out.ascent && out.ascent <= H)) return "ascent out of range";
    if (!(0 <= out.descent && out.descent < H)) return "descent out of range";
    if (!(0 < out.height && out.height <= H)) return "height out of range";
    if (!(0 <= out.xOffset && out.xOffset < W)) return "xOffset out of range";
    if (!(0 <= out.yOffset && out.yOffset < H)) return "yOffset out of range";
    if (count <= 0) return "numChars must be positive";
    // E.g. ascent 10, descent 3 and yOffset 1 need height 15.
    if (out.height != out.ascent + out.descent + 2 * out.yOffset) return "height != ascent + descent + 2 * yOffset";

    std::set<int> seen;
    const char* keys[] = {"char = ", " A = ", " B = ", " C = ", " x = ", " y = "};
    for (int i = 0; i < count; ++i) {
        const size_t lineIndex = size_t(6 + i);
        const std::string where = "line " + std::to_string(lineIndex + 1);
        if (lineIndex >= lines.size()) return where + ": the file ends before numChars glyphs";
        const std::string& line = lines[lineIndex];
        int v[6] = {};
        size_t at = 0;
        for (int k = 0; k < 6; ++k) {
            // Each number must be followed at once by ';'. The later keys begin with a space, so a
            // line reads "char = 65; A = 0; B = 7; ...".
            if (!ReadKeyedInt(line, at, keys[k], v[k]) || at >= line.size() || line[at] != ';')
                return where + ": field \"" + keys[k] + "\" is not \"<key><number>;\"";
            ++at;
        }
        if (line.substr(at) != " ") return where + ": the line must end with exactly one space after the last ';'";
        GlyphMetrics g{v[0], v[1], v[2], v[3], v[4], v[5]};
        if (g.code < 0 || g.code == 32) return where + ": char must be >= 0 and never the space";
        if (!seen.insert(g.code).second) return where + ": char " + std::to_string(g.code) + " declared twice";
        if (!(-W < g.a && g.a < W) || !(0 < g.b && g.b < W) || !(-W < g.c && g.c < W))
            return where + ": A, B or C out of range";
        if (!(-W < g.x && g.x < W) || !(0 < g.y && g.y < H)) return where + ": x or y out of range";
        // With H 256, y 20, descent 3 and yOffset 1 this is 256 - 1 - 20 - 3 - 2 = 230, and 230 +
        // height must stay within 256.
        const int storedY = H - 1 - g.y - out.descent - 2 * out.yOffset;  // bottom row, counted from the bottom
        // Columns x to x + B + 2 * xOffset must fit in the width.
        if (g.x < 0 || g.x + g.b + 2 * out.xOffset > W) return where + ": the glyph's columns leave the picture";
        if (storedY < 0 || storedY + out.height > H) return where + ": the glyph's rows leave the picture";
        out.glyphs.push_back(g);
    }
    const size_t end = size_t(6 + count);
    // The line after the glyphs may be absent or empty (a final line feed yields an empty one).
    // Any further lines must be empty too, so trailing blank lines pass.
    if (end < lines.size() && !lines[end].empty()) return "line " + std::to_string(end + 1) + " must be empty";
    for (size_t i = end + 1; i < lines.size(); ++i)
        if (!lines[i].empty()) return "text after the glyph lines at line " + std::to_string(i + 1);
    return "";
}

}  // namespace gamefolder

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class OldTexture;

// One glyph of a registered font: the space before it, the width of its picture, the space after
// it, and where the picture lies in the font texture.
struct CharInfo {
    int a = 0;
    int b = 0;
    int c = 0;
    float u1 = 0, u2 = 0, v1 = 0, v2 = 0;
};

// A font as the render device keeps it: metrics and glyphs looked up by code point.
class DeviceFont {
public:
    // True when the font has a glyph for the code point.
    bool IsCharSet(int code) const;
    // The glyph of the code point, made (zeroed) when the font has none yet; registration fills it.
    CharInfo& GetChar(int code);

    std::shared_ptr<OldTexture> texture;  // shared with the font's aliases
    // The glyph picture's pixels as loaded (texture->image's size, 4 bytes a pixel in the shared
    // image buffer's order, bottom row first), for code that copies glyphs on the processor;
    // null when the picture did not load.
    std::shared_ptr<const std::vector<uint8_t>> pixels;
    int height = 0;   // ascent + descent: the nominal line height
    int track = 0;    // extra advance after every glyph and space
    int yOffset = 0;  // rows above and below the nominal box in every glyph picture
    int spaceSize = 0;
    std::vector<int> charOffsets;  // index into chars by code point, -1 for none
    std::vector<CharInfo> chars;
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OldTexture;

// A bitmap font being loaded: the glyph picture <folder><name>.png, uploaded at once, and the
// glyph metrics <folder><name>.txt. Lives only until RegisterFont has turned it into a
// DeviceFont, which takes the texture over.
class BitmapFont {
public:
    struct Glyph {
        int code;
        int aWidth, bWidth, cWidth;  // corrected by the file's xOffset
        int x, y;                    // left column and bottom row of the picture, rows from the bottom
    };

    // The largest track (either way) and space a font's data may give, in pixels: far beyond a
    // glyph, yet a pen walking a long line cannot overflow.
    static constexpr int MAX_SPACING = 1000;

    // spaceSize above 0 is the space's advance; otherwise a quarter of the font height.
    BitmapFont(const std::string& name, int track, int spaceSize, const std::string& folder);

    int GetCharCount() const { return int(_charInfo.size()); }
    Glyph GetCharInfo(int index) const;
    void GetInfo(std::string& name, std::shared_ptr<OldTexture>& texture, int& fontHeight, int& track, int& spaceSize,
        int& yOffset) const;
    // The glyph picture's pixels, kept after the upload (see DeviceFont::pixels).
    const std::shared_ptr<const std::vector<uint8_t>>& GetPixels() const { return _pixels; }

private:
    void ReadMetrics(const std::string& path, int bitmapWidth, int bitmapHeight);

    std::string _name;
    std::shared_ptr<OldTexture> _texture;
    std::shared_ptr<const std::vector<uint8_t>> _pixels;
    int _fontHeight = 0;
    int _track = 0;
    int _spaceSize = 0;
    int _yOffset = 0;
    std::vector<Glyph> _charInfo;
};

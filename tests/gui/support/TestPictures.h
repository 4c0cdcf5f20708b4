#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Pictures and fonts a GUI test makes for itself, written into its folder.
namespace testpictures {

// ARGB of the pixel (x, y), counted from the picture's top-left corner.
using Pixels = std::function<uint32_t(int x, int y)>;

// An 8-bit RGBA PNG.
void WritePng(const std::string& path, int width, int height, const Pixels& pixels);

// A bitmap font of the printable ASCII characters but the space in the game's format,
// <folder>/<name>.png and .txt: every glyph is an opaque block glyphWidth wide (advance glyphWidth + 1 with the track the
// resource file gives), in a cell of 16 x 16 pixels; the font is 16 high (ascent 12, descent 4).
void WriteBlockFont(const std::string& folder, const std::string& name, int glyphWidth = 8);

// The same blocks for the given characters (code points, the space left out), as many rows of
// 16 cells as they need: a font that draws letters beyond ASCII.
void WriteBlockFontOf(
    const std::string& folder, const std::string& name, int glyphWidth, const std::vector<int>& codes);

}  // namespace testpictures

#pragma once
// What a drawn frame shows, read back from the recording drawing device in the order it was
// drawn: the texts (told from the pictures by their font's texture, their words read back from
// the glyphs' places in it) and the pictures, each with the box it covers on the logical screen
// (800 x 600, y up) and, for a picture, how opaque it is at a point of the screen.
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct DrawnBox {
    float left = 0, bottom = 0, right = 0, top = 0;

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    bool IsEmpty() const { return right <= left || top <= bottom; }
    DrawnBox Intersection(const DrawnBox& other) const;
    bool Contains(const DrawnBox& inner, float slack) const;
    // "x 10 to 40, y 20 to 50", for messages.
    std::string Describe() const;
};

struct DrawnItem {
    bool isText = false;
    std::string words;  // a text's words (a gap wider than a glyph's own space reads as a space)
    std::string font;   // a text's font
    DrawnBox box;       // a text: its line (the glyph cells without their padding rows); else the vertices' bounds
    size_t draw = 0;    // the index of its draw in the device's record
    gpu::TextureHandle texture = 0;           // a picture's, 0 without one
    int textureWidth = 0, textureHeight = 0;  // its size
};

class DrawnTexts {
public:
    // The fonts are asked of the render device by name (the names the game's resource files
    // give: FontNamesOf).
    DrawnTexts(const gpu::RecordingGpuDevice& device, const std::vector<std::string>& fontNames);

    // Every draw of the last frame, texts and pictures.
    const std::vector<DrawnItem>& Items() const { return _items; }
    // How opaque the picture of the item is at the screen point (0 to 1): its texture's alpha
    // times its vertices' where a triangle of it covers the point, 0 elsewhere and outside its clip.
    float OpacityAt(const DrawnItem& item, float x, float y);

private:
    struct ScreenVertex {
        float x, y, u, v, alpha;
    };
    struct Triangle {
        size_t a, b, c;
        DrawnBox box;
        float area;
    };
    // A draw's vertices on the screen (texture coordinates after the texture matrix) and its
    // triangles, worked out once.
    struct Shape {
        std::vector<ScreenVertex> vertices;
        std::vector<Triangle> triangles;
    };
    struct Font {
        std::string name;
        int height = 0, yOffset = 0, spaceSize = 0, track = 0;
        float textureWidth = 1, textureHeight = 1;    // the glyph picture's, as the font's places count
        std::map<std::pair<int, int>, int> codes;     // a glyph's lower left corner in the texture, in texels
        std::map<int, std::pair<int, int>> bearings;  // a glyph's room before and after its picture
    };
    DrawnItem ReadText(const gpu::RecordingGpuDevice::DrawCall& draw, const Font& font, size_t index);
    const Shape& ShapeOf(size_t draw);

    const gpu::RecordingGpuDevice& _device;
    std::map<gpu::TextureHandle, Font> _fonts;
    std::vector<DrawnItem> _items;
    std::vector<std::unique_ptr<Shape>> _shapes;  // by draw, made when first asked
};

// The names of the fonts the resource files declare ("font" elements with a "name").
std::vector<std::string> FontNamesOf(const std::vector<std::string>& resourceFiles);

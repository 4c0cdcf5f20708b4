/*
 * Sorts a recorded frame into texts and pictures and tells how opaque a drawn item is at a screen
 * point. The constructor first reads each named font from the render device, keyed by its texture
 * handle, with a map from each glyph's lower left texel to its character code. It then walks the
 * draws: one that binds a font texture is read as text through ReadText, and every other draw,
 * along with any text it cannot fully read, is kept as a picture. ShapeOf builds each draw's
 * screen vertices and triangles on first request and caches them, so ReadText and OpacityAt share
 * one transformed copy.
 */
#include "gui/support/DrawnTexts.h"
#include "gui/support/DrawnQuads.h"

#include "engine/render/DeviceFont.h"
#include "engine/render/OldTexture.h"
#include "engine/render/RenderDevice.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Encodes a code point as UTF-8 in one to three bytes; e.g. 0xE9 becomes the two bytes 0xC3 0xA9.
std::string Utf8(int code) {
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

DrawnBox ClipOf(const gpu::GpuState& state) {
    const ClipRectangle clip = ReadClipRectangle(state);
    return DrawnBox{clip.left, clip.bottom, clip.right, clip.top};
}

// Starts inverted at +1e9 and -1e9, so an empty list gives a box that IsEmpty reports as empty.
template <class Vertex>
DrawnBox BoundsOf(const std::vector<Vertex>& vertices) {
    DrawnBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vertex& v : vertices) {
        box.left = std::min(box.left, v.x);
        box.right = std::max(box.right, v.x);
        box.bottom = std::min(box.bottom, v.y);
        box.top = std::max(box.top, v.y);
    }
    return box;
}

}  // namespace

// Disjoint boxes give a box with right below left or top below bottom, which IsEmpty reports as
// empty.
DrawnBox DrawnBox::Intersection(const DrawnBox& other) const {
    return DrawnBox{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
        std::min(top, other.top)};
}

// Slack widens this box on every side; 0 asks for plain containment.
bool DrawnBox::Contains(const DrawnBox& inner, float slack) const {
    return inner.left >= left - slack && inner.right <= right + slack && inner.bottom >= bottom - slack &&
           inner.top <= top + slack;
}

std::string DrawnBox::Describe() const {
    char text[120];
    std::snprintf(text, sizeof text, "x %.0f to %.0f, y %.0f to %.0f", left, right, bottom, top);
    return text;
}

DrawnTexts::DrawnTexts(const gpu::RecordingGpuDevice& device, const std::vector<std::string>& fontNames)
    : _device(device) {
    for (const std::string& name : fontNames) {
        const DeviceFont* font = Render::device.GetFont(name);
        if (font == nullptr || font->texture == nullptr || font->texture->_tex == 0) continue;
        if (_fonts.count(font->texture->_tex) != 0) continue;  // an alias of a font already read
        Font& read = _fonts[font->texture->_tex];
        read.name = name;
        read.height = font->height;
        read.yOffset = font->yOffset;
        read.spaceSize = font->spaceSize;
        read.track = font->track;
        const float w = float(font->texture->image.width), h = float(font->texture->image.height);
        read.textureWidth = w;
        read.textureHeight = h;
        // Characters the font lacks have a negative offset. Each glyph's u1 and v1 are rounded to
        // texels, so u1 = 0.25 in a 256-wide texture gives column 64. When two glyphs start at one
        // texel, only the later code is kept.
        for (size_t code = 0; code < font->charOffsets.size(); ++code) {
            if (font->charOffsets[code] < 0) continue;
            const CharInfo& glyph = font->chars[size_t(font->charOffsets[code])];
            read.codes[{int(std::lround(glyph.u1 * w)), int(std::lround(glyph.v1 * h))}] = int(code);
            read.bearings[int(code)] = {glyph.a, glyph.c};
        }
    }
    const std::vector<gpu::RecordingGpuDevice::DrawCall>& draws = device.Draws();
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].vertices.empty()) continue;
        // A string is a list of glyph quads whose corners lie where its font keeps its glyphs (a
        // font kept from an earlier device may share its texture handle with another picture).
        auto font = _fonts.find(draws[i].state.texture);
        // Only triangle lists made of whole six-vertex glyphs are read as text. If the result
        // holds '?', which ReadText writes for a corner where no glyph starts, the draw is kept as
        // a picture instead.
        if (font != _fonts.end() && draws[i].type == gpu::PrimitiveType::TriangleList &&
            draws[i].vertices.size() % 6 == 0) {
            DrawnItem text = ReadText(draws[i], font->second, i);
            if (text.words.find('?') == std::string::npos) {
                _items.push_back(text);
                continue;
            }
        }
        DrawnItem picture;
        // A picture's box is the bounds of its transformed vertices cut to its clip; one cut away
        // entirely is not kept.
        picture.box = BoundsOf(ShapeOf(i).vertices).Intersection(ClipOf(draws[i].state));
        picture.draw = i;
        picture.texture = draws[i].state.texture;
        if (const gpu::RecordingGpuDevice::TextureRecord* texture = device.Texture(draws[i].state.texture)) {
            picture.textureWidth = texture->width;
            picture.textureHeight = texture->height;
        }
        if (!picture.box.IsEmpty()) _items.push_back(picture);
    }
}

const DrawnTexts::Shape& DrawnTexts::ShapeOf(size_t draw) {
    // The cache is sized to the whole draw list at once, so later indices need no resize.
    if (_shapes.size() <= draw) _shapes.resize(_device.Draws().size());
    if (_shapes[draw] != nullptr) return *_shapes[draw];
    _shapes[draw] = std::make_unique<Shape>();
    Shape& shape = *_shapes[draw];
    const gpu::RecordingGpuDevice::DrawCall& call = _device.Draws()[draw];
    const Matrix4& world = call.state.Transform(gpu::TransformKind::World);
    const Matrix4& texture = call.state.Transform(gpu::TransformKind::Texture);
    for (const gpu::Vertex& v : call.vertices) {
        float p[3], t[3];
        world.TransformPoint(v.x, v.y, v.z, p);
        // Texture coordinates go through the texture matrix as (u, v, 1). The alpha comes from the
        // top byte of the ARGB colour, so 0x80 gives about 0.5.
        texture.TransformPoint(v.u, v.v, 1.0f, t);
        shape.vertices.push_back({p[0], p[1], t[0], t[1], float(v.color >> 24) / 255.0f});
    }
    const size_t n = shape.vertices.size();
    const bool list = call.type == gpu::PrimitiveType::TriangleList;
    // A triangle list steps three vertices per triangle; any other type steps one, taking each run
    // of three. The area is twice the signed area, with its sign set by the winding. Near-zero
    // ones are dropped so OpacityAt never divides by them.
    for (size_t i = 0; i + 2 < n; i += list ? 3 : 1) {
        const ScreenVertex &a = shape.vertices[i], &b = shape.vertices[i + 1], &c = shape.vertices[i + 2];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(area) < 1e-6f) continue;
        const DrawnBox box{
            std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
        shape.triangles.push_back({i, i + 1, i + 2, box, area});
    }
    return shape;
}

DrawnItem DrawnTexts::ReadText(const gpu::RecordingGpuDevice::DrawCall& draw, const Font& font, size_t index) {
    DrawnItem text;
    text.isText = true;
    text.font = font.name;
    text.draw = index;
    // The font's own size of its picture: a font kept from an earlier device binds a texture
    // handle the recording device may have given another picture since.
    const float w = font.textureWidth, h = font.textureHeight;
    // Six vertices a glyph, the first its lower left corner; its pen place tells a space.
    float lastRight = 0;
    int last = -1;
    for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6) {
        const gpu::Vertex& corner = draw.vertices[i];
        auto code = font.codes.find({int(std::lround(corner.u * w)), int(std::lround(corner.v * h))});
        const int current = code != font.codes.end() ? code->second : -1;
        // Without a space the next picture begins the last one's room after it, the track and its
        // own room before it further on; a space adds its size and a track more.
        if (i > 0 && last >= 0 && current >= 0) {
            // Example: after-room 1, track 1 and before-room 0 give joined 2, so with spaceSize 6
            // a gap of 5 or more reads as a space. Both the corner and the right edge use the raw
            // vertex x, not the world-transformed one.
            const float joined = float(font.bearings.at(last).second + font.track + font.bearings.at(current).first);
            if (corner.x - lastRight >= joined + 0.5f * float(font.spaceSize)) text.words += ' ';
        }
        text.words += current >= 0 ? Utf8(current) : std::string("?");
        // Vertex i + 1 is taken as the glyph's right edge for the next gap.
        lastRight = draw.vertices[i + 1].x;
        last = current;
    }
    // The line without the rows of padding above and below every glyph picture.
    const DrawnBox padded = BoundsOf(ShapeOf(index).vertices);
    const float full = float(font.height + 2 * font.yOffset);
    // The padding is the yOffset share of the cell height. Height 16 and yOffset 2 give full 20,
    // so a 20-high box loses 2 at top and bottom. A font with full 0 keeps the box as drawn.
    const float pad = full > 0 ? padded.Height() * float(font.yOffset) / full : 0.0f;
    text.box = DrawnBox{padded.left, padded.bottom + pad, padded.right, padded.top - pad};
    text.box = text.box.Intersection(ClipOf(draw.state));
    return text;
}

float DrawnTexts::OpacityAt(const DrawnItem& item, float x, float y) {
    const gpu::RecordingGpuDevice::DrawCall& draw = _device.Draws()[item.draw];
    // The item's box already holds the clip, so a point outside it gives 0 before any triangle is
    // tried.
    if (x < item.box.left || x > item.box.right || y < item.box.bottom || y > item.box.top) return 0;
    const Shape& shape = ShapeOf(item.draw);
    const gpu::RecordingGpuDevice::TextureRecord* texture =
        draw.state.texture != 0 ? _device.Texture(draw.state.texture) : nullptr;
    float opacity = 0;
    for (const Triangle& t : shape.triangles) {
        if (x < t.box.left || x > t.box.right || y < t.box.bottom || y > t.box.top) continue;
        const ScreenVertex &a = shape.vertices[t.a], &b = shape.vertices[t.b], &c = shape.vertices[t.c];
        const float area = t.area;
        // The barycentric weights are signed areas divided by the triangle's signed area, so
        // either winding works. The small negative tolerance keeps points on shared edges.
        const float wb = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / area;
        const float wc = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
        float alpha = wa * a.alpha + wb * b.alpha + wc * c.alpha;
        // Only a device texture with Argb8 pixels scales the alpha, by byte 3 of the nearest
        // texel. The coordinate is floored and clamped, so v = 0.5 in a 64-high texture picks row
        // 32 and v = 1 stays on row 63.
        if (texture != nullptr && !texture->pixels.empty() && texture->format == gpu::TextureFormat::Argb8) {
            const float u = wa * a.u + wb * b.u + wc * c.u, v = wa * a.v + wb * b.v + wc * c.v;
            const auto texel = [](float coordinate, int size) {
                const int at = int(std::floor(coordinate * float(size)));
                return std::clamp(at, 0, size - 1);
            };
            const size_t at =
                (size_t(texel(v, texture->height)) * size_t(texture->width) + size_t(texel(u, texture->width))) * 4;
            alpha *= float(texture->pixels[at + 3]) / 255.0f;
        }
        // Overlapping triangles take the most opaque value, not a blend.
        opacity = std::max(opacity, alpha);
    }
    return opacity;
}

std::vector<std::string> FontNamesOf(const std::vector<std::string>& resourceFiles) {
    std::vector<std::string> names;
    // Walks every sibling and, recursively, its children, so fonts nested at any depth count.
    // Duplicates are kept in document order.
    const std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            const char* name = element->Attribute("name");
            if (std::string(element->Value()) == "font" && name != nullptr) names.push_back(name);
            walk(element->FirstChildElement());
        }
    };
    for (const std::string& file : resourceFiles) {
        TiXmlDocument document;
        // A file that fails to load adds no names.
        if (document.LoadFile(file.c_str())) walk(document.RootElement());
    }
    return names;
}

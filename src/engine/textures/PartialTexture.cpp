/*
 * Forwards every draw and bind to a base texture after rescaling texture coordinates from this
 * part's 0 to 1 range into the base's, and offsets hit-test pixels by the part's origin. Upload
 * and Unload, which the reference count calls, only set and clear a using pointer to the base.
 * Draws and binds reach the base through Base() whether or not this part is in use, while hit
 * tests go through UsedBase() and need it in use.
 */
#include "engine/textures/PartialTexture.h"

#include "core/report/NoThrowAssert.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/textures/TextureLookup.h"

// A missing element leaves all fields zero, which the asserts below report; _base is whatever
// LookUpTexture answers for the "base" name.
PartialTexture::PartialTexture(const ObjectWeakPointer<XmlElement>& xe) {
    if (const ElementReader reader{xe}) {
        _x = ReadCoordinate(reader, "x");
        _y = ReadCoordinate(reader, "y");
        _width = reader.GetSize("width");
        _height = reader.GetSize("height");
        _base = LookUpTexture(reader.GetString("base"));
    }
    ASSERT(_x >= 0);
    ASSERT(_y >= 0);
    ASSERT(_width > 0);
    ASSERT(_height > 0);
}

PartialTexture::PartialTexture(const ObjectSmartPointer<Texture>& base, int x, int y, int width, int height)
    : _base(base), _x(x), _y(y), _width(width), _height(height) {
    ASSERT(_x >= 0);
    ASSERT(_y >= 0);
    ASSERT(_width > 0);
    ASSERT(_height > 0);
    ASSERT(_base != NULL);
}

void PartialTexture::Upload() {
    // The using pointer must be empty; assigning the base puts the base in use.
    ASSERT(_using == NULL);
    _using = _base;
    ASSERT(_using != NULL);
}

void PartialTexture::Unload() {
    ASSERT(_using != NULL);
    // Resetting to an empty pointer lets go of the base.
    _using = ObjectWeakPointer<Texture>();
}

Rect PartialTexture::GetRectangle() const { return Rect(0, 0, _width, _height); }

Texture* PartialTexture::Base() const { return _base == NULL ? nullptr : _base.operator->(); }

Texture* PartialTexture::UsedBase() const {
    if (!CHECK(_using != NULL)) return nullptr;
    return _using.operator->().operator->();
}

// For a part at x 64, y 32, 32x16 in a 256x128 base, the whole source range 0 to 1 maps to x
// 64/256 = 0.25 to 96/256 = 0.375, and y 32/128 = 0.25 to 48/128 = 0.375.
FloatRect PartialTexture::ToBaseCoordinates(const FloatRect& src) const {
    ASSERT(0.0f <= src.xStart && src.xStart <= src.xEnd && src.xEnd <= 1.0f);
    ASSERT(0.0f <= src.yStart && src.yStart <= src.yEnd && src.yEnd <= 1.0f);
    const Texture* base = Base();
    if (base == nullptr) return src;
    const Rect r = base->GetRectangle();
    // A base with an empty rectangle leaves the coordinates unmapped instead of dividing by zero.
    if (r.width <= 0 || r.height <= 0) return src;
    return FloatRect((src.xStart * _width + _x) / r.width, (_x + src.xEnd * _width) / r.width,
        (src.yStart * _height + _y) / r.height, (_y + src.yEnd * _height) / r.height);
}

FPoint PartialTexture::ToBasePoint(const FPoint& t) const {
    const Texture* base = Base();
    if (base == nullptr) return t;
    const Rect r = base->GetRectangle();
    if (r.width <= 0 || r.height <= 0) return t;
    // Same mapping with no range check: in the part above, t.x = 2 maps to (64 + 64)/256 = 0.5,
    // past the part's right edge.
    return FPoint((_width * t.GetX() + _x) / r.width, (_height * t.GetY() + _y) / r.height);
}

void PartialTexture::DrawTriangle(
    const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& t0, const FPoint& t1, const FPoint& t2) {
    if (Texture* base = Base()) base->DrawTriangle(p0, p1, p2, ToBasePoint(t0), ToBasePoint(t1), ToBasePoint(t2));
}

void PartialTexture::DrawQuad(const FPoint& p0, const Color& c0, const FPoint& p1, const Color& c1, const FPoint& p2,
    const Color& c2, const FPoint& p3, const Color& c3, const FloatRect& src) {
    if (Texture* base = Base()) base->DrawQuad(p0, c0, p1, c1, p2, c2, p3, c3, ToBaseCoordinates(src));
}

void PartialTexture::DrawQuads(const ColoredQuad* quads, std::size_t count) {
    Texture* base = Base();
    if (base == nullptr) return;
    // The caller's quads are const, so the mapped copy goes into the member vector, whose capacity
    // is reused on later calls.
    _mappedQuads.assign(quads, quads + count);
    for (ColoredQuad& q : _mappedQuads) q.src = ToBaseCoordinates(q.src);
    base->DrawQuads(_mappedQuads.data(), _mappedQuads.size());
}

void PartialTexture::DrawQuadPoints(
    const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3, const FloatRect& src) {
    if (Texture* base = Base()) base->DrawQuadPoints(p0, p1, p2, p3, ToBaseCoordinates(src));
}

void PartialTexture::DrawFloatRect(const FloatRect& dst, const FloatRect& src) {
    if (Texture* base = Base()) base->DrawFloatRect(dst, ToBaseCoordinates(src));
}

void PartialTexture::DrawRect(const Rect& dst, const FloatRect& src) {
    if (Texture* base = Base()) base->DrawRect(dst, ToBaseCoordinates(src));
}

void PartialTexture::DrawAt(const FPoint& pos) {
    // The whole part is drawn at its own pixel size, with its corner at pos.
    DrawFloatRect(FloatRect(pos.GetX(), pos.GetX() + _width, pos.GetY(), pos.GetY() + _height), FloatRect::Whole());
}

void PartialTexture::Draw(const Point& pos) { DrawRect(Rect(pos.x, pos.y, _width, _height), FloatRect::Whole()); }

void PartialTexture::DrawRectSilhouette(const Rect& dst, const FloatRect& src) {
    if (Texture* base = Base()) base->DrawRectSilhouette(dst, ToBaseCoordinates(src));
}

void PartialTexture::DrawSilhouette(const Point& pos) {
    DrawRectSilhouette(Rect(pos.x, pos.y, _width, _height), FloatRect::Whole());
}

void PartialTexture::Bind() {
    if (Texture* base = Base()) base->Bind();
}

void PartialTexture::BindSilhouette() {
    if (Texture* base = Base()) base->BindSilhouette();
}

void PartialTexture::Unbind() {
    if (Texture* base = Base()) base->Unbind();
}

bool PartialTexture::IsOpaque(int x, int y) const {
    Texture* base = UsedBase();
    if (base == nullptr) return false;
    // x and y are in the part's pixels; a point outside the part answers false even where the base
    // has pixels. Inside, the origin is added: (5, 3) in the part above tests (69, 35) in the
    // base.
    if (!GetRectangle().Contains(x, y)) return false;
    return base->IsOpaque(x + _x, y + _y);
}

bool PartialTexture::IsTransparent(int x, int y) const {
    Texture* base = UsedBase();
    if (base == nullptr) return false;
    if (!GetRectangle().Contains(x, y)) return false;
    return base->IsTransparent(x + _x, y + _y);
}

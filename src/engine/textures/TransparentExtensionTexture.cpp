/*
 * Presents a base texture placed inside a larger transparent frame. Its reported size is the whole
 * frame, and drawing forwards to the base shifted by the inner offset. Hit tests answer
 * transparent for frame pixels outside the inner area. The base comes either from a nested
 * "texture" element or from a caller. Upload and Unload only start and stop holding it through
 * _using, which the hit tests need, while the drawing calls use the base directly.
 */
#include "engine/textures/TransparentExtensionTexture.h"

#include "core/report/NoThrowAssert.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "engine/textures/TextureCreator.h"

TransparentExtensionTexture::TransparentExtensionTexture(const ObjectWeakPointer<XmlElement>& xe) {
    // When the element cannot be read nothing is set, and the assertions below are left to report
    // the fields.
    if (const ElementReader reader{xe}) {
        _x = ReadCoordinate(reader, "x");
        _y = ReadCoordinate(reader, "y");
        _wholeWidth = reader.GetSize("wholeWidth");
        _wholeHeight = reader.GetSize("wholeHeight");
        _innerWidth = reader.GetSize("innerWidth");
        _innerHeight = reader.GetSize("innerHeight");
        const ElementReader child = reader.GetChild("texture", "child != NULL");
        // The nested element goes through the general creator, so the base may be of any kind,
        // even another extension.
        if (child) _base = CreateTextureFromXml(ObjectWeakPointer<XmlElement>(child.GetElement()));
    }
    ASSERT(_x >= 0);
    ASSERT(_y >= 0);
    ASSERT(_wholeWidth > 0);
    ASSERT(_wholeHeight > 0);
    ASSERT(_innerWidth > 0);
    ASSERT(_innerHeight > 0);
    // The inner area must fit inside the frame: with wholeWidth 32, x 4 and innerWidth 28 it just
    // fits.
    ASSERT(_x + _innerWidth <= _wholeWidth);
    ASSERT(_y + _innerHeight <= _wholeHeight);
}

TransparentExtensionTexture::TransparentExtensionTexture(
    const ObjectSmartPointer<Texture>& base, const Rect& inner, const Rect& wholeRect)
    : _base(base), _x(inner.x), _y(inner.y), _wholeWidth(wholeRect.width), _wholeHeight(wholeRect.height),
      _innerWidth(inner.width), _innerHeight(inner.height) {
    ASSERT(_x >= 0);
    ASSERT(_y >= 0);
    ASSERT(_innerWidth > 0);
    ASSERT(_innerHeight > 0);
    ASSERT(_wholeWidth > 0);
    ASSERT(_wholeHeight > 0);
    // The frame must start at the origin; only its width and height are kept.
    ASSERT(wholeRect.x == 0);
    ASSERT(wholeRect.y == 0);
    ASSERT(_base != NULL);
}

void TransparentExtensionTexture::Upload() {
    // Each Upload must be paired with one Unload before the next Upload.
    ASSERT(_using == NULL);
    _using = _base;
    ASSERT(_using != NULL);
}

void TransparentExtensionTexture::Unload() {
    ASSERT(_using != NULL);
    _using = ObjectWeakPointer<Texture>();
}

Rect TransparentExtensionTexture::GetRectangle() const { return Rect(0, 0, _wholeWidth, _wholeHeight); }

Rect TransparentExtensionTexture::GetInnerRectangle() const { return Rect(_x, _y, _innerWidth, _innerHeight); }

Texture* TransparentExtensionTexture::Base() const { return _base == NULL ? nullptr : _base.operator->(); }

Texture* TransparentExtensionTexture::UsedBase() const {
    // Hit tests made before Upload are reported and get a null base.
    if (!CHECK(_using != NULL)) return nullptr;
    return _using.operator->().operator->();
}

void TransparentExtensionTexture::DrawTriangle(
    const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&) {
    ASSERT(false);
}

void TransparentExtensionTexture::DrawQuad(const FPoint&, const Color&, const FPoint&, const Color&, const FPoint&,
    const Color&, const FPoint&, const Color&, const FloatRect&) {
    ASSERT(false);
}

void TransparentExtensionTexture::DrawQuadPoints(
    const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FloatRect&) {
    ASSERT(false);
}

void TransparentExtensionTexture::DrawFloatRect(const FloatRect&, const FloatRect&) { ASSERT(false); }

void TransparentExtensionTexture::DrawRect(const Rect&, const FloatRect&) { ASSERT(false); }

void TransparentExtensionTexture::DrawRectSilhouette(const Rect&, const FloatRect&) { ASSERT(false); }

void TransparentExtensionTexture::DrawAt(const FPoint& pos) {
    if (Texture* base = Base()) base->DrawAt(pos + FPoint(_x, _y));
}

void TransparentExtensionTexture::Draw(const Point& pos) {
    if (Texture* base = Base()) base->Draw(pos + Point(_x, _y));
}

void TransparentExtensionTexture::DrawSilhouette(const Point& pos) {
    if (Texture* base = Base()) base->DrawSilhouette(pos + Point(_x, _y));
}

void TransparentExtensionTexture::Bind() {
    if (Texture* base = Base()) base->Bind();
}

void TransparentExtensionTexture::BindSilhouette() {
    if (Texture* base = Base()) base->BindSilhouette();
}

void TransparentExtensionTexture::Unbind() {
    if (Texture* base = Base()) base->Unbind();
}

bool TransparentExtensionTexture::InFrame(int x, int y) const { return GetRectangle().Contains(x, y); }

bool TransparentExtensionTexture::InInner(int x, int y) const { return GetInnerRectangle().Contains(x, y); }

bool TransparentExtensionTexture::IsOpaque(int x, int y) const {
    Texture* base = UsedBase();
    if (base == nullptr) return false;
    // Coordinates are passed relative to the inner area: with _x 4 and _y 2, point (5, 3) asks the
    // base about (1, 1).
    return InFrame(x, y) && InInner(x, y) && base->IsOpaque(x - _x, y - _y);
}

bool TransparentExtensionTexture::IsTransparent(int x, int y) const {
    Texture* base = UsedBase();
    if (base == nullptr) return false;
    if (!InFrame(x, y)) return false;
    // Frame pixels outside the inner area are transparent; points outside the frame are neither
    // opaque nor transparent.
    if (!InInner(x, y)) return true;
    return base->IsTransparent(x - _x, y - _y);
}

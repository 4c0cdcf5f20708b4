#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/ReferenceCountingTexture.h"
#include "engine/textures/Texture.h"

#include <vector>

class XmlElement;

// A rectangle of another texture, its base: a picture of a sprite sheet, a frame of a packed
// animation. Every draw goes to the base with the coordinates mapped into the base's. While this
// texture has users the base has exactly one user more, however many users this one has.
//
// Element: "x", "y", "width", "height" (the part in the base's pixels, y from its bottom row)
// and "base", the identifier of a texture resource. Hit tests need the texture in use; otherwise
// they are reported and answer false.
class PartialTexture : public ReferenceCountingTexture<Texture> {
public:
    explicit PartialTexture(const ObjectWeakPointer<XmlElement>& xe);
    PartialTexture(const ObjectSmartPointer<Texture>& base, int x, int y, int width, int height);

    void Upload() override;
    void Unload() override;
    Rect GetRectangle() const override;

    void DrawTriangle(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& t0, const FPoint& t1,
        const FPoint& t2) override;
    void DrawQuad(const FPoint& p0, const Color& c0, const FPoint& p1, const Color& c1, const FPoint& p2,
        const Color& c2, const FPoint& p3, const Color& c3, const FloatRect& src) override;
    // The list goes to the base as one list, each source mapped as DrawQuad maps it.
    void DrawQuads(const ColoredQuad* quads, std::size_t count) override;
    void DrawQuadPoints(
        const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3, const FloatRect& src) override;
    void DrawFloatRect(const FloatRect& dst, const FloatRect& src) override;
    void DrawRect(const Rect& dst, const FloatRect& src) override;
    void DrawAt(const FPoint& pos) override;
    void Draw(const Point& pos) override;
    void DrawRectSilhouette(const Rect& dst, const FloatRect& src) override;
    void DrawSilhouette(const Point& pos) override;
    void Bind() override;
    void BindSilhouette() override;
    void Unbind() override;
    bool IsOpaque(int x, int y) const override;
    bool IsTransparent(int x, int y) const override;

    // A source range of this picture (each range within 0 to 1, not reversed) in the base's
    // coordinates.
    FloatRect ToBaseCoordinates(const FloatRect& src) const;
    // One coordinate pair, unchecked: triangles may reach outside 0 to 1.
    FPoint ToBasePoint(const FPoint& t) const;

private:
    // The base, or null when there is none (a missing resource, reported where it was looked up).
    Texture* Base() const;
    // The base through the in-use pointer; reported and null while not in use.
    Texture* UsedBase() const;

    ObjectSmartPointer<Texture> _base;
    UsingPointer<Texture> _using;
    // The mapped copy of the last list, kept so a list per frame allocates nothing.
    std::vector<ColoredQuad> _mappedQuads;
    int _x = 0;
    int _y = 0;
    int _width = 0;
    int _height = 0;
};

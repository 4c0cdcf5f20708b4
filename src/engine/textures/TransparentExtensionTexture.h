#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/ReferenceCountingTexture.h"
#include "engine/textures/Texture.h"

class XmlElement;

// Another texture, its base, inside a larger frame that is transparent around it: a trimmed
// animation frame restored to the full frame size. It draws only at a position; the stretched
// draws are reported and draw nothing. While this texture has users the base has exactly one
// user more.
//
// Element: "x", "y" (the base's place in the frame, from its bottom-left corner), "wholeWidth",
// "wholeHeight" (the frame), "innerWidth", "innerHeight" (the visible inner rectangle) and a
// child element "texture", itself a texture element of any kind. Hit tests need the texture in
// use; otherwise they are reported and answer false.
class TransparentExtensionTexture : public ReferenceCountingTexture<Texture> {
public:
    explicit TransparentExtensionTexture(const ObjectWeakPointer<XmlElement>& xe);
    // inner: the base's place and visible size in the frame; wholeRect: the frame, at (0, 0).
    TransparentExtensionTexture(const ObjectSmartPointer<Texture>& base, const Rect& inner, const Rect& wholeRect);

    void Upload() override;
    void Unload() override;
    Rect GetRectangle() const override;
    Rect GetInnerRectangle() const override;

    void DrawTriangle(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& t0, const FPoint& t1,
        const FPoint& t2) override;
    void DrawQuad(const FPoint& p0, const Color& c0, const FPoint& p1, const Color& c1, const FPoint& p2,
        const Color& c2, const FPoint& p3, const Color& c3, const FloatRect& src) override;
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

private:
    Texture* Base() const;
    Texture* UsedBase() const;
    bool InFrame(int x, int y) const;
    bool InInner(int x, int y) const;

    ObjectSmartPointer<Texture> _base;
    UsingPointer<Texture> _using;
    int _x = 0;
    int _y = 0;
    int _wholeWidth = 0;
    int _wholeHeight = 0;
    int _innerWidth = 0;
    int _innerHeight = 0;
};

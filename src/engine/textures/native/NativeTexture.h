#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "engine/textures/native/NativeTextureAddress.h"
#include "engine/textures/native/NativeTextureColorOp.h"
#include "engine/textures/native/NativeTextureFilter.h"
#include "engine/textures/native/NativeTextureLoader.h"
#include "engine/textures/native/NativeTextureStorage.h"
#include "engine/textures/Texture.h"

class XmlElement;

// A picture of the resource files: one image file in a device texture of 4-byte pixels, drawn
// with the filter, address mode and colour operation its element chooses, with an opacity map
// for hit tests. Use and Release stay open: the upload policies close them.
//
// Element attributes read here, in this order, each with its report for another value:
//   "filter"  "linear" or "bilinear" (the default), "point" or "nearest"
//   "address" "clamp" (the default), "repeat" or "wrap"
//   "colorOp" "modulate" (the default), "add", "noalpha"
//   "storage" "memory-reverse", "memory-keeping", "disk-preload" (size read at creation) or
//             "disk-onquery" (size known only while uploaded); required
// then the storage's own "opacityLevel" and "path". An unknown value is reported as the
// assertion "false" and the default is taken in its place ("disk-preload" for the storage), so
// the texture still draws and uploads.
class NativeTexture : public Texture {
public:
    NativeTexture(const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader);
    // Drops the loader first, then the storage (which holds the loader too), the colour
    // operation, the address and the filter.
    ~NativeTexture() override = default;

    void Upload() override;
    void Unload() override;
    Rect GetRectangle() const override;
    bool IsOpaque(int x, int y) const override;
    bool IsTransparent(int x, int y) const override;

    void DrawTriangle(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& t0, const FPoint& t1,
        const FPoint& t2) override;
    void DrawQuad(const FPoint& p0, const Color& c0, const FPoint& p1, const Color& c1, const FPoint& p2,
        const Color& c2, const FPoint& p3, const Color& c3, const FloatRect& src) override;
    // One bind with the policies for the whole list.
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

    const ObjectSmartPointer<NativeTextureLoader>& GetLoader() const { return _loader; }

protected:
    // How the picture's coordinates scale into the device texture.
    virtual void GetCoordinateScale(float& x, float& y) = 0;

private:
    void BindWithPolicies(bool silhouette);
    void Check(float u, float v);
    // The source checked, then scaled.
    FloatRect Prepare(const FloatRect& src);

    ObjectSmartPointer<NativeTextureFilter> _filter;
    ObjectSmartPointer<NativeTextureAddress> _address;
    ObjectSmartPointer<NativeTextureColorOp> _colorOp;
    ObjectSmartPointer<NativeTextureStorage> _storage;
    ObjectSmartPointer<NativeTextureLoader> _loader;
};

// Uploads the picture at its own size; coordinates pass unchanged.
class AsIsNativeTexture : public NativeTexture {
public:
    explicit AsIsNativeTexture(const ObjectWeakPointer<XmlElement>& xe);

protected:
    void GetCoordinateScale(float& x, float& y) override;
};

// Pads the picture to power-of-two sides; every coordinate is scaled by the loader's factors
// after its check, so callers keep using 0 to 1 for the picture.
class Pow2NativeTexture : public NativeTexture {
public:
    explicit Pow2NativeTexture(const ObjectWeakPointer<XmlElement>& xe);

protected:
    void GetCoordinateScale(float& x, float& y) override;
};

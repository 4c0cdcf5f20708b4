/*
 * Builds a texture drawn from one image file. The constructor turns the element's filter, address
 * and colour operation into policy objects, then picks a storage that does the uploading and
 * answers the size and hit tests. The storage shares the loader with the texture. Every draw binds
 * the loader's device texture, applies the three policies, checks the source coordinates against
 * the address mode, scales them by the subclass's coordinate scale, calls the device and unbinds.
 * The two subclasses differ only in their loader and in that scale: 1 and 1 for AsIs, the loader's
 * factors for Pow2.
 */
#include "engine/textures/native/NativeTexture.h"

#include "core/xml/ElementReader.h"
#include "engine/textures/native/NativeTextureIdentityLoader.h"
#include "engine/textures/native/NativeTextureOnQueryDiskStorage.h"
#include "engine/textures/native/NativeTexturePower2Loader.h"
#include "engine/textures/native/NativeTexturePreloadDiskStorage.h"
#include "engine/render/RenderDevice.h"

namespace {

enum class Filter { Linear, Point };
enum class Address { Clamp, Wrap };
enum class ColorOp { Modulate, Add, NoAlpha };
enum class Storage { Preload, OnQuery };

// Several names map to one value, so "bilinear" and "linear" give the same filter; the same holds
// for "repeat" and "wrap" in the address table.
const EnumName<Filter> kFilters[] = {
    {"linear", Filter::Linear}, {"bilinear", Filter::Linear}, {"point", Filter::Point}, {"nearest", Filter::Point}};
const EnumName<Address> kAddresses[] = {{"clamp", Address::Clamp}, {"repeat", Address::Wrap}, {"wrap", Address::Wrap}};
const EnumName<ColorOp> kColorOps[] = {
    {"modulate", ColorOp::Modulate}, {"add", ColorOp::Add}, {"noalpha", ColorOp::NoAlpha}};
// The names that select preload storage. "disk-onquery" is tested separately in ReadStorage, so it
// is not listed here.
const char* const kPreloadStorages[] = {"memory-reverse", "memory-keeping", "disk-preload"};

// The storage stays a plain read: a missing one is reported as missing and then, as every name
// outside the list, as an unknown one; the reader's enumeration would report it once.
Storage ReadStorage(const ElementReader& reader) {
    const std::string storage = reader.GetString("storage");
    if (storage == "disk-onquery") return Storage::OnQuery;
    bool known = false;
    for (const char* name : kPreloadStorages) known = known || storage == name;
    // For example, "memory-keeping" is known and gives Preload silently, while a misspelt name is
    // reported and still gives Preload. The report happens only while the reader tests true.
    if (!known && reader) reader.ReportFault("storage", "false");
    return Storage::Preload;
}

}  // namespace

NativeTexture::NativeTexture(
    const ObjectWeakPointer<XmlElement>& xe, const ObjectSmartPointer<NativeTextureLoader>& loader)
    : _loader(loader) {
    // The device is taken once, and every policy is given this same pointer.
    RenderDevice* device = &Render::device;
    const ElementReader reader(xe);

    // Only "point" or "nearest" picks the point filter; anything else, including a missing
    // attribute, leaves the linear one.
    if (reader.GetEnumOrDef("filter", kFilters, Filter::Linear) == Filter::Point) {
        _filter = ObjectSmartPointer<NativeTextureFilter>(new NativeTexturePointFilter(device));
    } else {
        _filter = ObjectSmartPointer<NativeTextureFilter>(new NativeTextureLinearFilter(device));
    }

    if (reader.GetEnumOrDef("address", kAddresses, Address::Clamp) == Address::Wrap) {
        _address = ObjectSmartPointer<NativeTextureAddress>(new NativeTextureWrapAddress(device));
    } else {
        _address = ObjectSmartPointer<NativeTextureAddress>(new NativeTextureClampAddress(device));
    }

    const ColorOp colorOp = reader.GetEnumOrDef("colorOp", kColorOps, ColorOp::Modulate);
    if (colorOp == ColorOp::Add) {
        _colorOp = ObjectSmartPointer<NativeTextureColorOp>(new NativeTextureAddColorOp(device));
    } else if (colorOp == ColorOp::NoAlpha) {
        _colorOp = ObjectSmartPointer<NativeTextureColorOp>(new NativeTextureNoAlphaColorOp(device));
    } else {
        _colorOp = ObjectSmartPointer<NativeTextureColorOp>(new NativeTextureModulateColorOp(device));
    }

    // The address must exist before the storage because its wrap flag goes to the storage, where a
    // wrapping texture's sides are checked to be powers of two.
    const bool wrap = _address->IsWrap();
    if (ReadStorage(reader) == Storage::OnQuery) {
        _storage = ObjectSmartPointer<NativeTextureStorage>(new NativeTextureOnQueryDiskStorage(xe, _loader, wrap));
    } else {
        _storage = ObjectSmartPointer<NativeTextureStorage>(new NativeTexturePreloadDiskStorage(xe, _loader, wrap));
    }
}

// Uploading, the size and the hit tests all come from the storage; the texture itself holds no
// pixels.
void NativeTexture::Upload() { _storage->Upload(); }

void NativeTexture::Unload() { _storage->Unload(); }

Rect NativeTexture::GetRectangle() const { return _storage->GetRectangle(); }

bool NativeTexture::IsOpaque(int x, int y) const { return _storage->IsOpaque(x, y); }

bool NativeTexture::IsTransparent(int x, int y) const { return _storage->IsTransparent(x, y); }

// The loader binds first and the three policies then set the stage state. A silhouette binds the
// texture as the diffuse argument instead of the texture argument.
void NativeTexture::BindWithPolicies(bool silhouette) {
    if (silhouette) {
        _loader->BindSilhouette();
    } else {
        _loader->Bind();
    }
    _filter->Apply();
    _address->Apply();
    _colorOp->Apply();
}

// With clamp addressing this asserts each coordinate is in range; with wrap any value passes.
void NativeTexture::Check(float u, float v) { _address->CheckCoordinates(u, v); }

FloatRect NativeTexture::Prepare(const FloatRect& src) {
    Check(src.xStart, src.yStart);
    Check(src.xEnd, src.yEnd);
    float fx, fy;
    GetCoordinateScale(fx, fy);
    return FloatRect(src.xStart * fx, src.xEnd * fx, src.yStart * fy, src.yEnd * fy);
}

// Each of the three texture points is checked and scaled on its own; the screen points pass
// unchanged.
void NativeTexture::DrawTriangle(
    const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& t0, const FPoint& t1, const FPoint& t2) {
    BindWithPolicies(false);
    Check(t0.GetX(), t0.GetY());
    Check(t1.GetX(), t1.GetY());
    Check(t2.GetX(), t2.GetY());
    float fx, fy;
    GetCoordinateScale(fx, fy);
    Render::device.DrawTexturedTriangle(p0.GetX(), p0.GetY(), p1.GetX(), p1.GetY(), p2.GetX(), p2.GetY(),
        t0.GetX() * fx, t0.GetY() * fy, t1.GetX() * fx, t1.GetY() * fy, t2.GetX() * fx, t2.GetY() * fy);
    _loader->Unbind();
}

void NativeTexture::DrawQuad(const FPoint& p0, const Color& c0, const FPoint& p1, const Color& c1, const FPoint& p2,
    const Color& c2, const FPoint& p3, const Color& c3, const FloatRect& src) {
    BindWithPolicies(false);
    const FloatRect t = Prepare(src);
    Render::device.DrawQuad(p0, p1, p2, p3, c0, c1, c2, c3, t.xStart, t.xEnd, t.yStart, t.yEnd);
    _loader->Unbind();
}

void NativeTexture::DrawQuads(const ColoredQuad* quads, std::size_t count) {
    // An empty list returns before binding, so nothing is bound or unbound.
    if (count == 0) return;
    BindWithPolicies(false);
    for (std::size_t i = 0; i < count; ++i) {
        const ColoredQuad& q = quads[i];
        const FloatRect t = Prepare(q.src);
        Render::device.DrawQuad(q.p0, q.p1, q.p2, q.p3, q.c0, q.c1, q.c2, q.c3, t.xStart, t.xEnd, t.yStart, t.yEnd);
    }
    _loader->Unbind();
}

void NativeTexture::DrawQuadPoints(
    const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3, const FloatRect& src) {
    BindWithPolicies(false);
    const FloatRect t = Prepare(src);
    Render::device.DrawTexturedQuad(p0, p1, p2, p3, t.xStart, t.xEnd, t.yStart, t.yEnd);
    _loader->Unbind();
}

void NativeTexture::DrawFloatRect(const FloatRect& dst, const FloatRect& src) {
    BindWithPolicies(false);
    const FloatRect t = Prepare(src);
    Render::device.DrawTexturedQuad(Vector3(dst.xStart, dst.yStart, 0.0f), Vector3(dst.xEnd, dst.yStart, 0.0f),
        Vector3(dst.xStart, dst.yEnd, 0.0f), Vector3(dst.xEnd, dst.yEnd, 0.0f), t.xStart, t.xEnd, t.yStart, t.yEnd);
    _loader->Unbind();
}

void NativeTexture::DrawRect(const Rect& dst, const FloatRect& src) {
    BindWithPolicies(false);
    const FloatRect t = Prepare(src);
    Render::device.DrawTexturedRect(dst, t.xStart, t.xEnd, t.yStart, t.yEnd);
    _loader->Unbind();
}

void NativeTexture::DrawRectSilhouette(const Rect& dst, const FloatRect& src) {
    BindWithPolicies(true);
    const FloatRect t = Prepare(src);
    Render::device.DrawTexturedRect(dst, t.xStart, t.xEnd, t.yStart, t.yEnd);
    _loader->Unbind();
}

// Covers the whole picture, with coordinates 0 to the scale factors. The quad starts at pos itself
// and does not add the rectangle's x and y.
void NativeTexture::DrawAt(const FPoint& pos) {
    BindWithPolicies(false);
    float fx, fy;
    GetCoordinateScale(fx, fy);
    const Rect r = GetRectangle();
    const float x0 = pos.GetX(), y0 = pos.GetY(), x1 = x0 + float(r.width), y1 = y0 + float(r.height);
    Render::device.DrawTexturedQuad(
        Vector3(x0, y0, 0.0f), Vector3(x1, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f), 0.0f, fx, 0.0f, fy);
    _loader->Unbind();
}

// Unlike DrawAt, this offsets the position by the rectangle's origin.
void NativeTexture::Draw(const Point& pos) {
    BindWithPolicies(false);
    float fx, fy;
    GetCoordinateScale(fx, fy);
    const Rect r = GetRectangle();
    Render::device.DrawTexturedRect(pos.x + r.x, pos.y + r.y, r.width, r.height, fx, fy);
    _loader->Unbind();
}

void NativeTexture::DrawSilhouette(const Point& pos) {
    BindWithPolicies(true);
    float fx, fy;
    GetCoordinateScale(fx, fy);
    const Rect r = GetRectangle();
    Render::device.DrawTexturedRect(pos.x + r.x, pos.y + r.y, r.width, r.height, fx, fy);
    _loader->Unbind();
}

// Leaves the texture bound with its policies applied. The caller must pair this with Unbind, which
// only unbinds the loader.
void NativeTexture::Bind() { BindWithPolicies(false); }

void NativeTexture::BindSilhouette() { BindWithPolicies(true); }

void NativeTexture::Unbind() { _loader->Unbind(); }

AsIsNativeTexture::AsIsNativeTexture(const ObjectWeakPointer<XmlElement>& xe)
    : NativeTexture(xe, ObjectSmartPointer<NativeTextureLoader>(new NativeTextureIdentityLoader(&Render::device))) {}

void AsIsNativeTexture::GetCoordinateScale(float& x, float& y) {
    x = 1.0f;
    y = 1.0f;
}

Pow2NativeTexture::Pow2NativeTexture(const ObjectWeakPointer<XmlElement>& xe)
    : NativeTexture(xe, ObjectSmartPointer<NativeTextureLoader>(new NativeTexturePower2Loader(&Render::device))) {}

// The factors are the ones the loader computed during its last pixel copy, that is, the last
// upload.
void Pow2NativeTexture::GetCoordinateScale(float& x, float& y) { GetLoader()->GetFactors(x, y); }

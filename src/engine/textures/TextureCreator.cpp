/*
 * Turns a resource-file texture element into a texture object. The "kind" attribute chooses a part
 * or a framed texture; otherwise the result is a native texture. Its upload-policy wrapper comes
 * from "upload", and its native type follows whether the render device needs power-of-two sizes.
 */
#include "engine/textures/TextureCreator.h"

#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/textures/AlwaysLoadedTexture.h"
#include "engine/textures/GroupLoadingTexture.h"
#include "engine/textures/native/NativeTexture.h"
#include "engine/textures/PartialTexture.h"
#include "engine/textures/ReferenceCountingTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/textures/TransparentExtensionTexture.h"

namespace {

// The upload policy stays a plain read: a missing or unknown one makes no texture, which the
// reader's enumeration (that gives its first name's value) would not do.
template <class Native>
ObjectSmartPointer<Texture> CreateNative(const ElementReader& reader, const ObjectWeakPointer<XmlElement>& xe) {
    const std::string upload = reader.GetString("upload");
    if (upload == "always") return ObjectSmartPointer<Texture>(new AlwaysLoadedTexture<Native>(xe));
    if (upload == "manual") return ObjectSmartPointer<Texture>(new GroupLoadingTexture<Native>(xe));
    if (upload == "refcount") return ObjectSmartPointer<Texture>(new ReferenceCountingTexture<Native>(xe));
    // Reached for any value other than the three policy names, so callers get a null pointer to
    // handle.
    reader.ReportFault("upload", "false");
    return ObjectSmartPointer<Texture>();
}

}  // namespace

ObjectSmartPointer<Texture> CreateTextureFromXml(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    // An element the reader cannot open gives a null pointer before any attribute is read.
    if (!reader) return ObjectSmartPointer<Texture>();
    const std::string kind = reader.GetStringOrDef("kind", "native");
    if (kind == "partial") return ObjectSmartPointer<Texture>(new PartialTexture(xe));
    if (kind == "extension") return ObjectSmartPointer<Texture>(new TransparentExtensionTexture(xe));
    // Partial and extension kinds return before this point, so neither the device check nor
    // "upload" applies to them.
    if (Render::device.IsPow2()) return CreateNative<Pow2NativeTexture>(reader, xe);
    return CreateNative<AsIsNativeTexture>(reader, xe);
}

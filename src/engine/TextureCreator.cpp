/*
 * Builds a texture from its XML element. The "kind" attribute picks a partial or an extension
 * texture; any other kind is native. For a native texture, "upload" picks how it is loaded, and
 * the render device's power-of-two setting picks the native type.
 */
#include "engine/TextureCreator.h"

#include "core/XmlElement.h"
#include "engine/AlwaysLoadedTexture.h"
#include "engine/GroupLoadingTexture.h"
#include "engine/NativeTexture.h"
#include "engine/PartialTexture.h"
#include "engine/ReferenceCountingTexture.h"
#include "engine/RenderDevice.h"
#include "engine/TransparentExtensionTexture.h"

namespace {

template <class Native>
ObjectSmartPointer<Texture> CreateNative(const std::string& upload, const ObjectWeakPointer<XmlElement>& xe) {
    if (upload == "always") return ObjectSmartPointer<Texture>(new AlwaysLoadedTexture<Native>(xe));
    if (upload == "manual") return ObjectSmartPointer<Texture>(new GroupLoadingTexture<Native>(xe));
    if (upload == "refcount") return ObjectSmartPointer<Texture>(new ReferenceCountingTexture<Native>(xe));
    // Any other upload value is reported and gives an empty pointer.
    ASSERT(false);
    return ObjectSmartPointer<Texture>();
}

}  // namespace

ObjectSmartPointer<Texture> CreateTextureFromXml(const ObjectWeakPointer<XmlElement>& xe) {
    XmlElement* element = xe.operator->();
    // A null element gives an empty pointer.
    if (element == nullptr) return ObjectSmartPointer<Texture>();
    // Without a kind attribute the texture is native.
    const std::string kind = element->GetStringAttributeOrDef("kind", "native");
    if (kind == "partial") return ObjectSmartPointer<Texture>(new PartialTexture(xe));
    if (kind == "extension") return ObjectSmartPointer<Texture>(new TransparentExtensionTexture(xe));
    const std::string upload = element->GetStringAttribute("upload");
    if (Render::device.IsPow2()) return CreateNative<Pow2NativeTexture>(upload, xe);
    return CreateNative<AsIsNativeTexture>(upload, xe);
}

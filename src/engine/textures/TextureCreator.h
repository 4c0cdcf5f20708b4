#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "engine/textures/Texture.h"

class XmlElement;

// Makes a texture from a resource-file element:
//   "kind" = "partial"   a PartialTexture (a rectangle of another texture resource)
//   "kind" = "extension" a TransparentExtensionTexture (a texture inside a transparent frame)
//   any other "kind" (default "native"): a native texture whose "upload" (required) chooses
//     "always"   AlwaysLoadedTexture, uploaded at once
//     "refcount" ReferenceCountingTexture, uploaded while a UsingPointer holds it
//     "manual"   GroupLoadingTexture, uploaded by the groups of its "groups" attribute
//   over Pow2NativeTexture when the render device needs power-of-two textures, otherwise over
//   AsIsNativeTexture. Another "upload" value is reported as the assertion "false" and gives a
//   null pointer.
// The native attributes ("filter", "address", "colorOp", "storage", "opacityLevel", "path") are
// described with NativeTexture; an unknown value there falls back to the default after its report.
ObjectSmartPointer<Texture> CreateTextureFromXml(const ObjectWeakPointer<XmlElement>& xe);

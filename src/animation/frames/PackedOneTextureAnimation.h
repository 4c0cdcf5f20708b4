#pragma once
#include "animation/frames/OwningAnimation.h"
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// Frames packed into one sheet with their transparent borders trimmed. The frame table lies
// beside the sheet (the sheet's path with ".xml" in place of its extension): for each "frame"
// the trimmed image's place in the sheet ("x", "y", "width", "height", from the top-left
// corner) and its place inside the whole frame ("innerX", "innerY"). Each frame is restored to
// the whole-frame size with a transparent border.
//
// PackedOneTextureAnimation: one whole-frame size for all ("frameWidth", "frameHeight" on the
// table's root). PackedOneTexture: a size per frame, and each frame also becomes a texture
// resource named by its "path" in the sheet's folder.
class PackedOneTextureAnimation : public OwningAnimation {
public:
    explicit PackedOneTextureAnimation(const ObjectWeakPointer<XmlElement>& xe);
    ~PackedOneTextureAnimation() override;

protected:
    PackedOneTextureAnimation(const ObjectWeakPointer<XmlElement>& xe, bool perFrameSize);

private:
    void Build(const ObjectWeakPointer<XmlElement>& xe, bool perFrameSize);

    ObjectSmartPointer<Texture> _sheet;
};

class PackedOneTexture : public PackedOneTextureAnimation {
public:
    explicit PackedOneTexture(const ObjectWeakPointer<XmlElement>& xe);
};

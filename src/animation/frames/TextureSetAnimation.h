#pragma once
#include "animation/frames/OwningAnimation.h"
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// One texture per frame, each made from the child element "texture" with "[frameId]" filled in:
// the ids run from "start" by "step" for "count" frames, zero-padded to the widest id.
class TextureSetAnimation : public OwningAnimation {
public:
    explicit TextureSetAnimation(const ObjectWeakPointer<XmlElement>& xe);
};

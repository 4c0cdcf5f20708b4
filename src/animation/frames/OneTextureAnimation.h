#pragma once
#include "animation/frames/OwningAnimation.h"
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// Frames cut from one sheet in a grid of equal cells, row by row from the top of the sheet,
// left to right within a row.
class OneTextureAnimation : public OwningAnimation {
public:
    explicit OneTextureAnimation(const ObjectWeakPointer<XmlElement>& xe);
    ~OneTextureAnimation() override;

private:
    ObjectSmartPointer<Texture> _sheet;
};

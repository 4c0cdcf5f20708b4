#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"

class XmlElement;

// "count" frames of another animation (its "base", declared earlier) from its frame "start".
// While in use it keeps the base in use; it owns nothing.
class SubsetAnimation : public Animation {
public:
    explicit SubsetAnimation(const ObjectWeakPointer<XmlElement>& xe);
    ~SubsetAnimation() override;

    void BeginUsing() override;
    void EndUsing() override;
    UsingPointer<Texture> GetFrame(int index) override;
    int GetFramesCount() override;

private:
    ObjectWeakPointer<Animation> _base;
    UsingPointer<Animation> _using;
    int _start = 0;
    int _count = 0;
};

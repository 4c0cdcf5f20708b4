#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"

#include <vector>

class XmlElement;

// Pieces of other animations joined end to end: each child "part" takes "count" frames of its
// "base" from frame "start". While in use it keeps the joined frame textures in use, not the
// base animations.
class CutJoinAnimation : public Animation {
public:
    explicit CutJoinAnimation(const ObjectWeakPointer<XmlElement>& xe);
    ~CutJoinAnimation() override;

    void BeginUsing() override;
    void EndUsing() override;
    UsingPointer<Texture> GetFrame(int index) override;
    int GetFramesCount() override;

private:
    struct Part {
        ObjectWeakPointer<Animation> base;
        int start = 0;
        int count = 0;
    };
    std::vector<Part> _parts;
    std::vector<UsingPointer<Texture>> _using;
};

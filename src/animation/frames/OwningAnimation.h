#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"
#include "engine/textures/Texture.h"

#include <vector>

// An animation that owns its frame textures for its whole life and keeps every one of them in
// use while the animation has users. The kinds differ only in how they build the frames.
class OwningAnimation : public Animation {
public:
    ~OwningAnimation() override;

    void BeginUsing() override;
    void EndUsing() override;
    UsingPointer<Texture> GetFrame(int index) override;
    int GetFramesCount() override;

protected:
    OwningAnimation() = default;

    std::vector<ObjectSmartPointer<Texture>> _frames;
    // Empty while idle; one entry per frame while in use.
    std::vector<UsingPointer<Texture>> _using;
};

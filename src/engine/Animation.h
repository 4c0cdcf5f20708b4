#pragma once
#include "core/Interface.h"

// The base of the frame animations the resource manager holds. Users never own an animation;
// they hold it through a UsingPointer<Animation>, which calls AddUser and RemoveUser. Frames
// cost device memory only while the animation has users: BeginUsing runs when the first user
// arrives and EndUsing when the last one leaves, once per transition.
//
// Still to come with the animation kinds: GetFrame(index) -> UsingPointer<Texture> and
// GetFramesCount(), both callable only while the animation is in use.
class Animation : public Interface {
public:
    ~Animation() override;

    void AddUser();
    void RemoveUser();

    virtual void BeginUsing() = 0;  // makes the frames ready
    virtual void EndUsing() = 0;    // releases them

protected:
    Animation() = default;

    int _referenceCount = 0;
};

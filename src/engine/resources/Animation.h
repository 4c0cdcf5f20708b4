#pragma once
#include "core/object/Interface.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

// The base of the frame animations the resource manager holds. Users never own an animation;
// they hold it through a UsingPointer<Animation>, which calls AddUser and RemoveUser. Frames
// cost device memory only while the animation has users: BeginUsing runs when the first user
// arrives and EndUsing when the last one leaves, once per transition.
//
// Frames are numbered from 0; GetFrame and GetFramesCount may be called only while the
// animation is in use. The kinds live in the animation layer; the resource manager reaches them
// through the creator the program installs.
class Animation : public Interface {
public:
    ~Animation() override;

    void AddUser();
    void RemoveUser();

    virtual void BeginUsing() = 0;  // makes the frames ready
    virtual void EndUsing() = 0;    // releases them
    // The frame texture, kept in use for as long as the caller holds the returned pointer.
    virtual UsingPointer<Texture> GetFrame(int index) = 0;
    virtual int GetFramesCount() = 0;

protected:
    Animation() = default;

    int _referenceCount = 0;
};

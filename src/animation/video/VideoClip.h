#pragma once
#include "core/math/Point.h"
#include "core/object/Interface.h"

// What the looping video control needs of one decoder of its clip. The game's clips are
// VideoTextures (VideoTextureClip); tests put clips of their own in their place.
class VideoClip : public Interface {
public:
    // False when the file could not be read or decoded (already reported).
    virtual bool IsLoaded() const = 0;
    virtual void Update(float dt) = 0;
    // The current frame with its lower-left corner at position, in the current alpha.
    virtual void Draw(const Point& position) = 0;
    // Seconds.
    virtual float GetLength() const = 0;
    virtual float GetTime() const = 0;
    // The last frame has been shown: the time no longer advances.
    virtual bool IsAtEnd() const = 0;
    // Starts again from the first frame.
    virtual void Reload() = 0;
};

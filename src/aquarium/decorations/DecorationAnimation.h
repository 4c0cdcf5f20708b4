#pragma once
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"

#include <string>

class ElementReader;

// The frames of a decoration (the caustics, a sun hole, the crab), held in use for the
// decoration's whole life. An animation that is missing or has no frames would leave the frame
// index nothing to be taken modulo: it is reported once, where the decoration's element names
// it, and the decoration then draws nothing.
class DecorationAnimation {
public:
    // reader is the element whose attribute "animationId" names the animation.
    explicit DecorationAnimation(const ElementReader& reader);

    // Whether there are frames to draw.
    bool HasFrames() const { return _count > 0; }
    int GetFramesCount() const { return _count; }
    // The frame index % count; null without frames.
    UsingPointer<Texture> GetFrame(int index) const;

private:
    UsingPointer<Animation> _animation;
    int _count = 0;
};

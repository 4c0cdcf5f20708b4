#pragma once
#include "aquarium/decorations/DecorationAnimation.h"
#include "core/math/Point.h"
#include "core/motion/FlarePosition.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

// A crab beside the tank that now and then plays its animation (one play lasts "time" seconds,
// the pauses between plays run from "minPause" to "maxPause", the first waits "firstPlay") and
// shows its last frame at rest, centred at "animationPos" from the control, over an optional
// still picture ("staticFonId"; "null" for none).
class CrabControl : public MouseTransparentControl {
public:
    CrabControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void Draw() override;

    // The frame the next draw shows.
    int GetShownFrame() const;

private:
    DecorationAnimation _animation;
    Point _animationPos;
    UsingPointer<Texture> _still;
    FlarePosition _play;
};

#pragma once
#include "core/object/UsingPointer.h"
#include "engine/resources/Animation.h"

#include <string>
#include <vector>

class ElementReader;

// The body animations of one fish kind, read from the kind template's child "animations": the
// plain side view ("side", shown as "side_swim"), extra side views for swim figures ("side_1",
// "side_2", ... as long as they follow on, shown as "side_swim_1", ...), and the turns towards and
// away from the viewer ("front", "back"; "front_turn", "back_turn"). Frames face left; the way
// mirrors the body when it faces right. The animations stay in use while the set lives.
class FishAnimation {
public:
    explicit FishAnimation(const ElementReader& kindTemplate);
    virtual ~FishAnimation() = default;

    // "side_swim", "side_swim_<N>", "front_turn" or "back_turn". Another name, or an extra side
    // view the kind does not have, is reported and leaves the current animation.
    void SetAnimation(const std::string& name);
    // The frame of the current animation at a phase taken round into [0, 1); null when the
    // animation is missing or has no frames.
    UsingPointer<Texture> GetFrame(float phase);

    // The side views read, the plain one included.
    int GetSideCount() const { return int(_side.size()); }
    // The name SetAnimation last took ("side_swim" at first).
    const std::string& GetAnimationName() const { return _currentName; }

protected:
    UsingPointer<Animation> _front;
    UsingPointer<Animation> _back;
    std::vector<UsingPointer<Animation>> _side;
    UsingPointer<Animation> _current;
    std::string _currentName = "side_swim";
};

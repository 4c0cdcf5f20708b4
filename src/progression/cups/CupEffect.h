#pragma once

// A decoration that a cup owns and runs for as long as it likes: the owner steps it with the
// frame's dt and draws it in its own coordinates, and decides when to drop it.
class CupEffect {
public:
    virtual ~CupEffect() = default;

    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
};

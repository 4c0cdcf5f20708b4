#pragma once

// Where the background learns whether the tank's sunlight lamp is installed, and how far the
// cross-fade to the lit sprites has got: the tank scene answers for its tank, the showcase for
// its page.
class SunlightSource {
public:
    virtual ~SunlightSource() = default;
    virtual bool IsSunlightOn() const = 0;
    // While the lamp is switching on (still off): how far the lit sprites have faded in over the
    // unlit ones, rising from 0 to 1; 0 or less shows the unlit sprites alone.
    virtual float GetSunlightBlend() const = 0;
};

#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

class ElementReader;

// What an ArrowControl element says, all of it required: "texture" ("textureId") and
// "parameters" with "amplitude" (above 0), "period" (seconds, above 0), "kx" and "ky" (exactly
// one of them 0; only their signs count) and "angle" (degrees).
struct ArrowControlData {
    std::string textureId;
    float amplitude = 0.0f;
    float period = 0.0f;
    float kx = 0.0f;
    float ky = 0.0f;
    float angle = 0.0f;

    static ArrowControlData Read(const ElementReader& reader);
};

// A picture (an arrow) that stands off its position on one side, turned by a fixed angle, and
// pulses towards the position and back once a period. The side is the sign of the one non-zero
// coefficient: kx > 0 left of the position, kx < 0 right, ky > 0 below, ky < 0 above. Before
// scaling, the picture's centre stands off the position by half its size plus between half and
// the whole amplitude; it is stretched along that direction (by 1.1) when farthest and squeezed
// (0.9) when closest. It takes no mouse input.
//
// A period that is not above 0 is reported and refused: the arrow then stands still where it
// starts (a zero period would make the phase infinite and its wrap never end). kx and ky both 0
// is reported once, and the arrow draws nothing; both non-zero is reported and kx decides.
class ArrowControl : public MouseTransparentControl {
public:
    ArrowControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    // [0, 1): 0.5 at the start, the farthest point (and 0 the closest).
    float GetPhase() const { return _phase; }

private:
    UsingPointer<Texture> _texture;
    float _amplitude;
    float _period;
    float _kx;
    float _ky;
    float _angle;
    float _phase = 0.5f;
    bool _isPulsing;
};

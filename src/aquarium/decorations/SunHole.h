#pragma once
#include "aquarium/decorations/DecorationAnimation.h"
#include "aquarium/decorations/FrameStepper.h"
#include "core/math/CyclicFloat.h"
#include "core/math/FPoint.h"
#include "core/object/ObjectSmartPointer.h"
#include "engine/textures/TextureMesh.h"
#include "gui/framework/MouseTransparentControl.h"

// A patch of light beside the tank: an animation played through a quad whose corners fade each
// on its own ("rect") or through a triangle ("triangle"), added onto what lies below, and
// drifting upward over 8 s when "move" is "up". The quad is either a box up to a far corner given
// in screen coordinates (yEnd, xEnd) or four free corners (x1 .. y4) relative to the control; the
// triangle's corners are also the pixels of the picture it shows.
// Without either shape it is reported once and draws nothing.
class SunHole : public MouseTransparentControl {
public:
    SunHole(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void Draw() override;

    const FrameStepper& GetFrames() const { return _frames; }
    // Null without a quad.
    TextureMesh* GetQuad() const { return _quad.operator->(); }

private:
    void ReadRect(const ElementReader& rect);

    DecorationAnimation _animation;
    FrameStepper _frames;
    CyclicFloat _driftCycle{8.0f};
    bool _isQuad = false;
    bool _isTriangle = false;
    bool _drift = false;
    ObjectSmartPointer<TextureMesh> _quad;
    FPoint _triangle[3];
};

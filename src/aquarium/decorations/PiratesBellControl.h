#pragma once
#include "core/math/SplinePath.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"

// A ship's bell beside the tank. Calm, it rocks slowly (the first stroke takes 8 s, later ones
// 10 s) and swings a little (amplitude 0.2 over 3 s). A click on an opaque pixel of "bell" or
// "bell1" strikes it: the swing speeds up to 0.8 s a period and slows back to 3 s over half a
// minute, its amplitude climbs to 5 within a quarter second and decays by 1 a second, the rocking
// strokes turn quick and slow down by 0.1 s each, and while the swing is strong (above 4.8) the
// bell rings "ship_bell" twice a swing. "bell" and its shadow turn with the rocking about
// (32, 120), "bell1" and its shadow with the swing about (32, 100); the shadows darken what lies
// below inside the strip x 27..67; "ring" stands still on top.
class PiratesBellControl : public Control, public MousePosRememberer {
public:
    PiratesBellControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void Draw() override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}

    float GetSwingAngle() const { return _swingAngle; }
    float GetRockingAngle() const { return _rockingAngle; }
    float GetSwingPhase() const { return _swingPhase; }
    float GetAmplitude() const { return _amplitude; }
    float GetSwingPeriod() const { return _swingPeriod; }

private:
    UsingPointer<Texture> _bell;
    UsingPointer<Texture> _bellShadow;
    UsingPointer<Texture> _bell1;
    UsingPointer<Texture> _bell1Shadow;
    UsingPointer<Texture> _ring;
    SplinePath<float> _swing;    // over one swing period, closed
    SplinePath<float> _rocking;  // over one stroke
    float _swingPhase = 0;
    float _swingPeriod = 3.0f;
    float _rockingPhase = 0;
    int _rockingDirection = 1;
    float _rockingPeriod = 8.0f;
    float _ringTime = 0;
    float _amplitude = 0.2f;
    float _swingAngle = 0;
    float _rockingAngle = 0;
};

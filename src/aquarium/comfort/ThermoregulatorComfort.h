#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "aquarium/comfort/BaseComfort.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <string>

class ElementReader;

// The tank's thermometer: a spirit column that wobbles around a set level, bubbles rising in it,
// and an arrow that turns with the level. When bought it slides in from the right.
class ThermoregulatorComfort : public BaseComfort {
public:
    explicit ThermoregulatorComfort(const ElementReader& reader);

    void SwitchOn() override;
    void Update(float dt) override;
    void Draw();

    float GetValue() const { return _value; }
    float GetTarget() const { return _target; }
    float GetSpeed() const { return _speed; }
    bool IsReady() const { return _ready; }
    float GetProgress() const { return _progress; }
    // The x offset of the slide-in now (0 once it is in place).
    float GetSlideOffset() const;

private:
    void Wobble();
    void NewSwing();
    void DrawBubbles(float spiritTop);

    float _switchOnTime = 2.0f;
    float _value = 0.5f;
    float _target = 0.65f;
    float _amplitude = 0.2f;
    float _speed = 1.0f;
    UsingPointer<Texture> _back, _face, _face1, _spirt, _arrow;
    Point _position;
    Point _spiritOffset;
    Point _arrowOffset;
    Point _bubblesOrigin;
    ParticleEffectHolder _bubbles;
    ParticleEffectHolder _showHolder;
    Point _showOrigin;
    std::string _showName;
    bool _ready = false;
    SplinePath<float> _slide;
    float _progress = 0.0f;
};

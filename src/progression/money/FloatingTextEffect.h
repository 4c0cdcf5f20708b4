#pragma once
#include "animation/effects/EffectBase.h"
#include "core/math/SplinePath.h"

#include <string>

// A text that rises from the point of an event (a price paid, money earned), grows in, fades
// out and is gone after its life. Its start can wait a delay: elapsed time starts below 0 and
// nothing is drawn until it reaches 0. An optional additive pass makes the text glow.
class FloatingTextEffect : public EffectBase {
public:
    // opacity: the alpha curve's plateau is 0.75 of it (capped at 1 when drawn), so 1.5 keeps the
    // text opaque through the middle of its life and 1.0 peaks at 0.75.
    FloatingTextEffect(float x, float y, const std::string& text, float rise, float life, float scale,
        const std::string& fontName, float opacity, float delay);

    void Draw() override;
    void Update(float dt) override;
    bool IsFinished() override { return _life <= _elapsed; }

    // The glow's strength, in [0, 1]; a value outside is reported and kept (the alpha stack keeps
    // the drawn alpha within 0 and 1).
    void SetAddCoeff(float addCoeff);

    float GetX() const { return _x; }
    float GetY() const { return _y; }
    const std::string& GetText() const { return _text; }

private:
    float _x;
    float _y;
    float _rise;
    float _currentRise = 0.0f;
    float _scale;
    std::string _fontName;
    std::string _text;
    float _life;
    float _elapsed;
    SplinePath<float> _size;
    SplinePath<float> _alpha;
    float _addCoeff = 0.0f;
};

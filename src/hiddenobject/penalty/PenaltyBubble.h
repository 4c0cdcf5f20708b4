#pragma once
#include "core/math/FPoint.h"
#include "core/object/Interface.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

// A bubble a penalty fish lets out: it grows in over the appear time, rises by its surface
// height over its surface time wobbling sideways, and bursts at the surface, after a kill delay
// (set when the last penalty fish has gone) or when clicked; it is dead after the burst time.
// Its looks come from the game constants "PenaltyBubble*".
class PenaltyBubble : public Interface {
public:
    PenaltyBubble(float x, float y);

    void Update(float dt);
    void Draw();
    bool HitTest(const FPoint& point) const;
    void Burst(bool byClick);
    void SetKillDelay(float delay) { _killDelay = delay; }

    bool IsBursting() const { return _isBursting; }
    bool IsDead() const { return _isDead; }
    FPoint GetPosition() const { return _position; }
    float GetAlpha() const { return _alpha; }
    float GetScale() const { return _scale; }

private:
    UsingPointer<Texture> _texture;
    float _scale;
    float _time = 0.0f;
    float _surfaceHeight;
    float _surfaceTime;
    bool _isBursting = false;
    float _burstStart = 0.0f;
    float _burstTime;
    float _appearTime;
    bool _isDead = false;
    FPoint _startPoint;
    float _scaleFactor = 1.0f;
    float _alpha = 0.0f;
    FPoint _position;
    float _phase;
    bool _isBurstByClick = false;
    bool _isAdditive;
    float _killDelay = 1000.0f;
    float _sideOffset;
};

#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "aquarium/comfort/BaseComfort.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/math/TimedSpline.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <string>

class ElementReader;

// The tank's medicine box: it drops into place when bought, and each time a fish fetches
// medicine ("get pill") a pill travels along its path, turning, for 2.5 seconds.
class MedicComfort : public BaseComfort {
public:
    explicit MedicComfort(const ElementReader& reader);

    void SwitchOn() override;
    void Update(float dt) override;
    void Draw();
    // The "get pill" reaction: a pill under way starts again from the beginning of its path.
    void GivePill();

    bool IsPillActive() const { return _pillActive; }
    float GetPillProgress() const { return _pillProgress; }
    float GetDropTimer() const { return _dropTimer; }
    // How far above its place the box stands now.
    float GetDropOffset() const;

private:
    UsingPointer<Texture> _back, _front, _pill;
    Point _position;
    float _dropTimer = 0.0f;
    TimedSpline _dropCurve;
    bool _hasPillPath = false;
    SplinePath<float> _pillX, _pillY;
    SplinePath<float> _pillTurn;
    ParticleEffectHolder _showHolder;
    std::string _showName;
    bool _pillActive = false;
    float _pillProgress = 0.0f;
};

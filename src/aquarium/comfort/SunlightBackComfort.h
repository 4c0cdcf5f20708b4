#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "aquarium/comfort/BaseComfort.h"
#include "core/math/SplinePath.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <list>
#include <memory>

class ElementReader;

// The sunlight lamp: while installed it keeps a set of short-lived light rays falling into the
// tank. Each ray starts at a random height and place, fades in and out over its life, is tilted
// towards one light source above the tank (the "hole") and is drawn additively; about half of
// them are mirrored about the middle of the screen. The rays of the first two seconds after the
// lamp is bought may carry the "BuySunlight" effect.
class SunlightBackComfort : public BaseComfort {
public:
    struct Ray {
        float y = 0;
        SplinePath<float> xPath;      // the origin's x over the ray's life
        SplinePath<float> widthPath;  // uniform scale
        SplinePath<float> alphaPath;
        float lifeTime = 0;
        float time = 0;
        ParticleEffectHolder effects;  // the optional "BuySunlight"
        bool unmirrored = true;
    };

    explicit SunlightBackComfort(const ElementReader& reader);

    void SwitchOn() override;
    void Rebind() override;
    void Update(float dt) override;
    // Called by the tank right after its back background.
    void Draw();

    const std::list<std::unique_ptr<Ray>>& GetRays() const { return _rays; }
    int GetHoleX() const { return _holeX; }
    int GetHoleY() const { return _holeY; }
    // The share of its path's alpha a ray whose origin is at y gets: rays low in the tank are dimmer.
    float GetAlphaFactor(float y) const;

private:
    void AddRay();
    void GenerateRay(Ray& ray, bool flaring);
    void DrawRay(Ray& ray);

    static constexpr int kKeySpan = 4;
    static constexpr float kBaseLife = 2.5f;
    static constexpr float kLifeSpread = 1.0f;
    static constexpr float kMiddleAlpha = 0.75f;

    float _minAngle = 0;
    float _maxAngle = 0;
    float _minX = 0;
    float _maxX = 0;
    float _minY = 0;
    float _usualMaxY = 0;
    float _currentMaxY = 0;
    float _upgradedMaxY = 0;
    int _usualCount = 0;
    int _currentCount = 0;
    int _upgradedCount = 0;  // read; nothing depends on it
    int _holeX = 0;
    int _holeY = 0;
    // False when the data leave no light source or no alpha ramp (reported at construction):
    // the lamp then draws no rays.
    bool _valid = true;
    std::list<std::unique_ptr<Ray>> _rays;  // oldest first
    UsingPointer<Texture> _rayTexture;
    UsingPointer<Texture> _holeTexture;
    ObjectSmartPointer<FlarePosition> _switchOnFlare;  // the two seconds after a switch-on
};

#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "aquarium/comfort/BackLightWatcher.h"
#include "aquarium/comfort/BaseComfort.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/Rect.h"
#include "core/math/SplinePath.h"
#include "core/motion/FlarePosition.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <memory>
#include <string>
#include <vector>

class ElementReader;

// An air compressor of the tank, made of layered pictures: when bought, the layers with a show
// path move along it (and fade by its alpha) before they rest; its work effects bubble while it
// stands; with the tank's light on, each layer's light overlay replaces its dark one.
class CompressorComfort : public BaseComfort, public BackLightWatcher {
public:
    explicit CompressorComfort(const ElementReader& reader);

    void SwitchOn() override;
    void Rebind() override;
    void LightOn() override;
    void Update(float dt) override;
    void Draw();

    bool IsShown() const { return _shown; }
    bool IsLit() const { return _lit; }
    bool HasLightFlare() const { return _lightFlare != nullptr; }
    // The effects running in the work and show holders.
    std::size_t GetWorkEffectCount() const;
    std::size_t GetShowEffectCount() const;

private:
    struct PlacedEffect {
        std::string name;
        Point origin;
        std::unique_ptr<ParticleEffectHolder> holder;
    };
    struct Layer {
        UsingPointer<Texture> usual, light, dark;
        Point rest;
        bool hasShowPath = false;
        SplinePath<FPoint> showPath;
        SplinePath<float> showAlpha;
        bool hasClip = false;
        Rect clip;
    };

    static std::vector<PlacedEffect> ReadEffects(const ElementReader& reader);
    static Layer ReadLayer(const ElementReader& reader);
    void StartWorkEffects();
    // The place and alpha of a layer now; the first draw after the show switches to rest.
    void PlaceLayer(const Layer& layer, FPoint& position, float& alpha);
    void DrawOverlay(const Layer& layer) const;

    std::vector<PlacedEffect> _workEffects;
    std::vector<PlacedEffect> _showEffects;
    std::vector<Layer> _layers;
    bool _anyShowPath = false;
    bool _anyLight = false;
    bool _shown = false;
    bool _lit = false;
    std::unique_ptr<FlarePosition> _lightFlare;
    std::unique_ptr<FlarePosition> _showFlare;
};

#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "animation/mesh/BaseSprite.h"
#include "aquarium/comfort/BackLightWatcher.h"
#include "aquarium/comfort/BaseComfort.h"
#include "core/math/Point.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <string>
#include <vector>

class ElementReader;

// The water filter: a stack of sprites (still or turning in 3-D), an overlay lit by the tank's
// light, the looped "filter_work" sample, a working effect and a show effect when bought. Before
// it is bought the tank may show a lit patch where it will stand; when it is bought the patch
// fades out while the filter fades in. The tank draws it every frame, installed or not.
class AquaFilterComfort : public BaseComfort, public BackLightWatcher {
public:
    explicit AquaFilterComfort(const ElementReader& reader);
    ~AquaFilterComfort() override;

    void SwitchOn() override;
    // Stops the work sample, binds again and plays it again when the filter is installed in the
    // tank it is bound to now.
    void Rebind() override;
    // One update serves both bases.
    void Update(float dt) override;
    void LightOn() override;
    void Draw();

    static const char* const kWorkSample;

private:
    // A picture drawn at a point, optional in the data.
    struct Picture {
        UsingPointer<Texture> texture;
        Point at;
    };
    struct Effect {
        ParticleEffectHolder holder;
        Point at;
        std::string name;
    };

    void ReadRender(const ElementReader& render);
    static Picture ReadPicture(const ElementReader& reader);
    static void ReadEffect(const ElementReader& reader, Effect& effect);
    // The picture as the light flare lets it show: whole without a flare, fading in while it
    // flares, not at all while it waits.
    void DrawLit(const Picture& picture);

    Picture _lightAfter;
    Picture _lightBefore;
    ObjectSmartPointer<FlarePosition> _switchOnFlare;
    ObjectSmartPointer<FlarePosition> _lightFlare;
    std::vector<ObjectSmartPointer<BaseSprite>> _sprites;  // in the file's order
    Effect _work;
    Effect _show;
    bool _lit = false;
};

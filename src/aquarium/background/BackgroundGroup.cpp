/*
 * Draws a background as two sprite sets. With no sunlight source, or with sunlight on, only _main
 * is updated and drawn. Otherwise _unlit is updated, and is drawn cross-faded into _main by the
 * source's blend.
 */
#include "aquarium/background/BackgroundGroup.h"

#include "aquarium/background/SunlightSource.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <algorithm>

bool BackgroundGroup::ShowsMain() const { return _sunlight == nullptr || _sunlight->IsSunlightOn(); }

void BackgroundGroup::Update(float dt) {
    for (auto& sprite : ShowsMain() ? _main : _unlit) sprite->Update(dt);
}

void BackgroundGroup::Draw() {
    if (ShowsMain()) {
        for (auto& sprite : _main) sprite->Draw();
        return;
    }
    // The blend is capped at 1. For example, 0.25 draws _unlit at alpha 0.75 and then _main at
    // 0.25. A zero, negative or NaN blend draws _unlit alone.
    const float blend = std::min(_sunlight->GetSunlightBlend(), 1.0f);
    if (!(blend > 0)) {
        for (auto& sprite : _unlit) sprite->Draw();
        return;
    }
    {
        AlphaScope fading(Render::device, 1.0f - blend);
        for (auto& sprite : _unlit) sprite->Draw();
    }
    AlphaScope rising(Render::device, blend);
    for (auto& sprite : _main) sprite->Draw();
}

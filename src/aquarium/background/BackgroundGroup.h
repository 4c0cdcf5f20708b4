#pragma once
#include "animation/mesh/BaseSprite.h"

#include <memory>
#include <vector>

class SunlightSource;

// One group of a tank's background: its sprites in order, and, when the group is bound to the
// sunlight, the unlit sprites shown while the lamp is off (cross-fading to the lit ones while it
// switches on). Only the sprites on show are advanced.
class BackgroundGroup {
public:
    // sunlight null: the group is not bound and shows its sprites whatever the light.
    explicit BackgroundGroup(const SunlightSource* sunlight) : _sunlight(sunlight) {}

    void AddMain(std::unique_ptr<BaseSprite> sprite) { _main.push_back(std::move(sprite)); }
    void AddUnlit(std::unique_ptr<BaseSprite> sprite) { _unlit.push_back(std::move(sprite)); }

    void Update(float dt);
    void Draw();

    size_t GetMainCount() const { return _main.size(); }
    size_t GetUnlitCount() const { return _unlit.size(); }

private:
    bool ShowsMain() const;

    const SunlightSource* _sunlight;
    std::vector<std::unique_ptr<BaseSprite>> _main;
    std::vector<std::unique_ptr<BaseSprite>> _unlit;
};

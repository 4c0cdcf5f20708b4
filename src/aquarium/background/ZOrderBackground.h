#pragma once
#include "aquarium/background/BackgroundGroup.h"
#include "core/math/Color.h"
#include "core/math/CyclicFloat.h"

#include <memory>
#include <string>
#include <vector>

class ElementReader;
class SunlightSource;

// The layers of sprites behind a tank's fish (rocks, sand, swaying plants and tentacles, rays,
// shadows, a sail), read from the tank's background template "<tank> Background": each child of
// its root is a group, drawn in order. Layer 0 (behind the caustics and the sunlight's rays) holds
// the groups before the one marked with "fishZone", layer 1 the rest. A group with "name" is bound
// to the sunlight: its "else" sprites show while the lamp is off. The root's "color" is the tank
// colour (the scene's fog colour). Every shadow shares the background's two drift cycles.
class ZOrderBackground {
public:
    // sunlight must outlive the background.
    explicit ZOrderBackground(const SunlightSource& sunlight);
    ~ZOrderBackground();

    // Rebuilds from "<tank> Background" of the player's current tank.
    void Load();
    // Rebuilds from the template of the name.
    void LoadTemplate(const std::string& templateName);
    // Rebuilds from a template's root element.
    void Read(const ElementReader& root);

    void Update(float dt);
    // 0 the back layer, 1 the front layer.
    void Draw(int layer);

    const Color& GetTankColor() const { return _tankColor; }
    const std::vector<std::unique_ptr<BackgroundGroup>>& GetGroups() const { return _groups; }

private:
    void ReadGroup(const ElementReader& group);
    // The sprite of a group's child into main (or the unlit list inside "else"); false for a
    // name no sprite has.
    bool ReadSprite(const ElementReader& child, BackgroundGroup& group, bool unlit);

    const SunlightSource& _sunlight;
    std::vector<std::unique_ptr<BackgroundGroup>> _groups;
    int _splitIndex = -1;
    Color _tankColor{255, 255, 255, 255};
    CyclicFloat _shadowA{7.0f};
    CyclicFloat _shadowB{3.0f};
};

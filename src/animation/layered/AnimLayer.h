#pragma once
#include "animation/layered/LayerObject.h"

#include <memory>
#include <string>
#include <vector>

// One layer of a layered animation: its objects in file order, moved and scaled together.
// Hiding the layer hides its drawing only: its effects go on.
class AnimLayer {
public:
    explicit AnimLayer(std::string name) : _name(std::move(name)) {}
    AnimLayer(const AnimLayer&) = delete;
    AnimLayer& operator=(const AnimLayer&) = delete;

    // Each visible object under the layer's offset and scale, in order; nothing when hidden.
    void Draw();
    // Every object, whatever the layer's visibility.
    void Update(float dt);
    // The object of that name, or null.
    LayerObject* getObject(const std::string& name);

    bool _isVisible = true;
    std::string _name;
    std::vector<std::unique_ptr<LayerObject>> _objects;
    float _x = 0;
    float _y = 0;
    float _scale = 1.0f;
};

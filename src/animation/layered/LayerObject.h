#pragma once
#include "core/math/Color.h"

#include <string>

// One object of a layer of a layered animation: a picture or a particle effect that the
// animation's script moves, turns, scales and hides through the fields below.
class LayerObject {
public:
    virtual ~LayerObject() = default;
    LayerObject(const LayerObject&) = delete;
    LayerObject& operator=(const LayerObject&) = delete;

    virtual void Draw() {}
    virtual void Update(float /*dt*/) {}
    // A command of the script: each kind knows its own, any other does nothing.
    virtual void Do(const std::string& /*command*/) {}

    std::string _name;
    float _x = 0;
    float _y = 0;
    float _scale = 1.0f;
    float _angle = 0;  // degrees
    float _rotX = 0;   // the pivot's offset from the picture centre, in picture pixels
    float _rotY = 0;
    bool _isVisible = true;
    Color _color;  // kept for the scripts; drawing does not use it

protected:
    explicit LayerObject(std::string name) : _name(std::move(name)) {}
};

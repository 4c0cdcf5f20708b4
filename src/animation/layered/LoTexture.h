#pragma once
#include "animation/layered/LayerObject.h"

class RectangleTexture;

// A picture of a layered animation. It starts with its lower-left corner at the layer's origin:
// (x, y) is the picture's centre. Scale, angle and pivot apply; "WrapH" and "WrapV" mirror it
// about the pivot from then on (there is no way back).
class LoTexture : public LayerObject {
public:
    // texture: "#" + a texture resource's identifier, or a picture path; an unknown resource or
    // picture is reported where it is looked up, and the object then draws nothing.
    LoTexture(const std::string& name, const std::string& texture);
    ~LoTexture() override;

    void Draw() override;
    void Do(const std::string& command) override;

    RectangleTexture* _texture = nullptr;
    bool _ownsTexture = false;  // a picture path: this object made the texture
    bool _wrapH = false;
    bool _wrapV = false;
};

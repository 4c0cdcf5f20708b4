#pragma once
#include "core/math/CyclicFloat.h"
#include "core/object/Interface.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <string>

class ElementReader;

// An arrow picture that points at something: it stands at ("x", "y") in the coordinates of the
// matrix current when it is drawn, turned by "angle" degrees, and pulses once a second, sliding
// between 15 and 30 units back along its own direction and stretching as it goes. Not a control:
// panels that point (the expanding hint, dialogs, the tutorial) own one and advance its cycle
// from their updates.
//
// XML (the owner's element for it): "x", "y" (int), "arrow" (texture resource), all required;
// optional "angle". Without it the picture's name says the direction: the first of "left" (180),
// "right" (0), "up" (90) and "down" (270) that it contains; a name with none of them points right
// (0).
class DirectArrow : public Interface {
public:
    explicit DirectArrow(const ElementReader& element);

    void Update(float dt) { _cycle.Update(dt); }
    void Draw();

    float GetAngle() const { return _angle; }
    // Dialogs move their arrow to what the game points at now.
    void SetPosition(int x, int y) {
        _x = x;
        _y = y;
    }
    int GetX() const { return _x; }
    int GetY() const { return _y; }
    // The angle a picture's name gives.
    static float AngleFromName(const std::string& textureName);

private:
    int _x = 0;
    int _y = 0;
    UsingPointer<Texture> _texture;
    float _angle = 0.0f;
    const float _amplitude = 30.0f;
    CyclicFloat _cycle{1.0f};
};

#pragma once
#include "core/object/Interface.h"

// A small decorative picture that moves without frame animation: a plant that sways, a sail, a
// ray of light, a turning picture. Its owner (the tank background, a comfort item, a title
// screen) builds it, places it by setting x and y in the owner's coordinates, and updates and
// draws it every frame.
class BaseSprite : public Interface {
public:
    virtual void Draw() = 0;
    virtual void Update(float /*dt*/) {}

    int x = 0;
    int y = 0;
};

/*
 * Moves the one free vertex from a single oscillator: it is placed at construction and placed
 * again after every update.
 */
#include "animation/mesh/Parus.h"

#include "core/math/Math.h"

Parus::Parus(const UsingPointer<Texture>& texture, float shift) : MeshSprite(texture, 2, 2) {
    _oscillator.Init(shift, shift, 0.0f, Math::PI / 2.0f);
    Place();
}

void Parus::Update(float dt) {
    _oscillator.Update(dt);
    Place();
}

void Parus::Place() { Position(1, 0) = GridPoint(1, 0) + FPoint(0.75f * _oscillator.offsetX, _oscillator.offsetY); }

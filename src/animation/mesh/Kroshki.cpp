/*
 * Gives every corner the same wobble, whatever the corner's position.
 */
#include "animation/mesh/Kroshki.h"

#include "core/math/Math.h"

Kroshki::Kroshki(const UsingPointer<Texture>& texture, float shift) : WobblingMeshSprite(texture, 1, 1, 1.0f) {
    Start([shift](const FPoint&) { return Wobble{shift, 0.0f, Math::PI / 6.0f, Math::PI / 2.0f}; });
}

/*
 * Draws the whole texture at the sprite's position, or nothing when there is no texture.
 */
#include "animation/mesh/Sprite.h"

void Sprite::Draw() {
    if (_texture == NULL) return;
    _texture->Draw(Point(x, y));
}

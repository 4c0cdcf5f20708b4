/*
 * Gives each vertex an amplitude that grows linearly with its distance from grid point (2, 2); a
 * vertex half the picture's width away gets exactly shift.
 */
#include "animation/mesh/Tentenaki.h"

#include "core/math/Math.h"

Tentenaki::Tentenaki(const UsingPointer<Texture>& texture, float shift) : WobblingMeshSprite(texture, 4, 4, 0.3f) {
    const FPoint anchor = GridPoint(2, 2);
    const float reach = PictureWidth() / 2.0f;
    Start([shift, anchor, reach](const FPoint& p) {
        const float a = reach > 0 ? shift * p.Distance(anchor) / reach : 0.0f;
        return Wobble{a, a, 0.0f, Math::PI / 2.0f};
    });
}

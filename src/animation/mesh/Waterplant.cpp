/*
 * Sizes the grid from the picture's height and gives each vertex a sway amplitude that depends on
 * its height above the foot.
 */
#include "animation/mesh/Waterplant.h"

#include "core/math/Math.h"

namespace {
int RowsFor(const UsingPointer<Texture>& texture) {
    const int height = texture == NULL ? 0 : texture->GetRectangle().height;
    // Each full 40 pixels adds one row, plus one more: a 100-pixel picture gets 100 / 40 + 1 = 3
    // rows, and no picture gets 1.
    return height / 40 + 1;
}
}  // namespace

Waterplant::Waterplant(const UsingPointer<Texture>& texture, float shift)
    : WobblingMeshSprite(texture, 2, RowsFor(texture), 0.3f) {
    const float height = PictureHeight();
    Start([shift, height](const FPoint& p) {
        // Without a picture every grid point is at 0: nothing to sway.
        const float a = height > 0 ? shift * Math::sqrt(p.GetY() / height) : 0.0f;
        return Wobble{a, a, 0.0f, Math::PI / 2.0f};
    });
}

#include "animation/mesh/Tentenaki2.h"

#include "core/math/Math.h"

Tentenaki2::Tentenaki2(
    const UsingPointer<Texture>& texture, float shift, int columns, int rows, int anchorColumn, int anchorRow)
    : WobblingMeshSprite(texture, columns, rows, 0.3f) {
    // An anchor outside the grid is reported by the mesh; the distances are then taken from
    // its first vertex.
    const FPoint anchor = GridPoint(anchorColumn, anchorRow);
    const float reach = PictureWidth() / 2.0f;
    Start([shift, anchor, reach](const FPoint& p) {
        const float a = reach > 0 ? shift * Math::sqrt(p.Distance(anchor) / reach) : 0.0f;
        return Wobble{a, a, 0.0f, Math::PI / 2.0f};
    });
}

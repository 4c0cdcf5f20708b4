/*
 * Moves the shadow's top two vertices by one shared offset, computed from the owner's two cycles
 * at construction and on every update.
 */
#include "animation/mesh/Shadow.h"

#include "core/math/CyclicFloat.h"
#include "core/math/Math.h"

Shadow::Shadow(const UsingPointer<Texture>& texture, const CyclicFloat* cycleA, const CyclicFloat* cycleB, float shift)
    : MeshSprite(texture, 1, 1), _shift(shift), _cycleA(cycleA), _cycleB(cycleB) {
    Place();
}

void Shadow::Update(float) { Place(); }

void Shadow::Place() {
    // Without both cycles the check reports, and the vertices keep the positions they already
    // have.
    if (!CHECK(_cycleA != nullptr && _cycleB != nullptr)) return;
    const float a = Math::sin(Math::TWO_PI * _cycleA->GetPhase());
    const float b = Math::sin(Math::TWO_PI * _cycleB->GetPhase());
    const FPoint shift(a * _shift, 0.5f * b * _shift);
    for (int i = 0; i <= 1; ++i) Position(i, 1) = GridPoint(i, 1) + shift;
}

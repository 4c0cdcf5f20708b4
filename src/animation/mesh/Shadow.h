#pragma once
#include "animation/mesh/MeshSprite.h"

class CyclicFloat;

// A shadow whose top edge drifts: one cell, whose two top vertices follow the owner's two cycles
// (shared by every shadow of the owner, which advances them), sideways by the first and up and
// down by half as much by the second. The frame time itself plays no part.
class Shadow : public MeshSprite {
public:
    // The cycles belong to the owner and must outlive the shadow.
    Shadow(const UsingPointer<Texture>& texture, const CyclicFloat* cycleA, const CyclicFloat* cycleB, float shift);

    void Update(float dt) override;

private:
    void Place();

    float _shift;
    const CyclicFloat* _cycleA;
    const CyclicFloat* _cycleB;
};

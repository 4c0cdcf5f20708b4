/*
 * Keeps the shared particle vertex buffer as a function-local static and sizes it when created.
 */
#include "animation/particles/ParticleVertexBuffer.h"

#include "engine/render/VertexBuffer.h"

VertexBuffer& ParticleVertexBuffer() {
    static VertexBuffer buffer;
    return buffer;
}

void CreateParticleVertexBuffer() { ParticleVertexBuffer().Create(PARTICLE_BUFFER_VERTICES); }

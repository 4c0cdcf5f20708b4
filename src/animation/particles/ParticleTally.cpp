/*
 * Records one particle system's drawn vertices, with its picture path and additive flag, as one
 * run of the tally.
 */
#include "animation/particles/ParticleTally.h"

#include "animation/particles/ParticleSystem.h"
#include "animation/particles/ParticleTextureCache.h"

void ParticleTally::Add(const ParticleSystem& system, const gpu::Vertex* vertices, int count) {
    // Nothing is kept while the tally is off or for an empty draw.
    if (!IsOn() || count <= 0) return;
    Run run;
    run.picture = ParticleTextureCache::PathOf(system._tex);
    run.additive = system._additive;
    run.vertices.assign(vertices, vertices + count);
    Keep(std::move(run));
}

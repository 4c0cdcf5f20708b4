#include "animation/particles/ParticleTally.h"

#include "animation/particles/ParticleSystem.h"
#include "animation/particles/ParticleTextureCache.h"

bool ParticleTally::_on = false;
std::vector<ParticleTally::Run> ParticleTally::_runs;

void ParticleTally::SetOn(bool on) {
    _on = on;
    if (!on) _runs.clear();
}

void ParticleTally::Add(const ParticleSystem& system, const gpu::Vertex* vertices, int count) {
    if (!_on || count <= 0) return;
    Run run;
    run.picture = ParticleTextureCache::PathOf(system._tex);
    run.additive = system._additive;
    run.vertices.assign(vertices, vertices + count);
    _runs.push_back(std::move(run));
}

std::vector<ParticleTally::Run> ParticleTally::Take() {
    std::vector<Run> runs;
    runs.swap(_runs);
    return runs;
}

#pragma once
// Keeps the particle quads that systems send to the drawing device while it is switched on (see
// RunTally).
#include "engine/render/RunTally.h"
#include "platform/gpu/GpuTypes.h"

#include <string>
#include <vector>

class ParticleSystem;

// The quads of one system's draw: the path of its picture (empty when the picture is not one of
// the particle pictures loaded by path) and two triangles a quad, in the order the system writes
// them (bottom left, bottom right, top left, bottom right, top left, top right), in the system's
// own coordinates (before the device's transform).
struct ParticleRun {
    std::string picture;
    bool additive = false;
    std::vector<gpu::Vertex> vertices;
};

class ParticleTally : public RunTally<ParticleRun> {
public:
    using Run = ParticleRun;

    static void Add(const ParticleSystem& system, const gpu::Vertex* vertices, int count);
};

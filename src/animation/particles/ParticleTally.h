#pragma once
// Keeps the particle quads that systems send to the drawing device while it is switched on, so a
// benchmark can draw the same quads through another renderer. Switched off (always, in the game)
// it costs one test per system drawn.
#include "platform/gpu/GpuTypes.h"

#include <string>
#include <vector>

class ParticleSystem;

class ParticleTally {
public:
    // The quads of one system's draw: the path of its picture (empty when the picture is not one
    // of the particle pictures loaded by path) and two triangles a quad, in the order the system
    // writes them (bottom left, bottom right, top left, bottom right, top left, top right), in the
    // system's own coordinates (before the device's transform).
    struct Run {
        std::string picture;
        bool additive = false;
        std::vector<gpu::Vertex> vertices;
    };

    static void SetOn(bool on);
    static bool IsOn() { return _on; }
    static void Add(const ParticleSystem& system, const gpu::Vertex* vertices, int count);
    // The runs kept since the tally was switched on or last taken.
    static std::vector<Run> Take();

private:
    static bool _on;
    static std::vector<Run> _runs;
};

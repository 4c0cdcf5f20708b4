#include "FuzzSupport.h"
#include "animation/particles/EffectLibrary.h"
#include "core/report/ReportError.h"
#include "engine/resources/Locale.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Runs a system through a reset, a few frames, a stop and its end, writing its quads each frame.
void Play(ParticleSystem system) {
    static gpu::Vertex vertices[1800];
    system.Reset();
    for (int frame = 0; frame < 4; ++frame) {
        system.Update(0.25f);
        if (system.WriteVertices(vertices, 1800, 1, 1, 1, 1) > 6 * system.GetParticleCount()) std::abort();
    }
    system._emitting = false;
    system._stopped = true;
    system.Update(1000);
    system.Update(1000);
    if (system._deadCount > system.GetParticleCount()) std::abort();
}

}  // namespace

// Any bytes as a particle file and as an effect file: the readers report what is wrong and keep
// what they could read, and every definition and every effect system then plays without fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    SetCurrentLocaleProvider([] { return std::string("English"); });
    static const std::string file = FuzzFolder() + "particles.xml";
    WriteFuzzInput(file, data, size);
    effectLibrary.LoadParticles(file);
    effectLibrary.LoadEffects(file);
    for (const auto& entry : effectLibrary._systems) Play(entry.second);
    for (const auto& entry : effectLibrary._effects)
        for (const ParticleSystem& system : entry.second._systems) Play(system);
    effectLibrary.Clear();
    return 0;
}

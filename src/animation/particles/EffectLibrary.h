#pragma once
#include "animation/particles/ParticleEffect.h"
#include "animation/particles/ParticleSystem.h"

#include <map>
#include <string>

class TiXmlElement;

// The one registry of particle-system definitions and effect prototypes by name, filled by the
// scripts' LoadParticles and LoadEffects and kept for the whole run. Faults of the files are
// error lines ("boxes"); the reading always goes on.
class EffectLibrary {
public:
    // Reads the "ParticleSystem" children of the file's root as definitions. A name already
    // defined shows "Particle system <name> already exist!" and the element is read over the
    // earlier definition. A file that cannot be opened or parsed adds nothing (one error line).
    void LoadParticles(const std::string& fileName);
    // Reads the "Effect" children of the file's root as prototypes; a second effect of the same
    // name adds its systems to the first. Systems name definitions of the library when the root
    // itself holds a "ParticleSystem" (reference mode), and are whole definitions otherwise.
    void LoadEffects(const std::string& fileName);

    // The definition of the name; a missing one shows "System <name> not found!" and an empty
    // definition is added under the name and returned.
    ParticleSystem& GetSystem(const std::string& name);
    // The prototype of the name, for callers to copy; a missing one shows "Effect <name> not
    // found!" and an empty prototype (no systems) is added and returned.
    ParticleEffect& GetEffect(const std::string& name);
    // True when every system of the prototype stops by itself (needStartDeadCounter).
    bool IsEffectFinite(const std::string& name);

    // Appends the systems of an "Effect" element to the effect, in element order, each with its
    // start time and stop rule. The movie resources read their own effect elements with it.
    void ReadEffectSystems(const TiXmlElement& element, bool referenceMode, ParticleEffect& effect);

    // Forgets every definition and prototype and frees the particle pictures; for a device about
    // to go.
    void Clear();

    std::map<std::string, ParticleSystem> _systems;
    std::map<std::string, ParticleEffect> _effects;
};

extern EffectLibrary effectLibrary;

// Makes the scripts' LoadParticles and LoadEffects read into effectLibrary.
void RegisterEffectFileLoaders();

/*
 * Keeps one global library of named particle systems and named effects, both filled from XML
 * files. An effect's systems are either loaded inline or, when the effect file's root also holds
 * ParticleSystem elements, copied by name from systems already in the library, so the particle
 * files a reference needs must be loaded first. Looking up a missing name shows an error box and
 * inserts an empty entry, so later lookups of it find that entry without another box. Clear
 * empties both tables and the particle texture cache.
 */
#include "animation/particles/EffectLibrary.h"

#include "animation/particles/ParticleTextureCache.h"
#include "animation/particles/ParticleXml.h"
#include "engine/lua/ScriptMap.h"

#include <tinyxml.h>

EffectLibrary effectLibrary;

void EffectLibrary::LoadParticles(const std::string& fileName) {
    TiXmlDocument document;
    if (!ReadParticleDocument(fileName, "particle", document)) return;
    for (const TiXmlElement* element = document.RootElement()->FirstChildElement("ParticleSystem"); element != nullptr;
         element = element->NextSiblingElement("ParticleSystem")) {
        const char* name = element->Attribute("name");
        if (name == nullptr) continue;
        auto found = _systems.find(name);
        // A repeated name is reported, yet its element still loads over the system already there.
        if (found != _systems.end())
            ShowParticleErrorBox(std::string("Particle system ") + name + " already exist!");
        else
            found = _systems.emplace(name, ParticleSystem()).first;
        found->second.Load(*element);
    }
}

void EffectLibrary::LoadEffects(const std::string& fileName) {
    TiXmlDocument document;
    if (!ReadParticleDocument(fileName, "effect", document)) return;
    const TiXmlElement* root = document.RootElement();
    // Reference mode is decided once per file, by whether any ParticleSystem sits directly under
    // the root.
    const bool referenceMode = root->FirstChildElement("ParticleSystem") != nullptr;
    for (const TiXmlElement* element = root->FirstChildElement("Effect"); element != nullptr;
         element = element->NextSiblingElement("Effect")) {
        const char* name = element->Attribute("name");
        if (name == nullptr) continue;
        // The first sight of a name creates an empty effect; a repeated name appends its systems
        // to the one already there.
        ReadEffectSystems(*element, referenceMode, _effects[name]);
    }
}

void EffectLibrary::ReadEffectSystems(const TiXmlElement& element, bool referenceMode, ParticleEffect& effect) {
    for (const TiXmlElement* child = element.FirstChildElement("ParticleSystem"); child != nullptr;
         child = child->NextSiblingElement("ParticleSystem")) {
        effect._systems.emplace_back();
        ParticleSystem& system = effect._systems.back();
        if (!referenceMode) {
            system.Load(*child);
        } else if (const char* name = child->Attribute("name")) {
            // A copy of the library's system, which is empty after an error box if the name is
            // unknown; a child without a name stays a default system.
            system = GetSystem(name);
            system.ClearEffectFields();
        }
        // These timing values are read from the child in both modes, after the load or copy.
        ReadParticleBool(*child, "needStartDeadCounter", system._needStartDeadCounter);
        ReadParticleFloat(*child, "deadCountTime", system._deadCountTime);
        ReadParticleFloat(*child, "bornTime", system._bornTime);
    }
}

ParticleSystem& EffectLibrary::GetSystem(const std::string& name) {
    auto found = _systems.find(name);
    if (found != _systems.end()) return found->second;
    ShowParticleErrorBox("System " + name + " not found!");
    return _systems.emplace(name, ParticleSystem()).first->second;
}

ParticleEffect& EffectLibrary::GetEffect(const std::string& name) {
    auto found = _effects.find(name);
    if (found != _effects.end()) return found->second;
    ShowParticleErrorBox("Effect " + name + " not found!");
    return _effects.emplace(name, ParticleEffect()).first->second;
}

// An unknown name is reported and becomes an empty effect, which is then asked whether it is
// infinite.
bool EffectLibrary::IsEffectFinite(const std::string& name) { return !GetEffect(name).IsInfinite(); }

void EffectLibrary::Clear() {
    _systems.clear();
    _effects.clear();
    ParticleTextureCache::Clear();
}

void RegisterEffectFileLoaders() {
    SetEffectFileLoaders([](const std::string& fileName) { effectLibrary.LoadParticles(fileName); },
        [](const std::string& fileName) { effectLibrary.LoadEffects(fileName); });
}

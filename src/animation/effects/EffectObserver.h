#pragma once
#include "animation/effects/ParticleEffectHandle.h"
#include "animation/particles/ParticleEffect.h"
#include "engine/window/IController.h"

#include <cstddef>
#include <list>
#include <memory>

class ParticleEffectHolder;

namespace Core {

// The owner of every fire-and-forget particle effect: holders start effects and hand them over,
// the observer steps them once a frame (at most MAX_STEP seconds at a time, so a long frame
// does not jump an effect ahead) and deletes each one, detaching it from its holder, in the
// first update that finds it finished. It never draws: the holder's owner draws its effects.
// The frame loop adds the one global observer to the controller manager when it starts; it
// never reports finished, so it runs for the whole program.
class EffectObserver : public IController {
public:
    static constexpr float MAX_STEP = 0.1f;

    EffectObserver();
    // Holders that outlive the observer (the order of destruction at exit is not ours) are left
    // with empty lists, so they never reach back to it.
    ~EffectObserver() override;

    // Every effect with dt (capped at MAX_STEP), in start order; then the finished ones go.
    void Update(float dt) override;
    bool IsFinished() override { return false; }

    // Takes the effect over for the holder, at the end of the list.
    ParticleEffectHandle Adopt(ParticleEffect&& effect, ParticleEffectHolder& holder);

    std::size_t GetEffectCount() const { return _entries.size(); }

private:
    struct Entry {
        std::shared_ptr<ParticleEffect> effect;  // the only owner: handles hold weak links
        ParticleEffectHolder* holder;
    };
    std::list<Entry> _entries;
};

// The program's one observer.
extern EffectObserver effectObserver;

}  // namespace Core

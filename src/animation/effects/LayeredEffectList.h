#pragma once
#include "animation/effects/EffectBase.h"
#include "core/object/ObjectSmartPointer.h"

#include <cstddef>
#include <list>

// A control's screen effects, each tagged with a layer number, so the control can draw them
// between the parts of its own drawing (behind a fish with one number, in front with another).
// The list shares ownership of its effects: removing an entry drops its link, and an effect
// that someone else still holds lives on.
class LayeredEffectList {
public:
    // At the end of the list; the effect is updated from the next Update on. An empty pointer
    // is reported and not added.
    void Add(int layer, const ObjectSmartPointer<EffectBase>& effect);
    // In order: a finished effect is removed without being updated, every other one is
    // updated by dt. Effects added meanwhile wait for the next Update.
    void Update(float dt);
    // The effects of that layer, in the order they were added. Drawing removes nothing, so a
    // finished effect is drawn until the next Update.
    void Draw(int layer);

    std::size_t GetCount() const { return _entries.size(); }

private:
    struct Entry {
        int layer;
        ObjectSmartPointer<EffectBase> effect;
    };
    std::list<Entry> _entries;
};

#include "animation/effects/LayeredEffectList.h"

#include "core/report/ReportError.h"

void LayeredEffectList::Add(int layer, const ObjectSmartPointer<EffectBase>& effect) {
    if (!CHECK(effect != NULL)) return;
    _entries.push_back(Entry{layer, effect});
}

void LayeredEffectList::Update(float dt) {
    // Counted, not walked to the end: an effect's update may add others to this list.
    std::size_t remaining = _entries.size();
    for (auto i = _entries.begin(); remaining > 0; --remaining) {
        if (i->effect->IsFinished()) {
            i = _entries.erase(i);
        } else {
            i->effect->Update(dt);
            ++i;
        }
    }
}

void LayeredEffectList::Draw(int layer) {
    for (Entry& entry : _entries)
        if (entry.layer == layer) entry.effect->Draw();
}

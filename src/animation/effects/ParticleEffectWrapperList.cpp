/*
 * Holds shared wrapper pointers in the order they were added. Each update advances the live
 * effects and erases the ones it finds finished, so marking an effect finished is how it leaves
 * the list.
 */
#include "animation/effects/ParticleEffectWrapperList.h"

ObjectSmartPointer<ParticleEffectWrapper> ParticleEffectWrapperList::AddEffect(
    const std::string& name, float x, float y) {
    ObjectSmartPointer<ParticleEffectWrapper> wrapper(new ParticleEffectWrapper(name, x, y));
    _effects.push_back(wrapper);
    return wrapper;
}

void ParticleEffectWrapperList::Update(float dt) {
    for (auto i = _effects.begin(); i != _effects.end();) {
        ParticleEffect& effect = (*i)->_effect;
        if (!effect._finished) effect.Update(dt);
        // Checked again after the update, so an effect that ends in this step is erased without
        // being drawn once more.
        if (effect._finished)
            i = _effects.erase(i);
        else
            ++i;
    }
}

void ParticleEffectWrapperList::Draw() {
    for (ObjectSmartPointer<ParticleEffectWrapper>& wrapper : _effects)
        if (!wrapper->_effect._finished) wrapper->_effect.Draw();
}

void ParticleEffectWrapperList::FinishAll() {
    for (ObjectSmartPointer<ParticleEffectWrapper>& wrapper : _effects) wrapper->_effect._finished = true;
}

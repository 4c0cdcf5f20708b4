/*
 * Wraps a copy of a library effect as a layer object, copying the object's position into the
 * effect just before a draw or a reset.
 */
#include "animation/layered/LoEffect.h"

#include "animation/particles/EffectLibrary.h"

LoEffect::LoEffect(const std::string& name, const std::string& effect)
    : LayerObject(name), _effect(effectLibrary.GetEffect(effect)) {
    _effect.Reset();
}

void LoEffect::Draw() {
    _effect._x = _x;
    _effect._y = _y;
    _effect.Draw();
}

void LoEffect::Update(float dt) {
    if (_isVisible) _effect.Update(dt);
}

void LoEffect::Do(const std::string& command) {
    if (command != "Reset") return;
    _effect._x = _x;
    _effect._y = _y;
    _effect.Reset();
}

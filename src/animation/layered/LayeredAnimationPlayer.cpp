/*
 * Resets the script when built, then each frame updates the set's objects before the script's
 * AnimationDo sees them.
 */
#include "animation/layered/LayeredAnimationPlayer.h"

#include "animation/layered/LayerSet.h"
#include "engine/lua/ScriptMap.h"

LayeredAnimationPlayer::LayeredAnimationPlayer(LayerSet* set) : IController("LayeredAnimationPlayer"), _set(set) {
    CallLuaFunction("AnimationReset");
}

void LayeredAnimationPlayer::Update(float dt) {
    if (_set == nullptr) return;
    _set->Update(dt);
    CallLuaFunction("AnimationDo", dt);
}

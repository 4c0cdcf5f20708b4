#include "animation/AnimationRegistration.h"

#include "animation/frames/CreateAnimation.h"
#include "animation/particles/EffectLibrary.h"

void RegisterAnimationControls() {
    RegisterAnimationResources();
    RegisterEffectFileLoaders();
}

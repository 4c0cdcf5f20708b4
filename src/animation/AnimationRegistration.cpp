#include "animation/AnimationRegistration.h"

#include "animation/frames/CreateAnimation.h"

void RegisterAnimationControls() { RegisterAnimationResources(); }

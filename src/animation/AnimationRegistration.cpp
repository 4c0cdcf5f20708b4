#include "animation/AnimationRegistration.h"

#include "animation/frames/CreateAnimation.h"
#include "animation/mesh/MeshAnimatedControl.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/video/VideoPlayerControl.h"
#include "gui/ControlFactory.h"

void RegisterAnimationControls() {
    RegisterAnimationResources();
    RegisterEffectFileLoaders();
    ControlFactory::RegisterControl("MeshAnimatedControl", ControlFactory::Create<MeshAnimatedControl>);
    ControlFactory::RegisterControl("VideoPlayerControl", ControlFactory::Create<VideoPlayerControl>);
}

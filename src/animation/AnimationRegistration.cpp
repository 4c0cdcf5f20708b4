/*
 * Registers everything the animation layer offers the engine in one call: its resource kinds and
 * effect file loaders, three controls under their class names, two script class registrars, then
 * the effect controls and the movie controls through their own registration functions.
 */
#include "animation/AnimationRegistration.h"

#include "animation/effectcontrols/EffectControlRegistration.h"
#include "animation/frames/CreateAnimation.h"
#include "animation/layered/LayeredAnimation.h"
#include "animation/lua/AnimationLuaClasses.h"
#include "animation/mesh/MeshAnimatedControl.h"
#include "animation/movies/MovieRegistration.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/video/VideoPlayerControl.h"
#include "engine/lua/LuaApi.h"
#include "gui/framework/factory/ControlFactory.h"

void RegisterAnimationControls() {
    RegisterAnimationResources();
    RegisterEffectFileLoaders();
    ControlFactory::RegisterControl("MeshAnimatedControl", ControlFactory::Create<MeshAnimatedControl>);
    ControlFactory::RegisterControl("VideoPlayerControl", ControlFactory::Create<VideoPlayerControl>);
    ControlFactory::RegisterControl("LayeredAnimation", ControlFactory::Create<LayeredAnimation>);
    // The functions themselves are handed over, not called here, so whatever stores them decides
    // when the script classes are registered.
    SetEffectLuaClassRegistrar(&RegisterEffectLuaClass);
    SetLayerLuaClassRegistrar(&RegisterLayerLuaClasses);
    RegisterEffectControls();
    RegisterMovieControls();
}

/*
 * Maps an element's tag name to one of the frame-animation kinds. It also hands that factory to
 * the resource manager, together with callbacks for file-based and strip animations. Through these
 * hooks the manager builds, loads, releases and deletes the animations by function pointer alone.
 * RegisterAnimationResources has to run before the manager reads any resource that needs them.
 */
#include "animation/frames/CreateAnimation.h"

#include "animation/frames/CutJoinAnimation.h"
#include "animation/frames/OldAnimation.h"
#include "animation/frames/OneTextureAnimation.h"
#include "animation/frames/PackedOneTextureAnimation.h"
#include "animation/frames/SubsetAnimation.h"
#include "animation/frames/TextureSetAnimation.h"
#include "core/report/ReportError.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"

ObjectSmartPointer<Animation> CreateAnimation(const ObjectWeakPointer<XmlElement>& xe) {
    const std::string name = xe->GetName();
    if (name == "SubsetAnimation") return ObjectSmartPointer<Animation>(new SubsetAnimation(xe));
    if (name == "TextureSetAnimation") return ObjectSmartPointer<Animation>(new TextureSetAnimation(xe));
    if (name == "OneTextureAnimation") return ObjectSmartPointer<Animation>(new OneTextureAnimation(xe));
    if (name == "PackedOneTextureAnimation") return ObjectSmartPointer<Animation>(new PackedOneTextureAnimation(xe));
    // PackedOneTexture is the per-frame-size form of the packed kind.
    if (name == "PackedOneTexture") return ObjectSmartPointer<Animation>(new PackedOneTexture(xe));
    if (name == "CutJoinAnimation") return ObjectSmartPointer<Animation>(new CutJoinAnimation(xe));
    // An unknown tag fails the assertion and falls through to an empty pointer.
    ASSERT(false);
    return ObjectSmartPointer<Animation>();
}

void RegisterAnimationResources() {
    AnimationHooks hooks;
    hooks.createAnimation = &CreateAnimation;
    hooks.createFromFiles = &OldAnimation::CreateFromFiles;
    // The lambdas wrap member calls, so each hook takes a plain reference or pointer instead of a
    // member pointer.
    hooks.loadFrames = [](OldAnimation& animation) { animation.LoadFrames(); };
    hooks.releaseFrames = [](OldAnimation& animation) { animation.ReleaseFrames(); };
    hooks.destroyOldAnimation = [](OldAnimation* animation) { delete animation; };
    hooks.createFromStrip = &OldAnimation::CreateFromStrip;
    ResourceManager::SetAnimationHooks(hooks);
    ResourceManager::SetTemplateParameterReplacer(&TemplateLib::ReplaceTextParameter);
}

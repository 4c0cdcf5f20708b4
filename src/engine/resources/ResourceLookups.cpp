/*
 * Looks up resources by id in the resource manager's maps, and uploads or releases resource
 * groups. GetTexture tries three places in order: a registered animation frame, then an
 * "animation_frame:" name resolved through its animation, then the texture resources. Each lookup
 * that misses reports an error and returns an empty pointer.
 */
#include "core/report/ReportError.h"
#include "core/time/TimePauser.h"
#include "engine/resources/HardPointer.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/resources/ResourceManager.h"

#include <cstdlib>

namespace {
const std::string ANIMATION_FRAME_PREFIX = "animation_frame:";
}

ObjectSmartPointer<Texture> ResourceManager::GetTexture(const std::string& name) {
    // Frame entries are weak pointers. They are registered by AddFrameTexture or moved to a
    // texture id by LoadTextures.
    auto frame = _frameTextures.find(name);
    if (frame != _frameTextures.end()) {
        ObjectSmartPointer<Texture> texture = HardPointerFrom(frame->second);
        // The packed animation that registered the frame is gone: the name may still be a
        // texture of its own.
        if (texture != NULL) return texture;
    }
    if (name.compare(0, ANIMATION_FRAME_PREFIX.size(), ANIMATION_FRAME_PREFIX) == 0) {
        const std::string rest = name.substr(ANIMATION_FRAME_PREFIX.size());
        // Example: "animation_frame:walk/3" leaves rest "walk/3", giving animation id "walk" and
        // frame text "3".
        const size_t semicolonPos = rest.find('/');
        // A name with no '/' is reported by CHECK and gives an empty pointer.
        if (!CHECK(semicolonPos != std::string::npos)) return ObjectSmartPointer<Texture>();
        UsingPointer<Animation> animation = UseAnimation(rest.substr(0, semicolonPos));
        if (animation == NULL) return ObjectSmartPointer<Texture>();
        int frameIndex = std::atoi(rest.c_str() + semicolonPos + 1);
        // A negative index counts from the end: "-1" with 8 frames becomes 7, the last frame. Text
        // that atoi cannot read gives frame 0.
        if (frameIndex < 0) frameIndex += animation->GetFramesCount();
        UsingPointer<Texture> frameTexture = animation->GetFrame(frameIndex);
        if (frameTexture == NULL) return ObjectSmartPointer<Texture>();
        // Both UsingPointers end on return; the caller keeps an owning pointer to the frame
        // texture.
        return HardPointerFrom(frameTexture.operator->());
    }
    return GetTextureResource(name);
}

ObjectSmartPointer<Texture> ResourceManager::GetTextureResource(const std::string& id) {
    auto found = _textureResources.find(id);
    // A key holding a null pointer, as an alias declared before its target leaves, is reported the
    // same way as a missing key.
    if (found == _textureResources.end() || found->second == NULL) {
        REPORT_ERROR("Texture '" + id + "' not found");
        return ObjectSmartPointer<Texture>();
    }
    return found->second;
}

ObjectSmartPointer<Animation> ResourceManager::GetAnimation(const std::string& id) {
    auto found = _animations.find(id);
    if (found == _animations.end() || found->second == NULL) {
        REPORT_ERROR("Animation '" + id + "' not found");
        return ObjectSmartPointer<Animation>();
    }
    return found->second;
}

UsingPointer<Animation> ResourceManager::UseAnimation(const std::string& id) {
    ObjectSmartPointer<Animation> animation = GetAnimation(id);
    if (animation == NULL) return UsingPointer<Animation>();
    return UsingPointer<Animation>(animation);
}

ObjectSmartPointer<LoadedVertexBuffer> ResourceManager::GetModel(const std::string& id) {
    auto found = _models.find(id);
    if (found == _models.end() || found->second == NULL) {
        REPORT_ERROR("Model '" + id + "' not found");
        return ObjectSmartPointer<LoadedVertexBuffer>();
    }
    return found->second;
}

RectangleTexture* ResourceManager::GetResource(const std::string& id) {
    ResourceRecord<RectangleTexture>* record = _textures2D.Find(id);
    if (record == nullptr) {
        REPORT_ERROR("Resource '" + id + "' not found");
        return nullptr;
    }
    return record->resource;
}

RectangleTexture* ResourceManager::CreateRectangleTexture(const std::string& path) {
    // A resource reference names a Textures2D record by the text after its first character. That
    // record's texture, owned by its store, is returned instead of a new one.
    if (IsResourceReference(path)) return GetResource(path.substr(1));
    RectangleTexture* texture = new RectangleTexture(path);
    texture->Upload();
    return texture;
}

void ResourceManager::UploadTexture(const std::string& id) { _textures2D.Upload(id); }
void ResourceManager::UploadTextureGroup(const std::string& group) { _textures2D.UploadGroup(group); }
void ResourceManager::UploadAnimation(const std::string& id) { _frameAnimations.Upload(id); }
void ResourceManager::UploadAnimationGroup(const std::string& group) { _frameAnimations.UploadGroup(group); }

// Decoding a whole group takes long; the pauser keeps that time out of the game's clock.
// One group name may cover records, texture groups or both: the texture groups are asked only
// when they know the name, since they report a group they do not have.
void ResourceManager::UploadResourceGroup(const std::string& group) {
    TimePauser pauser;
    UploadTextureGroup(group);
    UploadAnimationGroup(group);
    // Example: a group named only by Textures2D records is not in Texture::_groupMembers, so
    // Texture::UploadGroup is skipped. A name unknown everywhere still goes to it, which reports
    // it.
    if (Texture::_groupMembers.count(group) != 0 || !HasRecordGroup(group)) Texture::UploadGroup(group);
}

void ResourceManager::ReleaseResourceGroup(const std::string& group) {
    TimePauser pauser;
    _textures2D.ReleaseGroup(group);
    _frameAnimations.ReleaseGroup(group);
    // Release asks Texture only for a group it has loaded, or for one that no record names.
    if (Texture::_loadedGroups.count(group) != 0 || !HasRecordGroup(group)) Texture::ReleaseGroup(group);
}

bool ResourceManager::HasRecordGroup(const std::string& group) const {
    // Scans every record of both stores on each call.
    for (const auto& entry : _textures2D._resource) {
        if (entry.second.group == group) return true;
    }
    for (const auto& entry : _frameAnimations._resource) {
        if (entry.second.group == group) return true;
    }
    return false;
}

// Forwards to the global resourceManager.
RectangleTexture* CreateRectangleTexture(std::string path) { return resourceManager.CreateRectangleTexture(path); }

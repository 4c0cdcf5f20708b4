/*
 * Loads, binds and frees a model's rectangle texture, releasing it from the render device only
 * when it was created here rather than taken from a texture resource.
 */
#include "progression/choose/ModelTexture.h"

#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/RectangleTexture.h"

ModelTexture::ModelTexture(const std::string& path) { Load(path); }

ModelTexture::~ModelTexture() { Free(); }

void ModelTexture::Free() {
    if (_ownsTexture && _texture != nullptr) {
        Render::device.ReleaseTexture(*_texture);
        delete _texture;
    }
    _texture = nullptr;
    _ownsTexture = false;
}

void ModelTexture::Load(const std::string& path) {
    Free();
    // For a "#" reference the resource named after the "#" is uploaded first; the texture itself
    // is then looked up by the full path in both cases.
    if (ResourceManager::IsResourceReference(path))
        resourceManager.UploadTexture(path.substr(1));
    else
        _ownsTexture = true;
    _texture = resourceManager.CreateRectangleTexture(path);
    // A failed load leaves nothing owned, so a later Free releases nothing.
    if (_texture == nullptr) _ownsTexture = false;
    if (_texture != nullptr) _texture->_linearFilter = 1;
}

bool ModelTexture::Bind() const {
    if (_texture == nullptr) return false;
    Render::device.BindTexture(*_texture);
    return true;
}

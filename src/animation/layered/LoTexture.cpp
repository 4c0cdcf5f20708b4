#include "animation/layered/LoTexture.h"

#include "core/math/Vector3.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/textures/RectangleTexture.h"

LoTexture::LoTexture(const std::string& name, const std::string& texture) : LayerObject(name) {
    if (ResourceManager::IsResourceReference(texture)) {
        // The record's picture is decoded and uploaded once, through the record.
        resourceManager.UploadTexture(texture.substr(1));
    } else {
        _ownsTexture = true;
    }
    _texture = resourceManager.CreateRectangleTexture(texture);
    if (_texture == nullptr) return;
    _x = float(_texture->_width) / 2;
    _y = float(_texture->_height) / 2;
}

LoTexture::~LoTexture() {
    if (!_ownsTexture || _texture == nullptr) return;
    Render::device.ReleaseTexture(*_texture);
    delete _texture;
}

void LoTexture::Draw() {
    if (_texture == nullptr) return;
    RenderDevice& device = Render::device;
    device.BindTexture(*_texture);
    // The quad covers the padded device texture; the picture is its lower-left part, centred on
    // (x, y) when the pivot is at the centre. Mirroring negates the quad about the pivot.
    float width = float(_texture->_hwWidth) * _scale;
    float height = float(_texture->_hwHeight) * _scale;
    float extentX = (float(_texture->_width) + 2 * _rotX) * _scale;
    float extentY = (float(_texture->_height) + 2 * _rotY) * _scale;
    if (_wrapH) {
        width = -width;
        extentX = -extentX;
    }
    if (_wrapV) {
        height = -height;
        extentY = -extentY;
    }
    MatrixScope matrix(device);
    device.Translate(_x + _rotX * _scale, _y + _rotY * _scale, 0);
    device.Rotate(Vector3(0, 0, 1), _angle);
    const float left = -extentX / 2, bottom = -extentY / 2;
    const float right = left + width, top = bottom + height;
    device.DrawTexturedQuad(
        Vector3(left, bottom, 0), Vector3(right, bottom, 0), Vector3(left, top, 0), Vector3(right, top, 0), 0, 1, 0, 1);
}

void LoTexture::Do(const std::string& command) {
    if (command == "WrapH") _wrapH = true;
    if (command == "WrapV") _wrapV = true;
}

/*
 * Updates every object of a layer and draws the visible ones, each drawn under the layer's offset
 * and scale.
 */
#include "animation/layered/AnimLayer.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

void AnimLayer::Draw() {
    if (!_isVisible) return;
    RenderDevice& device = Render::device;
    for (const std::unique_ptr<LayerObject>& object : _objects) {
        // The scope is made once per object, so the layer's translate and scale are set afresh for
        // each one.
        MatrixScope matrix(device);
        device.Translate(_x, _y, 0);
        device.ScaleUniform(_scale);
        if (object->_isVisible) object->Draw();
    }
}

void AnimLayer::Update(float dt) {
    for (const std::unique_ptr<LayerObject>& object : _objects) object->Update(dt);
}

LayerObject* AnimLayer::getObject(const std::string& name) {
    for (const std::unique_ptr<LayerObject>& object : _objects)
        if (object->_name == name) return object.get();
    return nullptr;
}

#include "animation/effectcontrols/PlacedEffectsControl.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

void PlacedEffectsControl::StartAt(const std::string& name, float x, float y) {
    if (name.empty()) return;  // a missing name was reported where it was read
    // Placed, then reset again, so that every system starts at the new place.
    if (ParticleEffect* effect = _effects.StartEffect(name).Get()) {
        effect->_x = x;
        effect->_y = y;
        effect->Reset();
    }
}

void PlacedEffectsControl::Draw() {
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    const Point parent = GetScreenPos() - GetInParentPos();
    device.Translate(float(parent.x), float(parent.y), 0.0f);
    _effects.DrawAll();
}

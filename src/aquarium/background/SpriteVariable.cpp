/*
 * Shows a sprite while its variable is not 0, running a delayed fade-in flare each time the
 * variable changes from 0 to nonzero since the last frame.
 */
#include "aquarium/background/SpriteVariable.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

SpriteVariable::SpriteVariable(const UsingPointer<Texture>& texture, const std::string& variableName)
    : _variable(new IntVariable(variableName, 0)), _texture(texture), _shown(_variable->GetValue() != 0) {}

void SpriteVariable::Update(float dt) {
    const bool on = _variable->GetValue() != 0;
    if (!_shown && on) {
        // `_shown` starts from the value at construction, so a sprite that is already on gets no
        // flare.
        _flare = std::make_unique<FlarePosition>(0.3f, true, 0.0f, 0.0f, 0.55f);
    } else if (_flare) {
        _flare->Update(dt);
        if (_flare->HasFlared()) _flare.reset();
    }
    _shown = on;
}

void SpriteVariable::Draw() {
    if (_variable->GetValue() == 0 || _texture == NULL) return;
    if (!_flare) {
        _texture->Draw(Point(x, y));
    } else if (_flare->IsFlaring()) {
        AlphaScope fade(Render::device, _flare->GetPosition());
        _texture->Draw(Point(x, y));
    }
}

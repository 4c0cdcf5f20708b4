/*
 * Runs a particle effect from the movie's resources and, after each update, moves it so that its
 * emitter is drawn on the emitter track's point whatever the object's rotation and zoom.
 */
#include "animation/movies/player/MoviePlayerEffect.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "core/xml/ElementReader.h"

#include <cmath>

MoviePlayerEffect::MoviePlayerEffect(const ElementReader& element, int frameCount)
    : MoviePlayerDynamicObject(element, "effect") {
    if (Require(element, "resId")) {
        _effect = movieEditorResMgr.GetEffect(element.GetString("resId"));
        if (_effect == nullptr) Spoil();  // the registry has said which id it lacks
    }
    LoadInterpolator(element, new EffectInterpolator(this, frameCount));
    if (!IsValid()) return;
    // The first placement happens before Reset, so the effect starts from the right point.
    UpdateObject(0.0f);
    _effect->Reset();
}

void MoviePlayerEffect::DrawContent() {
    if (_effect) _effect->Draw();
}

void MoviePlayerEffect::UpdateObject(float dt) {
    if (!_effect) return;
    _effect->Update(dt);
    Place();
}

void MoviePlayerEffect::Place() {
    const EffectInterpolator* track = static_cast<const EffectInterpolator*>(GetInterpolator());
    const float dx = track->GetEmitterX() - track->GetX();
    const float dy = track->GetEmitterY() - track->GetY();
    // Degrees to radians. Rotating by minus the angle and dividing by the zoom undoes Draw's
    // transform: with angle 90, dx 10, dy 0, zoom 1 and centre 0, this gives x 0, y -10, which
    // Draw turns back into 10, 0.
    const float a = track->GetAngle() * 3.1415925f * 0.0055555557f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    _effect->_x = (c * dx + s * dy) / track->GetXZoom() + track->GetCenterX();
    _effect->_y = (c * dy - s * dx) / track->GetYZoom() + track->GetCenterY();
}

void MoviePlayerEffect::Start() {
    if (_effect) _effect->Reset();
}

void MoviePlayerEffect::Stop() {
    if (_effect) _effect->Finish();
}

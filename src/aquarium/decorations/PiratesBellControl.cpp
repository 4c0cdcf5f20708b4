/*
 * Loads up to five textures and builds a closed two-key swing curve and a three-key rocking curve.
 * Each Update advances both phases and eases the swing period, amplitude and rocking period back
 * toward calm. It rings near the swing's ends and turns both phases into the angles that Draw
 * applies through nested matrix scopes. MouseDown only resets the swing period, rocking period and
 * ring timer. MouseMove keeps the mouse position for MouseDown's hit test.
 */
#include "aquarium/decorations/PiratesBellControl.h"

#include "core/math/Vector3.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <algorithm>

namespace {

UsingPointer<Texture> Part(const ElementReader& reader, const std::string& name) {
    const std::string id = reader.GetChild(name).GetString("textureId");
    // Without a textureId the part stays null, and DrawAt and the hit test skip it.
    if (id.empty()) return UsingPointer<Texture>();
    return UsingPointer<Texture>(resourceManager.GetTexture(id));
}

void DrawAt(const UsingPointer<Texture>& texture) {
    if (texture != NULL) texture->Draw(Point(0, 0));
}

// Turns the world about (x, y) by degrees; the caller's matrix scope takes it back.
void TurnAbout(float x, float y, float degrees) {
    RenderDevice& device = Render::device;
    device.Translate(x, y, 0);
    device.Rotate(Vector3(0, 0, 1), degrees);
    device.Translate(-x, -y, 0);
}

}  // namespace

PiratesBellControl::PiratesBellControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader reader(xe);
    _bell = Part(reader, "bell");
    _bellShadow = Part(reader, "bellShadow");
    _bell1 = Part(reader, "bell1");
    _bell1Shadow = Part(reader, "bell1Shadow");
    _ring = Part(reader, "ring");
    _swing.addKey(-4);
    _swing.addKey(4);
    _swing.CalculateGradient(true);
    _rocking.addKey(-1);
    _rocking.addKey(0);
    _rocking.addKey(1);
    _rocking.CalculateGradient(false);
    // The swing starts where it passes 0.
    while (_swingPhase < 1.0f && _swing.getGlobalFrame(_swingPhase) < 0) _swingPhase += 0.001f;
}

void PiratesBellControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (MouseMoveEvent* move = event.GetIfAlive()) RememberMousePos(move->GetMousePos());
}

void PiratesBellControl::MouseDown(ObjectWeakPointer<MouseDownEvent>) {
    const Point at = GetScreenPos();
    const Point p(GetMousePos().x - at.x, GetMousePos().y - at.y);
    // The hit test reads the unturned pictures at the mouse's offset from the control.
    const bool hit = (_bell != NULL && _bell->IsOpaque(p.x, p.y)) || (_bell1 != NULL && _bell1->IsOpaque(p.x, p.y));
    if (!hit) return;
    _swingPeriod = 0.8f;
    _rockingPeriod = 0.125f;
    _ringTime = 5.0f;
}

void PiratesBellControl::Update(float dt) {
    // The period grows by 1/15 a second, so 0.8 s takes 33 s to return to 3 s.
    _swingPeriod = std::min(_swingPeriod + dt * 0.0666667f, 3.0f);
    const float ds = dt / _swingPeriod;
    _swingPhase += ds;
    _rockingPhase += float(_rockingDirection) * dt / _rockingPeriod;
    // The ring timer is above 4.7 only in the 0.3 s after a strike. Rising 20 a second, the
    // amplitude goes from 0.2 to 5 in 0.24 s, then falls 1 a second to its floor of 0.2.
    if (_ringTime > 4.7f)
        _amplitude = std::min(_amplitude + 20 * dt, 5.0f);
    else
        _amplitude = std::max(_amplitude - dt, 0.2f);
    _ringTime = std::max(_ringTime - dt, 0.0f);
    // Twice a swing, at its ends, while the strike is fresh.
    if (_amplitude > 4.8f && (_swingPhase >= 1 || (_swingPhase <= 0.5f && _swingPhase + ds > 0.5f)))
        Sound::soundSystem.PlaySamplePanned("ship_bell", Sound::SoundSample::NO_PAN, false);
    // The overshoot past 1 is dropped rather than carried over.
    if (_swingPhase >= 1) _swingPhase = 0;
    if ((_rockingPhase >= 1 && _rockingDirection > 0) || (_rockingPhase <= 0 && _rockingDirection < 0)) {
        _rockingDirection = -_rockingDirection;
        // The phase restarts from the end it reached, running the other way.
        _rockingPhase = _rockingDirection > 0 ? 0.0f : 1.0f;
        if (_rockingPeriod < 10) _rockingPeriod += 0.1f;
        // Once the ring timer runs out, the rocking returns straight to 10 s a stroke.
        if (_ringTime <= 0) _rockingPeriod = 10.0f;
    }
    _rockingAngle = _rocking.getGlobalFrame(_rockingPhase);
    // Both angles are in degrees, as TurnAbout takes them.
    _swingAngle = _swing.getGlobalFrame(_swingPhase) * _amplitude;
}

void PiratesBellControl::Draw() {
    RenderDevice& device = Render::device;
    MatrixScope control(device);
    const Point at = GetScreenPos();
    device.Translate(float(at.x), float(at.y), 0);
    {
        // The shadows only inside the strip; the clip stands in the control's own coordinates.
        ClipScope strip(device, Rect(27, 0, 40, 200), ClipEdges{true, true, true, true});
        MatrixScope rocking(device);
        TurnAbout(32, 120, _rockingAngle);
        {
            BlendScope multiply(device, BlendMode::Multiply);
            DrawAt(_bellShadow);
        }
        // Opened inside the rocking scope, so bell1's shadow turns by both angles, just as bell1
        // does below.
        MatrixScope swing(device);
        TurnAbout(32, 100, _swingAngle);
        BlendScope multiply(device, BlendMode::Multiply);
        DrawAt(_bell1Shadow);
    }
    {
        MatrixScope rocking(device);
        TurnAbout(32, 120, _rockingAngle);
        {
            MatrixScope swing(device);
            TurnAbout(32, 100, _swingAngle);
            DrawAt(_bell1);
        }
        // Drawn after bell1's swing scope has closed, so bell turns only with the rocking.
        DrawAt(_bell);
    }
    // Outside every inner scope, the ring is only moved to the control's position.
    DrawAt(_ring);
}

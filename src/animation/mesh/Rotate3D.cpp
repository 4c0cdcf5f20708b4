/*
 * Keeps a phase that grows by |speed| turns per second. Draw translates the picture to (x, y),
 * tilts it, then spins it by that phase.
 */
#include "animation/mesh/Rotate3D.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "engine/render/RenderScopes.h"

Rotate3D::Rotate3D(
    const UsingPointer<Texture>& texture, int pivotX, int pivotY, float angleX, float angleY, float speed)
    : _texture(texture), _pivotX(pivotX), _pivotY(pivotY), _angleX(angleX), _angleY(angleY), _speed(speed) {}

void Rotate3D::Update(float dt) {
    _phase += Math::fabs(_speed) * dt;
    // Wraps the phase back into one turn: 0.9 plus a step of 0.25 gives 1.15, which becomes 0.15.
    if (_phase > 1.0f) _phase -= 1.0f;
}

void Rotate3D::Draw() {
    if (_texture == NULL) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(float(x), float(y), 0.0f);
    device.Rotate(Vector3(0.0f, 1.0f, 0.0f), _angleY);
    device.Rotate(Vector3(1.0f, 0.0f, 0.0f), _angleX);
    // The sign of the speed picks the direction, since the phase itself only grows; a phase of
    // 0.25 turns 90 degrees.
    device.Rotate(Vector3(0.0f, 0.0f, 1.0f), float(Math::sign(_speed)) * _phase * 360.0f);
    _texture->Draw(Point(-_pivotX, -_pivotY));
}

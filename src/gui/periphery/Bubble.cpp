/*
 * Animates one logo bubble. The constructor builds a mesh with 3 x 3 nodes on the bottom or up
 * picture and seeds five oscillators. Update copies four oscillator offsets onto mesh nodes and
 * advances the letter's oscillator. Draw layers bottom, letter and up inside a transform set by
 * the show progress.
 */
#include "gui/periphery/Bubble.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <cmath>

namespace {

// A turn takes 4 to 12 seconds.
constexpr float MIN_SPEED = Math::PI / 6.0f;
constexpr float MAX_SPEED = Math::PI / 2.0f;
// Two cells each way give three nodes per row and per column.
constexpr int MESH_CELLS = 2;

}  // namespace

Bubble::Bubble(Point position, UsingPointer<Texture> bottom, float radius, const Point& letterOffset,
    UsingPointer<Texture> letter, UsingPointer<Texture> up)
    : _position(position), _bottom(bottom), _letter(letter), _up(up) {
    // The four node oscillators start alike (one phase, one amplitude) and drift apart as each
    // draws its own speeds.
    Oscillator prototype;
    prototype.Init(radius, 0.0f, MIN_SPEED, MAX_SPEED);
    for (auto& column : _nodeOscillators) column.fill(prototype);

    // The mesh and the half size come from the bottom picture when there is one, otherwise from
    // up.
    const UsingPointer<Texture>& base = _bottom != NULL ? _bottom : _up;
    if (base != NULL) {
        _mesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(base, MESH_CELLS, MESH_CELLS, 1.0f, 1.0f));
        const Rect rect = base->GetRectangle();
        // Halves are integers: a picture 65 by 40 gives (32, 20).
        _halfSize = Point(rect.width / 2, rect.height / 2);
    } else {
        ASSERT(false);
    }

    _letterPosition = _halfSize;
    if (_letter != NULL) {
        const Rect rect = _letter->GetRectangle();
        // Centres the letter on the bubble's centre moved by the offset. For example, half size
        // 32, offset 4 and a letter 20 wide give x 26.
        _letterPosition =
            Point(_halfSize.x + letterOffset.x - rect.width / 2, _halfSize.y + letterOffset.y - rect.height / 2);
    }
    _letterOscillator.Init(radius, 0.0f, MIN_SPEED, MAX_SPEED);
}

void Bubble::Update(float dt) {
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        for (int j = 0; j < 2; ++j) {
            Oscillator& oscillator = _nodeOscillators[i][j];
            oscillator.Update(dt);
            // Without a mesh (reported when built) the oscillators still run, and nothing moves.
            if (_mesh == NULL) continue;
            _mesh->GetPosition(i, j) =
                _mesh->GetGridPoint(i, j) + FPoint(side * oscillator.offsetX, side * oscillator.offsetY);
        }
    }
    _letterOscillator.Update(dt);
}

void Bubble::Draw(float progress) {
    const float t = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(float(_position.x), float(_position.y), 0.0f);
    // The scale grows from 0.5 at t = 0 to 1 at t = 1, and alpha follows t.
    device.ScaleUniform((t + 1.0f) * 0.5f);
    AlphaScope alpha(device, t);
    // Rises into place: 0 at t = 1, about -91.94 at t = 0.
    device.Translate(0.0f, 200.0f * (std::cos(t - 1.0f) - 1.0f), 0.0f);
    // Moves the origin to the picture's corner so the bubble centres on its position.
    device.Translate(-float(_halfSize.x), -float(_halfSize.y), 0.0f);
    if (_bottom != NULL && _mesh != NULL) {
        _mesh->SetTexture(_bottom);
        _mesh->Draw();
    }
    if (_letter != NULL) {
        MatrixScope letter(device);
        // Rotates the letter about the bubble's centre by the oscillator's x offset, then bobs it
        // by the y offset.
        device.Translate(float(_halfSize.x), float(_halfSize.y), 0.0f);
        device.Rotate(Vector3(0.0f, 0.0f, 1.0f), _letterOscillator.offsetX);
        device.Translate(-float(_halfSize.x), -float(_halfSize.y), 0.0f);
        _letter->DrawAt(FPoint(float(_letterPosition.x), float(_letterPosition.y) + _letterOscillator.offsetY));
    }
    if (_up != NULL && _mesh != NULL) {
        _mesh->SetTexture(_up);
        _mesh->Draw();
    }
}

/*
 * Drives the tank-choice screen's cassette: a flat picture that lifts and tilts under the mouse
 * and, once clicked, a 3-D model flying along a keyed pose path, after which the screen darkens,
 * bars slide in and the reels spin. Update runs the forward flight after OnClick, or the reverse
 * one after AcceptMessage receives the label id. Draw renders whatever state those steps leave in
 * _path, _darkening, the bars and the reels. Outgoing requests wait in _message until GetMessage
 * takes them.
 */
#include "progression/choose/ChooseControlCasset.h"

#include "core/math/FPoint.h"
#include "core/math/Vector3.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "progression/choose/ChooseProjection.h"

#include <algorithm>
#include <cmath>

namespace {

UsingPointer<Texture> TextureOf(const ElementReader& reader, const std::string& child) {
    return UsingPointer<Texture>(resourceManager.GetTexture(reader.GetChild(child).GetString("textureId")));
}

// Adds one key at the same time to all six splines, so they stay aligned key for key.
void AddKey(
    ExactPositionSpline& path, float time, float x, float y, float depth, float xAngle, float yAngle, float zAngle) {
    path.xSpline.addKey(time, x);
    path.ySpline.addKey(time, y);
    path.depthSpline.addKey(time, depth);
    path.xAngleSpline.addKey(time, xAngle);
    path.yAngleSpline.addKey(time, yAngle);
    path.zAngleSpline.addKey(time, zAngle);
}

}  // namespace

// Moves by the old speed, then changes speed at a rate tied to kMaxSpeed: braking drops from full
// to zero in 0.4 s, and speeding up climbs from zero to full in 0.8 s.
void ChooseControlCasset::Reels::Step(float dt) {
    angle += speed * dt;
    const float a = dt * kMaxSpeed;
    if (braking)
        speed = std::max(speed - 2.5f * a, 0.0f);
    else
        speed = std::min(speed + 1.25f * a, kMaxSpeed);
    // fmod keeps the sign, so a negative angle stays in (-360, 0].
    angle = std::fmod(angle, 360.0f);
}

void ChooseControlCasset::Reels::Stop() {
    angle = 0.0f;
    speed = 0.0f;
    braking = false;
}

void ChooseControlCasset::Reels::Draw(float x, float y, float depth) const {
    if (up == nullptr) return;
    RenderDevice& device = Render::device;
    // Nothing is drawn without the casing texture, reels included. Sizes scale as 0.7605 / depth,
    // so at depth 0.45 f is about 1.69.
    const int h = up->GetRectangle().width / 2;
    const float f = 0.7605f / depth;
    MatrixScope matrix(device);
    device.Translate(x + float(3 - h) * f, y - 7.0f, 0.0f);
    device.ScaleUniform(f);
    const struct {
        const UsingPointer<Texture>& texture;
        float x, corner;
    } reels[] = {{left, 91.0f, -82.5f}, {right, 261.0f, -83.5f}};
    for (const auto& reel : reels) {
        if (reel.texture == nullptr) continue;
        MatrixScope turn(device);
        device.Translate(reel.x, 89.0f, 0.0f);
        device.Rotate(Vector3(0, 0, 1), -angle);
        reel.texture->DrawAt(FPoint(reel.corner, reel.corner));
    }
    // The casing is drawn after the reels, on top of them.
    up->DrawAt(FPoint(0.0f, 0.0f));
}

ChooseControlCasset::ChooseControlCasset(const ElementReader& reader) : ChooseControlItem(reader) {
    const ElementReader rols = reader.GetChild("rols");
    _reels.up = TextureOf(rols, "upTexture");
    _reels.left = TextureOf(rols, "leftRol");
    _reels.right = TextureOf(rols, "rightRol");
    const ElementReader exact = reader.GetChild("exactPosition");
    const float x = exact.GetFloat("x"), y = exact.GetFloat("y"), depth = exact.GetFloat("depth");
    // "z" feeds the item's own depth and is kept as _restDepth for the way back; it is separate
    // from the path's "depth" value.
    _depth = _restDepth = exact.GetFloat("z");
    const float zAngle = exact.GetFloatOrDef("zAngle", 0.0f), yAngle = exact.GetFloatOrDef("yAngle", 0.0f),
                xAngle = exact.GetFloatOrDef("xAngle", 8.0f);
    _risePerClick = exact.GetFloat("OnMouseUp");
    _turnPerClick = exact.GetFloat("OnMouseRotate");
    _labelId = reader.GetString("textRes");
    _label = resourceManager.GetString(_labelId);
    // Visibility is stored per label id and defaults to hidden, so HitTest and Draw ignore the
    // cassette until that flag or AcceptMessage sets it.
    _shown = PermanentStorage::GetLocalBoolOrDef("is show " + _labelId, false);
    if (const ElementReader picture = reader.FindChild("texturePos")) {
        _picture = UsingPointer<Texture>(resourceManager.GetTexture(picture.GetString("textureId")));
        _picturePoint = picture.GetPoint();
        _darkened = picture.GetBoolOrDef("darkned", false);
    }
    _texture.Load(reader.GetChild("texture").GetString("textureId"));

    // The rest pose is key zero. Key times are fractions of the flight, because the path is
    // evaluated at _time / _duration.
    AddKey(_path, 0.0f, x, y, depth, xAngle, yAngle, zAngle);
    const std::vector<ElementReader> keys = exact.GetChildren("key");
    for (const ElementReader& key : keys)
        AddKey(_path, key.GetFloat("time"), key.GetFloat("x"), key.GetFloat("y"), key.GetFloat("depth"),
            key.GetFloat("xAngle"), key.GetFloat("yAngle"), key.GetFloat("zAngle"));
    if (keys.empty()) {
        // The flight of the game's one cassette: a lift and turn over, then to the screen's top.
        AddKey(_path, 0.05f, x, y, depth, xAngle, yAngle, zAngle);
        AddKey(_path, 0.2f, x + 20.0f, y - 40.0f, depth - 0.01f, -70.0f, 190.0f, 0.0f);
        AddKey(_path, 0.6f, 477.0f, 375.0f, 1.25f, 49.0f, 180.0f, 45.0f);
        AddKey(_path, 1.0f, 400.0f, 126.0f, 0.45f, 0.0f, 360.0f, 0.0f);
    }
    // Gradients must be computed after the last key. Evaluate(0) leaves the rest pose in the
    // fields that drawing reads.
    _path.CalculateGradient();
    _path.Evaluate(0.0f);
    _model = resourceManager.GetModel("CASSETE_VERTEX");
}

ChooseControlCasset::~ChooseControlCasset() = default;

bool ChooseControlCasset::HitTest(int x, int y) {
    if (!_shown || _picture == nullptr) return false;
    // Coordinates are taken relative to the picture's corner, and a hit needs an opaque pixel, not
    // just the rectangle.
    const int px = x - _picturePoint.x, py = y - _picturePoint.y;
    return _picture->GetRectangle().Contains(px, py) && _picture->IsOpaque(px, py);
}

std::string ChooseControlCasset::GetMessage() {
    std::string message;
    // Swapping hands out the pending message and empties _message, so each message is reported
    // once.
    message.swap(_message);
    return message;
}

void ChooseControlCasset::AcceptMessage(const std::string& message) {
    // Only the label id starts the return. It jumps to the end of the flight with full bars and
    // reels braking from full speed, so ReturnStep can run everything backwards.
    if (message != _labelId) return;
    _topBar = float(kTopBar);
    _bottomBar = float(kBottomBar);
    _fromCutScene = true;
    _reels.braking = true;
    _reels.speed = Reels::kMaxSpeed;
    // Braking from full speed covers about 0.2 × kMaxSpeed degrees, so starting at -0.18 ×
    // kMaxSpeed stops the reels near zero.
    _reels.angle = -0.18f * Reels::kMaxSpeed;
    // Shown from now on for this screen; the player's flag is the scripts' to set.
    _shown = true;
    _darkening.reset(new FlarePosition(kDarkeningTime, true, 0.0f, 0.0f, 0.0f));
    _time = _duration;
    _flying = true;
    _path.Evaluate(1.0f);
    _depth = 1.0f;
    // ReturnStep raises this to 0.45 at 0.2 per second, which takes 0.6 s.
    _path.depth = 0.33f;
    _message = "Ok";
    Sound::soundSystem.PlaySample("cassete_fly_out");
}

void ChooseControlCasset::OnClick() {
    _flying = true;
    _message = "want to send:Choose tank fly cassete";
    _reels.Stop();
    Sound::soundSystem.PlaySample("cassete_fly_in");
}

void ChooseControlCasset::OnMouseEnter() {
    if (!_flying) {
        // Hover offsets are applied only at rest; during a flight ForwardStep drains them to zero.
        _riseOffset = _risePerClick;
        _turnOffset = _turnPerClick;
        if (_darkened) _message = "pse:hide dark";
    }
    _hoverTime = 0.0f;
    _hovered = true;
    Sound::soundSystem.PlaySample("over_cassete");
}

void ChooseControlCasset::OnMouseLeave() {
    if (!_flying) {
        _riseOffset = 0.0f;
        _turnOffset = 0.0f;
        if (_darkened) _message = "pse:show dark";
    }
    _hovered = false;
}

void ChooseControlCasset::Update(float dt) {
    if (_flying) {
        if (_fromCutScene)
            ReturnStep(dt);
        else
            ForwardStep(dt);
    }
    if (_hovered) {
        // The pulse runs from 1 to 1.05 as |sin(3t)|, repeating every π/3 ≈ 1.05 s. After the
        // mouse leaves it sinks at 0.3 per second, so from 1.05 it returns to 1 in about 0.17 s.
        _hoverTime += 3.0f * dt;
        _hoverPulse = 1.0f + 0.05f * std::fabs(std::sin(_hoverTime));
    } else if (_hoverPulse > 1.0f) {
        _hoverPulse = std::max(_hoverPulse - 0.3f * dt, 1.0f);
    }
}

void ChooseControlCasset::ForwardStep(float dt) {
    _time += dt;
    _riseOffset = std::max(_riseOffset - _risePerClick * dt / _duration, 0.0f);
    _turnOffset = std::max(_turnOffset - _turnPerClick * dt / _duration, 0.0f);
    // From 15% of the flight on, the item's depth is 1; ReturnStep restores the rest value below
    // the same mark.
    if (_time / _duration >= 0.15f) _depth = 1.0f;
    if (_time < _duration) {
        _path.Evaluate(_time / _duration);
        return;
    }
    _time = _duration;
    // The first frame past the end only starts the darkening, pins the last key and stops the
    // reels. The bars and reels move from the next frame on.
    if (!_darkening) {
        _darkening.reset(new FlarePosition(kDarkeningTime, true, 0.0f, 0.0f, 0.5f));
        _path.Evaluate(1.0f);
        _reels.Stop();
        Sound::soundSystem.PlaySample("rools");
        return;
    }
    _darkening->Update(dt);
    // Bars grow by 5/3 of their height per second, so they fill in 0.6 s.
    _topBar = std::min(_topBar + float(kTopBar) * dt * 5.0f / 3.0f, float(kTopBar));
    _bottomBar = std::min(_bottomBar + float(kBottomBar) * dt * 5.0f / 3.0f, float(kBottomBar));
    _reels.Step(dt);
    // Depth falls to 0.33 at 0.2 per second. y shifts by 150 per unit below 0.45, so at 0.33 it is
    // 18 less than the last key's y.
    _path.depth = std::max(_path.depth - 0.2f * dt, 0.33f);
    _path.y = _path.ySpline.getGlobalFrame(1.0f) - (0.45f - _path.depth) * 150.0f;
    // The flight ends only when the darkening flare finishes; the label id tells the receiver
    // which cassette it was.
    if (_darkening->HasFlared()) {
        _flying = false;
        _message = "want to send:Choose tank cassete " + _labelId;
    }
}

void ChooseControlCasset::ReturnStep(float dt) {
    // Reverses the forward ending. With the factor of 500, depth 0.33 puts y 60 below the last
    // key's value. Dropping the flare afterwards lets the next frames rewind the path.
    if (_darkening) {
        _darkening->Update(dt);
        _reels.Step(dt);
        _topBar = std::max(_topBar - float(kTopBar) * dt * 5.0f / 3.0f, 0.0f);
        _bottomBar = std::max(_bottomBar - float(kBottomBar) * dt * 5.0f / 3.0f, 0.0f);
        if (_darkening->HasFlared()) _darkening.reset();
        _path.depth = std::min(_path.depth + 0.2f * dt, 0.45f);
        _path.y = _path.ySpline.getGlobalFrame(1.0f) - (0.45f - _path.depth) * 500.0f;
        return;
    }
    _time -= dt;
    if (_time <= 0.0f) {
        _time = 0.0f;
        _flying = false;
        _fromCutScene = false;
        // Reaching zero reports the cassette as back in place and returns Update to forward mode.
        _message = "want to send:Cassete on position";
    }
    _path.Evaluate(_time / _duration);
    if (_time / _duration < 0.15f) _depth = _restDepth;
}

// ---------------------------------------------------------------- drawing

void ChooseControlCasset::ApplyTransform() {
    RenderDevice& device = Render::device;
    // The camera sits on the z axis at eye distance × depth. Positions are measured from (400,
    // 300) and scaled by depth, so x = 477 at depth 1.25 moves by 96.25. The hover rise is applied
    // along the model's own axes, before the 4× scale.
    const float d = ChooseProjection::EyeDistance();
    const float eye[3] = {0.0f, 0.0f, d * _path.depth}, at[3] = {0.0f, 0.0f, 0.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    device.LoadMatrix(Matrix4::LookAtRH(eye, at, up));
    device.Translate((_path.x - 400.0f) * _path.depth, (_path.y - 300.0f) * _path.depth, 0.0f);
    device.Rotate(Vector3(0, 1, 0), _path.yAngle);
    device.Rotate(Vector3(1, 0, 0), _path.xAngle + _turnOffset);
    device.Rotate(Vector3(0, 0, 1), _path.zAngle);
    device.Translate(0.0f, _riseOffset, 0.0f);
    device.ScaleUniform(4.0f);
}

void ChooseControlCasset::DrawLabel() {
    // The label is drawn only while the x angle is negative; a NaN angle also returns here.
    if (!(_path.xAngle < 0.0f)) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Rotate(Vector3(1, 0, 0), -90.0f);
    device.Rotate(Vector3(0, 1, 0), 180.0f);
    device.Translate(-5.0f, 1.0f, 36.9f);
    device.SetCurrentFont("white18");
    const int width = device.GetFontStringWidth(_label, "white18");
    // Long labels shrink to fit kLabelWidth: a width of 200 against 100 gives fit 0.5 and a scale
    // of 0.2 × pulse. A zero width keeps fit at 1.
    const float fit = width > 0 ? std::min(1.0f, float(kLabelWidth) / float(width)) : 1.0f;
    device.PrintString(FPoint(5.0f, 0.0f), _label, 0.4f * fit * _hoverPulse, 2, true);
}

void ChooseControlCasset::DrawDarkening() {
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    // The identity model-view lets the reels and rectangles use screen coordinates under the
    // restored projection.
    device.LoadIdentity();
    _reels.Draw(_path.x, _path.y, _path.depth);
    TextureOffScope flat(device);
    if (_darkening->IsFlaring()) {
        const float p = _darkening->GetPosition();
        ColorScope black(device, Color(0, 0, 0, 255));
        AlphaScope alpha(device, _fromCutScene ? 1.0f - p : p);
        device.DrawRect(0, 0, 800, 600);
    }
    const int bottom = int(_bottomBar), top = int(_topBar);
    {
        // Each bar is filled orange, then covered in black except for 2 px on its inner side. Bars
        // of 2 px or less stay fully orange.
        ColorScope edge(device, Color(245, 164, 7, 255));
        device.DrawRect(0, 0, 800, bottom);
        device.DrawRect(0, 600 - top, 800, top);
    }
    ColorScope black(device, Color(0, 0, 0, 255));
    if (bottom > 2) device.DrawRect(0, 0, 800, bottom - 2);
    if (top > 2) device.DrawRect(0, 600 - top + 2, 800, top - 2);
}

void ChooseControlCasset::Draw() {
    if (!_shown) return;
    RenderDevice& device = Render::device;
    // The incoming projection is saved for the flat darkening overlay drawn inside the perspective
    // scope.
    const Matrix4 previous = device.GetProjection();
    const bool atRest = !_flying && _riseOffset == 0.0f && _turnOffset == 0.0f;
    // At rest only the picture and label are drawn. The model appears once the cassette flies or
    // hover has lifted it.
    if (atRest && _picture != nullptr) {
        _picture->Draw(_picturePoint);
        ProjectionScope projection(device, ChooseProjection::Perspective(device));
        MatrixScope world(device);
        ApplyTransform();
        DrawLabel();
        return;
    }
    ProjectionScope projection(device, ChooseProjection::Perspective(device));
    MatrixScope world(device);
    ApplyTransform();
    CullScope cull(device, gpu::CullMode::Clockwise);
    {
        DepthScope depth(device, true, true);
        if (_model != nullptr && _texture.Bind()) device.DrawVertexBuffer(*_model.operator->());
    }
    if (_darkening) {
        DepthScope depth(device, false, false);
        CullScope none(device, gpu::CullMode::None);
        ProjectionScope flat(device, previous);
        DrawDarkening();
    }
    // While the label pulses above 1 it is drawn without depth test or write, so the model cannot
    // hide it.
    DepthScope depth(device, _hoverPulse <= 1.0f, _hoverPulse <= 1.0f);
    DrawLabel();
}

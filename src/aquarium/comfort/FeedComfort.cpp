/*
 * Builds a fish feeder from its element, either on a rope or on chains, and animates it every
 * frame from spline curves. SwitchOn lifts the body, starts its two effects and begins a fall;
 * Update then runs the fall, the landing bounce and the settled motion through UpdateRope or
 * UpdateChains. Each frame these write _current, _pivot and the mesh's nodes from the grid and the
 * curves, with nothing carried over. Draw reads those fields to place the rope mesh, the body and
 * the effects in the order set for a rope or for chains.
 */
#include "aquarium/comfort/FeedComfort.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Clear comes first, so a path can be given new keys again, as SetSwing and SetSway do each time
// they are called.
void SetKeys(SplinePath<float>& path, std::initializer_list<float> keys, bool cyclic) {
    path.Clear();
    for (float key : keys) path.addKey(key);
    path.CalculateGradient(cyclic);
}

// A standard 2D rotation by an angle in radians: (0, 1) turned by pi/2 gives (-1, 0).
FPoint Rotated(const FPoint& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return FPoint(v.GetX() * c - v.GetY() * s, v.GetX() * s + v.GetY() * c);
}

}  // namespace

FeedComfort::FeedComfort(const ElementReader& reader) : BaseComfort(reader) {
    const ElementReader textures = reader.GetChild("textures");
    _back = resourceManager.GetTexture(textures.GetString("backId"));
    _front = resourceManager.GetTexture(textures.GetString("frontId"));
    // Chains only when there is no rope; they hang from their top without a model of their own.
    _chains = !textures.Has("ropeId") && textures.Has("chainsId");
    if (!_chains) {
        const ElementReader model = reader.GetChild("physModel");
        // Places and lengths in pixels of the feeder's picture.
        const float most = 10000.0f;
        _centre = FPoint(model.GetFloatInRange("xCenter", -most, most), model.GetFloatInRange("yCenter", -most, most));
        _ropeUp = model.GetFloatInRange("ropeUp", -most, most);
        _ropeWidth = model.GetFloatInRange("ropeWidth", 0.0f, most);
        _ropeOnTop = model.GetBoolOrDef("ropeOnTop", false);
    }
    ReadTextures(textures);
    _base = reader.GetChild("position").GetPoint();
    // _current starts at the resting place; SwitchOn later lifts it for the fall.
    _current = _base;
    const ElementReader crumbs = reader.GetChild("kroshki");
    _crumbs = ObjectSmartPointer<Kroshki>(new Kroshki(
        resourceManager.GetTexture(crumbs.GetString("textureId")), crumbs.GetFloatInRange("shift", -100.0f, 100.0f)));
    const Point crumbsAt = crumbs.GetPoint();
    _crumbs->x = crumbsAt.x;
    _crumbs->y = crumbsAt.y;
    const ElementReader effects = reader.GetChild("effects");
    if (effects.Has("staticEffect")) {
        // With staticEffect, the front and the back start the same effect by name.
        _frontEffect = _backEffect = effects.GetString("staticEffect");
    } else {
        _frontEffect = effects.GetString("front");
        _backEffect = effects.GetString("back");
    }
    // The bounce curves rise and fall back to 0 with shrinking peaks, so the landing ends at the
    // resting place.
    if (_chains)
        SetKeys(_chainsBounce, {0, 4, 0, 1.3f, 0}, false);
    else
        SetKeys(_ropeBounce, {0, 6, 0, 3, 0, 1.5f, 0}, false);
    // The sway keys are set up for chains and rope alike; only UpdateChains reads them.
    SetSway(0.3f);
    _settled = IsInstalled();  // a feeder installed before hangs in place at once
    // For chains _centre is never read from a model and keeps its default.
    _pivot = FPoint(_current.x, _current.y) + _centre;
}

// The rope or the chains and the mesh that shows them; which of the two the feeder has decides
// how it moves. Without either (reported) the body is drawn alone.
void FeedComfort::ReadTextures(const ElementReader& textures) {
    std::string meshId;
    if (textures.Has("ropeId")) {
        meshId = textures.GetString("ropeId");
    } else if (textures.Has("chainsId")) {
        meshId = textures.GetString("chainsId");
    } else {
        ReportContext where([&textures] { return textures.DescribeLocation("neither ropeId nor chainsId is given"); });
        ASSERT(false);
    }
    if (!meshId.empty()) _ropeTexture = resourceManager.GetTexture(meshId);
    // A rope starts with a small random swing of 2.8 to 3.2 degrees.
    if (!_chains) SetSwing(Math::randomRange(2.8f, 3.2f));
    // A picture of size 0 would divide by zero below.
    if (_ropeTexture == nullptr) return;
    const Rect size = _ropeTexture->GetRectangle();
    if (size.width <= 0 || size.height <= 0) return;
    const float w = float(size.width), h = float(size.height);
    if (_chains) {
        // For chains _ropeUp keeps its default of 63, and the mesh takes the picture from _ropeUp
        // / h down.
        _mesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(_ropeTexture, 1, 2, 0.0f, 1.0f, _ropeUp / h, 1.0f));
    } else {
        // The values are fractions of the picture: with a centre x of 50, a rope width of 20 and w
        // of 100, a is 0.4, so the span 0.4 to 0.6 is centred on the body's centre.
        const float a = (_centre.GetX() - _ropeWidth / 2) / w;
        const float b = (_centre.GetY() + _ropeUp) / h;
        _mesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(_ropeTexture, 1, 2, a, 1.0f - a, b, 1.0f));
    }
}

int FeedComfort::FrontHeight() const { return _front == nullptr ? 0 : _front->GetRectangle().height; }
int FeedComfort::FrontWidth() const { return _front == nullptr ? 0 : _front->GetRectangle().width; }

void FeedComfort::SetSwing(float amplitude) {
    _amplitude = amplitude;
    // The cyclic keys go out to +amplitude, back through 0 and to -amplitude in one period of
    // _cycle.
    SetKeys(_swing, {0, amplitude, 0, -amplitude}, true);
}

void FeedComfort::SetSway(float amplitude) {
    _swayAmplitude = amplitude;
    SetKeys(_sway, {0, -amplitude, 0, amplitude}, true);
}

void FeedComfort::SwitchOn() {
    // The handles are kept so that FinishSwitchOnEffects can finish exactly these two effects.
    _frontStarted = _frontEffects.StartEffect(_frontEffect);
    _backStarted = _backEffects.StartEffect(_backEffect);
    // It starts one front picture plus 10 pixels above its place and drops in.
    _current = _base;
    _settled = false;
    _landed = false;
    // A front picture 80 high over a base y of 300 starts the fall at 390.
    _current.y += FrontHeight() + 10;
    _fallY = float(_current.y);
    // The period is reset to 3 s and the counter is kept, so the phase carries on without a jump.
    _cycle = CyclicFloat(3.0f, _cycle.GetCounter());
    SetSwing(20.0f);
    _landing = 0;
    // Clearing this flag lets FinishSwitchOnEffects run once more for this fall.
    _effectsFinished = false;
}

void FeedComfort::Update(float dt) {
    // BaseComfort::Update runs first, so a SwitchOn in this frame is already seen by the motion
    // below.
    BaseComfort::Update(dt);
    if (!IsInstalled()) return;
    _crumbs->Update(dt);
    if (_chains)
        UpdateChains(dt);
    else
        UpdateRope(dt);
}

void FeedComfort::MoveNode(int i, int j, const FPoint& offset) {
    if (_mesh == nullptr) return;
    // Each node is set from its grid point plus the offset, which overwrites the last frame
    // instead of adding to it.
    _mesh->GetPosition(i, j) = _mesh->GetGridPoint(i, j) + offset;
}

// Once, when the feeder first reaches its place: the back effects, then the front ones, fade out.
void FeedComfort::FinishSwitchOnEffects() {
    if (_effectsFinished) return;
    if (ParticleEffect* effect = _backStarted.Get()) effect->Finish();
    if (ParticleEffect* effect = _frontStarted.Get()) effect->Finish();
    _effectsFinished = true;
}

void FeedComfort::PoseRope(float bend) {
    const float cx = _centre.GetX(), cy = _centre.GetY();
    // Without a rope picture the height is taken as 0.
    const float h = _ropeTexture == nullptr ? 0.0f : float(_ropeTexture->GetRectangle().height);
    const float alpha = GetSwingAngle() * Math::PI / 180.0f;
    const FPoint top(float(_current.x) + cx, float(_current.y) + h);
    // The pivot hangs from the rope's top at the body's centre, turned by the swing angle.
    _pivot = top + Rotated(FPoint(0.0f, cy - h), alpha);
    const FPoint bottom = Rotated(FPoint(0.0f, cy + _ropeUp - h), alpha) + FPoint(0.0f, cy + _ropeUp);
    const float half = (cy + _ropeUp) / 2;
    // int(h) / 2 is integer division: for h of 63 it gives 31. Bend scales the angle for the
    // middle row, 0.7 while falling and 0.8 when settled.
    const FPoint middle = Rotated(FPoint(0.0f, half - float(int(h) / 2)), alpha * bend) + FPoint(0.0f, half);
    MoveNode(0, 0, bottom);
    MoveNode(1, 0, bottom);
    MoveNode(0, 1, middle);
    MoveNode(1, 1, middle);
}

void FeedComfort::UpdateRope(float dt) {
    _cycle.Update(dt);
    if (_settled) {
        PoseRope(0.8f);
        const float phase = _cycle.GetPhase();
        // A new swing is drawn only at the very start of a cycle, and then only on a random draw.
        if (phase >= 0 && phase <= 0.005f && Math::randomRange(0, 15) <= 1) NewSwing();
        return;
    }
    PoseRope(0.7f);
    // The fall covers the lift of FrontHeight + 10 in kRopeDropTime: with a lift of 90 and a drop
    // time of 1 s, that is 90 pixels per second.
    _fallY -= float(FrontHeight() + 10) * dt / kRopeDropTime;
    _current.y = int(_fallY);
    if (_current.y <= _base.y) {
        _current.y = _base.y;
        FinishSwitchOnEffects();
        // The swing dies down from 20 degrees while the feeder bounces.
        SetSwing(std::max(_amplitude - 3.5f * dt / kRopeDropTime, 3.0f));
        _landed = true;
    }
    if (!_landed) return;
    // At 0.25 per second the landing takes 4 s to reach 1.
    _landing += 0.25f * dt;
    if (_landing >= 1) {
        _settled = true;
        _landing = 1;
    }
    const float b = _ropeBounce.getGlobalFrame(_landing);
    // f leans the lower row against the swing, so the rope's bottom shifts sideways with the
    // bounce.
    const float f = -2.0f * std::sin(GetSwingAngle() * Math::PI / 180.0f);
    // Applied after PoseRope in this frame, the bounce b lowers the pivot and the top row; the
    // lower row gets half of it plus the sideways shift.
    _pivot = _pivot + FPoint(0.0f, b);
    if (_mesh == nullptr) return;
    for (int i = 0; i < 2; ++i) {
        _mesh->GetPosition(i, 0) = _mesh->GetPosition(i, 0) + FPoint(0.0f, b);
        _mesh->GetPosition(i, 1) = _mesh->GetPosition(i, 1) + FPoint(b * f, b * 0.5f);
    }
}

void FeedComfort::NewSwing() {
    float amplitude = _amplitude;
    // Mid-range amplitudes may change by up to 2 degrees, the others by up to 1, and the result is
    // kept within 0.5 to 4.3: 4 plus 1 gives 4.3.
    if (1.5f < amplitude && amplitude < 3.5f)
        amplitude += Math::randomRange(-2, 2);
    else
        amplitude += Math::randomRange(-1, 1);
    amplitude = std::max(std::min(amplitude, 4.3f), 0.5f);
    SetSwing(amplitude);
    // The new period of 4 to 6 s keeps the cycle's counter.
    _cycle = CyclicFloat(Math::randomRange(4, 6), _cycle.GetCounter());
}

void FeedComfort::UpdateChains(float dt) {
    if (!_settled) {
        // For chains the lift is covered in kChainsDropTime of 0.7 s.
        _fallY -= float(FrontHeight() + 10) * dt / kChainsDropTime;
        _current.y = int(_fallY);
        _pivot = FPoint(float(_base.x), _fallY);
        // The !_landed test makes the landing setup run once, on the first frame at or below the
        // base.
        if (_current.y <= _base.y && !_landed) {
            FinishSwitchOnEffects();
            _fallY = float(_base.y);
            _current.y = _base.y;
            _landed = true;
            // The cycle restarts at the landing, so the sway later begins from its phase 0.
            _cycle.SetCounter(0);
            _landing = 0;
        }
        if (!_landed) return;
        // At dt / 3 the landing lasts 3 s.
        _landing += dt / 3;
        if (_landing >= 1) {
            _settled = true;
            _landing = 1;
            // _landed is cleared when settled, so DrawRope goes back to following _current.
            _landed = false;
        }
        const float b = _chainsBounce.getGlobalFrame(_landing);
        _fallY = float(_base.y) + b;
        _current.y = int(_fallY);
        _pivot = FPoint(float(_base.x), _fallY);
        MoveNode(0, 0, FPoint(0.0f, b));
        MoveNode(1, 0, FPoint(0.0f, b));
        // The lower nodes spread sideways by half the bounce and drop by 0.4 of it.
        MoveNode(0, 1, FPoint(-0.5f * b, 0.4f * b));
        MoveNode(1, 1, FPoint(0.5f * b, 0.4f * b));
        return;
    }
    _swayPause -= dt;
    const float s = _sway.getGlobalFrame(_cycle.GetPhase());
    // The sway s moves the pivot and the top row fully, and the lower row by two thirds of it.
    _pivot = FPoint(float(_current.x) + s, float(_current.y));
    MoveNode(0, 0, FPoint(s, 0.0f));
    MoveNode(1, 0, FPoint(s, 0.0f));
    MoveNode(0, 1, FPoint(s * 2 / 3, 0.0f));
    MoveNode(1, 1, FPoint(s * 2 / 3, 0.0f));
    _cycle.Update(dt);
    // A new sway waits for the pause to run out and for the cycle to reach its end, so the curve
    // does not jump mid-swing.
    if (_swayPause <= 0 && _cycle.GetPhase() >= 0.9998f) NewSway();
}

void FeedComfort::NewSway() {
    // 0.3 plus 2.5 gives 2.8; a result of 0 or less becomes 0.1, and one of 5 or more is drawn
    // again between 3 and 5.
    float amplitude = _swayAmplitude + Math::randomRange(-3, 3);
    if (amplitude <= 0) amplitude = 0.1f;
    if (amplitude >= 5) amplitude = Math::randomRange(3, 5);
    SetSway(amplitude);
    // The next change of sway comes no sooner than 3 to 5 s from now.
    _swayPause = Math::randomRange(3, 5);
}

void FeedComfort::DrawRope() {
    if (_mesh == nullptr) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    if (_chains) {
        // Once landed the chains hang from the base, so the bounce moves only the nodes.
        const Point at = _landed ? _base : _current;
        device.Translate(float(at.x), float(at.y) + _ropeUp, 0);
    } else {
        device.Translate(float(_current.x) + _centre.GetX(), float(_current.y) + _centre.GetY(), 0);
        // The rope's left edge is half its width left of the body's centre, and _ropeUp further
        // along in y.
        device.Translate(-_ropeWidth / 2, _ropeUp, 0);
    }
    _mesh->Draw();
}

void FeedComfort::DrawBody() {
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    if (_chains) {
        // Chains only shift the body and never turn it.
        const FPoint at = _pivot - _centre;
        device.Translate(at.GetX(), at.GetY(), 0);
    } else {
        device.Translate(_pivot.GetX(), _pivot.GetY(), 0);
        device.Rotate(Vector3(0, 0, 1), GetSwingAngle());
        // Translating to the pivot, turning, then translating by minus the centre turns the body
        // about its centre, which lands on the pivot.
        device.Translate(-_centre.GetX(), -_centre.GetY(), 0);
    }
    if (_back != nullptr) _back->Draw(Point(0, 0));
    // The crumbs are drawn between the back and front pictures, in the body's frame.
    _crumbs->Draw();
    if (_front != nullptr) _front->Draw(Point(0, 0));
}

void FeedComfort::Draw() {
    if (!IsInstalled()) return;
    RenderDevice& device = Render::device;
    // Integer division: a front 80 wide places the effects at x + 41.
    const float effectsX = float(FrontWidth() / 2 + 1);
    if (_chains) {
        {
            MatrixScope matrix(device);
            device.Translate(float(_current.x) + effectsX, float(_current.y), 0);
            _backEffects.DrawAll();
        }
        // Chains draw the back effects, then the body, the chains and the front effects, in that
        // order.
        DrawBody();
        DrawRope();
        MatrixScope matrix(device);
        device.Translate(float(_current.x) + effectsX, float(_current.y), 0);
        _frontEffects.DrawAll();
        return;
    }
    // A rope draws its front effects only: the back ones run and end unseen.
    if (!_ropeOnTop) DrawRope();
    DrawBody();
    if (_ropeOnTop) DrawRope();
    MatrixScope matrix(device);
    // A rope's front effects stay at the base, 10 pixels off it, and do not follow the falling
    // body.
    device.Translate(float(_base.x) + effectsX, float(_base.y) + 10, 0);
    _frontEffects.DrawAll();
}

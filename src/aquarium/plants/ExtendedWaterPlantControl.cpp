/*
 * Drives one water plant through its picture layers and its particle effect. The constructor reads
 * the layer lists, the marker and fear settings, and places a shop plant under the mouse. Update
 * advances the timers and the shown layers, and Draw sets the fog depth, position and mirroring
 * before DrawLayers draws each layer. A short click becomes a fish command through the parent
 * scene. StartEffect and StartFearEffect share the cooldown, the action timer and the pending-fear
 * flag that tie a fear command to the effect that answers it.
 */
#include "aquarium/plants/ExtendedWaterPlantControl.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/input/MouseMoveEvent.h"

#include <algorithm>

namespace {

// A release this soon after the pick is a click.
constexpr float kClickTime = 0.1f;
// A start of the effect shuts out the next for this long.
constexpr float kEffectCooldown = 0.5f;
// A looping effect is run this long before the plant is first shown, so it shows in full flow.
constexpr float kLoopingWarmUp = 7.0f;
constexpr float kLoopingWarmUpStep = 0.1f;
// A fish sent off by the fear command swims to a point this far (at most) from the fear point.
constexpr float kFearSpread = 50.0f;

// The fog's depth: 0 at the front of the fog range, 1 at its back.
constexpr float kFogDepthRange = 1999.8f;
constexpr float kFogDepthNear = 999.9f;

const char* const kMarkerTexture = "placement_disallowed";

}  // namespace

ExtendedWaterPlantControl::ExtendedWaterPlantControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : BottomControl(parent, xe) {
    const ElementReader reader(xe);
    _canBeMirrored = reader.GetBoolOrDef("canBeMirrored", false);
    _mirror = reader.GetBoolOrDef("mirror", false);
    if (const ElementReader layers = reader.FindChild("layers")) ReadLayers(layers, _layers);
    if (const ElementReader mirrored = reader.FindChild("mirrored")) ReadLayers(mirrored, _mirroredLayers);
    if (const ElementReader disallowed = reader.FindChild("disallowed")) {
        // Only a plant with "disallowed" is movable: it takes mouse moves and clicks, can be
        // dragged and is saved.
        _movable = true;
        _markerCentre = Point(ReadCoordinate(disallowed, "centerX"), ReadCoordinate(disallowed, "centerY"));
        ReportContext where([&disallowed] {
            return disallowed.DescribeLocation(
                std::string("a bought plant shows the texture \"") + kMarkerTexture + "\"");
        });
        _marker = UsingPointer<Texture>(resourceManager.GetTexture(kMarkerTexture));
    }
    const bool createInDragging = static_cast<bool>(reader.FindChild("createInDragging"));
    if (const ElementReader fear = reader.FindChild("fear")) {
        _hasFear = true;
        _fearPoint = fear.GetPoint();
        _fearAngle = float(fear.GetIntInRange("angle", -360, 360));
        _fearArc = float(fear.GetIntOrDef("arc", 0));
        // An arc outside 0..360 is reported and clamped: 400 becomes 360, -10 becomes 0.
        if (_fearArc < 0 || _fearArc > 360) {
            fear.ReportFault("arc", "_fearArc >= 0.f");
            _fearArc = _fearArc < 0 ? 0.0f : 360.0f;
        }
    }
    // Cleared only by a Drop on a valid place; until then Save skips the plant while it is held.
    _newFromShop = createInDragging;
    if (createInDragging) {
        // Placed where the mouse is: its height depends on where it stands, so twice.
        PlaceUnderMouse();
        PlaceUnderMouse();
    }
}

void ExtendedWaterPlantControl::ReadLayers(const ElementReader& layers, std::vector<WaterPlantLayer>& into) {
    for (const ElementReader& child : layers.GetChildren()) {
        into.emplace_back(child);
        WaterPlantLayer& layer = into.back();
        if (layer.kind != WaterPlantLayer::Kind::Effect) continue;
        // Each effect layer overwrites the plant's effect settings, so the last one read wins;
        // "mirrored" is read after "layers", so its effect layer wins over theirs.
        _effectName = layer.effectName;
        _actionTime = layer.actionTime;
        _effectPosition = Point(layer.x, layer.y);
        // Only a looping (non-finite) effect starts now; a finite one waits for StartEffect.
        if (!effectLibrary.IsEffectFinite(_effectName)) StartLoopingEffect(layer);
    }
}

void ExtendedWaterPlantControl::StartLoopingEffect(WaterPlantLayer& layer) {
    _loopingEffect = _loopingEffects.StartEffect(_effectName);
    layer.runningEffect = _loopingEffect;
    ParticleEffect* effect = _loopingEffect.Get();
    if (effect == nullptr) return;  // an unknown name, reported by the library
    effect->_x = float(_effectPosition.x);
    effect->_y = float(_effectPosition.y);
    effect->Reset();
    float remaining = kLoopingWarmUp;
    do {
        effect->Update(kLoopingWarmUpStep);
        remaining -= kLoopingWarmUpStep;
    } while (remaining > 0);
}

ZOrderControl* ExtendedWaterPlantControl::Scene() const {
    return dynamic_cast<ZOrderControl*>(GetParent().GetIfAlive());
}

// A plant bought in the shop appears under the mouse, its middle at the cursor, never lower than
// the tank's front edge.
void ExtendedWaterPlantControl::PlaceUnderMouse() {
    const ObjectWeakPointer<Control> parent = GetParent();
    if (const auto* mouse = dynamic_cast<const MousePosRememberer*>(parent.GetIfAlive()))
        if (mouse->IsMousePosRemembered()) RememberMousePos(mouse->GetMousePos());
    const Point m = GetMousePos();
    const int h = int(GetHeight());
    const int floor = (parent.GetIfAlive() != nullptr ? parent->GetScreenPos().y : 0) + GetGroundLine() + 20;
    MoveToScreenPosition(m.x, std::max(m.y - h / 2, floor));
}

// --- the mouse ---

void ExtendedWaterPlantControl::MouseDown(ObjectWeakPointer<MouseDownEvent>) {}

void ExtendedWaterPlantControl::MouseUp(ObjectWeakPointer<MouseUpEvent>) {
    if (!_movable || !IsDragging()) return;
    // _dragTime counts up only while the plant is held (see Update), so a release within 0.1 s of
    // the pick is a click and a later one is a plain drop.
    if (_dragTime < 0 || _dragTime > kClickTime || Scene() == nullptr) return;
    if (_hasFear)
        SendFearCommand();
    else
        SendCallCommand();
}

void ExtendedWaterPlantControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    // Fixed plants pass no moves on, so they never remember a mouse position and IsUnderMouse
    // stays false for them.
    if (_movable) BottomControl::MouseMove(event);
}

// A fish comes to the plant: to its foot, at its depth, facing it.
void ExtendedWaterPlantControl::SendCallCommand() {
    const Point sp = GetScreenPos();
    // Example: screen position 400,320 and z-order 0.5 give "please to 400,320,140,5,0", with 360
    // as the last number when mirrored.
    const int z = int(GetZOrder() * 280);
    const int angle = IsMirrored() ? 360 : 0;
    Scene()->CommandFish("please to " + Int::ToString(sp.x) + "," + Int::ToString(sp.y) + "," + Int::ToString(z) +
                         ",5," + Int::ToString(angle));
}

// A fish is sent to a random point of the fear arc and turned towards the plant; the plant's
// next effect start then tells the scene it was frightened.
void ExtendedWaterPlantControl::SendFearCommand() {
    const Point sp = GetScreenPos();
    const int z = int(GetZOrder() * 280);
    const float s = GetDepthScale();
    const FPoint c(float(_fearPoint.x) * s, float(_fearPoint.y) * s);
    // The direction is the fear angle plus a random share of the arc (angle 90 and arc 60 give
    // 60..120 degrees), and the distance is 0..50.
    const float r = _fearAngle + Math::randomRange(-_fearArc * 0.5f, _fearArc * 0.5f);
    const float d = Math::randomRange(0.0f, kFearSpread);
    const FPoint v = FPoint(0.0f, d).Rotated(-r * Math::PI / 180);
    int targetX = sp.x + int(c.GetX()) + int(v.GetX());
    const int targetY = sp.y + int(c.GetY()) + int(v.GetY());
    int angle = Math::round(Math::atan2(float(sp.y - targetY), float(sp.x - targetX)) * 180 / Math::PI);
    if (IsMirrored()) {
        // Mirroring reflects the target about the plant's x, so 450 for a plant at 400 becomes
        // 350, and the facing angle becomes 360 minus it.
        targetX = 2 * sp.x - targetX;
        angle = 360 - angle;
    }
    Scene()->CommandFish("order to " + Int::ToString(targetX) + "," + Int::ToString(targetY) + "," + Int::ToString(z) +
                         ",5," + Int::ToString(angle));
    // Makes the next StartEffect that runs return true, which tells the scene this effect answers
    // the fear.
    _fearPending = true;
}

// --- the hand and the effects ---

void ExtendedWaterPlantControl::Mirror() {
    if (_canBeMirrored || !_mirroredLayers.empty())
        _mirror = !_mirror;
    else
        Sound::soundSystem.PlaySamplePanned("not_allow", Sound::SoundSample::NO_PAN, false);
}

bool ExtendedWaterPlantControl::StartFearEffect() {
    if (_effectCooldown > 0) return false;
    if (_hasFear) {
        SendFearCommand();
        return true;
    }
    // Without fear the effect plays at once, and false is returned whatever StartEffect gives.
    StartEffect();
    return false;
}

void ExtendedWaterPlantControl::Drop() {
    BottomControl::Drop();
    // A drop on an invalid place leaves the flag set, so Save keeps skipping the shop plant while
    // it is held.
    if (IsValidPlace()) _newFromShop = false;
}

bool ExtendedWaterPlantControl::StartEffect() {
    if (_effectCooldown > 0) return false;
    // A new triggered effect starts only when neither holder runs an effect and the plant has an
    // effect name; a plant with a looping effect restarts that one instead.
    if (_triggeredEffects.GetEffectCount() == 0 && _loopingEffects.GetEffectCount() == 0 && !_effectName.empty()) {
        ParticleEffectHandle started = _triggeredEffects.StartEffect(_effectName);
        if (ParticleEffect* effect = started.Get()) {
            effect->_x = float(_effectPosition.x);
            effect->_y = float(_effectPosition.y);
            effect->Reset();
        }
    } else if (ParticleEffect* looping = _loopingEffect.Get()) {
        looping->Reset();
        looping->Update(0);
    } else {
        _effectCooldown = kEffectCooldown;
        return false;
    }
    // The action message follows after actionTime; with an actionTime of 0 the timer stays at 0
    // and Update sends none.
    _actionTimer = _actionTime;
    // A start that answers a fear command returns true once and clears the flag.
    if (_fearPending) {
        _fearPending = false;
        return true;
    }
    _effectCooldown = kEffectCooldown;
    return false;
}

// --- the frame ---

std::vector<WaterPlantLayer>& ExtendedWaterPlantControl::ShownLayers() {
    return _mirror && !_mirroredLayers.empty() ? _mirroredLayers : _layers;
}

void ExtendedWaterPlantControl::Update(float dt) {
    _effectCooldown -= dt;
    if (_actionTimer > 0) {
        _actionTimer -= dt;
        if (_actionTimer <= 0)
            SendMessage("Aquarium bottom", "action " + Int::ToString(int(GetX())) + "," + Int::ToString(int(GetY())) +
                                               "," + Float::ToStringExact(GetZOrder()));
    }
    _dragTime = IsDragging() ? _dragTime + dt : 0.0f;
    BottomControl::Update(dt);
    // Only the shown list advances and the other one stays frozen; each layer's timeFactor scales
    // its time, so timeMult 2 runs it twice as fast.
    for (WaterPlantLayer& layer : ShownLayers()) layer.Update(dt * layer.timeFactor);
}

void ExtendedWaterPlantControl::Draw() {
    RenderDevice& device = Render::device;
    const Point sp = GetScreenPos();
    {
        MatrixScope matrix(device);
        // Fog rate r moves the plant to depth r * 1999.8 - 999.9, which is -999.9 at rate 0 and
        // 999.9 at rate 1; without fog it stays at -999.9.
        const float r = IsFogOn() ? GetFogRate(int(GetY())) : 0.0f;
        device.Translate(0, 0, r * kFogDepthRange - kFogDepthNear);
        device.Translate(float(sp.x), float(sp.y), 0);
        std::vector<WaterPlantLayer>* layers = &_layers;
        if (_mirror && !_mirroredLayers.empty())
            layers = &_mirroredLayers;
        else if (_mirror)
            device.Scale(-1, 1, 1);
        device.Translate(-GetWidth() * 0.5f, 0, 0);
        DrawLayers(*layers);
    }
    // The marker is drawn outside the matrix scope, in screen coordinates, and only while the
    // plant is held over a place where it may not stay.
    if (IsDragging() && !IsValidPlace() && _marker != NULL) {
        const Rect size = _marker->GetRectangle();
        const float s = GetDepthScale();
        _marker->Draw(Point(sp.x + int(s * float(_markerCentre.x) - float(size.width) / 2 - GetWidth() / 2),
            sp.y + int(s * float(_markerCentre.y) - float(size.height) / 2)));
    }
}

bool ExtendedWaterPlantControl::IsDeveloperPlayer() {
    if (!_developerSwitch->GetValue()) return false;
    const std::string name = PermanentStorage::GetActivePlayerName();
    return name == "D" || name == "E" || name == "V";
}

void ExtendedWaterPlantControl::DrawLayers(std::vector<WaterPlantLayer>& layers) {
    RenderDevice& device = Render::device;
    const float s = GetDepthScale();
    device.Scale(s, s, 1);
    if (IsDeveloperPlayer()) {
        TextureOffScope untextured(device);
        AlphaScope half(device, 0.5f);
        device.DrawRect(0, 0, int(GetWidth() / s), 10);
    }
    device.Translate(0, float(-GetGroundLine()), 0);
    for (WaterPlantLayer& layer : layers) {
        if (layer.mask) continue;
        MatrixScope matrix(device);
        device.Translate(float(layer.x), float(layer.y), 0);
        // A layer flips about the vertical axis when it is mirrored itself, or when the plant is
        // mirrored and the layer gives skipMirrorX; in that second case it is also shifted by that
        // amount.
        const bool skipMirrorX = _mirror && layer.skipMirrorX != WaterPlantLayer::NO_SKIP_MIRROR_X;
        if (layer.mirror || skipMirrorX) device.Rotate(Vector3(0, 1, 0), 180);
        if (skipMirrorX) device.Translate(float(layer.skipMirrorX), 0, 0);
        layer.Draw(_triggeredEffects);
    }
}

// --- size and hits ---

float ExtendedWaterPlantControl::GetWidth() {
    // Example: a static layer 120 wide at x 10 ends at 130, and a rotation layer 80 wide with
    // pivot 40 at x 100 ends at 140; the widest is 140, which gives a width of 70 at depth scale
    // 0.5.
    float widest = 0;
    bool any = false;
    for (const WaterPlantLayer& layer : _layers) {
        float right = 0;
        if (!layer.GetRight(right)) continue;
        widest = any ? std::max(widest, right) : right;
        any = true;
    }
    return GetDepthScale() * widest;
}

float ExtendedWaterPlantControl::GetHeight() {
    float highest = 0;
    bool any = false;
    for (const WaterPlantLayer& layer : _layers) {
        float top = 0;
        if (!layer.GetTop(top)) continue;
        highest = any ? std::max(highest, top) : top;
        any = true;
    }
    return GetDepthScale() * highest;
}

bool ExtendedWaterPlantControl::HitTestPixel(int x, int y) {
    // When mirrored, x is reflected across the unscaled width, so the plain layers can be tested
    // as they stand.
    if (_mirror) x = int(GetWidth() / GetDepthScale()) - x;
    for (const WaterPlantLayer& layer : _layers) {
        if (layer.kind == WaterPlantLayer::Kind::Effect) continue;
        // Effect layers have nothing to hit; the ground line is added back because DrawLayers drew
        // the layers that far up.
        if (layer.HitTest(x, y + GetGroundLine())) return true;
    }
    return false;
}

bool ExtendedWaterPlantControl::IsUnderMouse() {
    // A plant that never saw the mouse (a fixed one ignores it) is under none.
    if (!IsMousePosRemembered()) return false;
    const Point m = GetMousePos();
    const Point sp = GetScreenPos();
    const float width = GetWidth();
    const int half = int(width) / 2;
    // Local x is counted from the left edge because the screen x is the middle: mouse 430, plant
    // 400 and width 100 give 80.
    const int lx = m.x - sp.x + half;
    const int ly = m.y - sp.y;
    if (lx < 0 || float(lx) > width || ly < -GetGroundLine() || float(ly) > GetHeight() - float(GetGroundLine()))
        return false;
    const float s = GetDepthScale();
    // The pixel and its four neighbours are each divided back by the depth scale (at scale 0.5, x
    // 61 tests pixel 122), so a one-pixel miss at an edge still hits.
    const Point around[] = {{lx, ly}, {lx + 1, ly}, {lx - 1, ly}, {lx, ly + 1}, {lx, ly - 1}};
    for (const Point& p : around)
        if (HitTestPixel(Math::round(float(p.x) / s), Math::round(float(p.y) / s))) return true;
    return false;
}

// --- storage ---

ObjectSmartPointer<XmlElement> ExtendedWaterPlantControl::Save() {
    // A plant held by the mouse is stored where it stood before it was picked up, so the tank
    // stored meanwhile keeps it; one from the shop that was never put down has no such place.
    if (!_movable || (IsDragging() && _newFromShop)) return ObjectSmartPointer<XmlElement>();
    CHECK_AS(!GetShopId().empty(), "!GetShopId().empty()");
    ObjectSmartPointer<XmlElement> element(new XmlElement("InsertWaterPlantControl"));
    element->SetAttribute("item", GetShopId());
    element->SetIntAttribute("x", GetLastValidPosition().x);
    element->SetIntAttribute("y", GetLastValidPosition().y);
    if (_mirror) element->SetAttribute("mirror", "true");
    return element;
}

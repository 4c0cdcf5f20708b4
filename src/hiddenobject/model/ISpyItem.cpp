/*
 * One hidden-object item of a level: either a picture that can be clicked or a particle effect
 * kept as scenery, read from its level element with its numbers, texture and flags. The play field
 * hit-tests pictures with MayHitNear and IsHitAt, marks targets with SetWanted, and calls OnFound
 * or OnHintFound on a find; these tell the FindListener and start the item's animations. Update
 * advances the item's own clock, its effects and a hint's collection. DrawStanding draws items
 * still in place, and DrawFound draws a found item's pulse and flight, or a hint's spin. Every
 * found timeline is measured on itemClock, so it only moves while Update runs.
 */
#include "hiddenobject/model/ISpyItem.h"

#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleEffect.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Int.h"
#include "core/convert/Float.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/xml/ElementReader.h"
#include "engine/lua/ScriptMap.h"
#include "engine/textures/Texture.h"
#include "hiddenobject/levels/LevelItemNumbers.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/model/FindListener.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/visibility/ObjectsVisibility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Degrees to radians as the level's geometry has always turned them.
constexpr float kDegreesToRadians = 3.1415925f * 0.0055555557f;
// A found hint item spins for this long, then the seahorse takes over for as long again.
constexpr float kHintCollectTime = 1.5f;
constexpr float kSeahorseTime = 1.0f;
// The longest mean time between the starts of a periodic effect item, and its widest spread.
constexpr float kLongestEffectPeriod = 3600.0f;

// Rounds each coordinate to the nearest whole pixel, the form the listener and the messages take.
Point Rounded(const FPoint& p) { return Point(Math::round(p.GetX()), Math::round(p.GetY())); }

// Text "x:y" of the rounded point; for example (12.6, 3.2) gives "13:3".
std::string PointText(const FPoint& p) {
    const Point rounded = Rounded(p);
    return Int::ToString(rounded.x) + ":" + Int::ToString(rounded.y);
}

// Whole texture pixels of a field offset already turned into the picture's frame.
Point ToTexturePixel(const FPoint& v, float xZoom, float yZoom, int halfWidth, int halfHeight) {
    // Dividing by the zoom undoes the picture's scale, and adding the half sizes moves the origin
    // from the picture's centre to the texture's corner: v = (20, -10) at zoom 2 with half sizes
    // 50x30 gives (60, 25).
    return Point(Math::round(v.GetX() / xZoom) + halfWidth, Math::round(v.GetY() / yZoom) + halfHeight);
}

}  // namespace

// Any step that fails sets _isValid false and returns at once, so every later field keeps its
// default. The kind is fixed first because the picture and effect branches read different
// attributes.
ISpyItem::ISpyItem(
    const ElementReader& item, const ObjectSmartPointer<ISpyItemCommon>& common, const std::string& levelFile)
    : itemCommon(common), clickRadius(GameplayConst::GetInt("ItemClickRadius")) {
    const std::string name = item.GetName();
    if (name == "picture") {
        kind = PICTURE;
    } else if (name == "effect") {
        kind = EFFECT;
    } else {
        REPORT_ERROR("Unknown item type \"" + name + "\"");
        _isValid = false;
        return;
    }
    LevelItemNumbers numbers;
    if (!numbers.Read(item)) {
        _isValid = false;  // each number out of its range is reported at its attribute
        return;
    }
    position = numbers.position;
    angle = numbers.angle;
    _xZoom = numbers.xZoom;
    _yZoom = numbers.yZoom;
    _bEnabled = item.GetBoolOrDef("enabled", false);
    _doShow = item.GetBoolOrDef("visible", true);
    const ElementReader attributes = item.FindChild("attributes");
    _isHint = attributes && attributes.Has("hint");
    // An enabled item is checked to be visible; a hidden one is reported but kept as it is.
    if (_bEnabled) CHECK_AS(_doShow, "_doShow");
    // A hint starts hidden and is never a target; ShowHint reveals it later.
    if (_isHint) {
        _doShow = false;
        _bEnabled = false;
    }
    color = item.GetColor("color");
    color.alpha = static_cast<uint8_t>(numbers.alpha);
    // A fully transparent item is neither drawn nor hit, whatever `visible` says.
    if (color.alpha == 0) _doShow = false;
    if (kind == PICTURE) {
        group = item.GetStringOrDef("group", "");
        _objectId = item.GetString("objectId");
        // The group falls back to the item's name and then to its object id.
        if (group.empty()) group = item.GetStringOrDef("name", "");
        if (group.empty()) group = _objectId;
        ObjectSmartPointer<Texture> picture = levelResourceManager.GetTexture(levelFile, item.GetString("textureId"));
        if (picture == NULL) {
            _isValid = false;  // reported by the texture keeper
            return;
        }
        texture = picture;
        // The half sizes are whole pixels, rounded down: a texture 101 pixels wide gives 50.
        const Rect rectangle = picture->GetRectangle();
        halfWidth = rectangle.width / 2;
        halfHeight = rectangle.height / 2;
    } else {
        effectName = item.GetString("effectName");
        // Only a picture can be clicked: an enabled effect would become a target no click finds,
        // and its level could not be won. It is reported and kept as scenery.
        if (_bEnabled) {
            item.ReportFault("enabled", "kind == PICTURE || !_bEnabled");
            _bEnabled = false;
        }
        useAddPeriod = item.GetBoolOrDef("useAddPeriod", false);
        // Seconds: an hour at most between the starts, and a spread no wider.
        addPeriod = item.GetFloatInRangeOrDef("addPeriod", 0.0f, kLongestEffectPeriod, 0.0f);
        variation = item.GetFloatInRangeOrDef("variation", 0.0f, kLongestEffectPeriod, 0.0f);
        // A periodic item starts a new copy of its effect each period, so that effect is checked
        // to end on its own; an endless one is reported but kept.
        if (useAddPeriod && effectLibrary.GetEffect(effectName).IsInfinite())
            REPORT_ERROR("Эффект \"" + effectName + "\" должен быть умирающим");
        // This starts the effect now, or draws the wait before its first start.
        ScheduleEffect();
    }
    // A hint's object id is checked to be a nonzero number; the id also names the hint's seahorse
    // in the messages.
    if (_isHint) CHECK_AS(Int::Parse(_objectId) != 0, "Int::Parse(_objectId)");
    // Visibility is read only for targets in a mode that chooses by it; GetVisibility asserts for
    // every other item.
    if (CurrentModeChoosesByVisibility() && _bEnabled && !_isHint) {
        _isVisibilityAccessable = true;
        visibility = CallLuaFunction<float>("GetVisibilityOfObject", _objectId);
        // The targets are chosen by sorting these shares: one that is no number (0/0 or 1/0 in
        // the script) would leave that order, and the choice, undefined.
        if (!std::isfinite(visibility)) {
            REPORT_ERROR("Script function GetVisibilityOfObject answered no number for the object \"" + _objectId +
                         "\"; its visibility is taken as 0");
            visibility = 0.0f;
        }
    }
    // Only a picture that can be a target gets shine distances; DrawShine checks them before it
    // uses them.
    if (_bEnabled && !_isHint && kind == PICTURE) {
        const Rect rectangle = texture->GetRectangle();
        ComputeShineDistances(rectangle.width, rectangle.height);
    }
    // The two zero keys keep the shine's rotation flat, while the scale keys pulse twice up to 1.1
    // over the shine.
    shineRotation.addKey(0.0f, 0.0f);
    shineRotation.addKey(1.0f, 0.0f);
    shineRotation.CalculateGradient(false);
    const float scaleKeys[][2] = {{0, 1}, {0.1f, 1}, {0.3f, 1.1f}, {0.5f, 1}, {0.7f, 1.1f}, {0.9f, 1}, {1, 1}};
    for (const auto& key : scaleKeys) shineScale.addKey(key[0], key[1]);
    shineScale.CalculateGradient(false);
}

ISpyItem::~ISpyItem() = default;

// Places each texture corner around the item's position (rotated, then zoomed, then rounded) and
// measures its distance from the line along which the shine sweeps. The nearest and the farthest
// distance give DrawShine its 0..1 scale.
void ISpyItem::ComputeShineDistances(int width, int height) {
    const FPoint corners[4] = {FPoint(0.0f, 0.0f), FPoint(static_cast<float>(width - 1), 0.0f),
        FPoint(0.0f, static_cast<float>(height - 1)),
        FPoint(static_cast<float>(width - 1), static_cast<float>(height - 1))};
    const FPoint half(static_cast<float>(halfWidth), static_cast<float>(halfHeight));
    for (int i = 0; i < 4; ++i) {
        FPoint p = (corners[i] - half).Rotated(angle * kDegreesToRadians);
        p = FPoint(p.GetX() * _xZoom, p.GetY() * _yZoom);
        const float x = static_cast<float>(Math::round(p.GetX()));
        const float y = static_cast<float>(Math::round(p.GetY()));
        // The distance from the line y = x + 1000, along which the shine sweeps.
        const float dx = x - (x + y - 1000.0f) / 2.0f;
        const float dy = y - (x + y + 1000.0f) / 2.0f;
        // dx and dy are the point minus its foot on the line: corner (0, 0) gives dx = 500, dy =
        // -500 and a distance of about 707.
        shineDistances[i] = std::sqrt(dx * dx + dy * dy);
    }
    _shineDistMax = *std::max_element(shineDistances, shineDistances + 4);
    _shineDistMin = *std::min_element(shineDistances, shineDistances + 4);
    // DrawShine divides by this difference, so equal extremes are reported here and the shine is
    // skipped there.
    CHECK_AS(_shineDistMax > _shineDistMin, "_shineDistMax > _shineDistMin");
}

// Makes the item target number index; only an enabled item may become one.
void ISpyItem::SetWanted(int index) {
    ASSERT(_bEnabled);
    wanted = true;
    targetIndex = index;
}

// Reveals a hint and marks it wanted, so the hit tests no longer skip it for being hidden.
void ISpyItem::ShowHint() {
    ASSERT(_isHint);
    wanted = true;
    _doShow = true;
}

// Only items that read their visibility in the constructor have one.
float ISpyItem::GetVisibility() const {
    ASSERT(_isVisibilityAccessable);
    return visibility;
}

// A one-off effect starts once, at the item's origin. A periodic one waits a random time in
// [period - variation, period + variation], cut at 0: period 5 and variation 2 wait 3 to 7
// seconds. If both ends are 0, the periodic start is dropped and no further effect starts.
void ISpyItem::ScheduleEffect() {
    if (!useAddPeriod) {
        ownEffects.AddEffect(effectName, 0.0f, 0.0f);
        return;
    }
    const float low = std::max(0.0f, addPeriod - variation);
    const float high = std::max(0.0f, addPeriod + variation);
    if (low == 0.0f && high == 0.0f) {
        useAddPeriod = false;
        return;
    }
    nextEffectTime = Math::randomRange(low, high);
}

// Turns the click into the picture's texture pixels and reports a hit when any opaque pixel lies
// in a small box around that point. Hidden, found, effect and textureless items are never hit.
bool ISpyItem::IsHitAt(const Point& point) const {
    if (!_doShow || found || kind != PICTURE || texture == nullptr) return false;
    const FPoint v = (FPoint(static_cast<float>(point.x), static_cast<float>(point.y)) - position)
                         .Rotated(-angle * kDegreesToRadians);
    // The three neighbouring texture points make a box that a zoomed-in picture still fills
    // without gaps between the field's pixels.
    const Point p = ToTexturePixel(v, _xZoom, _yZoom, halfWidth, halfHeight);
    const Point q = ToTexturePixel(v + FPoint(1.0f, 1.0f), _xZoom, _yZoom, halfWidth, halfHeight);
    const Point s = ToTexturePixel(v + FPoint(-1.0f, -1.0f), _xZoom, _yZoom, halfWidth, halfHeight);
    // The box runs from p toward the neighbours q and s and stops one pixel short of them. At zoom
    // 1, q and s lie about a pixel off, so only p is tested; at zoom 0.25 they lie four off, and
    // the box is 7 pixels wide. min and max keep this true for a mirrored (negative) zoom.
    const int left = std::min({s.x + 1, q.x + 1, p.x});
    const int right = std::max({s.x - 1, q.x - 1, p.x});
    const int bottom = std::min({s.y + 1, q.y + 1, p.y});
    const int top = std::max({s.y - 1, q.y - 1, p.y});
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x)
            if (texture->IsOpaque(x, y)) return true;
    return false;
}

// A cheap circle test around the item's position whose radius is the picture's zoomed half
// diagonal, with room for rounding, plus slack. The circle covers the picture at any angle. For
// example, half sizes 50x30 at zoom 1 give reaches of 52.5 and 32.5 and a radius of about 61.7 +
// slack + 1.
bool ISpyItem::MayHitNear(const Point& point, float slack) const {
    if (!_doShow || found || kind != PICTURE || texture == nullptr) return false;
    // A hit needs a texture column within half a pixel of the picture, reached from the point or
    // one unit beside it: |v.x| <= (halfWidth + 1.5) * |xZoom| + 1, and so for y.
    const float reachX = (static_cast<float>(halfWidth) + 1.5f) * std::fabs(_xZoom) + 1.0f;
    const float reachY = (static_cast<float>(halfHeight) + 1.5f) * std::fabs(_yZoom) + 1.0f;
    const float dx = static_cast<float>(point.x) - position.GetX();
    const float dy = static_cast<float>(point.y) - position.GetY();
    const float reach = std::sqrt(reachX * reachX + reachY * reachY) + slack + 1.0f;
    return dx * dx + dy * dy <= reach * reach;
}

// The listener hears the find before found is set. The item then takes the train effect, records
// when it was found and builds its flight along a surface path up to y 900 at its own x. The
// flight lasts distance / flySpeed + flyBaseTime: from y 300 at speed 200 with base 0.5 it lasts
// 600 / 200 + 0.5 = 3.5 seconds.
void ISpyItem::OnFound(const ObjectSmartPointer<ParticleEffectWrapper>& train, FindListener* listener) {
    // The item holds one train effect; finding it again while it still holds one is reported.
    CHECK_AS(_trainEffect == nullptr, "_trainEffect == NULL");
    _trainEffect = train;
    if (listener != nullptr) {
        listener->OnGroupFound(group);
        listener->OnItemFound(*this, Rounded(GetCenter()));
    }
    found = true;
    wanted = false;
    foundTime = itemClock;
    const FPoint end(position.GetX(), 900.0f);
    const float speed = itemCommon != nullptr ? itemCommon->flySpeed : 0.0f;
    const float baseTime = itemCommon != nullptr ? itemCommon->flyBaseTime : 0.0f;
    // Without a speed the item leaves in its base time.
    flightDuration = (speed > 0.0f ? (end - position).Length() / speed : 0.0f) + baseTime;
    surfacePath = ISpyItemCommon::MakeSurfacePath(position, end);
    // The wobble swings to a random side by 15 to 20, back through 0 to the other side by 30 to
    // 40, and settles at 0.
    const float side = std::rand() % 2 == 0 ? -1.0f : 1.0f;
    const float a = Math::randomRange(15.0f, 20.0f);
    const float b = Math::randomRange(30.0f, 40.0f);
    wobble.Clear();
    for (float key : {0.0f, -side * a, 0.0f, side * b, 0.0f, 0.0f}) wobble.addKey(key);
    wobble.CalculateGradient(false);
    if (itemCommon != nullptr) {
        pulseTime = itemCommon->pulseTime;
        pulse = itemCommon->pulse;
    }
}

void ISpyItem::OnHintFound(FindListener* listener) {
    PlayerProgress::HintsToFind().Set(PlayerProgress::HintsToFind().GetOrStore(0) - 1);
    CHECK_AS(_isHint, "_isHint");
    found = true;
    wanted = false;
    foundTime = itemClock;
    hintAngle = TimedSpline();
    for (const auto& key : {std::make_pair(0.0f, 0.0f), std::make_pair(0.5f, -30.0f), std::make_pair(1.0f, 1800.0f)})
        hintAngle.addKey(key.first, key.second);
    hintAngle.CalculateGradient(false);
    hintScale = TimedSpline();
    for (const auto& key : {std::make_pair(0.0f, 1.0f), std::make_pair(0.5f, 1.2f), std::make_pair(1.0f, 0.1f)})
        hintScale.addKey(key.first, key.second);
    hintScale.CalculateGradient(false);
    if (listener != nullptr) listener->OnHintFound(*this, Rounded(position));
    ++findCounter;
}

// dt must be positive, since the clock drives every found timeline. A periodic effect item adds
// its effect when its wait runs out and then draws the next wait. Only a hint that is found and
// still shown runs its collect.
void ISpyItem::Update(float dt) {
    CHECK_AS(dt > 0, "dt > 0");
    itemClock += dt;
    effects.Update(dt);
    ownEffects.Update(dt);
    if (kind == EFFECT && useAddPeriod) {
        nextEffectTime -= dt;
        if (nextEffectTime < 0.0f) {
            ownEffects.AddEffect(effectName, 0.0f, 0.0f);
            ScheduleEffect();
        }
    }
    if (_isHint && found && _doShow) UpdateHintCollect(dt);
}

// Sets one value of this collect's seahorse, named by the object id followed by findCounter,
// through the fish container's messages.
void ISpyItem::SendSeahorse(const std::string& what, float value) const {
    SendMessage("FishContainerControl", "Set seahorse \"" + _objectId + Int::ToString(findCounter) + "\" additional " +
                                            what + " = " + Float::ToStringExact(value));
}

// On the frame that crosses kHintCollectTime, the splines are rebuilt for the seahorse (angle
// -1800 to 0, scale 0.1 to 1) and the seahorse is created at the item's place. With dt 0.1 and t
// 1.55, the crossing test (1.45 < 1.5 <= 1.55) holds on that frame alone. For kSeahorseTime after
// that, the angle and scale are sent each frame. Then the item hides, the seahorse is set to rest
// and the hint vessel is told to open. Hiding stops Update from calling here, so that last branch
// runs once.
void ISpyItem::UpdateHintCollect(float dt) {
    const float t = itemClock - foundTime;
    if (t - dt < kHintCollectTime && t >= kHintCollectTime) {
        hintAngle = TimedSpline();
        hintAngle.addKey(0.0f, -1800.0f);
        hintAngle.addKey(0.8f, -90.0f);
        hintAngle.addKey(1.0f, 0.0f);
        hintAngle.CalculateGradient(false);
        hintScale = TimedSpline();
        hintScale.addKey(0.0f, 0.1f);
        hintScale.addKey(1.0f, 1.0f);
        hintScale.CalculateGradient(false);
        SendMessage("FishContainerControl",
            "Create seahorse \"" + _objectId + Int::ToString(findCounter) + "\" at " + PointText(position));
    }
    if (t >= kHintCollectTime && t < kHintCollectTime + kSeahorseTime) {
        const float u = (t - kHintCollectTime) / kSeahorseTime;
        CHECK_AS(0 <= u && u <= 1, "0 <= nt && nt <= 1");
        SendSeahorse("angle", hintAngle.getGlobalFrame(u));
        SendSeahorse("scale", hintScale.getGlobalFrame(u));
    } else if (t >= kHintCollectTime + kSeahorseTime) {
        _doShow = false;
        SendSeahorse("angle", 0.0f);
        SendSeahorse("scale", 1.0f);
        SendMessage("HintVesselCoverControl", "open");
    }
}

// An item in place draws its effects, such as hint bubbles, under the picture at zoom 1 with no
// extra angle.
void ISpyItem::DrawStanding() {
    if (!_doShow || found) return;
    effects.Draw();
    DrawPicture(position, 1.0f, 0.0f);
}

// A hint spins until kHintCollectTime and is not drawn after it, while its seahorse takes over.
// Any other item pulses for pulseTime, then flies along its path. When the flight is over, its
// train effect ends, the item hides and the field hears "item surfaced"; hiding clears _doShow, so
// that message is sent once.
void ISpyItem::DrawFound() {
    if (!found || !_doShow) return;
    const float t = itemClock - foundTime;
    if (_isHint) {
        if (t >= kHintCollectTime) return;
        const float u = t / kHintCollectTime;
        DrawPicture(position, hintScale.getGlobalFrame(u), hintAngle.getGlobalFrame(u));
        return;
    }
    const float total = pulseTime + flightDuration;
    // The wobble spans the pulse and the flight together, with its time capped at 1.
    const float extraAngle = total > 0.0f ? wobble.getGlobalFrame(std::min(t / total, 1.0f)) : 0.0f;
    if (t < pulseTime) {
        DrawPicture(position, pulse.getGlobalFrame(math::ease(t / pulseTime, 0.3f, 0.0f)), extraAngle);
    } else if (t < total) {
        const float n = (t - pulseTime) / flightDuration;
        const FPoint p = surfacePath.getGlobalFrame(math::ease(n, 0.3f, 0.3f));
        if (_trainEffect != nullptr) {
            _trainEffect->_effect._x = p.GetX();
            _trainEffect->_effect._y = p.GetY();
        }
        CHECK_AS(targetZoom > 0, "_targetZoom > 0");
        // The zoom grows linearly with n: targetZoom 0.5 halfway through the flight gives 0.75.
        DrawPicture(p, (targetZoom - 1.0f) * n + 1.0f, extraAngle);
    } else {
        if (_trainEffect != nullptr) _trainEffect->_effect.Finish();
        _trainEffect = nullptr;
        Hide();
        SendMessage("GameField", "item surfaced");
    }
}

// Draws at point with the item's zoom scaled by zoom, its angle plus extraAngle, and its colour.
// An effect item draws its own particles in that frame instead of a texture.
void ISpyItem::DrawPicture(const FPoint& point, float zoom, float extraAngle) {
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(point.GetX(), point.GetY(), 0.0f);
    device.Scale(zoom * _xZoom, zoom * _yZoom, 1.0f);
    device.Rotate(Vector3(0.0f, 0.0f, 1.0f), extraAngle + angle);
    ColorScope colour(device, color);
    if (kind == EFFECT) {
        ownEffects.Draw();
        return;
    }
    if (texture == nullptr) return;
    // Whole-unit corners: the texture's rectangle draw, which the device takes without building
    // the vertices first.
    if (!isShining) {
        texture->Draw(Point(-halfWidth, -halfHeight));
        return;
    }
    // A shining picture is drawn from the texture's corner after the origin is moved by the half
    // sizes, because DrawShine's quad also starts at (0, 0).
    device.Rotate(Vector3(0.0f, 0.0f, 1.0f), shineRotation.getGlobalFrame(shineValue));
    device.ScaleUniform(shineScale.getGlobalFrame(shineValue));
    device.Translate(static_cast<float>(-halfWidth), static_cast<float>(-halfHeight), 0.0f);
    texture->Draw(Point(0, 0));
    DrawShine();
}

void ISpyItem::DrawShine() {
    if (!CHECK_AS(_shineDistMax > _shineDistMin, "_shineDistMax > _shineDistMin")) return;
    RenderDevice& device = Render::device;
    BlendScope blend(device, BlendMode::Add);
    const Rect size = texture->GetRectangle();
    const float w = static_cast<float>(size.width - 1);
    const float h = static_cast<float>(size.height - 1);
    Color corners[4];
    for (int i = 0; i < 4; ++i) {
        float d = (shineDistances[i] - _shineDistMin) / (_shineDistMax - _shineDistMin);
        CHECK_AS(0 <= d && d <= 1, "0 <= d && d <= 1");
        const float c = d - (3.0f * shineValue - 1.0f);
        const float weight = (c > -1.0f && c < 1.0f) ? 1.0f - std::fabs(c) : 0.0f;
        corners[i] = LerpColor(Color(255, 255, 255, 0), Color(255, 192, 0, 255), weight);
    }
    texture->DrawQuad(FPoint(0.0f, 0.0f), corners[0], FPoint(w, 0.0f), corners[1], FPoint(0.0f, h), corners[2],
        FPoint(w, h), corners[3], FloatRect::Whole());
}

// For other pictures, the centre from the visibility data, a texture pixel, is moved relative to
// the picture's centre, turned, zoomed and placed at the position, in the same order
// ComputeShineDistances uses. A picture the data lack uses its position.
FPoint ISpyItem::GetCenter() const {
    // A hint seahorse's picture is never in the visibility data (its pixels choose no targets):
    // its place stands for its centre, as for a picture the data lack, without a report.
    if (_isHint) return position;
    Point center;
    if (!ObjectsVisibility::GetPictureCenter(_objectId, center)) return position;
    FPoint v = FPoint(static_cast<float>(center.x - halfWidth), static_cast<float>(center.y - halfHeight))
                   .Rotated(angle * kDegreesToRadians);
    return FPoint(v.GetX() * _xZoom, v.GetY() * _yZoom) + position;
}

// Locks must alternate with unlocks; a second lock or unlock is reported, and the flag is set all
// the same.
void ISpyItem::LockHint() {
    CHECK_AS(!_isHintLocked, "!_isHintLocked");
    _isHintLocked = true;
}

void ISpyItem::UnlockHint() {
    CHECK_AS(_isHintLocked, "_isHintLocked");
    _isHintLocked = false;
}

// The bubbles start at the picture's centre and join the effects that DrawStanding draws under the
// item.
void ISpyItem::StartHintBubbles() {
    const FPoint center = GetCenter();
    effects.AddEffect("ISpyHintBubbles", center.GetX(), center.GetY());
}

// Hiding an item that is already hidden is reported.
void ISpyItem::Hide() {
    CHECK_AS(_doShow, "_doShow");
    _doShow = false;
}

/*
 * Builds and animates a fish's thought bubble: the constructor adds the coloured clouds and the
 * icon, each with a delayed appear flare. Update steps the flares and wobbles, swaps in staggered
 * burst flares once the showing time runs out, and drops burst clouds. Draw places each visible
 * cloud between its anchors, fading and scaling it by its flare.
 */
#include "aquarium/fish/FishWishes.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>

namespace {

constexpr float CLOUD_LIFE = 0.3f;
// The longest step Update accepts: a 0.5 s frame counts as 0.1 s, so a stall cannot skip a whole
// flare.
constexpr float MAX_STEP = 0.1f;
// The small, middle and big cloud appear one after the other; the icon with the big one.
constexpr float APPEAR_DELAYS[3] = {0.0f, 0.15f, 0.25f};
// They burst in the same order; the icon with the big cloud.
constexpr float BURST_DELAYS[3] = {0.0f, 0.1f, 0.2f};
constexpr float ICON_BURST_DELAY = 0.2f;

struct CloudAnchors {
    FPoint left;
    FPoint right;
};
const CloudAnchors ANCHORS[3] = {
    {FPoint(0.0f, 0.0f), FPoint(0.0f, 0.0f)},
    {FPoint(-11.0f, 6.0f), FPoint(6.0f, 11.0f)},
    {FPoint(-40.0f, 42.0f), FPoint(-10.0f, 55.0f)},
};

struct KindClouds {
    const char* kind;
    const char* colour;
};
const KindClouds KINDS[] = {
    {"Comfort", "cloud_purple"},
    {"Fish", "cloud_red"},
    {"WaterPlant", "cloud_green"},
    {"Wish", "cloud_blue"},
};

std::unique_ptr<FlarePosition> OneFlare(float delay) {
    return std::unique_ptr<FlarePosition>(new FlarePosition(CLOUD_LIFE, true, 0.0f, 0.0f, delay));
}

}  // namespace

WishCloud::WishCloud(const FPoint& left, const FPoint& right, const UsingPointer<Texture>& texture_, float delay)
    : life(CLOUD_LIFE), leftAnchor(left), rightAnchor(right), texture(texture_), flare(OneFlare(delay)) {
    // Three keys read at the appear flare's position, so a cloud starts at half size and ends at
    // full size.
    scale.addKey(0.5f);
    scale.addKey(1.0f);
    scale.addKey(1.0f);
    scale.CalculateGradient(false);
    wobble.Init(2.5f, 2.5f, Math::PI / 6, Math::PI / 2);
}

FishWishes::FishWishes(const UsingPointer<Texture>& icon, const std::string& kind, float showingTime)
    : _showingTime(showingTime) {
    const KindClouds* clouds = nullptr;
    for (const KindClouds& entry : KINDS)
        if (kind == entry.kind) clouds = &entry;
    // An unknown kind is reported and gets no clouds, so the bubble holds only its icon.
    if (CHECK(clouds != nullptr)) {
        const std::string colour = clouds->colour;
        const std::string names[3] = {colour + "_2", colour + "_1", colour};
        for (int i = 0; i < 3; ++i)
            _clouds.emplace_back(ANCHORS[i].left, ANCHORS[i].right,
                UsingPointer<Texture>(resourceManager.GetTexture(names[i])), APPEAR_DELAYS[i]);
    }
    // The icon comes last and takes the big cloud's anchors and delay, so Update and Draw find it
    // as the final entry.
    _clouds.emplace_back(ANCHORS[2].left, ANCHORS[2].right, icon, APPEAR_DELAYS[2]);
}

FPoint FishWishes::AnchorAt(const WishCloud& cloud, float side) {
    // Linear between the anchors: the big cloud at side 0.5 sits at (-25, 48.5).
    return cloud.leftAnchor + (cloud.rightAnchor - cloud.leftAnchor) * side;
}

void FishWishes::Update(float dt) {
    dt = std::min(dt, MAX_STEP);
    _showingTime -= dt;
    if (_showingTime < 0.0f && !_hiding) {
        // A bubble of an unknown kind has only its icon: it bursts with the icon's delay.
        for (size_t i = 0; i < _clouds.size(); ++i) {
            const bool icon = i + 1 == _clouds.size();
            // With four entries, clouds 0 to 2 get the delays 0, 0.1 and 0.2, and the icon gets
            // 0.2, together with the big cloud.
            _clouds[i].flare = OneFlare(icon ? ICON_BURST_DELAY : BURST_DELAYS[i]);
            _clouds[i].hiding = true;
        }
        _hiding = true;
    }
    for (WishCloud& cloud : _clouds) {
        cloud.flare->Update(dt);
        cloud.wobble.Update(dt);
    }
    // A cloud goes only once its burst flare has ended; IsEmpty turns true when all are gone.
    _clouds.erase(std::remove_if(_clouds.begin(), _clouds.end(),
                      [](const WishCloud& cloud) { return cloud.hiding && cloud.flare->HasFlared(); }),
        _clouds.end());
}

void FishWishes::Draw(float scale, float side) {
    CHECK_AS(0.0f <= side && side <= 1.0f, "0.0f <= fromLeft && fromLeft <= 1.0f");
    RenderDevice& device = Render::device;
    MatrixScope bubble(device);
    device.Translate(_offset.GetX(), _offset.GetY(), 0.0f);
    device.Scale(scale, scale, scale);
    for (size_t i = 0; i < _clouds.size(); ++i) {
        WishCloud& cloud = _clouds[i];
        // The icon moves with the big cloud it sits in.
        if (i + 1 == _clouds.size() && i > 0) {
            cloud.wobble.phase = _clouds[i - 1].wobble.phase;
            cloud.wobble.offsetX = _clouds[i - 1].wobble.offsetX;
            cloud.wobble.offsetY = _clouds[i - 1].wobble.offsetY;
        }
        const FlarePosition& flare = *cloud.flare;
        // A cloud still waiting out its appear delay is not drawn.
        if (!cloud.hiding && !flare.IsFlaring() && !flare.HasFlared()) continue;
        if (cloud.texture == NULL) continue;
        const FPoint pos = AnchorAt(cloud, side);
        MatrixScope place(device);
        float alpha;
        // Bursting: alpha (1-p)², stretched more upwards than sideways; at p 0.5 the alpha is 0.25
        // and the scale 1.025 by 1.075.
        if (cloud.hiding && flare.IsFlaring()) {
            const float p = flare.GetPosition();
            alpha = (1 - p) * (1 - p);
            device.Translate(pos.GetX(), pos.GetY(), 0.0f);
            device.Scale(1 + 0.1f * p * p, 1 + 0.3f * p * p, 1.0f);
        } else {
            const float p = flare.GetPosition();
            alpha = p;
            // Scaling before the translation shrinks the anchor offset too, so a growing cloud
            // also moves out from the bubble's origin.
            const float c = cloud.scale.getGlobalFrame(p);
            device.Scale(c, c, 1.0f);
            device.Translate(pos.GetX(), pos.GetY(), 0.0f);
        }
        AlphaScope fade(device, Math::clamp(0.0f, 1.0f, alpha));
        device.Rotate(Vector3(0.0f, 0.0f, 1.0f), 3 * cloud.wobble.offsetX);
        const Rect box = cloud.texture->GetRectangle();
        // Centred on the wobble offset, after a tilt of three times the sideways wobble.
        cloud.texture->DrawAt(
            FPoint(cloud.wobble.offsetX - float(box.width) / 2, cloud.wobble.offsetY - float(box.height) / 2));
    }
}

#include "aquarium/comfort/SunlightBackComfort.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr float kDegrees = 180.0f / Math::PI;
// The origin drifts only over the first thirtieth of its path.
constexpr float kDrift = 1.0f / 30.0f;
// Below this t1 + t2 the angles meet in no light source (the two edges are parallel).
constexpr float kNoSource = 1e-6f;
constexpr float kMostPlace = 10000.0f;
constexpr int kMostRays = 100;

}  // namespace

SunlightBackComfort::SunlightBackComfort(const ElementReader& reader) : BaseComfort(reader) {
    const ElementReader rays = reader.GetChild("rays");
    // A ray's tilt in degrees either side of the vertical, places on the screen, and as many rays
    // as the lamp keeps (each is drawn every frame).
    _minAngle = rays.GetFloatInRange("minAngle", -80.0f, 80.0f);
    _maxAngle = rays.GetFloatInRange("maxAngle", -80.0f, 80.0f);
    _minX = rays.GetFloatInRange("minX", -kMostPlace, kMostPlace);
    _maxX = rays.GetFloatInRange("maxX", -kMostPlace, kMostPlace);
    _minY = rays.GetFloatInRange("minY", -kMostPlace, kMostPlace);
    const ElementReader usual = rays.GetChild("usual");
    _usualCount = usual.GetIntInRange("maxCount", 0, kMostRays);
    _usualMaxY = usual.GetFloatInRange("maxY", -kMostPlace, kMostPlace);
    const ElementReader upgraded = rays.GetChild("upgraded");
    _upgradedCount = upgraded.GetIntInRange("maxCount", 0, kMostRays);
    _upgradedMaxY = upgraded.GetFloatInRange("maxY", -kMostPlace, kMostPlace);
    _currentMaxY = _usualMaxY;
    _rayTexture = resourceManager.GetTexture("ray");
    _holeTexture = resourceManager.GetTexture("hole");

    // The light source is where the rays' edges at minX (tilted by minAngle) and at maxX (by
    // maxAngle) meet above the screen.
    const float t1 = std::tan((_maxAngle + 90.0f) / kDegrees);
    const float t2 = std::tan((90.0f - _minAngle) / kDegrees);
    if (_minAngle == _maxAngle || std::fabs(t1 + t2) < kNoSource) {
        rays.ReportFault("maxAngle", "minAngle != maxAngle");
        _valid = false;
    } else {
        _holeX = int(-(_minX + _maxX) / (t1 + t2));
        _holeY = int(600.0f - (float(_holeX) - _minX) * t2);
    }
    if (_upgradedMaxY == _minY) {
        upgraded.ReportFault("maxY", "upgradedMaxY != minY");
        _valid = false;
    }
    SunlightBackComfort::Rebind();
}

void SunlightBackComfort::Rebind() {
    BaseComfort::Rebind();
    if (!IsInstalled()) return;
    _currentCount = _usualCount;
    AddRay();
    // A lamp that was installed already shows no switch-on effects.
    _switchOnFlare = nullptr;
}

void SunlightBackComfort::SwitchOn() {
    // Before the count is set: after a first installation this adds nothing, and the rays fill
    // up one a frame from the next update.
    AddRay();
    _currentCount = _usualCount;
    _currentMaxY = _usualMaxY;
    _switchOnFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(2.0f, true, 0, 0, 0));
}

void SunlightBackComfort::Update(float dt) {
    BaseComfort::Update(dt);
    if (!IsInstalled()) return;
    if (_switchOnFlare != nullptr) _switchOnFlare->Update(dt);
    for (auto ray = _rays.begin(); ray != _rays.end();) {
        (*ray)->time += dt;
        if ((*ray)->time > (*ray)->lifeTime)
            ray = _rays.erase(ray);
        else
            ++ray;
    }
    AddRay();
}

void SunlightBackComfort::AddRay() {
    if (int(_rays.size()) >= _currentCount) return;
    _rays.push_back(std::make_unique<Ray>());
    GenerateRay(*_rays.back(), _switchOnFlare != nullptr && _switchOnFlare->IsFlaring());
}

void SunlightBackComfort::GenerateRay(Ray& ray, bool flaring) {
    const int keys = std::rand() % (kKeySpan - 3) + 3;
    ray.lifeTime = (Math::randomRange(-0.5f, 0.5f) * kLifeSpread + kBaseLife) / float(kKeySpan) * float(keys);
    ray.time = 0;
    ray.y = Math::randomRange(_minY, _currentMaxY);
    ray.xPath.Clear();
    ray.alphaPath.Clear();
    ray.widthPath.Clear();
    for (int k = 1; k <= keys; ++k) {
        ray.xPath.addKey(Math::randomRange(_minX, _maxX));
        ray.alphaPath.addKey(k == 1 || k == keys ? 0.0f : kMiddleAlpha);
        ray.widthPath.addKey(Math::random(0.8f) + 1.2f);
    }
    ray.xPath.CalculateGradient(false);
    ray.alphaPath.CalculateGradient(false);
    ray.widthPath.CalculateGradient(false);
    ray.unmirrored = std::rand() % 2 == 0;
    if (flaring && !ray.unmirrored) {
        if (ParticleEffect* effect = ray.effects.StartEffect("BuySunlight").Get()) {
            effect->_x = 0;
            effect->_y = -20;
            effect->Reset();
        }
    }
}

float SunlightBackComfort::GetAlphaFactor(float y) const {
    return std::min((y - _minY + 10.0f) / (_upgradedMaxY - _minY), 1.0f);
}

void SunlightBackComfort::Draw() {
    if (!_valid || !IsInstalled()) return;
    MatrixScope matrix(Render::device);
    Render::device.Translate(0, 0, 0);
    for (const std::unique_ptr<Ray>& ray : _rays) DrawRay(*ray);
}

void SunlightBackComfort::DrawRay(Ray& ray) {
    RenderDevice& device = Render::device;
    const float p = ray.time / ray.lifeTime;
    const float x = ray.xPath.getGlobalFrame(p * kDrift);
    const float angle = std::atan((x - float(_holeX)) / (ray.y - float(_holeY))) * kDegrees;
    MatrixScope matrix(device);
    if (!ray.unmirrored) {
        device.Translate(800, 0, 0);
        device.Scale(-1, 1, 1);
    }
    BlendScope additive(device, BlendMode::Add);  // the frame's mode, 0, comes back after
    AlphaScope alpha(device, ray.alphaPath.getGlobalFrame(p) * GetAlphaFactor(ray.y));
    device.Translate(x, ray.y, 0);
    device.ScaleUniform(ray.widthPath.getGlobalFrame(p));
    const float rayWidth = _rayTexture != nullptr ? float(_rayTexture->GetRectangle().width) : 0.0f;
    device.Translate(0, std::fabs(std::sin(angle / kDegrees) * rayWidth) * 0.2f, 0);
    device.Rotate(Vector3(0, 0, 1), 180);
    if (_holeTexture != nullptr) _holeTexture->Draw(Point(-(_holeTexture->GetRectangle().width / 2), 0));
    device.Rotate(Vector3(0, 0, 1), -angle);
    if (_rayTexture != nullptr) _rayTexture->Draw(Point(-(int(rayWidth) / 2), 0));
    ray.effects.DrawAll();
}

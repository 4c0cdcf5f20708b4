/*
 * Draws the loading dial in three layers: the dial picture at the gauge's position, the sector
 * picture revealed as a pie slice from the start angle to the arrow's current angle, and the arrow
 * turned about its pivot. Read takes every texture, offset, angle and the progress variable from
 * the element. Draw asks GetAngle each frame, which reads that variable back. SectorTriangles cuts
 * the slice at the octant lines so that each triangle's outer side lies on one side of the square,
 * with corners found by EdgePoint.
 */
#include "hiddenobject/loading/ArrowSectorGauge.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace PS = PermanentStorage;

namespace {

// Octant lines fall on the square's corners and side middles, so between two of them a ray never
// passes a corner.
constexpr float kOctant = Math::PI / 4.0f;

UsingPointer<Texture> TextureOf(const ElementReader& reader) {
    const std::string id = reader.GetString("textureId");
    if (id.empty()) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(id));
}

FPoint FloatPointOf(const ElementReader& reader, const char* x, const char* y) {
    return FPoint(reader.GetFloat(x), reader.GetFloat(y));
}

}  // namespace

// sin and cos give a direction clockwise from up, and dividing by the larger part puts it on the
// square of half-side 0.5. At a = PI/4 both parts are about 0.707, which gives the corner (0.5,
// 0.5); at 0 the point is (0, 0.5).
FPoint ArrowSectorGauge::EdgePoint(float a) {
    const float x = std::sin(a);
    const float y = std::cos(a);
    const float reach = std::max(Math::fabs(x), Math::fabs(y));
    return FPoint(x, y) * (0.5f / reach);
}

std::vector<ArrowSectorGauge::Triangle> ArrowSectorGauge::SectorTriangles(float a0, float a1) {
    std::vector<Triangle> triangles;
    if (a1 < a0) std::swap(a0, a1);
    // More than a whole turn would only draw the picture over itself.
    a1 = std::min(a1, a0 + 2.0f * Math::PI);
    // Example: a0 = -120 and a1 = 0 degrees give first = floor(-2.667) = -3 and three triangles:
    // -120..-90, -90..-45 and -45..0. Equal angles give no triangles.
    const int first = static_cast<int>(std::floor(a0 / kOctant));
    for (int k = first; static_cast<float>(k) * kOctant < a1; ++k) {
        const float from = std::max(a0, static_cast<float>(k) * kOctant);
        const float to = std::min(a1, static_cast<float>(k + 1) * kOctant);
        // A sliver left by rounding at an octant's edge is no slice.
        if (to - from > 1e-5f) triangles.push_back({FPoint(0.0f, 0.0f), EdgePoint(from), EdgePoint(to)});
    }
    return triangles;
}

void ArrowSectorGauge::Read(const ElementReader& progress) {
    _position = FloatPointOf(progress, "x", "y");
    _dial = TextureOf(progress);
    const ElementReader arrow = progress.GetChild("arrow");
    _arrow = TextureOf(arrow);
    _arrowOffset = FloatPointOf(arrow, "x", "y");
    _pivot = FloatPointOf(arrow, "pivotX", "pivotY");
    _startAngle = static_cast<float>(arrow.GetInt("startAngle"));
    _endAngle = static_cast<float>(arrow.GetInt("endAngle"));
    _variable = arrow.GetString("variable");
    const ElementReader sector = progress.GetChild("sector");
    _sector = TextureOf(sector);
    _sectorOffset = sector ? sector.GetPoint() : Point();
    if (!_variable.empty()) PS::SetLocalFloat(_variable, 0.0f);
}

float ArrowSectorGauge::GetProgress() const {
    if (_variable.empty()) return 0.0f;
    // The level's loading writes it; anything outside 0 .. 1 would turn the arrow past its ends.
    return Math::clamp(0.0f, 1.0f, PS::GetLocalFloat(_variable));
}

float ArrowSectorGauge::GetAngle() const {
    return _startAngle + (_endAngle - _startAngle) * math::ease(GetProgress(), 0.0f, 1.0f);
}

float ArrowSectorGauge::GetDialHeight() const {
    return _dial != nullptr ? static_cast<float>(_dial->GetRectangle().height) : 0.0f;
}

void ArrowSectorGauge::Draw() {
    RenderDevice& device = Render::device;
    const float angle = GetAngle();
    if (_dial != nullptr) _dial->DrawAt(_position);
    if (_sector != nullptr) {
        const Rect size = _sector->GetRectangle();
        const FPoint scale(static_cast<float>(size.width), static_cast<float>(size.height));
        const FPoint corner(
            Math::round(_position.GetX()) + _sectorOffset.x, Math::round(_position.GetY()) + _sectorOffset.y);
        const FPoint half(0.5f, 0.5f);
        const float radians = Math::PI / 180.0f;
        // The angles are kept in degrees and turned into radians here. The unit-square corners
        // shifted by half serve as the texture coordinates, and scaled by the picture's size they
        // give the screen points.
        for (const Triangle& t : SectorTriangles(_startAngle * radians, angle * radians)) {
            _sector->DrawTriangle(corner + (t.center + half) * scale, corner + (t.from + half) * scale,
                corner + (t.to + half) * scale, t.center + half, t.from + half, t.to + half);
        }
    }
    if (_arrow != nullptr) {
        const FPoint at = _position + _arrowOffset;
        MatrixScope matrix(device);
        device.Translate(at.GetX(), at.GetY(), 0.0f);
        device.Rotate(Vector3(0.0f, 0.0f, 1.0f), -angle);
        _arrow->DrawAt(FPoint(-_pivot.GetX(), -_pivot.GetY()));
    }
}

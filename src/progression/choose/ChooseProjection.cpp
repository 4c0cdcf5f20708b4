/*
 * Sets up the perspective and the per-sample model transform for the choice screen's
 * three-dimensional items. Both rest on one 20-degree field, so a point placed by
 * ApplyPathTransform projects back onto its logical 800 x 600 position whatever its depth.
 */
#include "progression/choose/ChooseProjection.h"

#include "core/math/ExactPositionSpline.h"
#include "core/math/Vector3.h"
#include "engine/render/RenderDevice.h"

#include <cmath>

namespace {

const float kTan10 = std::tan(10.0f * 3.14159265f / 180.0f);

}  // namespace

namespace ChooseProjection {

float EyeDistance() { return 300.0f / kTan10; }

Matrix4 Perspective(bool wideScreen, int width, int height) {
    const float h = 100.0f * kTan10;
    Matrix4 projection = Matrix4::PerspectiveOffCenterRH(-h * 4.0f / 3.0f, h * 4.0f / 3.0f, -h, h, 100.0f, 10000.0f);
    // Example: 1920 x 1080 gives 800 x 1080 / (600 x 1920) = 0.75, narrowing x to undo the wider
    // viewport; a zero width or height keeps the plain 4:3 matrix.
    if (wideScreen && width > 0 && height > 0)
        projection = Matrix4::Multiply(
            projection, Matrix4::Scaling(800.0f * float(height) / (600.0f * float(width)), 1.0f, 1.0f));
    return projection;
}

Matrix4 Perspective(const RenderDevice& device) {
    const gpu::PresentParameters& parameters = device.GetPresentParameters();
    return Perspective(device.IsWideScreen(), parameters.width, parameters.height);
}

void ApplyPathTransform(RenderDevice& device, const ExactPositionSpline& s, float modelScale) {
    // The offset from the screen centre (400, 300) is scaled by depth along with the distance
    // below, so the perspective divide cancels it and the origin lands back on (s.x, s.y).
    device.Translate((s.x - 400.0f) * s.depth, (s.y - 300.0f) * s.depth, 0.0f);
    device.Translate(0.0f, 0.0f, -EyeDistance() * s.depth);
    device.Rotate(Vector3(0, 0, 1), s.zAngle);
    device.Rotate(Vector3(0, 1, 0), s.yAngle);
    device.Rotate(Vector3(1, 0, 0), s.xAngle);
    device.Scale(modelScale, modelScale, modelScale);
}

}  // namespace ChooseProjection

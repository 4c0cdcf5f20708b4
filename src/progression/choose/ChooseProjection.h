#pragma once
#include "platform/gpu/Matrix4.h"

class ExactPositionSpline;
class RenderDevice;

// The view of the tank choice screen's three-dimensional items (the books and the cassette): a
// right-handed perspective with a vertical field of 20 degrees whose near plane (100 units off)
// spans the 4:3 screen. An eye d = 300 / tan(10 degrees) units off sees one unit of a plane at
// that distance as one logical unit, so an item d x depth away shows at 1 / depth of its size.
namespace ChooseProjection {

// About 1701.4.
float EyeDistance();

// The perspective; on a wide screen of width x height pixels the x axis is scaled by
// 800 height / (600 width), so the 4:3 picture keeps its shape.
Matrix4 Perspective(bool wideScreen, int width, int height);
// The perspective for the program's render device as it is now.
Matrix4 Perspective(const RenderDevice& device);

// The path transform of a sample: its origin lands on the logical point (s.x, s.y) at every
// depth, turned by its three angles (z, then y, then x), scaled by modelScale.
void ApplyPathTransform(RenderDevice& device, const ExactPositionSpline& s, float modelScale);

}  // namespace ChooseProjection

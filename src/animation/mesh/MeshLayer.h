#pragma once
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/render/BlendMode.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"

#include <string>
#include <vector>

class ElementReader;

// How far a vertex may move from its rest position: each interval starts at max and heads for a
// point on the line from max towards min.
struct MeshKnot {
    FPoint max;
    FPoint min;
};

// What a "layer" element of a MeshAnimatedControl says.
struct MeshLayerData {
    BlendMode blendMode = BlendMode::Alpha;
    std::string textureId;
    bool isStatic = false;
    bool synchronized = false;
    Point position;
    // Only for a layer that is not static.
    int columns = 1;
    int rows = 1;
    float time = 0.0f;            // the longest interval, seconds
    std::vector<MeshKnot> knots;  // (columns + 1) * (rows + 1), column by column, bottom up

    // A layer that is not static needs a "distortion"; without one it is reported and drawn as
    // a plain picture. Cell counts below 1 are reported and taken as 1, a time that is not above
    // 0 is reported (the mesh then rests at its max offsets), and a knot count that does not
    // match the grid is reported: missing knots do not move their vertex, surplus ones are not
    // read.
    static MeshLayerData Read(const ElementReader& reader);
};

// One live layer: its picture, its grid and the curve each vertex follows in the current interval.
struct MeshLayer {
    UsingPointer<Texture> texture;
    ObjectSmartPointer<TextureMesh> mesh;  // empty for a static layer
    std::vector<MeshKnot> knots;
    std::vector<SplinePath<FPoint>> curves;  // one per knot
    float elapsed = 0.0f;                    // seconds into the current interval
    float duration = 0.0f;                   // of the current interval
    float time = 0.0f;                       // the longest interval
    FPoint position;                         // offset from the control's screen position
    bool isStatic = false;
    bool synchronized = false;
    BlendMode blendMode = BlendMode::Alpha;

    // elapsed / duration; 0 while the interval has no length (a time not above 0).
    float Fraction() const { return duration > 0.0f ? elapsed / duration : 0.0f; }
    // The knot that moves vertex (i, j).
    int KnotIndex(int i, int j) const { return i * (mesh->GetRows() + 1) + j; }
};

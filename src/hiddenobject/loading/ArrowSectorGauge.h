#pragma once
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <string>
#include <vector>

class ElementReader;

// The loading screen's dial: an arrow that turns from its start angle to its end angle (degrees,
// clockwise) as the player's progress variable goes from 0 to 1, over a sector picture revealed
// as a pie slice up to the arrow.
class ArrowSectorGauge {
public:
    // One triangle of a revealed slice: the square picture's centre and two points on its edge,
    // in the picture's own units (the square is -0.5 .. 0.5 both ways, y up).
    struct Triangle {
        FPoint center, from, to;
    };
    // The slice between the angles a0 and a1 (radians, clockwise from straight up), one triangle
    // for each 45-degree octant it covers, the first and last cut where the rays meet the edge.
    static std::vector<Triangle> SectorTriangles(float a0, float a1);
    // The point where the ray at angle a (radians, clockwise from up) leaves the square.
    static FPoint EdgePoint(float a);

    // From the element "progress" (`textureId`, `x`, `y`) with its children "arrow" and
    // "sector". The progress variable is set to 0.
    void Read(const ElementReader& progress);

    void Draw();
    // The arrow's angle in degrees for the progress now.
    float GetAngle() const;
    float GetProgress() const;
    // Slides the whole gauge (the loading screen lets it sink as it closes).
    void MoveDown(float dy) { _position = _position - FPoint(0.0f, dy); }
    float GetDialHeight() const;
    FPoint GetPosition() const { return _position; }

private:
    FPoint _position;
    UsingPointer<Texture> _dial;
    UsingPointer<Texture> _arrow;
    FPoint _arrowOffset;
    FPoint _pivot;
    UsingPointer<Texture> _sector;
    Point _sectorOffset;
    float _startAngle = 0.0f;
    float _endAngle = 0.0f;
    std::string _variable;
};

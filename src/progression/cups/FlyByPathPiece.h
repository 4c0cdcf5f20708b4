#pragma once
#include "core/math/FPoint.h"

class ElementReader;

// One piece of a fly-by path: a line, a circle (plain or wobbling), a move toward or away from a
// centre, or a five-pointed star (fixed, or forming out of a circle). A piece maps the time
// within it, u (0 to 1 over one pass), to a point and tells the direction of travel there.
class FlyByPathPiece {
public:
    enum Type {
        LINE = 0,
        CIRCLE = 1,
        CIRCLE_REVERSED = 2,
        CIRCLE_SIN = 3,
        CIRCLE_SIN_REVERSED = 4,
        RADIUS_IN = 6,
        RADIUS_OUT = 7,
        RADIUS_OUT2 = 8,
        STAR = 9,
        TO_STAR = 10,
    };

    // A "path" element: "type", "timeMul" and the type's own attributes. An unknown type is
    // reported and read as a line.
    static FlyByPathPiece Read(const ElementReader& reader);

    // The point at u; s (the time since the piece began, in thirds of the effect's time) forms
    // a star out of its circle. p is where the item stands now: the radial pieces keep its
    // angle about the centre. A star piece remembers the direction of the edge it is on.
    FPoint GetPoint(float u, float s, const FPoint& p);
    // The direction of travel at p and u, in degrees within [-360, 360].
    float GetDirection(const FPoint& p, float u) const;

    Type type = LINE;
    float timeMul = 1.0f;
    FPoint center;
    FPoint begin;
    FPoint end;
    float r1 = 0.0f;  // radius, rStart, rBig
    float r2 = 0.0f;  // rEnd, rSmall
    float r3 = 0.0f;  // rMiddle
    float sinAmplitude = 0.0f;
    float sinTimeMul = 0.0f;

private:
    FPoint StarPoint(float u, float outer, float inner);

    // In degrees: the angle function gives radians, and the follower turns in degrees.
    float _starDirection = 0.0f;
};

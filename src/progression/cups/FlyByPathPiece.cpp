/*
 * Reads a path piece from its element and computes, for a time u within one pass, the point an
 * item is at and the direction it faces. For the star pieces GetPoint must run before
 * GetDirection, since only StarPoint updates the remembered edge direction that GetDirection
 * returns. The radial pieces work from the item's current point, so their path depends on where
 * the item came from.
 */
#include "progression/cups/FlyByPathPiece.h"

#include "core/math/Math.h"
#include "progression/cups/AngleFollower.h"
#include "core/xml/ElementReader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DEGREES_PER_RADIAN = 180.0f / Math::PI;

// The angle of p - c; the centre itself has none, and counts as angle 0.
float AngleAbout(const FPoint& p, const FPoint& c) {
    const FPoint d = p - c;
    if (d.GetX() == 0.0f && d.GetY() == 0.0f) return 0.0f;
    return d.GetAngle();
}

FPoint Center(const ElementReader& reader) { return FPoint(reader.GetFloat("xC"), reader.GetFloat("yC")); }

}  // namespace

FlyByPathPiece FlyByPathPiece::Read(const ElementReader& reader) {
    FlyByPathPiece piece;
    piece.timeMul = reader.GetFloat("timeMul");
    const std::string type = reader.GetString("type");
    if (type == "line") {
        piece.type = LINE;
        piece.begin = FPoint(reader.GetFloat("xB"), reader.GetFloat("yB"));
        piece.end = FPoint(reader.GetFloat("xE"), reader.GetFloat("yE"));
    } else if (type == "circle" || type == "circle sin") {
        const bool reversed = reader.GetBoolOrDef("reverce", false);
        if (type == "circle") {
            piece.type = reversed ? CIRCLE_REVERSED : CIRCLE;
        } else {
            piece.type = reversed ? CIRCLE_SIN_REVERSED : CIRCLE_SIN;
            piece.sinTimeMul = reader.GetFloat("sinTimeMul");
            piece.sinAmplitude = reader.GetFloat("sinAmplitude");
        }
        piece.r1 = reader.GetFloat("radius");
        piece.center = Center(reader);
    } else if (type == "radius in" || type == "radius out" || type == "radius out2") {
        piece.type = type == "radius in" ? RADIUS_IN : type == "radius out" ? RADIUS_OUT : RADIUS_OUT2;
        piece.r1 = reader.GetFloat("rStart");
        piece.r2 = reader.GetFloat("rEnd");
        piece.center = Center(reader);
        // For the radial pieces only, a negative timeMul is replaced by its size.
        piece.timeMul = std::fabs(piece.timeMul);
    } else if (type == "star" || type == "to star") {
        piece.type = type == "star" ? STAR : TO_STAR;
        piece.r1 = reader.GetFloat("rBig");
        piece.r2 = reader.GetFloat("rSmall");
        if (piece.type == TO_STAR) piece.r3 = reader.GetFloat("rMiddle");
        piece.center = Center(reader);
    } else {
        reader.ReportFault("type", "false");
    }
    return piece;
}

FPoint FlyByPathPiece::StarPoint(float u, float outer, float inner) {
    // A pass has ten edges, alternating outer to inner and inner to outer, and the 0.25 shift puts
    // u 0 halfway along edge 2. For u 0: w is 2.5, k 2, j 1 and f 0.5, so the point lies midway
    // from outer vertex 1 to inner vertex 1.
    const float w = (u + 0.25f) * 10.0f;
    const int k = static_cast<int>(std::floor(w));
    // j is floor(k / 2), also for negative k, where integer division alone would round toward
    // zero; k % 2 is then -1 for odd k, which still picks the odd branch.
    const int j = k >= 0 ? k / 2 : (k - 1) / 2;
    const float f = w - static_cast<float>(k);
    // Outer vertices lie 0.4 pi apart starting at pi / 2, and inner vertex m lies 0.2 pi below
    // outer vertex m.
    auto outerVertex = [&](int m) {
        return center + FPoint(outer, 0.0f).Rotated(Math::PI / 2.0f - static_cast<float>(m) * 0.4f * Math::PI);
    };
    auto innerVertex = [&](int m) {
        return center + FPoint(inner, 0.0f).Rotated(0.3f * Math::PI - static_cast<float>(m) * 0.4f * Math::PI);
    };
    const FPoint from = k % 2 == 0 ? outerVertex(j) : innerVertex(j);
    const FPoint to = k % 2 == 0 ? innerVertex(j) : outerVertex(j + 1);
    const FPoint edge = to - from;
    // A zero-length edge keeps the last direction.
    if (edge.GetX() != 0.0f || edge.GetY() != 0.0f) _starDirection = edge.GetAngle() * DEGREES_PER_RADIAN;
    return from + edge * f;
}

FPoint FlyByPathPiece::GetPoint(float u, float s, const FPoint& p) {
    // An s above 1 counts as 1, and an s of exactly 0 is replaced by u.
    if (s > 1.0f) s = 1.0f;
    if (s == 0.0f) s = u;
    switch (type) {
        case LINE:
            return begin + (end - begin) * u;
        case CIRCLE:
        case CIRCLE_REVERSED: {
            // One full turn per pass, starting at angle 0 from the centre: u 0.25 is a quarter
            // turn.
            const float turn = (type == CIRCLE ? 1.0f : -1.0f) * Math::TWO_PI * u;
            return center + FPoint(r1, 0.0f).Rotated(turn);
        }
        case CIRCLE_SIN:
        case CIRCLE_SIN_REVERSED: {
            const float turn = (type == CIRCLE_SIN ? 1.0f : -1.0f) * Math::TWO_PI * u;
            // The radius moves by up to sinAmplitude. With sinTimeMul 2 there is one full wave per
            // pass: inside r1 for the first half and outside it for the second, when the amplitude
            // is positive.
            const float r = r1 - std::sin(Math::PI * sinTimeMul * u) * sinAmplitude;
            return center + FPoint(r, 0.0f).Rotated(turn);
        }
        case RADIUS_IN: {
            const float r = r1 + (r2 - r1) * u;
            // Only the radius follows u; the angle stays that of the item's current point.
            return center + FPoint(r, 0.0f).Rotated(AngleAbout(p, center));
        }
        case RADIUS_OUT:
        case RADIUS_OUT2: {
            const float a = AngleAbout(p, center);
            const float d = p.Distance(center);
            const float r = r1 + (r2 - r1) * u;
            float rr = r;
            // The radius never drops below the item's distance d. An item inside r1 follows r
            // shifted down by r1 - d, so at u 0 it stays at d.
            if (r < d) {
                rr = d;
            } else if (d < r1) {
                rr = r - (r1 - d);
            }
            // The angle shifts by 0.004 radians per unit of radial change, one way for RADIUS_OUT
            // and the other way for RADIUS_OUT2.
            const float swing = std::fabs(rr - d) * 0.004f;
            return center + FPoint(rr, 0.0f).Rotated(type == RADIUS_OUT ? a - swing : a + swing);
        }
        case STAR:
            return StarPoint(u, r1, r2);
        case TO_STAR: {
            // As s goes from 0 to 1, outer grows from r3 toward r1 and inner shrinks from r3
            // toward r2: r3 40, r1 60, r2 20 and s 0.5 give 50 and 30.
            const float outer = std::min(r3 + (r1 - r3) * s, r1);
            const float inner = std::max(r3 - (r3 - r2) * s, r2);
            return StarPoint(u, outer, inner);
        }
    }
    return p;
}

float FlyByPathPiece::GetDirection(const FPoint& p, float u) const {
    float angle = 0.0f;
    switch (type) {
        case LINE: {
            const FPoint d = end - begin;
            if (d.GetX() != 0.0f || d.GetY() != 0.0f) angle = d.GetAngle() * DEGREES_PER_RADIAN;
            break;
        }
        case CIRCLE:
        case CIRCLE_SIN:
            // The tangent of a circle walked from angle 0 is the point's angle, 360u, plus a
            // quarter turn.
            angle = 360.0f * u + 90.0f;
            break;
        case CIRCLE_REVERSED:
        case CIRCLE_SIN_REVERSED:
            angle = -360.0f * u - 90.0f;
            break;
        case RADIUS_IN:
            // The item faces the centre for RADIUS_IN and faces away from it for the outward
            // pieces.
            angle = AngleAbout(p, center) * DEGREES_PER_RADIAN + 180.0f;
            break;
        case RADIUS_OUT:
        case RADIUS_OUT2:
            angle = AngleAbout(p, center) * DEGREES_PER_RADIAN;
            break;
        case STAR:
        case TO_STAR:
            angle = _starDirection;
            break;
    }
    return AngleFollower::WithinOneTurn(angle);
}

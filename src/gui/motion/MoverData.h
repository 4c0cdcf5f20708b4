#pragma once
#include "core/math/Point.h"
#include "core/math/TimedSpline.h"

#include <map>
#include <string>

class ElementReader;

// What the movers read alike: named positions and the timing curve of a path template.

// The children "position" (attributes "name", "x", "y") of a "namedPositions" element, by name.
// Another element name or a repeated name is reported (the repeated one replaces the first; the
// report's words are the caller's).
std::map<std::string, Point> ReadNamedPositions(
    const ElementReader& namedPositions, const char* duplicateCheck = "positions.find(name) == positions.end()");

// Exactly the two positions "in" and "out", and different: what the in-out movers stand
// between. A list of other names, of another size or two equal points is reported; isValid then
// says the mover has no way to go.
struct InOutPositions {
    Point in;
    Point out;
    bool isValid = false;

    static InOutPositions Read(const ElementReader& namedPositions);
};

// The timing curve S of an in-out mover: S(0) = 0, S(1) = 1 and the keys of the template that
// the attribute "templateName" of path names (each a "key" with "time" strictly between 0 and 1,
// and "value"), sorted by time. A template that is not there, an element not named "key" and a
// time out of range are reported; such keys are left out.
void ReadTimingCurve(const ElementReader& path, TimedSpline& curve);

// A failed check about an element as a whole, followed by the line "In <file>, element <path>,
// <what>".
void ReportElementFault(const ElementReader& element, const std::string& what, const char* check);

// Where a mover placed at neither of its points starts: the fraction of the nearer one (0 for
// "in", 1 for "out"). The caller has reported the misplacement.
float NearerEnd(const Point& at, const Point& in, const Point& out);

/*
 * Reads what the movers share from XML elements: named positions collected into a map, the checked
 * "in" and "out" pair, and a timing curve built from a path template. Faults that concern a whole
 * element go through ReportElementFault, which ties the element's location to the report.
 * NearerEnd picks a starting fraction for a mover that stands at neither of its points.
 */
#include "gui/motion/MoverData.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/templates/TemplateLib.h"

void ReportElementFault(const ElementReader& element, const std::string& what, const char* check) {
    // The context object stays alive across the ReportError call, and that is what ties the
    // element's location text to this report.
    ReportContext where([&] { return element.DescribeLocation(what); });
    ReportError("Assertion failed", check, __FILE__, __LINE__);
}

std::map<std::string, Point> ReadNamedPositions(const ElementReader& namedPositions, const char* duplicateCheck) {
    std::map<std::string, Point> positions;
    for (const ElementReader& position : namedPositions.GetChildren()) {
        if (position.GetName() != "position") {
            ReportElementFault(position, "an element of the named positions is not a \"position\"",
                "onePositionXml->GetName() == \"position\"");
            continue;
        }
        const std::string name = position.GetString("name");
        const Point point = position.GetPoint();
        // With a repeated name, the report comes first and the later point then overwrites the
        // earlier one. For example, "a" at (1,2) followed by "a" at (3,4) leaves a → (3,4).
        if (positions.count(name) != 0) position.ReportFault("name", duplicateCheck);
        positions[name] = point;
    }
    return positions;
}

InOutPositions InOutPositions::Read(const ElementReader& namedPositions) {
    InOutPositions result;
    if (!namedPositions) return result;  // reported where it was looked for
    const std::map<std::string, Point> positions = ReadNamedPositions(namedPositions);
    const char* fault = nullptr;
    // std::map keeps its keys sorted, and "in" sorts before "out", so a valid pair always has "in"
    // first and "out" last. With the names "in" and "up", the last key is "up" and the check
    // fails.
    if (positions.size() != 2)
        fault = "positions.size() == 2";
    else if (positions.begin()->first != "in")
        fault = "positions.begin()->first == \"in\"";
    else if (positions.rbegin()->first != "out")
        fault = "positions.rbegin()->first == \"out\"";
    if (fault != nullptr) {
        ReportElementFault(namedPositions, "the named positions are not exactly \"in\" and \"out\"", fault);
        return result;
    }
    result.in = positions.begin()->second;
    result.out = positions.rbegin()->second;
    // Both points are already filled in at this stage, but isValid stays false, so callers must
    // test isValid and not the points.
    if (result.in == result.out) {
        ReportElementFault(namedPositions, "\"in\" and \"out\" are the same point", "inPos != outPos");
        return result;
    }
    result.isValid = true;
    return result;
}

void ReadTimingCurve(const ElementReader& path, TimedSpline& curve) {
    curve.keys.clear();
    // The end keys go in first, so every template key must lie strictly between them. A template
    // that is empty or missing leaves the straight line from (0,0) to (1,1).
    curve.addKey(0.0f, 0.0f);
    curve.addKey(1.0f, 1.0f);
    const std::string templateName = path.GetString("templateName");
    if (!templateName.empty()) {
        if (!TemplateLib::HasTemplate(templateName)) {
            path.ReportFault("templateName", "TemplateLib::HasTemplate(templateName)");
        } else {
            const ElementReader keys(TemplateLib::GetTemplate(templateName));
            for (const ElementReader& key : keys.GetChildren()) {
                if (key.GetName() != "key") {
                    ReportElementFault(
                        key, "an element of the path template is not a \"key\"", "keyXml->GetName() == \"key\"");
                    continue;
                }
                const float time = key.GetFloat("time");
                const float value = key.GetFloat("value");
                // A key at 0 or 1 would stand on the curve's own end key: the curve would have a
                // sector of no length, and S at that end would be 0 / 0.
                if (!(0.0f < time && time < 1.0f)) {
                    key.ReportFault("time", "0.0f < time && time < 1.0f");
                    continue;
                }
                curve.addKey(time, value);
            }
        }
    }
    curve.CalculateGradient(false);
}

float NearerEnd(const Point& at, const Point& in, const Point& out) {
    const Point toIn = at - in;
    const Point toOut = at - out;
    // Squared distances are computed in long long so that the products of int coordinates cannot
    // overflow. A tie goes to "in": with at (5,0), in (0,0) and out (10,0), both values are 25 and
    // the result is 0.
    const long long dIn = 1LL * toIn.x * toIn.x + 1LL * toIn.y * toIn.y;
    const long long dOut = 1LL * toOut.x * toOut.x + 1LL * toOut.y * toOut.y;
    return dOut < dIn ? 1.0f : 0.0f;
}

/*
 * Helpers for the object tests: ReportedChecks reduces the captured report texts to their checked
 * expressions, Checks builds the expected list, and the probe classes give objects of known type
 * and size.
 */
#pragma once
#include "core/object/Interface.h"
#include "support/CapturedReports.h"

#include <string>
#include <vector>

// The checked expressions of the captured reports, in order ("_object != NULL", ...).
inline std::vector<std::string> ReportedChecks(const CapturedReports& reports) {
    std::vector<std::string> checks;
    for (const std::string& text : reports.Texts()) {
        const std::string kind = "Assertion failed: ";
        // The prefix is stripped only when the text starts with it, since rfind at position 0
        // tests only that spot.
        std::string expression = text.rfind(kind, 0) == 0 ? text.substr(kind.size()) : text;
        // The expression ends at the first blank line, before the file location; with no blank
        // line the whole rest is kept.
        checks.push_back(expression.substr(0, expression.find("\n\n")));
    }
    return checks;
}

// An engine object that counts its destructions.
class Probe : public Interface {
public:
    explicit Probe(int value = 0) : value(value) {}
    // One counter for every probe, derived ones included; tests reset it before they count.
    ~Probe() override { ++destroyed; }
    int value;
    static int destroyed;
};

class DerivedProbe : public Probe {
public:
    // The payload makes a DerivedProbe larger than a Probe.
    char payload[40] = {};
};

class OtherProbe : public Interface {};

inline int Probe::destroyed = 0;

inline std::vector<std::string> Checks(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

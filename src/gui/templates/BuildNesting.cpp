/*
 * Tracks the names being built in one static chain shared by every instance. Each guard that
 * enters pushes its name and pops it when destroyed, so the chain follows the nesting of the live
 * guards.
 */
#include "gui/templates/BuildNesting.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

#include <algorithm>

std::vector<std::string> BuildNesting::_chain;

namespace {

std::string Describe(const std::vector<std::string>& chain, const std::string& last) {
    std::string text;
    for (const std::string& step : chain) text += step + " -> ";
    return text + last;
}

}  // namespace

BuildNesting::BuildNesting(const std::string& what, const ElementReader& where) {
    const bool repeated = std::find(_chain.begin(), _chain.end(), what) != _chain.end();
    // Example: with 16 names already in the chain the next one is refused, as is any name already
    // in it.
    if (repeated || _chain.size() >= MAX_DEPTH) {
        const std::string fault =
            repeated ? "builds itself" : "nests deeper than " + std::to_string(MAX_DEPTH) + " files and templates";
        // Reported before anything is entered: inside a catch scope the report throws.
        REPORT_ERROR(where.DescribeLocation(fault + ", nothing is built below it: " + Describe(_chain, what)));
        return;
    }
    _chain.push_back(what);
    _entered = true;
}

BuildNesting::~BuildNesting() {
    if (_entered) _chain.pop_back();
}

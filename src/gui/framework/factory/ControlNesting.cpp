#include "gui/framework/factory/ControlNesting.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"

#include <algorithm>
#include <string>

std::vector<const XmlElement*> ControlNesting::_chain;

namespace {

// The names from the element at from to the last entered, then the one that closes the chain.
std::string Describe(std::vector<const XmlElement*>::const_iterator from,
    std::vector<const XmlElement*>::const_iterator end, const XmlElement* last) {
    std::string text;
    for (auto step = from; step != end; ++step) text += (*step)->GetName() + " -> ";
    return text + last->GetName();
}

}  // namespace

ControlNesting::ControlNesting(const XmlElement* element) {
    const ElementReader where(element);
    const auto repeated = std::find(_chain.begin(), _chain.end(), element);
    if (repeated != _chain.end()) {
        // Reported before anything is entered: inside a catch scope the report throws.
        REPORT_ERROR(where.DescribeLocation(
            "builds itself, nothing is built below it: " + Describe(repeated, _chain.end(), element)));
        return;
    }
    if (_chain.size() >= MAX_DEPTH) {
        // The whole chain would be hundreds of names: its last few say where it goes round.
        REPORT_ERROR(where.DescribeLocation("nests deeper than " + std::to_string(MAX_DEPTH) +
                                            " controls, nothing is built below it: ... " +
                                            Describe(_chain.end() - 4, _chain.end(), element)));
        return;
    }
    _chain.push_back(element);
    _entered = true;
}

ControlNesting::~ControlNesting() {
    if (_entered) _chain.pop_back();
}

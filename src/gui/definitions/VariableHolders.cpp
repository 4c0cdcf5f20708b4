/*
 * Keeps a count per name in a map made on first use; a name is in the map exactly while its count
 * is above zero.
 */
#include "gui/definitions/VariableHolders.h"

#include "core/report/ReportError.h"

#include <map>

namespace {

std::map<std::string, int>& Counts() {
    static std::map<std::string, int> counts;
    return counts;
}

}  // namespace

void VariableHolders::Hold(const std::string& name) { ++Counts()[name]; }

bool VariableHolders::Drop(const std::string& name) {
    auto found = Counts().find(name);
    // Dropping a name that was never held is reported and treated as the last drop.
    if (!CHECK(found != Counts().end())) return true;
    // Example: two holds give a count of 2; the first Drop leaves 1 and returns false, the second
    // erases the name and returns true.
    if (--found->second > 0) return false;
    Counts().erase(found);
    return true;
}

bool VariableHolders::IsHeld(const std::string& name) { return Counts().count(name) != 0; }

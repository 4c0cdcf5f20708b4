/*
 * Reads a level's group numerals into a map from group name to its numeral texts, and then picks
 * the text for a target of a given item count. The constructor fills the map once from the level
 * element. GetName only reads the map, and falls back to the group's own name whenever no numeral
 * fits.
 */
#include "hiddenobject/model/ISpyGroups.h"

#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/Locale.h"

ISpyGroups::ISpyGroups(const ElementReader& level, const std::string& levelFile) : _levelFile(levelFile) {
    for (const ElementReader& group : level.GetChild("groups", "groupsXml != NULL").GetChildren("group")) {
        std::vector<std::string> numerals;
        for (const ElementReader& numeral : group.GetChildren("numeral"))
            numerals.push_back(numeral.GetString("value"));
        // insert keeps the first group of a name; a later group with the same name is dropped and
        // reported at its name attribute.
        const auto inserted = _groups.insert(std::make_pair(group.GetString("name"), numerals));
        if (!inserted.second) group.ReportFault("name", "vecInserted.second");
    }
}

std::string ISpyGroups::GetName(const std::string& group, int count) const {
    auto i = _groups.find(group);
    if (i == _groups.end()) {
        // A missing group asked for one item names itself without a report; any other count is
        // reported first.
        if (count != 1)
            REPORT_ERROR("Group not found. Dump: nItems = " + Int::ToString(count) + ", groupName = " + group +
                         ", locale = " + GetCurrentLocale() + ", filename = " + _levelFile);
        return group;
    }
    const std::vector<std::string>& numerals = i->second;
    if (!CHECK_AS(count >= 1 && count <= static_cast<int>(numerals.size()),
            "nItems <= static_cast<int>(iter->second.size())"))
        return group;
    // Numerals count from 1: count 2 of a group with three numerals reads index 1.
    return numerals[count - 1];
}

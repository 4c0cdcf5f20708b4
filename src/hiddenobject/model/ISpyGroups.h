#pragma once
#include "core/object/Interface.h"

#include <map>
#include <string>
#include <vector>

class ElementReader;

// The names a level shows for its groups: for each group the numeral texts, the n-th (counting
// from 1) naming a target of n items ("a shell", "two shells", ...). Read from the level's
// "groups": each "group" has a unique `name` and "numeral" children with a `value`.
class ISpyGroups : public Interface {
public:
    // levelFile: the file's name, for the reports.
    ISpyGroups(const ElementReader& level, const std::string& levelFile);

    // The text for a target of count items of the group. A group without numerals names itself
    // (reported unless count is 1); so does a count beyond the group's numerals, with a report,
    // rather than reading past them.
    std::string GetName(const std::string& group, int count) const;

private:
    std::map<std::string, std::vector<std::string>> _groups;
    std::string _levelFile;
};

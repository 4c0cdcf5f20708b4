/*
 * Keeps the allowed ranges of stored numbers, either by exact name or by a suffix that follows a
 * tank number, and answers which range applies to a name. An exact name wins over any suffix.
 * Suffixes are tried in the order they were bound, and binding one again replaces its range in
 * place.
 */
#include "core/storage/StoredNumberBounds.h"

#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace StoredNumberBounds {

namespace {

struct Ranges {
    std::map<std::string, RangeOf> byName;
    std::vector<std::pair<std::string, StoredRange>> perTank;
};

// Kept for the whole process: the store may be read while static objects are torn down.
Ranges& All() {
    static Ranges& ranges = *new Ranges();
    return ranges;
}

// "2 FishCost" for the suffix " FishCost": a tank's number before it.
bool IsPerTank(const std::string& name, const std::string& suffix) {
    // "12 FishCost" matches " FishCost", but " FishCost" alone and "x2 FishCost" do not:
    // everything before the suffix must be digits, and there must be at least one.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (size_t i = 0; i < name.size() - suffix.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

void Bound(const std::string& name, const StoredRange& range) {
    // A fixed range is wrapped in a function that returns it, so both kinds share the byName map.
    Bound(name, RangeOf([range] { return range; }));
}

void Bound(const std::string& name, RangeOf range) { All().byName[name] = std::move(range); }

void BoundPerTank(const std::string& suffix, const StoredRange& range) {
    for (auto& entry : All().perTank) {
        if (entry.first == suffix) {
            entry.second = range;
            return;
        }
    }
    All().perTank.emplace_back(suffix, range);
}

bool Find(const std::string& name, StoredRange& range) {
    const Ranges& ranges = All();
    const auto found = ranges.byName.find(name);
    if (found != ranges.byName.end()) {
        // byName holds functions, so the range is worked out afresh at each lookup.
        range = found->second();
        return true;
    }
    for (const auto& entry : ranges.perTank) {
        if (IsPerTank(name, entry.first)) {
            range = entry.second;
            return true;
        }
    }
    return false;
}

void Clear() {
    All().byName.clear();
    All().perTank.clear();
}

}  // namespace StoredNumberBounds

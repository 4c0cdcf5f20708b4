/*
 * Keeps one process-wide flag per depth level in a function-local static array that starts all
 * false. Claim and Release check the range before writing, and IsClaimed treats any level outside
 * the range as taken.
 */
#include "aquarium/fish/DepthLevelTable.h"

#include "core/report/ReportError.h"

#include <array>

namespace {

std::array<bool, DepthLevelTable::LEVELS>& Levels() {
    static std::array<bool, DepthLevelTable::LEVELS> levels{};
    return levels;
}

bool IsLevel(int level) { return 0 <= level && level < DepthLevelTable::LEVELS; }

}  // namespace

bool DepthLevelTable::IsClaimed(int level) { return !IsLevel(level) || Levels()[size_t(level)]; }

void DepthLevelTable::Claim(int level) {
    if (!CHECK(IsLevel(level))) return;
    Levels()[size_t(level)] = true;
}

void DepthLevelTable::Release(int level) {
    if (!CHECK(IsLevel(level))) return;
    Levels()[size_t(level)] = false;
}

void DepthLevelTable::ResetForTests() { Levels().fill(false); }

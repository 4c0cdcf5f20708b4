/*
 * Finds a key among the kept ones, else stores it over the oldest.
 */
#include "engine/render/RecentReports.h"

bool RecentReports::IsNew(uint64_t key) {
    for (size_t i = 0; i < _count; ++i)
        if (_keys[i] == key) return false;
    _keys[_next] = key;
    _next = (_next + 1) % kKeptKeys;
    if (_count < kKeptKeys) ++_count;
    return true;
}

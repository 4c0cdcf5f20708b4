#pragma once
#include "aquarium/clients/FishPoint.h"

// The depth levels 0..280 that fish have claimed, one table for every fish of every tank, so
// that two fish rarely share a depth and the tank's depth order stays stable. Fish claim a level
// when they are made and when their saved place is loaded; only the load releases one (the level
// it held before). A fish that is sold or destroyed keeps its level: the table is never
// released while the game runs, which is how the fish's depths were balanced.
class DepthLevelTable {
public:
    static constexpr int LEVELS = FRONT_LEVEL + 1;

    // A level outside 0..280 counts as claimed (no fish may go there).
    static bool IsClaimed(int level);
    // A level outside 0..280 (a damaged save) is reported and not marked.
    static void Claim(int level);
    static void Release(int level);

    // Every level free again: for tests, which need each test to start with the table a fresh
    // run has.
    static void ResetForTests();
};

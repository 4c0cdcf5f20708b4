#pragma once
#include <functional>
#include <string>

namespace assetgen {

// The hidden-object mode's sample levels: three underwater scenes, their items and their level
// files in each language, from the hand-written lists of <data folder>/hiddenobject/ (the places,
// the dive levels' groups, the collector group). out(relative path) gives the path to write to.
//
// Per place: a dive level of one item per group plus the hint items "1" to "5" (hidden seahorses),
// a collector level of the collector group's ten items, a gold level of twelve coins, each over
// the place's backdrop (last in the file: behind everything, not to be found). Every item is
// opaque at its middle but the lifebuoy, a ring. Items stand on a grid, each in a cell of its own.
void MakeHiddenObjectLevels(const std::function<std::string(const std::string&)>& out, const std::string& dataFolder);

}  // namespace assetgen

#pragma once
#include <functional>
#include <string>

// The sound range of a stored number that the game reads as a count, an index, a size or an
// amount that sums are made of, and why it has that range.
struct StoredRange {
    double low = 0.0;
    double high = 0.0;
    // Why, in words fit for a report: "a seahorse is made for every hint".
    std::string why;
};

// The ranges of the players' stored numbers, by name. A save may come from anywhere (a shared
// one, a hand-edited one), and one number of it may make a loop run for good, an index reach
// outside its list or a sum overflow. So the store holds every int and float of a player that it
// hands out (PermanentStorage's local reads, which the keys, the bound variables and the scripts
// all go through) within its range: a value outside is reported where it stands in the storage
// file and replaced by the nearest end of the range, in the store too, so the sound value is what
// every later read sees and what is saved.
//
// The layers that read the numbers register their ranges (PlayerProgress, HiddenObjectProgress);
// a range may follow the data's own size, asked for at every read (the hints, the constants'
// MaxHints). docs/progression.md lists them with their reasons.
namespace StoredNumberBounds {

using RangeOf = std::function<StoredRange()>;

// The range of a player's value of this name; one asked for at every read (a size the data gives).
void Bound(const std::string& name, const StoredRange& range);
void Bound(const std::string& name, RangeOf range);
// The range of a player's value of each tank: the tank's number, then the suffix (" FishCost").
void BoundPerTank(const std::string& suffix, const StoredRange& range);
// The range of the player's value of this name; false when it has none.
bool Find(const std::string& name, StoredRange& range);
// Forgets every range (tests start from none).
void Clear();

}  // namespace StoredNumberBounds

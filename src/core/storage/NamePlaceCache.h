#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Where a name was last found in an ordered map of a variable set. The game reads the same few
// variables by name many times a frame (the tutorial's state, the time counter, a text's spacing
// switch), and each walk down the ordered map compares the name with a dozen others; a hit here
// compares it with one.
//
// An entry holds a map iterator, which stays good while its element is in the map: inserting
// leaves it, but an erase or a clear of the map must call Forget, and a copied or moved set
// starts (and leaves its source) with nothing remembered, so that no entry ever names a place in
// another map.
template <class Iterator>
class NamePlaceCache {
public:
    NamePlaceCache() = default;
    NamePlaceCache(const NamePlaceCache&) {}
    NamePlaceCache(NamePlaceCache&& other) noexcept { other.Forget(); }
    NamePlaceCache& operator=(const NamePlaceCache&) {
        Forget();
        return *this;
    }
    NamePlaceCache& operator=(NamePlaceCache&& other) noexcept {
        Forget();
        other.Forget();
        return *this;
    }

    // True with the place when the name was remembered since the last Forget.
    bool Recall(const std::string& name, Iterator* place) const {
        const Entry& entry = _entries[SlotOf(name)];
        if (entry.generation != _generation || entry.name != name) return false;
        *place = entry.place;
        return true;
    }

    void Remember(const std::string& name, Iterator place) {
        Entry& entry = _entries[SlotOf(name)];
        entry.name = name;
        entry.place = place;
        entry.generation = _generation;
    }

    // Every entry is dropped at once: the next reads of each name look it up in the map again.
    void Forget() { ++_generation; }

private:
    static constexpr size_t kSlots = 64;

    struct Entry {
        std::string name;
        Iterator place{};
        uint64_t generation = 0;
    };

    // A few bytes of the name and its length: the names read often differ in them, and a clash
    // only costs a look-up in the map.
    static size_t SlotOf(const std::string& name) {
        size_t h = name.size();
        if (!name.empty()) {
            h = h * 131 + static_cast<unsigned char>(name.front());
            h = h * 131 + static_cast<unsigned char>(name[name.size() / 2]);
            h = h * 131 + static_cast<unsigned char>(name.back());
        }
        return (h ^ (h >> 6)) % kSlots;
    }

    std::array<Entry, kSlots> _entries;
    // Entries of an older generation are forgotten; the first is 1, so a fresh entry is none.
    uint64_t _generation = 1;
};

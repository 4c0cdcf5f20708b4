#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The keys of the last few faults reported, so that one met again in every frame (a text too long
// for the text buffer) is reported once and not once a frame. It keeps a fixed number of keys,
// however many different faults come: the oldest gives way, and should it come again it is
// reported again, once.
class RecentReports {
public:
    static constexpr size_t kKeptKeys = 64;

    // True when the key is not among those kept; it is kept from then on.
    bool IsNew(uint64_t key);

private:
    std::array<uint64_t, kKeptKeys> _keys{};
    size_t _count = 0;
    // Where the next key goes: the oldest one's place once all are taken.
    size_t _next = 0;
};

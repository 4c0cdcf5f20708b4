#pragma once
#include <cstdint>

// The high-resolution counter all game time derives from, behind an interface so that tests and
// the frame clock can be stepped exactly.
namespace platform {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // The current counter reading in ticks; never goes backwards for the real clock.
    virtual int64_t GetCounter() = 0;
    // Ticks per second, fixed for the life of the source.
    virtual int64_t GetFrequency() = 0;
};

// clock_gettime(CLOCK_MONOTONIC) in nanoseconds.
class MonotonicTimeSource final : public TimeSource {
public:
    int64_t GetCounter() override;
    int64_t GetFrequency() override { return 1000000000; }
};

// A counter that moves only when told to; for tests.
class ManualTimeSource final : public TimeSource {
public:
    explicit ManualTimeSource(int64_t frequency = 1000000, int64_t start = 0)
        : _frequency(frequency), _counter(start) {}
    int64_t GetCounter() override { return _counter; }
    int64_t GetFrequency() override { return _frequency; }
    void Set(int64_t counter) { _counter = counter; }
    void Advance(int64_t ticks) { _counter += ticks; }
    void AdvanceSeconds(double seconds) { _counter += static_cast<int64_t>(seconds * _frequency); }

private:
    int64_t _frequency;
    int64_t _counter;
};

// The program-wide source: the monotonic clock unless replaced. SetTimeSource(nullptr) restores
// the real clock; the caller keeps a replacement alive while it is installed.
TimeSource& GetTimeSource();
void SetTimeSource(TimeSource* source);

}  // namespace platform

/*
 * Reads CLOCK_MONOTONIC as a nanosecond count and keeps the program-wide source, falling back to
 * it on null.
 */
#include "platform/clock/TimeSource.h"

#include <ctime>

namespace platform {

int64_t MonotonicTimeSource::GetCounter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Scaled to match GetFrequency's 1e9.
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

namespace {
MonotonicTimeSource monotonic;
TimeSource* currentSource = &monotonic;
}  // namespace

TimeSource& GetTimeSource() { return *currentSource; }

void SetTimeSource(TimeSource* source) { currentSource = source ? source : &monotonic; }

}  // namespace platform

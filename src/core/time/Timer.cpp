/*
 * Measures frame time from the time source's tick counter: Start records a count, Pause and Resume
 * push the start forward by the paused span, and Stop turns the elapsed ticks into seconds. When
 * the stored switch asks for it at construction, or when Stop sees the counter run backwards,
 * SetSingleCoreMode binds the thread to one allowed processor. That processor is picked with the
 * program's random generator, through the affinity interface.
 */
#include "core/time/Timer.h"

#include "core/math/Math.h"
#include "core/time/ProcessorAffinity.h"
#include "core/report/ReportError.h"
#include "platform/clock/TimeSource.h"

namespace {

// Counts Timer constructions; the constructor asserts that its own call makes the count 1.
int callCount = 0;

int BitCount(uint32_t mask) {
    int count = 0;
    // Each pass clears the lowest set bit, so the loop runs once per set bit: 0b1010 takes two
    // passes.
    for (; mask != 0; mask &= mask - 1) ++count;
    return count;
}

}  // namespace

Timer::Timer(bool* useSingleCore_, platform::TimeSource* source, ProcessorAffinity* affinity)
    : _source(source ? source : &platform::GetTimeSource()), _affinity(affinity ? affinity : &GetProcessorAffinity()),
      _useSingleCore(useSingleCore_) {
    const bool hasSwitch = CHECK_AS(_useSingleCore != NULL, "useSingleCore != NULL");
    const int64_t frequency = _source->GetFrequency();
    // A frequency of 0 or below is reported by the check and leaves 0 seconds per tick.
    _secondsPerTick = CHECK(frequency > 0) ? static_cast<float>(1.0 / static_cast<double>(frequency)) : 0.0f;
    ASSERT(GetCallCount() == 1);
    if (hasSwitch && *_useSingleCore) {
        bool alreadySingleCoreMode = false;
        SetSingleCoreMode(alreadySingleCoreMode);
        // The thread was already on one processor, so the stored switch is turned off for later
        // runs.
        if (alreadySingleCoreMode) *_useSingleCore = false;
    }
}

int Timer::GetCallCount() { return ++callCount; }

int64_t Timer::GetCounter() { return _source->GetCounter(); }

void Timer::Start() {
    ASSERT(!_isStarted);
    _start = GetCounter();
    _isStarted = true;
    ASSERT(!_isPaused);
}

void Timer::Pause() {
    ASSERT(_isStarted);
    ASSERT(!_isPaused);
    _pauseStart = GetCounter();
    _isPaused = true;
}

void Timer::Resume() {
    ASSERT(_isStarted);
    ASSERT(_isPaused);
    // Moving the start forward by the paused ticks leaves the pause out: start 100, paused at 150,
    // resumed at 190 gives a start of 140.
    _start += GetCounter() - _pauseStart;
    _isPaused = false;
}

float Timer::Stop() {
    ASSERT(_isStarted);
    ASSERT(!_isPaused);
    float seconds = static_cast<float>(GetCounter() - _start) * _secondsPerTick;
    if (seconds <= 0) {
        // A counter that went backwards: the thread moved to a processor whose counter
        // disagrees. Stay on one processor from now on, and never hand the game a step of 0.
        bool alreadySingleCoreMode = false;
        SetSingleCoreMode(alreadySingleCoreMode);
        ASSERT(!alreadySingleCoreMode);
        seconds = 0.001f;
    }
    _isStarted = false;
    return seconds;
}

void Timer::SeedRandom() { Math::seedRandom(static_cast<uint32_t>(GetCounter())); }

void Timer::SetSingleCoreMode(bool& alreadySingleCoreMode) {
    const uint32_t processAffinityMask = _affinity->GetProcessMask();
    ASSERT(processAffinityMask > 0);
    const int bitCount = BitCount(processAffinityMask);
    if (processAffinityMask == 1 || bitCount == 1) {
        alreadySingleCoreMode = true;
        return;
    }
    if (!CHECK(bitCount > 1)) {  // no processor to choose from
        alreadySingleCoreMode = false;
        return;
    }
    // r counts set bits from 1: mask 0b1101 has three, so r is 1 to 3, and r = 2 stops the loop at
    // bit 2, giving 0b0100.
    const int r = Math::nextRandom() % bitCount + 1;
    uint32_t threadAffinityMask = 0;
    int seen = 0;
    for (int bit = 0; bit < 32; ++bit) {
        if (processAffinityMask & (1u << bit)) {
            if (++seen == r) {
                threadAffinityMask = 1u << bit;
                break;
            }
        }
    }
    ASSERT(threadAffinityMask != 0);
    ASSERT((threadAffinityMask & (threadAffinityMask - 1)) == 0);
    ASSERT((threadAffinityMask & ~processAffinityMask) == 0);
    const uint32_t oldThreadAffinityMask = _affinity->SetThreadMask(threadAffinityMask);
    // True only when the thread was on exactly one processor before this bind; a failed bind
    // returns 0, which the check reports, and counts as not already single.
    alreadySingleCoreMode = CHECK(oldThreadAffinityMask != 0) && BitCount(oldThreadAffinityMask) == 1;
}

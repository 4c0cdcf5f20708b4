#pragma once
#include <cstdint>

namespace platform {
class TimeSource;
}
class ProcessorAffinity;

// The one frame clock all game time derives from. The frame loop stops and restarts it once per
// frame to get the frame's step; slow work pauses it (TimePauser) so the time spent does not reach
// the game as one huge step. Exactly one may be built per process.
class Timer {
public:
    // useSingleCore is the stored "useSingleCore" switch: when it is set the thread is bound to one
    // processor now, and when it already was, the switch is turned off. The source and affinity
    // default to the program-wide ones.
    explicit Timer(bool* useSingleCore, platform::TimeSource* source = nullptr, ProcessorAffinity* affinity = nullptr);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start();
    void Pause();
    void Resume();
    // Seconds since Start, paused intervals excluded; never 0 or below (see the source).
    float Stop();

    // Seeds the program's random generator from the counter.
    void SeedRandom();
    // Binds the thread to one processor chosen at random among the allowed ones.
    void SetSingleCoreMode(bool& alreadySingleCoreMode);
    int64_t GetCounter();

    // Counts constructions: each call adds one and returns the count.
    static int GetCallCount();

    bool IsStarted() const { return _isStarted; }
    bool IsPaused() const { return _isPaused; }

private:
    platform::TimeSource* _source;
    ProcessorAffinity* _affinity;
    int64_t _start = 0;
    int64_t _pauseStart = 0;
    float _secondsPerTick = 0.0f;
    bool _isStarted = false;
    bool _isPaused = false;
    bool* _useSingleCore;
};

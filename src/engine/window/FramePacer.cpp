#include "engine/window/FramePacer.h"

#include "platform/clock/TimeSource.h"

#include <chrono>
#include <thread>

namespace {

// A swap that took this part of the period or more waited for the display.
constexpr double kWaitingSwap = 0.25;

}  // namespace

FramePacer::FramePacer(platform::TimeSource* clock, Sleep sleep) : _clock(clock), _sleep(std::move(sleep)) {
    if (!_sleep) {
        _sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    }
}

void FramePacer::SetRefreshRate(int hertz) { _period = 1.0 / (hertz > 0 ? hertz : 60); }

double FramePacer::Now() const {
    platform::TimeSource& clock = _clock != nullptr ? *_clock : platform::GetTimeSource();
    return double(clock.GetCounter()) / double(clock.GetFrequency());
}

void FramePacer::SwapStarting() { _swapStart = Now(); }

void FramePacer::SwapEnded() {
    const double now = Now();
    _lastSleep = 0;
    if (now - _swapStart >= kWaitingSwap * _period || !_hasFrameEnd) {
        // The display paced this frame (or it is the first): the grid starts from its end.
        _frameEnd = now;
        _hasFrameEnd = true;
        return;
    }
    const double target = _frameEnd + _period;
    if (target > now) {
        _lastSleep = target - now;
        _sleep(_lastSleep);
        _frameEnd = target;
    } else if (now - target < _period) {
        // A little late: the next frame makes it up.
        _frameEnd = target;
    } else {
        // A long frame (loading, a stall): the grid starts again rather than racing to catch up.
        _frameEnd = now;
    }
}

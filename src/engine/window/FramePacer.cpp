#include "engine/window/FramePacer.h"

#include "platform/clock/TimeSource.h"

#include <chrono>
#include <thread>

namespace {

// A swap that took this part of the period or more may have waited for the display.
constexpr double kWaitingSwap = 0.25;
// How much earlier than a whole period after the last a frame paced by the display may come out.
constexpr double kJitter = 0.1;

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
    const double target = _frameEnd + _period;
    // A swap waited for the display when it took a good part of the period and the frame came out
    // about a period after the last; a long swap that still ended well before that (a slow copy
    // to a virtual screen) waited for nothing.
    const bool swapWaited = now - _swapStart >= kWaitingSwap * _period && now >= target - kJitter * _period;
    if (swapWaited || !_hasFrameEnd) {
        // The display paced this frame (or it is the first): the grid starts from its end.
        _frameEnd = now;
        _hasFrameEnd = true;
        return;
    }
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

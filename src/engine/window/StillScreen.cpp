#include "engine/window/StillScreen.h"

#include "platform/clock/TimeSource.h"

#include <algorithm>

StillScreen::StillScreen(platform::TimeSource* clock) : _clock(clock) {}

double StillScreen::Now() const {
    platform::TimeSource& clock = _clock != nullptr ? *_clock : platform::GetTimeSource();
    return double(clock.GetCounter()) / double(clock.GetFrequency());
}

void StillScreen::FrameDone(bool presented, bool changingOffScreen, double nextChangeIn) {
    _changeAt = nextChangeIn < kNoChangeComing ? Now() + std::max(nextChangeIn, 0.0) : kNoChangeComing;
    if (presented || changingOffScreen) {
        _still = false;
        return;
    }
    if (_still) return;
    _still = true;
    _stillSince = Now();
}

double StillScreen::WaitSeconds() const {
    if (!_still || Now() - _stillSince < kStillAfter) return 0;
    return std::clamp(_changeAt - Now(), 0.0, kLongestWait);
}

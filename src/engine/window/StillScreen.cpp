#include "engine/window/StillScreen.h"

#include "platform/clock/TimeSource.h"

#include <algorithm>

StillScreen::StillScreen(platform::TimeSource* clock) : _clock(clock) {}

double StillScreen::Now() const {
    platform::TimeSource& clock = _clock != nullptr ? *_clock : platform::GetTimeSource();
    return double(clock.GetCounter()) / double(clock.GetFrequency());
}

namespace {

// A stream that wants feeding again at once (one that cannot start) is fed at most this often.
constexpr double kShortestFeedGap = 1.0 / 60.0;
// A wait for input is counted in whole milliseconds and may end this much before its time.
constexpr double kEarlyWake = 0.002;

double DueAt(double now, double in) { return in < StillScreen::kNoChangeComing ? now + std::max(in, 0.0) : in; }

}  // namespace

void StillScreen::FrameDone(bool presented, bool changingOffScreen, double nextChangeIn, double feedIn) {
    _frameAt = Now();
    _changeAt = DueAt(_frameAt, nextChangeIn);
    _feedAt = DueAt(_frameAt, feedIn);
    if (presented || changingOffScreen) {
        _still = false;
        return;
    }
    if (_still) return;
    _still = true;
    _stillSince = Now();
}

double StillScreen::WaitSeconds() const {
    const double now = Now();
    if (!_still || now - _stillSince < kStillAfter) return 0;
    return std::max(std::min({_changeAt, _feedAt, _frameAt + kLongestWait}) - now, 0.0);
}

bool StillScreen::FeedDueAlone() const {
    const double now = Now() + kEarlyWake;
    return _still && now - _stillSince >= kStillAfter && now >= _feedAt && now < _changeAt &&
           now < _frameAt + kLongestWait;
}

void StillScreen::Fed(double feedIn) { _feedAt = DueAt(Now(), std::max(feedIn, kShortestFeedGap)); }

#pragma once

namespace platform {
class TimeSource;
}

// Tells the frame loop when it may sleep instead of building the next frame. A frame the drawing
// device did not present drew what the screen already shows; once frames have been like that for
// a while and nothing outside the picture moves either (a sound that fades or waits), the screen
// stands still, and the loop waits for the next input instead of updating, drawing and comparing
// a frame 60 times a second for nothing.
//
// A control may still wait on a timer of its own that the loop cannot see: the wait is never
// longer than kLongestWait, so such a change shows at most that late, and the streamed sound is
// fed well before its queue runs dry. Game time is not its business: the frame clock keeps
// running through the wait, so the first frame after it takes the whole wait as its step, and
// timers, the clock and the stored play time see every second of it.
class StillScreen {
public:
    // Frames alike for this long make a still screen.
    static constexpr double kStillAfter = 0.25;
    // The longest wait for input: a quarter of the sound's queue of about 0.74 s.
    static constexpr double kLongestWait = 0.2;

    // The clock defaults to the program-wide time source.
    explicit StillScreen(platform::TimeSource* clock = nullptr);

    // After every frame the loop built: whether the device presented it, and whether something
    // that does not show in the picture still changes (a fade or a delay of a sound).
    void FrameDone(bool presented, bool changingOffScreen);
    // Seconds the loop may wait for input before it builds the next frame; 0: build it now.
    double WaitSeconds() const;

private:
    double Now() const;

    platform::TimeSource* _clock;
    bool _still = false;
    double _stillSince = 0;  // when the first frame like the shown one was built
};

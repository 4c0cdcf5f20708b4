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
// A change that comes later by itself (a control's timer, announced through ComingChanges) and
// the streamed sound's next refill end the wait when they are due. A refill alone changes nothing
// on the screen: the loop then feeds the streams and waits on without building a frame (the menu's
// music wants one about twice a second). Every control that waits on a timer of its own announces
// it; a frame is still built at least every kLongestWait, a safety cap for a timer that one day
// does not, whose change would then show at most that late. Game time
// is not its business: the frame clock keeps running through the wait, so the first frame after
// it takes the whole wait as its step, and timers, the clock and the stored play time see every
// second of it.
class StillScreen {
public:
    // No change is known to come: a time so far off that it never ends a wait.
    static constexpr double kNoChangeComing = 1e300;
    // Frames alike for this long make a still screen.
    static constexpr double kStillAfter = 0.25;
    // The longest wait for input: how late an unannounced timer's change may show.
    static constexpr double kLongestWait = 1.0;

    // The clock defaults to the program-wide time source.
    explicit StillScreen(platform::TimeSource* clock = nullptr);

    // After every frame the loop built: whether the device presented it, whether something that
    // does not show in the picture still changes (a fade or a delay of a sound), in how many
    // seconds from now the next change that is known to come is due (a timer's; infinity when
    // none is), and in how many the sound streams want their next refill.
    void FrameDone(
        bool presented, bool changingOffScreen, double nextChangeIn = kNoChangeComing, double feedIn = kNoChangeComing);
    // Seconds the loop may wait for input before it builds the next frame or feeds the streams;
    // 0: now.
    double WaitSeconds() const;
    // Whether what is due now is the streams' refill alone: the loop feeds them, tells Fed, and
    // waits on.
    bool FeedDueAlone() const;
    // The streams were fed without a frame; they want the next refill in feedIn seconds.
    void Fed(double feedIn);

private:
    double Now() const;

    platform::TimeSource* _clock;
    bool _still = false;
    double _stillSince = 0;              // when the first frame like the shown one was built
    double _changeAt = kNoChangeComing;  // when the next known change is due
    double _feedAt = kNoChangeComing;    // when the sound streams want their refill
    double _frameAt = 0;                 // when the last frame was built
};

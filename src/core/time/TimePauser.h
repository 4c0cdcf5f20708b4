#pragma once

class Timer;

// Stops the frame clock around slow work (waiting while paused, loading, saving, building
// screens) so the time spent does not reach the game as one step. Pausers nest: only the
// outermost pair pauses and resumes, and never while the start file loads, because the load
// screen's steps stop and start the clock themselves and a paused clock would make them fail.
class TimePauser {
public:
    TimePauser();
    ~TimePauser();
    TimePauser(const TimePauser&) = delete;
    TimePauser& operator=(const TimePauser&) = delete;

    // The application's clock and its loading flag; installed by the application while it lives
    // (nullptrs detach). Without a clock pausers only count.
    static void Attach(Timer* timer, const bool* loading);

    // Live pausers.
    static int GetCounter() { return _counter; }

private:
    static bool IsLoading();

    bool _loading;
    static int _counter;
};

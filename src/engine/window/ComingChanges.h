#pragma once

// What the frame loop cannot see by comparing frames: a change that comes by itself later while
// the frames stay alike until then (a control waiting on a timer of its own, such as the talking
// head's next blink). Whatever waits so says when, as it updates; a still screen's loop then
// wakes for the soonest instead of looking again and again.
class ComingChanges {
public:
    // Something changes by itself in this many seconds from now (0: at the next frame).
    static void Announce(double seconds);
    // The soonest change announced since the last call, in seconds from that announcement
    // (infinity when none was), and forgets them.
    static double TakeSoonest();
};

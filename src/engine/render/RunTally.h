#pragma once
// What the tallies of drawn quads share (GlyphTally, ParticleTally): while switched on they keep
// a run for every draw of their kind, so a benchmark can draw the same quads through another
// renderer. Switched off (always, in the game) a draw costs one test of IsOn.
#include <utility>
#include <vector>

template <class Run>
class RunTally {
public:
    static void SetOn(bool on) {
        _on = on;
        if (!on) _runs.clear();
    }
    static bool IsOn() { return _on; }
    // The runs kept since the tally was switched on or last taken.
    static std::vector<Run> Take() {
        std::vector<Run> runs;
        runs.swap(_runs);
        return runs;
    }

protected:
    static void Keep(Run run) { _runs.push_back(std::move(run)); }

private:
    static inline bool _on = false;
    static inline std::vector<Run> _runs;
};

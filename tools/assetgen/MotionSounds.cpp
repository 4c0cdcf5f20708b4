#include "MotionSounds.h"
#include "Turns.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Sound SynthButtonUpMoving() {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    s.samples.assign(size_t(s.sampleRate * 0.12), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // A glide from 600 to 1100 Hz, fading in fast and out slowly.
        phase += kTau * (600.0 + 500.0 * t / 0.12) / s.sampleRate;
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-t * 28);
        s.samples[i] = float(0.35 * envelope * std::sin(phase));
    }
    return s;
}

}  // namespace assetgen

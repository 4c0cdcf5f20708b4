/*
 * Synthesises the firework sample: a low tone that falls in pitch and decays fast, plus noise let
 * through in thinning bursts after 0.08 s. The result is then scaled so the loudest sample is 0.7.
 */
#include "PeripherySounds.h"
#include "Turns.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Sound SynthFirework() {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    s.samples.assign(size_t(s.sampleRate * 0.9), 0.0f);
    unsigned noise = 4242u;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        noise = noise * 1664525u + 1013904223u;
        // With a 32-bit unsigned, this maps the upper 24 bits to a value from -1 up to just under
        // 1.
        const double hiss = double(noise >> 8) / double(1u << 23) - 1.0;
        const double thump = std::exp(-t * 30) * std::sin(kTau * (90 - 40 * t) * t);
        // Crackle: the noise let through in short bursts that thin out.
        const bool burst = ((noise >> 3) % 97) < unsigned(60 * std::exp(-t * 3));
        // The burst test lets about 60 of 97 remainders through at t = 0 and only 13 by t = 0.5.
        // The crackle starts at 0.08 s and fades on top of that thinning.
        const double crackle = t > 0.08 && burst ? hiss * std::exp(-(t - 0.08) * 4) : 0.0;
        s.samples[i] = float(0.8 * thump + 0.5 * crackle);
    }
    float high = 0.0f;
    for (float v : s.samples) high = std::max(high, std::fabs(v));
    // The check skips scaling an all-silent track, which would otherwise divide by zero.
    if (high > 0.0f)
        for (float& v : s.samples) v *= 0.7f / high;
    return s;
}

}  // namespace assetgen

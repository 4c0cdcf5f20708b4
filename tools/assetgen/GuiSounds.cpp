/*
 * Synthesises the image buttons' samples and the picture-taking chime. Each function fills a Mono
 * buffer sample by sample from its time t, then calls Normalise to scale it to a peak level.
 */
#include "GuiSounds.h"
#include "Turns.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Sound SynthButtonActive() {
    Sound s = Mono(22050, 0.05);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // The 2 ms linear attack keeps the tick's start from clicking. By the end of the sample,
        // e^(-120 * 0.05) has decayed the tone to about 0.25%.
        s.samples[i] = float(std::exp(-t * 120) * std::sin(kTau * 2600 * t) * std::min(1.0, t / 0.002));
    }
    Normalise(s, 0.4f);
    return s;
}

Sound SynthButtonPressed() {
    Sound s = Mono(22050, 0.09);
    unsigned noise = 777u;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // A 32-bit linear congruential generator with unsigned wraparound. The fixed seed gives
        // the same hiss on every run. The top 24 bits, divided by 2^23 and shifted by -1, give
        // noise in [-1, 1).
        noise = noise * 1664525u + 1013904223u;
        const double hiss = double(noise >> 8) / double(1u << 23) - 1.0;
        // The instantaneous frequency is 520 - 4000t, so the click falls from 520 Hz to 160 Hz by
        // 0.09 s.
        const double body = std::sin(kTau * (520 - 2000 * t) * t);
        s.samples[i] = float(std::exp(-t * 60) * (0.8 * body + 0.2 * hiss));
    }
    Normalise(s, 0.7f);
    return s;
}

Sound SynthBeautyTake() {
    Sound s = Mono(44100, 0.6);
    const double notes[3] = {1318.5, 1568.0, 2093.0};  // E6, G6, C7
    for (int n = 0; n < 3; ++n) {
        // The three notes start 0.08 s apart, at samples 0, 3528 and 7056. Each note adds an
        // inharmonic 2.76x partial for a bell tone.
        const size_t first = size_t(n * 0.08 * s.sampleRate);
        for (size_t i = first; i < s.samples.size(); ++i) {
            const double t = double(i - first) / s.sampleRate;
            const double bell = std::sin(kTau * notes[n] * t) + 0.4 * std::sin(kTau * notes[n] * 2.76 * t);
            s.samples[i] += float(std::exp(-t * 7) * std::min(1.0, t / 0.003) * bell);
        }
    }
    Normalise(s, 0.6f);
    return s;
}

}  // namespace assetgen

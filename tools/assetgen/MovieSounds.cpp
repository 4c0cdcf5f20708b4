#include "MovieSounds.h"
#include "Turns.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// One stretch of the track: a syllable of the given pitch and vowel, or silence (pitch 0).
struct Stretch {
    double seconds;
    double pitch;  // Hz at the start of the syllable; it falls by a tenth over it
    double vowel;  // 0 .. 1: which overtones stand out
};

Sound Speak(const std::vector<Stretch>& stretches) {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    double phase = 0.0;
    for (const Stretch& stretch : stretches) {
        const size_t count = size_t(stretch.seconds * s.sampleRate);
        for (size_t i = 0; i < count; ++i) {
            if (stretch.pitch <= 0.0) {
                s.samples.push_back(0.0f);
                continue;
            }
            const double t = double(i) / s.sampleRate;
            const double u = t / stretch.seconds;
            phase += kTau * stretch.pitch * (1.0 - 0.1 * u) / s.sampleRate;
            // Harmonics falling off as 1/k, two of them lifted as a vowel's formants would.
            const int lifted1 = 2 + int(stretch.vowel * 3), lifted2 = 6 + int(stretch.vowel * 4);
            double buzz = 0.0;
            for (int k = 1; k <= 14; ++k) {
                const double lift = (k == lifted1 || k == lifted2) ? 2.5 : 1.0;
                buzz += lift * std::sin(phase * k) / k;
            }
            // A quick rise and a softer fall, loudest in the middle of the syllable.
            const double envelope = std::min(1.0, t / 0.03) * std::min(1.0, (stretch.seconds - t) / 0.06) *
                                    (0.75 + 0.25 * std::sin(kTau * 0.5 * u));
            s.samples.push_back(float(0.22 * envelope * buzz));
        }
    }
    return s;
}

}  // namespace

Sound SynthNarratorVoice1() {
    return Speak({{0.10, 0, 0}, {0.22, 150, 0.2}, {0.06, 0, 0}, {0.30, 140, 0.8},  // "hel-lo"
        {0.25, 0, 0}, {0.18, 155, 0.5}, {0.05, 0, 0}, {0.26, 135, 0.1},            // "lit-tle"
        {0.25, 0, 0}, {0.35, 145, 0.6},                                            // "fish"
        {0.20, 0, 0}});
}

Sound SynthNarratorVoice2() {
    return Speak({{0.08, 0, 0}, {0.20, 175, 0.7}, {0.05, 0, 0}, {0.24, 165, 0.3}, {0.05, 0, 0},
        {0.22, 170, 0.9},                // "fol-low-me"
        {0.30, 0, 0}, {0.38, 160, 0.4},  // "now"
        {0.15, 0, 0}});
}

}  // namespace assetgen

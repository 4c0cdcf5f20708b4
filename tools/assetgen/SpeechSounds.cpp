#include "SpeechSounds.h"
#include "Turns.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// A two-pole resonator: what the mouth and throat do to the buzz of the voice.
struct Resonator {
    double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
    void Tune(double frequency, double bandwidth, int rate) {
        const double r = std::exp(-kTau * bandwidth / (2.0 * rate));
        a1 = 2 * r * std::cos(kTau * frequency / rate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double Step(double x) {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct Vowel {
    double f1, f2;
};
// Rough first and second formants of a, e, i, o, u.
const Vowel kVowels[] = {{750, 1200}, {500, 1800}, {300, 2300}, {500, 900}, {320, 800}};

}  // namespace

Sound SynthSpeech(double seconds, double pitch, unsigned seed) {
    Sound s;
    s.sampleRate = 22050;
    s.channels = 1;
    s.samples.assign(size_t(s.sampleRate * seconds), 0.0f);
    unsigned random = seed * 2654435761u + 12345u;
    auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return double(random >> 8) / double(1u << 24);
    };
    // The syllables: each a vowel, a length, and whether a pause follows it (a word ends).
    struct Syllable {
        double start, length;
        Vowel vowel;
    };
    std::vector<Syllable> syllables;
    for (double t = 0.05; t < seconds - 0.1;) {
        const double length = 0.12 + 0.12 * next();
        syllables.push_back({t, std::min(length, seconds - 0.05 - t), kVowels[int(next() * 5) % 5]});
        t += length + (next() < 0.3 ? 0.12 + 0.1 * next() : 0.02);
    }
    Resonator first, second;
    double phase = 0;
    size_t current = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        while (current + 1 < syllables.size() && t >= syllables[current + 1].start) ++current;
        double envelope = 0;
        Vowel vowel{500, 1500};
        if (!syllables.empty()) {
            const Syllable& syllable = syllables[current];
            const double u = (t - syllable.start) / syllable.length;
            if (u >= 0 && u <= 1) envelope = std::sin(M_PI * u);
            vowel = syllable.vowel;
        }
        // The pitch falls a little over each sentence and wobbles a little.
        const double f0 = pitch * (1.1 - 0.2 * t / seconds) * (1 + 0.02 * std::sin(kTau * 5.5 * t));
        phase += f0 / s.sampleRate;
        phase -= std::floor(phase);
        const double buzz = 2 * phase - 1;
        first.Tune(vowel.f1, 90, s.sampleRate);
        second.Tune(vowel.f2, 120, s.sampleRate);
        s.samples[i] = float(envelope * (first.Step(buzz) + 0.6 * second.Step(buzz)));
    }
    float high = 0.0f;
    for (float v : s.samples) high = std::max(high, std::fabs(v));
    if (high > 0.0f)
        for (float& v : s.samples) v *= 0.8f / high;
    return s;
}

}  // namespace assetgen

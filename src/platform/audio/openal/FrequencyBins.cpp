/*
 * Computes the spectrum with kiss_fft's real transform. The constructor allocates the transform
 * state and precomputes a Hann window. Compute windows 512 samples, transforms them and scales
 * each bin's magnitude.
 */
#include "platform/audio/openal/FrequencyBins.h"

#include <kiss_fftr.h>

#include <cmath>

namespace platform {

FrequencyBins::FrequencyBins() : _config(kiss_fftr_alloc(POINTS, 0, nullptr, nullptr)), _window(POINTS) {
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < POINTS; ++i) _window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * pi * i / POINTS));
}

FrequencyBins::~FrequencyBins() { kiss_fftr_free(_config); }

void FrequencyBins::Compute(const float* samples, float* values) {
    float windowed[POINTS];
    for (int i = 0; i < POINTS; ++i) windowed[i] = samples[i] * _window[i];
    // A 512-point real transform yields 257 bins (0 to 256); only the first 256 are read.
    kiss_fft_cpx bins[VALUES + 1];
    kiss_fftr(_config, windowed, bins);
    // A unit sine gives a bin magnitude of 512/2, and the Hann window's mean of 0.5 halves that to
    // 128; multiplying by 2/512 leaves 0.5.
    const float scale = 2.0f / POINTS;
    for (int k = 0; k < VALUES; ++k) values[k] = std::sqrt(bins[k].r * bins[k].r + bins[k].i * bins[k].i) * scale;
}

}  // namespace platform

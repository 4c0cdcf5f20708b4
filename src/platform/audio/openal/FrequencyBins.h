#pragma once
#include <vector>

struct kiss_fftr_state;

namespace platform {

// Magnitudes of a Hann-windowed 512-point real transform, scaled by 2/512 so that a full-scale
// sine centred on a bin reads 0.5 there.
class FrequencyBins {
public:
    static constexpr int POINTS = 512;
    static constexpr int VALUES = POINTS / 2;

    FrequencyBins();
    ~FrequencyBins();
    FrequencyBins(const FrequencyBins&) = delete;
    FrequencyBins& operator=(const FrequencyBins&) = delete;

    // `samples` holds POINTS mono samples; writes VALUES magnitudes.
    void Compute(const float* samples, float* values);

private:
    kiss_fftr_state* _config;
    std::vector<float> _window;
};

}  // namespace platform

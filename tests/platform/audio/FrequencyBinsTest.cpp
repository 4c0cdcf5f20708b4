/*
 * Checks FrequencyBins::Compute on sines that fit a whole number of cycles in POINTS samples, so
 * each lands exactly on the centre of bin c.bin.
 */
#include "platform/audio/openal/FrequencyBins.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FrequencyBins, ASineOnABinCentreReadsHalfItsAmplitudeThereAndLittleElsewhere) {
    const double pi = 3.14159265358979323846;
    struct Case {
        int bin;
        float amplitude;
    } cases[] = {{2, 1.0f}, {12, 0.8f}, {100, 0.25f}, {200, 0.5f}};
    for (const Case& c : cases) {
        float samples[platform::FrequencyBins::POINTS];
        for (int i = 0; i < platform::FrequencyBins::POINTS; ++i)
            samples[i] =
                c.amplitude * static_cast<float>(std::sin(2 * pi * c.bin * i / platform::FrequencyBins::POINTS));
        float values[platform::FrequencyBins::VALUES];
        platform::FrequencyBins spectrum;
        spectrum.Compute(samples, values);
        EXPECT_NEAR(c.amplitude * 0.5f, values[c.bin], 1e-4) << c.bin;
        // The Hann window leaks a quarter of the amplitude into each neighbour and nothing further.
        EXPECT_NEAR(c.amplitude * 0.25f, values[c.bin - 1], 1e-4) << c.bin;
        // Chooses a bin far from the tone: bin 10 for tones above bin 128, bin 200 otherwise.
        int far = c.bin > 128 ? 10 : 200;
        EXPECT_LT(values[far], 1e-4) << c.bin;
    }
}

}  // namespace

#pragma once
#include <string>
#include <vector>

// Writes test sounds with the decoder library itself, so the fixtures are made by the tests.
struct ToneFile {
    enum class Format { Wav, Ogg };
    Format format = Format::Wav;
    int rate = 44100;
    int channels = 1;
    double seconds = 1.0;
    double frequency = 1000.0;
    float amplitude = 0.5f;

    // Writes a sine (the same in every channel); returns false when the encoder refused.
    bool Write(const std::string& path) const;
};

// The samples of a sound file, interleaved, with its layout; empty when it cannot be read.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;

    static DecodedSound Read(const std::string& path);
    // Root mean square over the frames [from, to) of one channel, or of all together (-1).
    double Rms(double fromSecond, double toSecond, int channel = -1) const;
    // The second of the first sample louder than the threshold, -1 when all are quieter.
    double FirstSoundAt(float threshold) const;
    // Where the level first rises above (or falls below) the threshold from a second on: the
    // middle of the first 50 ms window, in 5 ms steps, whose RMS crossed it; -1 when none did.
    // This is where a change took effect in the output, whenever the mixer got to it.
    double LevelCrossingAt(double fromSecond, double threshold, bool rising, int channel = -1) const;
    double Seconds() const { return channels == 0 ? 0.0 : double(samples.size() / channels) / rate; }
};

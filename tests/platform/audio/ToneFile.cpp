/*
 * Uses libsndfile to write test tones and to read sound files back for measuring. Write fills
 * interleaved float frames with the same sine in every channel and encodes them as 16-bit PCM WAV
 * or Vorbis Ogg. Read decodes a whole file into interleaved floats; Rms, FirstSoundAt and
 * LevelCrossingAt measure that buffer in seconds, the last by sliding Rms windows forward.
 */
#include "ToneFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

bool ToneFile::Write(const std::string& path) const {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format == Format::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    // Rounded to whole frames: 0.3 s at 44100 gives 13230 frames.
    const long frames = std::lround(seconds * rate);
    std::vector<float> pcm(static_cast<size_t>(frames * channels));
    const double pi = 3.14159265358979323846;
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[static_cast<size_t>(i * channels + c)] =
                amplitude * static_cast<float>(std::sin(2 * pi * frequency * i / rate));
    bool written = sf_writef_float(file, pcm.data(), frames) == frames;
    // The file is closed even after a short write; success needs both all frames written and a
    // clean close.
    return sf_close(file) == 0 && written;
}

DecodedSound DecodedSound::Read(const std::string& path) {
    DecodedSound sound;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // An unreadable file leaves channels at 0, which Rms and Seconds treat as an empty sound.
    if (file == nullptr) return sound;
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    sf_count_t got = sf_readf_float(file, sound.samples.data(), info.frames);
    // Shrinks to the frames actually decoded; a negative count from a failed read counts as none.
    sound.samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0) * info.channels));
    sf_close(file);
    return sound;
}

double DecodedSound::Rms(double fromSecond, double toSecond, int channel) const {
    if (channels == 0) return 0.0;
    // Seconds become a frame index before multiplying by channels, so the range starts on a frame
    // boundary: 0.5 s of stereo at 44100 gives sample 44100.
    size_t from = static_cast<size_t>(std::max(0.0, fromSecond) * rate) * channels;
    size_t to = std::min(samples.size(), static_cast<size_t>(std::max(0.0, toSecond) * rate) * channels);
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = from; i < to; ++i) {
        if (channel >= 0 && static_cast<int>(i % channels) != channel) continue;
        sum += double(samples[i]) * samples[i];
        ++count;
    }
    return count == 0 ? 0.0 : std::sqrt(sum / double(count));
}

double DecodedSound::FirstSoundAt(float threshold) const {
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold) return double(i / channels) / rate;
    return -1.0;
}

double DecodedSound::LevelCrossingAt(double fromSecond, double threshold, bool rising, int channel) const {
    const double window = 0.05, step = 0.005;
    // Stops once a whole 50 ms window no longer fits before the end.
    for (double at = std::max(0.0, fromSecond); at + window <= Seconds(); at += step) {
        const double level = Rms(at, at + window, channel);
        // Reports the middle of the window: a crossing found at 1.000 s returns 1.025 s.
        if (rising ? level > threshold : level < threshold) return at + window / 2;
    }
    return -1.0;
}

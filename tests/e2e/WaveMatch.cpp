// Finds a sound's own samples in a recording: the normalised cross-correlation of the recorded
// wave with the sound (any file libsndfile reads: a wave, an Ogg Vorbis voice), taken through
// FFTs over the whole recording. Loudness alone cannot tell the voice from any other sound; a
// strong normalised peak (near 1) says the recording holds this very sound, scaled, at that place.
//
//   wave_match <recording> <sound> [<from seconds> <to seconds>]
//
// prints "<offset> <peak> <offset anywhere> <peak anywhere>": the best match whose start lies
// between from and to (the whole recording when not given), and the best match anywhere, offsets
// in seconds from the recording's start. Both are mixed down to one channel; the sound is brought
// to the recording's rate by linear interpolation (the mixer resamples it too).
#include <kiss_fftr.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Samples {
    std::vector<double> values;
    int rate = 0;
};

bool ReadMono(const std::string& path, Samples& out) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    std::vector<float> frames(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    out.rate = info.samplerate;
    out.values.assign(static_cast<size_t>(read), 0.0);
    for (sf_count_t i = 0; i < read; ++i)
        for (int c = 0; c < info.channels; ++c) out.values[i] += frames[i * info.channels + c] / info.channels;
    return true;
}

std::vector<double> Resample(const Samples& sound, int rate) {
    if (sound.rate == rate || sound.values.empty()) return sound.values;
    const double step = double(sound.rate) / rate;
    const size_t count = static_cast<size_t>((sound.values.size() - 1) / step) + 1;
    std::vector<double> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double at = i * step;
        const size_t left = static_cast<size_t>(at);
        const size_t right = std::min(left + 1, sound.values.size() - 1);
        const double part = at - left;
        out[i] = sound.values[left] * (1.0 - part) + sound.values[right] * part;
    }
    return out;
}

// sum over i of recording[lag + i] * sound[i], for every lag, through one forward transform of
// each and one inverse.
std::vector<double> Correlate(const std::vector<double>& recording, const std::vector<double>& sound) {
    size_t size = 2;
    while (size < recording.size() + sound.size()) size *= 2;
    kiss_fftr_cfg forward = kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr);
    kiss_fftr_cfg inverse = kiss_fftr_alloc(static_cast<int>(size), 1, nullptr, nullptr);
    std::vector<kiss_fft_scalar> a(size, 0), b(size, 0);
    std::copy(recording.begin(), recording.end(), a.begin());
    std::copy(sound.begin(), sound.end(), b.begin());
    std::vector<kiss_fft_cpx> fa(size / 2 + 1), fb(size / 2 + 1);
    kiss_fftr(forward, a.data(), fa.data());
    kiss_fftr(forward, b.data(), fb.data());
    for (size_t k = 0; k < fa.size(); ++k) {
        // fa * conj(fb)
        const kiss_fft_cpx x = fa[k], y = fb[k];
        fa[k].r = x.r * y.r + x.i * y.i;
        fa[k].i = x.i * y.r - x.r * y.i;
    }
    kiss_fftri(inverse, fa.data(), a.data());
    kiss_fftr_free(forward);
    kiss_fftr_free(inverse);
    std::vector<double> sums(a.begin(), a.begin() + recording.size());
    for (double& sum : sums) sum /= double(size);
    return sums;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s <recording> <sound> [<from seconds> <to seconds>]\n", argv[0]);
        return 2;
    }
    Samples recording, sound;
    if (!ReadMono(argv[1], recording) || !ReadMono(argv[2], sound)) return 2;
    const std::vector<double> voice = Resample(sound, recording.rate);
    if (voice.empty() || recording.values.size() < voice.size()) {
        std::printf("0 0 0 0\n");
        return 0;
    }
    double voiceEnergy = 0;
    for (double v : voice) voiceEnergy += v * v;
    const std::vector<double> sums = Correlate(recording.values, voice);
    // The recording's energy under the sound at each lag, from running sums.
    std::vector<double> running(recording.values.size() + 1, 0.0);
    for (size_t i = 0; i < recording.values.size(); ++i)
        running[i + 1] = running[i] + recording.values[i] * recording.values[i];
    const double from = argc == 5 ? std::atof(argv[3]) : 0.0;
    const double to = argc == 5 ? std::atof(argv[4]) : 1e9;
    double best = 0, bestAt = 0, anywhere = 0, anywhereAt = 0;
    const size_t lastLag = recording.values.size() - voice.size();
    for (size_t lag = 0; lag <= lastLag; ++lag) {
        const double energy = running[lag + voice.size()] - running[lag];
        // Near silence the quotient means nothing.
        if (energy < 1e-6 * voiceEnergy || voiceEnergy <= 0) continue;
        const double peak = sums[lag] / std::sqrt(energy * voiceEnergy);
        const double at = double(lag) / recording.rate;
        if (peak > anywhere) {
            anywhere = peak;
            anywhereAt = at;
        }
        if (at >= from && at <= to && peak > best) {
            best = peak;
            bestAt = at;
        }
    }
    std::printf("%.3f %.3f %.3f %.3f\n", bestAt, best, anywhereAt, anywhere);
    return 0;
}

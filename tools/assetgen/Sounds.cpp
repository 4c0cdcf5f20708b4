/*
 * Synthesises the game's short effects and its looping theme into Sound buffers, and writes them
 * as 16-bit WAV or Ogg Vorbis. Each effect starts as Mono silence, computes every sample from its
 * time t = i / rate, and ends with Normalise, so its loudest sample sits at a fixed peak. The
 * theme instead lays plucked notes into a stereo buffer that wraps, so its tail lands on its head.
 * Every Noise starts from the same seed, so the click and the splash repeat exactly from run to
 * run.
 */
#include "Sounds.h"

#include "OggPageWriter.h"
#include "Turns.h"

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

// Each semitone scales the frequency by the twelfth root of two: midi 81 gives 440 * 2^(12/12) =
// 880 Hz, and midi 57 gives 220 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

namespace {

// A linear congruential generator whose state wraps modulo 2^32 through unsigned overflow; every
// instance starts at the same state and so yields the same sequence.
class Noise {
public:
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // Keeps the top 24 bits of the state, 0..2^24-1; dividing by 2^23 gives 0 to just under 2,
        // and subtracting one gives -1 to just under 1.
        return float(_state >> 8) / float(1u << 23) - 1.0f;
    }

private:
    unsigned _state = 12345u;
};

// A plucked note added into a stereo buffer that wraps around, so the loop has no seam.
void AddNote(Sound& out, double start, double length, int midi, double level, double pan, bool soft) {
    const int rate = out.sampleRate;
    // Frames are left/right pairs, and the wrap below runs over frames so that the two channels
    // stay interleaved.
    const size_t frames = out.samples.size() / 2;
    const double hz = NoteHz(midi);
    const size_t first = size_t(start * rate);
    const size_t count = size_t(length * rate);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        // Soft notes fade in over 80 ms and never decay, which suits held chords; plucked notes
        // rise in 5 ms and fall by e^-3 each second.
        const double attack = soft ? std::min(1.0, t / 0.08) : std::min(1.0, t / 0.005);
        // The last 50 ms ramp down to zero so that a note never ends on a jump; min caps the
        // factor at 1 before then.
        const double release = std::min(1.0, (length - t) / 0.05);
        const double decay = soft ? 1.0 : std::exp(-3.0 * t);
        const double tone =
            std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t) + 0.1 * std::sin(kTau * 3 * hz * t);
        const double v = level * attack * release * decay * tone;
        // Frames past the end wrap to the start: in the 8 s loop at 44100 Hz (352800 frames),
        // frame 353000 lands on frame 200.
        const size_t f = (first + i) % frames;
        // A pan of -1 puts the whole note on the left, +1 on the right, and 0 half on each side.
        out.samples[2 * f] += float(v * (1.0 - pan) * 0.5);
        out.samples[2 * f + 1] += float(v * (1.0 + pan) * 0.5);
    }
}

}  // namespace

Sound Mono(int rate, double seconds) {
    Sound s;
    s.sampleRate = rate;
    s.channels = 1;
    // The sample count is rate * seconds truncated: 22050 * 0.06 gives 1323 samples.
    s.samples.assign(size_t(rate * seconds), 0.0f);
    return s;
}

void Normalise(Sound& s, float peak) {
    float high = 0.0f;
    for (float v : s.samples) high = std::max(high, std::fabs(v));
    if (high > 0.0f)
        for (float& v : s.samples) v *= peak / high;
}

Sound SynthClick() {
    Sound s = Mono(22050, 0.06);
    Noise noise;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // The 1800 Hz ping and the noise die by e^-90 per second, down to about e^-5.4 by the 60
        // ms end.
        s.samples[i] = float(std::exp(-t * 90) * (0.7 * std::sin(kTau * 1800 * t) + 0.3 * noise.Next()));
    }
    Normalise(s, 0.8f);
    return s;
}

Sound SynthBubble() {
    Sound s = Mono(22050, 0.25);
    double phase = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // The phase is accumulated, so the instantaneous frequency really is 300 Hz plus 2400 Hz
        // per second, which makes 900 Hz at 0.25 s.
        phase += kTau * (300 + 2400 * t) / s.sampleRate;  // a rising blip
        // Half a sine across the whole 0.25 s: silent at both ends and loudest at 0.125 s.
        const double envelope = std::sin(std::min(1.0, t / 0.25) * kTau / 2);
        s.samples[i] = float(envelope * std::sin(phase));
    }
    Normalise(s, 0.7f);
    return s;
}

Sound SynthCoin() {
    Sound s = Mono(44100, 0.45);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const int midi = t < 0.08 ? 88 : 95;  // two bright notes, the second rings out
        // local restarts the clock at the switch to note 95, so the second note's phase and decay
        // begin afresh.
        const double local = t < 0.08 ? t : t - 0.08;
        // The last 20 ms fade to silence; at t = 0.44 the factor is 0.5.
        const double fade = std::min(1.0, (0.45 - t) / 0.02);
        s.samples[i] = float(fade * std::exp(-local * 7) * std::sin(kTau * NoteHz(midi) * local));
    }
    Normalise(s, 0.7f);
    return s;
}

// A short square-ish tone with soft edges: the gallery's sample of a sample.
Sound SynthBeep() {
    Sound s = Mono(22050, 0.18);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        // Ramps up over the first 10 ms and down over the last 10 ms.
        const double edge = std::min(1.0, std::min(t, 0.18 - t) / 0.01);
        const double tone = std::sin(kTau * 880 * t);
        s.samples[i] = float(edge * (0.8 * tone + 0.2 * std::sin(kTau * 2640 * t)));
    }
    Normalise(s, 0.6f);
    return s;
}

Sound SynthSplash() {
    Sound s = Mono(44100, 0.7);
    Noise noise;
    double low = 0.0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / s.sampleRate;
        const double cutoff = 0.02 + 0.25 * std::exp(-t * 6);  // the splash darkens as it settles
        // A one-pole low-pass: each sample moves low by the fraction cutoff toward the fresh
        // noise, and cutoff sinks from about 0.27 toward 0.02.
        low += cutoff * (noise.Next() - low);
        s.samples[i] = float(low * std::min(1.0, t / 0.01) * std::exp(-t * 4.5));
    }
    Normalise(s, 0.8f);
    return s;
}

Sound SynthThemeLoop() {
    const double beat = 0.5;  // 120 beats a minute, four bars of four beats: eight seconds
    Sound s;
    s.sampleRate = 44100;
    s.channels = 2;
    // 16 beats of 0.5 s at 44100 Hz make 352800 frames, doubled for the two interleaved channels.
    s.samples.assign(size_t(s.sampleRate * 16 * beat) * 2, 0.0f);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};
    const int bass[4] = {45, 41, 43, 40};
    const int melody[16] = {72, 74, 76, 79, 77, 76, 74, 72, 74, 76, 79, 81, 79, 76, 74, 71};
    for (int bar = 0; bar < 4; ++bar) {
        // Each chord holds through its whole bar; odd note numbers lean left and even ones lean
        // right.
        for (int n : chords[bar]) AddNote(s, bar * 4 * beat, 4 * beat, n, 0.12, (n % 2) ? -0.4 : 0.4, true);
        for (int b = 0; b < 4; ++b) AddNote(s, (bar * 4 + b) * beat, beat * 0.9, bass[bar], 0.3, 0.0, false);
    }
    for (int i = 0; i < 16; ++i) {
        // The last melody note rings past the end and wraps into the first beat.
        AddNote(s, i * beat, beat * 1.5, melody[i], 0.22, 0.2 * std::sin(i), false);
        // Every second beat adds a quieter note seven semitones up, half a beat late.
        if (i % 2 == 1) AddNote(s, (i + 0.5) * beat, beat * 0.8, melody[i] + 7, 0.08, -0.3, false);
    }
    Normalise(s, 0.8f);
    return s;
}

void WriteWav(const std::string& path, const Sound& sound) {
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    // sf_writef_float counts frames, so the interleaved sample count is divided by the channel
    // count.
    const sf_count_t frames = sf_count_t(sound.samples.size() / size_t(sound.channels));
    const sf_count_t written = sf_writef_float(file, sound.samples.data(), frames);
    // The file is closed before the checks, so a short write still releases the handle before
    // throwing.
    if (sf_close(file) != 0 || written != frames) throw std::runtime_error("cannot finish " + path);
}

// Written with libvorbisenc directly rather than through libsndfile, which picks a random Ogg
// serial number for every file and so would make each build's bytes differ.
void WriteVorbis(const std::string& path, const Sound& sound) {
    vorbis_info info;
    vorbis_info_init(&info);
    // 0.4 is a middling quality on libvorbis's VBR scale of -0.1 to 1.
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.sampleRate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis refuses the settings for " + path);
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);

    // A constant serial number, so that repeated runs give the same stream.
    OggPageWriter writer(path, 0x43445632);
    ogg_packet headers[3];
    // The identification, comment and setup headers must come before any audio; the comment is
    // left empty.
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) writer.Packet(header);
    writer.WritePages(true);  // audio starts on a fresh page

    const size_t frames = sound.samples.size() / size_t(sound.channels);
    const size_t chunk = 4096;
    for (size_t done = 0;;) {
        // Once all frames are in, count is 0 and vorbis_analysis_wrote marks the end; that pass
        // drains the last blocks and then breaks.
        const size_t count = std::min(chunk, frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            // libvorbis takes a separate array for each channel, so the interleaved frames are
            // split here.
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = sound.samples[(done + i) * size_t(sound.channels) + size_t(c)];
        }
        vorbis_analysis_wrote(&dsp, int(count));  // 0 marks the end of the stream
        done += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                writer.Packet(packet);
                writer.WritePages(false);
            }
        }
        if (count == 0) break;
    }
    // Flushes the final packets before the file is closed.
    writer.WritePages(true);
    // The libvorbis structures are cleared in the reverse order of their setup.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    writer.Close();
}

}  // namespace assetgen

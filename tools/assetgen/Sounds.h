#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Sampled sound: frames of `channels` interleaved floats in -1..1.
struct Sound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
};

// Silence of one channel at rate, seconds long: where every synthesised sample starts.
Sound Mono(int rate, double seconds);
// The frequency of a MIDI note number, equal temperament with A4 (69) at 440 Hz.
double NoteHz(int midi);
// Scales the samples so that the loudest reaches peak (silence stays silent).
void Normalise(Sound& s, float peak);

Sound SynthClick();
Sound SynthBubble();
Sound SynthCoin();
Sound SynthSplash();
Sound SynthBeep();
// A short stereo tune whose end joins its start, for a looping music track.
Sound SynthThemeLoop();

void WriteWav(const std::string& path, const Sound& sound);     // 16-bit PCM
void WriteVorbis(const std::string& path, const Sound& sound);  // Ogg Vorbis

}  // namespace assetgen

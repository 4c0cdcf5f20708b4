// What the OpenAL backend plays, heard through OpenAL Soft's wave-file writer: the mixer writes
// its output to a file in real time, which the test reads back after closing the device.
#include "ToneFile.h"
#include "platform/audio/openal/CreateOpenALAudio.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

using platform::Audio;
using platform::AudioHandle;

namespace {

// OpenAL Soft reads its configuration once per process, before the first device opens, so the
// writer is set up while the test program starts. Each process gets a folder of its own.
TempDir& OutputDir() {
    static TempDir dir;
    return dir;
}

bool ConfigureWaveOutput() {
    std::string conf = OutputDir().File("alsoft.conf");
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << OutputDir().File("out.wav") << "\n";
    return setenv("ALSOFT_CONF", conf.c_str(), 1) == 0 && setenv("ALSOFT_DRIVERS", "wave", 1) == 0;
}

const bool waveOutput = ConfigureWaveOutput();

// Plays a script against the clock: the wave writer keeps pace with real time, so a moment in
// the script is a moment in the written file, give or take a constant shift.
class WaveOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(waveOutput);
        ASSERT_TRUE(audio->Init(Audio::DEFAULT_DEVICE, 44100)) << audio->GetErrorText();
        _start = std::chrono::steady_clock::now();
    }

    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }

    void RunUntil(double second) {
        while (Now() < second) {
            audio->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    DecodedSound CloseAndRead() {
        EXPECT_TRUE(audio->Free());
        return DecodedSound::Read(OutputDir().File("out.wav"));
    }

    // The writer's clock starts a little apart from ours; the first sound marks where the first
    // Play landed in the file.
    static double Shift(const DecodedSound& out, double played) {
        double onset = out.FirstSoundAt(0.01f);
        EXPECT_GE(onset, 0.0) << "nothing reached the output";
        return onset >= 0.0 ? onset - played : 0.0;
    }

    std::string Tone(const std::string& name, ToneFile tone) {
        std::string path = dir.File(name);
        EXPECT_TRUE(tone.Write(path));
        return path;
    }

    TempDir dir;
    std::unique_ptr<Audio> audio = platform::CreateOpenALAudio();

private:
    std::chrono::steady_clock::time_point _start;
};

// The RMS of a sine is its amplitude / sqrt(2). A centred mono sample reaches both speakers at
// its own level times the volume.
TEST_F(WaveOutputTest, ASampleSoundsAtTheVolumeAskedFallsSilentOnPauseAndGoesOnAfterStart) {
    AudioHandle sample = audio->LoadSample(Tone("hum.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 0.5, 440.0, 0.5f}), 1);
    AudioHandle channel = audio->GetSampleChannel(sample);
    ASSERT_TRUE(audio->SetLoop(channel, true));
    ASSERT_TRUE(audio->Play(channel, true));
    // Each step is timed where it really happened, so a slow machine only narrows the windows.
    double played = Now();
    RunUntil(played + 0.6);
    ASSERT_TRUE(audio->SetVolume(channel, 0.25f));
    double quieter = Now();
    RunUntil(quieter + 0.6);
    ASSERT_TRUE(audio->Pause());
    double paused = Now();
    RunUntil(paused + 0.6);
    ASSERT_TRUE(audio->Start());
    double started = Now();
    RunUntil(started + 0.6);

    DecodedSound out = CloseAndRead();
    ASSERT_EQ(2, out.channels);
    double shift = Shift(out, played);
    quieter += shift;
    paused += shift;
    started += shift;
    played += shift;
    const double settle = 0.12;
    double full = out.Rms(played + settle, quieter - 0.05);
    double quarter = out.Rms(quieter + settle, paused - 0.05);
    double silence = out.Rms(paused + settle, started - 0.05);
    double resumed = out.Rms(started + settle, started + 0.5);
    const double level = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(level, full, level * 0.05) << "the sample reaches the output";
    EXPECT_NEAR(level * 0.25, quarter, level * 0.25 * 0.05);
    EXPECT_LT(silence, 1e-4);
    EXPECT_NEAR(quarter, resumed, quarter * 0.1);
}

TEST_F(WaveOutputTest, PanMovesASampleBetweenTheSpeakers) {
    AudioHandle sample = audio->LoadSample(Tone("hum.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 0.5, 440.0, 0.5f}), 1);
    AudioHandle channel = audio->GetSampleChannel(sample);
    ASSERT_TRUE(audio->SetLoop(channel, true));
    ASSERT_TRUE(audio->SetPan(channel, -1.0f));
    ASSERT_TRUE(audio->Play(channel, true));
    double played = Now();
    RunUntil(played + 0.5);
    ASSERT_TRUE(audio->SetPan(channel, 0.5f));
    double moved = Now();
    RunUntil(moved + 0.5);

    DecodedSound out = CloseAndRead();
    double shift = Shift(out, played);
    played += shift;
    moved += shift;
    const double level = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(level, out.Rms(played + 0.1, moved - 0.05, 0), level * 0.05) << "full left";
    EXPECT_LT(out.Rms(played + 0.1, moved - 0.05, 1), 1e-3);
    double left = out.Rms(moved + 0.12, moved + 0.45, 0);
    double right = out.Rms(moved + 0.12, moved + 0.45, 1);
    EXPECT_GT(right, left * 2) << "half right: the left side is quieter but still there";
    EXPECT_GT(left, level * 0.2);
}

TEST_F(WaveOutputTest, AStreamedOggTrackIsFedToTheEndThenStops) {
    // A second and a half is twice what one queue holds, so all of it sounds only if Update
    // keeps refilling the stream.
    AudioHandle track = audio->CreateStream(Tone("music.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 1.5, 440.0, 0.4f}), false);
    ASSERT_NE(0u, track) << audio->GetErrorText();
    ASSERT_TRUE(audio->SetVolume(track, 0.5f));
    ASSERT_TRUE(audio->Play(track, true));
    double played = Now();
    RunUntil(played + 2.2);
    EXPECT_FALSE(audio->IsPlaying(track));

    DecodedSound out = CloseAndRead();
    played += Shift(out, played);
    // A stereo stream goes to its two speakers unchanged: each carries 0.4 * 0.5 = 0.2.
    double expected = 0.2 / std::sqrt(2.0);
    EXPECT_NEAR(expected, out.Rms(played + 0.2, played + 0.6), expected * 0.15);
    EXPECT_NEAR(expected, out.Rms(played + 1.0, played + 1.35), expected * 0.15);
    EXPECT_LT(out.Rms(played + 1.75, played + 2.1), 1e-4);
}

// Music and a voice stream at once: the output carries both, then the music alone.
TEST_F(WaveOutputTest, TwoStreamsSoundTogetherAndStopApart) {
    AudioHandle music = audio->CreateStream(Tone("music.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 2.0, 440.0, 0.4f}), false);
    AudioHandle voice = audio->CreateStream(Tone("voice.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 2.0, 660.0, 0.4f}), false);
    ASSERT_TRUE(music != 0 && voice != 0) << audio->GetErrorText();
    ASSERT_TRUE(audio->SetVolume(music, 0.5f));
    ASSERT_TRUE(audio->SetVolume(voice, 0.5f));
    ASSERT_TRUE(audio->Play(music, true));
    ASSERT_TRUE(audio->Play(voice, true));
    double played = Now();
    RunUntil(played + 0.9);
    ASSERT_TRUE(audio->Stop(voice));
    double stopped = Now();
    RunUntil(stopped + 0.6);
    EXPECT_TRUE(audio->IsPlaying(music));

    DecodedSound out = CloseAndRead();
    double shift = Shift(out, played);
    played += shift;
    stopped += shift;
    // Two sines of 0.2 apart in pitch add their powers: sqrt(2 * 0.2^2 / 2).
    EXPECT_NEAR(0.2, out.Rms(played + 0.1, stopped - 0.05), 0.2 * 0.1) << "both streams are heard";
    const double one = 0.2 / std::sqrt(2.0);
    EXPECT_NEAR(one, out.Rms(stopped + 0.12, stopped + 0.5), one * 0.1) << "the music goes on alone";
}

TEST_F(WaveOutputTest, APausedStreamFallsSilentAndGoesOnFromWhereItWasAfterStart) {
    AudioHandle track = audio->CreateStream(Tone("voice.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 1.5, 440.0, 0.4f}), false);
    ASSERT_NE(0u, track) << audio->GetErrorText();
    ASSERT_TRUE(audio->Play(track, true));
    double played = Now();
    RunUntil(played + 0.5);
    ASSERT_TRUE(audio->Pause());
    double paused = Now();
    RunUntil(paused + 0.6);
    ASSERT_TRUE(audio->Start());
    double started = Now();
    RunUntil(started + 1.6);

    DecodedSound out = CloseAndRead();
    double shift = Shift(out, played);
    played += shift;
    paused += shift;
    started += shift;
    const double level = 0.4 / std::sqrt(2.0);
    const double left = 1.5 - (paused - played);  // what the pause held back
    EXPECT_NEAR(level, out.Rms(played + 0.1, paused - 0.05), level * 0.15);
    EXPECT_LT(out.Rms(paused + 0.12, started - 0.05), 1e-4) << "pause silences the stream";
    EXPECT_NEAR(level, out.Rms(started + 0.12, started + left - 0.15), level * 0.15) << "fed on after the pause";
    // Started over, it would sound for another 1.5 s.
    EXPECT_LT(out.Rms(started + left + 0.15, started + 1.45), 1e-4) << "goes on from where it was";
}

}  // namespace

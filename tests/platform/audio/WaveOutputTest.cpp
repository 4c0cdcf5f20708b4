// What the OpenAL backend plays, heard through OpenAL Soft's wave-file writer: the mixer writes
// its output to a file as it goes, which the test reads back after closing the device.
//
// The writer keeps pace with real time only as far as the machine lets its thread run: a busy
// machine delays it and it catches up later. So the script is paced by how much the file already
// holds, and every window is placed by where the change shows in the file, never by the clock.
#include "ToneFile.h"
#include "platform/audio/openal/CreateOpenALAudio.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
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

// The seconds of sound that a wave file being written holds so far: its size past the "data"
// chunk's header, in frames of the "fmt " chunk's block size. 0 before the header is there.
double WrittenSeconds(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char header[256] = {};
    file.read(header, sizeof header);
    const size_t got = static_cast<size_t>(file.gcount());
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, header + at, 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v;
        std::memcpy(&v, header + at, 2);
        return v;
    };
    uint32_t rate = 0, blockAlign = 0;
    for (size_t at = 12; at + 8 <= got;) {
        const uint32_t size = u32(at + 4);
        if (std::memcmp(header + at, "fmt ", 4) == 0 && at + 22 <= got) {
            rate = u32(at + 12);
            blockAlign = u16(at + 20);
        }
        if (std::memcmp(header + at, "data", 4) == 0) {
            struct stat info {};
            if (rate == 0 || blockAlign == 0 || stat(path.c_str(), &info) != 0) return 0.0;
            return double((static_cast<size_t>(info.st_size) - (at + 8)) / blockAlign) / rate;
        }
        at += 8 + size;
    }
    return 0.0;
}

class WaveOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(waveOutput);
        ASSERT_TRUE(audio->Init(Audio::DEFAULT_DEVICE, 44100)) << audio->GetErrorText();
    }

    // Where the output stands now.
    double Written() const { return WrittenSeconds(OutputDir().File("out.wav")); }

    // Feeds the streams as the frame loop would until the output holds `seconds` more sound.
    // A minute of wall time is the writer's deadline: it only keeps a dead device from hanging.
    void RunFor(double seconds) {
        const double until = Written() + seconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (Written() < until) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the wave writer stopped writing";
            audio->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    DecodedSound CloseAndRead() {
        EXPECT_TRUE(audio->Free());
        return DecodedSound::Read(OutputDir().File("out.wav"));
    }

    std::string Tone(const std::string& name, ToneFile tone) {
        std::string path = dir.File(name);
        EXPECT_TRUE(tone.Write(path));
        return path;
    }

    // The first sound: where the first Play landed in the output.
    static double Onset(const DecodedSound& out) {
        const double onset = out.FirstSoundAt(0.01f);
        EXPECT_GE(onset, 0.0) << "nothing reached the output";
        return onset;
    }

    // The level of the stretch between two changes found in the output, leaving out `settle`
    // after the first (gain changes ramp) and a little before the second.
    static double Between(const DecodedSound& out, double from, double to, int channel = -1) {
        const double settle = 0.06;
        EXPECT_GT(to - from, settle + 0.1) << "the stretch from " << from << " s to " << to << " s is too short";
        return out.Rms(from + settle, to - 0.04, channel);
    }

    TempDir dir;
    std::unique_ptr<Audio> audio = platform::CreateOpenALAudio();
};

const double kToneLevel = 0.5 / std::sqrt(2.0);  // the RMS of a sine of amplitude 0.5

// A centred mono sample reaches both speakers at its own level times the volume.
TEST_F(WaveOutputTest, ASampleSoundsAtTheVolumeAskedFallsSilentOnPauseAndGoesOnAfterStart) {
    AudioHandle sample =
        audio->LoadSample(Tone("hum.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 0.5, 440.0, 0.5f}), 1);
    AudioHandle channel = audio->GetSampleChannel(sample);
    ASSERT_TRUE(audio->SetLoop(channel, true));
    ASSERT_TRUE(audio->Play(channel, true));
    RunFor(0.6);
    ASSERT_TRUE(audio->SetVolume(channel, 0.25f));
    RunFor(0.6);
    ASSERT_TRUE(audio->Pause());
    RunFor(0.6);
    ASSERT_TRUE(audio->Start());
    RunFor(0.6);

    DecodedSound out = CloseAndRead();
    ASSERT_EQ(2, out.channels);
    const double played = Onset(out);
    const double quieter = out.LevelCrossingAt(played, kToneLevel * 0.6, false);
    const double paused = out.LevelCrossingAt(quieter, kToneLevel * 0.1, false);
    const double started = out.LevelCrossingAt(paused, kToneLevel * 0.1, true);
    ASSERT_TRUE(quieter > 0 && paused > 0 && started > 0) << quieter << " " << paused << " " << started;
    EXPECT_NEAR(kToneLevel, Between(out, played, quieter), kToneLevel * 0.05) << "the sample reaches the output";
    EXPECT_NEAR(kToneLevel * 0.25, Between(out, quieter, paused), kToneLevel * 0.25 * 0.05);
    EXPECT_LT(Between(out, paused, started), 1e-4);
    EXPECT_NEAR(kToneLevel * 0.25, Between(out, started, out.Seconds()), kToneLevel * 0.25 * 0.1);
}

TEST_F(WaveOutputTest, PanMovesASampleBetweenTheSpeakers) {
    AudioHandle sample =
        audio->LoadSample(Tone("hum.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 0.5, 440.0, 0.5f}), 1);
    AudioHandle channel = audio->GetSampleChannel(sample);
    ASSERT_TRUE(audio->SetLoop(channel, true));
    ASSERT_TRUE(audio->SetPan(channel, -1.0f));
    ASSERT_TRUE(audio->Play(channel, true));
    RunFor(0.5);
    ASSERT_TRUE(audio->SetPan(channel, 0.5f));
    RunFor(0.5);

    DecodedSound out = CloseAndRead();
    const double played = Onset(out);
    const double moved = out.LevelCrossingAt(played, kToneLevel * 0.1, true, 1);
    ASSERT_GT(moved, 0.0) << "the right speaker never sounded";
    EXPECT_NEAR(kToneLevel, Between(out, played, moved, 0), kToneLevel * 0.05) << "full left";
    EXPECT_LT(Between(out, played, moved, 1), 1e-3);
    const double left = Between(out, moved, out.Seconds(), 0);
    const double right = Between(out, moved, out.Seconds(), 1);
    EXPECT_GT(right, left * 2) << "half right: the left side is quieter but still there";
    EXPECT_GT(left, kToneLevel * 0.2);
}

TEST_F(WaveOutputTest, AStreamedOggTrackIsFedToTheEndThenStops) {
    // A second and a half is twice what one queue holds, so all of it sounds only if Update
    // keeps refilling the stream.
    AudioHandle track =
        audio->CreateStream(Tone("music.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 1.5, 440.0, 0.4f}), false);
    ASSERT_NE(0u, track) << audio->GetErrorText();
    ASSERT_TRUE(audio->SetVolume(track, 0.5f));
    ASSERT_TRUE(audio->Play(track, true));
    RunFor(2.2);
    EXPECT_FALSE(audio->IsPlaying(track));

    DecodedSound out = CloseAndRead();
    const double played = Onset(out);
    // A stereo stream goes to its two speakers unchanged: each carries 0.4 * 0.5 = 0.2.
    const double expected = 0.2 / std::sqrt(2.0);
    const double ended = out.LevelCrossingAt(played, expected * 0.5, false);
    ASSERT_GT(ended, 0.0) << "the track never stopped";
    EXPECT_NEAR(1.5, ended - played, 0.05) << "the whole track sounded, without a gap";
    EXPECT_NEAR(expected, Between(out, played, ended), expected * 0.15);
    EXPECT_LT(Between(out, ended, out.Seconds()), 1e-4);
}

// Music and a voice stream at once: the output carries both, then the music alone.
TEST_F(WaveOutputTest, TwoStreamsSoundTogetherAndStopApart) {
    AudioHandle music =
        audio->CreateStream(Tone("music.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 2.0, 440.0, 0.4f}), false);
    AudioHandle voice =
        audio->CreateStream(Tone("voice.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 2.0, 660.0, 0.4f}), false);
    ASSERT_TRUE(music != 0 && voice != 0) << audio->GetErrorText();
    ASSERT_TRUE(audio->SetVolume(music, 0.5f));
    ASSERT_TRUE(audio->SetVolume(voice, 0.5f));
    ASSERT_TRUE(audio->Play(music, true));
    ASSERT_TRUE(audio->Play(voice, true));
    RunFor(0.9);
    ASSERT_TRUE(audio->Stop(voice));
    RunFor(0.6);
    EXPECT_TRUE(audio->IsPlaying(music));

    DecodedSound out = CloseAndRead();
    const double played = Onset(out);
    // Two sines of 0.2 apart in pitch add their powers: sqrt(2 * 0.2^2 / 2).
    const double both = 0.2, one = 0.2 / std::sqrt(2.0);
    // The two Play calls are apart in time, and a busy machine may let the mixer run between
    // them (0.115 s was seen with every core busy several times over): the voice can join the
    // music late by what the scheduler takes, but long before the music's two seconds end.
    const double joined = out.LevelCrossingAt(played, (both + one) / 2, true);
    ASSERT_GE(joined, played) << "the voice never joined the music";
    EXPECT_LT(joined - played, 0.4) << "the voice joins while the music plays";
    const double stopped = out.LevelCrossingAt(joined, (both + one) / 2, false);
    ASSERT_GT(stopped, 0.0) << "the voice never stopped";
    EXPECT_NEAR(both, Between(out, joined, stopped), both * 0.1) << "both streams are heard";
    const double musicEnd = std::min(out.Seconds(), played + 2.0);
    EXPECT_NEAR(one, Between(out, stopped, musicEnd), one * 0.1) << "the music goes on alone";
}

TEST_F(WaveOutputTest, APausedStreamFallsSilentAndGoesOnFromWhereItWasAfterStart) {
    AudioHandle track =
        audio->CreateStream(Tone("voice.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 1.5, 440.0, 0.4f}), false);
    ASSERT_NE(0u, track) << audio->GetErrorText();
    ASSERT_TRUE(audio->Play(track, true));
    RunFor(0.5);
    ASSERT_TRUE(audio->Pause());
    RunFor(0.6);
    ASSERT_TRUE(audio->Start());
    RunFor(1.6);

    DecodedSound out = CloseAndRead();
    const double level = 0.4 / std::sqrt(2.0);
    const double played = Onset(out);
    const double paused = out.LevelCrossingAt(played, level * 0.5, false);
    const double started = out.LevelCrossingAt(paused, level * 0.5, true);
    const double ended = out.LevelCrossingAt(started, level * 0.5, false);
    ASSERT_TRUE(paused > 0 && started > 0 && ended > 0) << paused << " " << started << " " << ended;
    EXPECT_NEAR(level, Between(out, played, paused), level * 0.15);
    EXPECT_LT(Between(out, paused, started), 1e-4) << "pause silences the stream";
    EXPECT_NEAR(level, Between(out, started, ended), level * 0.15) << "fed on after the pause";
    // Started over, it would sound for another 1.5 s.
    EXPECT_NEAR(1.5, (paused - played) + (ended - started), 0.06) << "goes on from where it was";
    EXPECT_LT(Between(out, ended, out.Seconds()), 1e-4);
}

}  // namespace

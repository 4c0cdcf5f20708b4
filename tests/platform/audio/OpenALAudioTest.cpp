// The OpenAL backend on OpenAL Soft's null output: everything but what reaches a speaker.
#include "ToneFile.h"
#include "platform/audio/openal/OpenALAudio.h"
#include "support/NullOpenAL.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

using platform::Audio;
using platform::AudioError;
using platform::AudioHandle;

namespace {

// Feeds the streams as the frame loop would until the condition holds. The mixer keeps pace
// with real time only as far as a busy machine lets it, so tests wait for what they expect to
// see; the deadline only keeps a broken backend from hanging the run. True when it held.
template <class Condition>
bool RunUntil(Audio& audio, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        audio.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Lets the mixer run for a while where nothing is to happen: a busy machine only shortens it.
void RunFrames(Audio& audio, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        audio.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    audio.Update();
}

// Waits, without feeding the streams, until the channel has played the seconds given.
bool RunUntilPlayed(Audio& audio, AudioHandle channel, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (audio.GetPosition(channel) < seconds) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class OpenALAudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(audio->Init(Audio::DEFAULT_DEVICE, 44100)) << audio->GetErrorText(); }

    std::string Tone(const std::string& name, ToneFile tone) {
        std::string path = dir.File(name);
        EXPECT_TRUE(tone.Write(path));
        return path;
    }

    TempDir dir;
    std::unique_ptr<Audio> audio = CreateNullOpenALAudio();
};

TEST(OpenALAudioDevice, OpensTheDefaultOrAListedDeviceOnce) {
    auto audio = CreateNullOpenALAudio();
    EXPECT_FALSE(audio->Play(1, true));
    EXPECT_EQ(AudioError::NotInitialised, audio->GetError());

    std::vector<platform::AudioDeviceInfo> devices = audio->GetDevices();
    ASSERT_FALSE(devices.empty());
    EXPECT_FALSE(audio->Init(static_cast<int>(devices.size()) + 1, 44100));
    EXPECT_EQ(AudioError::NoDevice, audio->GetError());

    ASSERT_TRUE(audio->Init(1, 44100)) << audio->GetErrorText();
    EXPECT_EQ(1, audio->GetDevice());
    EXPECT_EQ(devices[0].name, audio->GetDeviceName());
    EXPECT_EQ(44100, audio->GetOutputRate());
    EXPECT_FALSE(audio->Init(Audio::DEFAULT_DEVICE, 44100));
    EXPECT_EQ(AudioError::AlreadyInitialised, audio->GetError());

    ASSERT_TRUE(audio->Free());
    EXPECT_FALSE(audio->Free());
    ASSERT_TRUE(audio->Init(Audio::DEFAULT_DEVICE, 22050)) << audio->GetErrorText();
    EXPECT_EQ(22050, audio->GetOutputRate());
}

TEST_F(OpenALAudioTest, RefusesWhatItCannotPlayWithTheDecodersReason) {
    std::string garbage = dir.Write("garbage.wav", "RIFF....WAVEnot really");
    std::string surround = Tone("surround.wav", ToneFile{ToneFile::Format::Wav, 44100, 3, 0.1});
    struct Case {
        std::string path;
        AudioError error;
    } cases[] = {
        {dir.File("missing.ogg"), AudioError::File},
        {garbage, AudioError::File},
        {surround, AudioError::Format},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(0u, audio->LoadSample(c.path, 1)) << c.path;
        EXPECT_EQ(c.error, audio->GetError()) << c.path;
        EXPECT_NE(std::string::npos, audio->GetErrorText().find(c.path)) << audio->GetErrorText();
        EXPECT_EQ(0u, audio->CreateStream(c.path, false)) << c.path;
        EXPECT_EQ(c.error, audio->GetError()) << c.path;
    }
    EXPECT_EQ(0u, audio->LoadSample(Tone("ok.wav", ToneFile{}), 0));
    EXPECT_EQ(AudioError::Parameter, audio->GetError());
}

TEST_F(OpenALAudioTest, FindsFilesNamedTheWindowsWay) {
    ASSERT_TRUE(ToneFile{}.Write(dir.Write("Sounds/Click.wav", "")));
    std::string windowsName = dir.Path() + "\\sounds\\CLICK.wav";
    EXPECT_NE(0u, audio->LoadSample(windowsName, 1)) << audio->GetErrorText();
    EXPECT_NE(0u, audio->CreateStream(windowsName, false)) << audio->GetErrorText();
}

TEST_F(OpenALAudioTest, HandlesOfTheWrongKindAndOutOfRangeValuesAreRefused) {
    AudioHandle sample = audio->LoadSample(Tone("click.wav", ToneFile{}), 1);
    ASSERT_NE(0u, sample);
    AudioHandle channel = audio->GetSampleChannel(sample);
    ASSERT_NE(0u, channel);

    EXPECT_FALSE(audio->Play(sample, true));  // a sample is not a channel
    EXPECT_EQ(AudioError::Handle, audio->GetError());
    EXPECT_EQ(0u, audio->GetSampleChannel(channel));
    EXPECT_EQ(AudioError::Handle, audio->GetError());
    EXPECT_FALSE(audio->SetPan(channel, -1.01f));  // the game's "no pan" value
    EXPECT_EQ(AudioError::Parameter, audio->GetError());
    EXPECT_FALSE(audio->SetVolume(channel, 1.5f));
    EXPECT_EQ(AudioError::Parameter, audio->GetError());
    EXPECT_TRUE(audio->SetPan(channel, 1.0f));
    EXPECT_EQ(AudioError::Ok, audio->GetError());

    ASSERT_TRUE(audio->Free());
    ASSERT_TRUE(audio->Init(Audio::DEFAULT_DEVICE, 44100));
    EXPECT_FALSE(audio->Play(channel, true));  // handles die with the device
    EXPECT_EQ(AudioError::Handle, audio->GetError());
}

TEST_F(OpenALAudioTest, ASampleReusesItsOldestChannelWhenAllAreBusy) {
    AudioHandle sample = audio->LoadSample(Tone("bubble.wav", ToneFile{ToneFile::Format::Wav, 22050, 1, 2.0}), 2);
    ASSERT_NE(0u, sample);
    int frequency = 0;
    ASSERT_TRUE(audio->GetSampleFrequency(sample, frequency));
    EXPECT_EQ(22050, frequency);

    AudioHandle first = audio->GetSampleChannel(sample);
    ASSERT_TRUE(audio->Play(first, true));
    AudioHandle second = audio->GetSampleChannel(sample);
    ASSERT_TRUE(audio->Play(second, true));
    EXPECT_NE(first, second);
    EXPECT_DOUBLE_EQ(2.0, audio->GetLength(second));

    AudioHandle third = audio->GetSampleChannel(sample);
    EXPECT_EQ(first, third);
    EXPECT_FALSE(audio->IsPlaying(first)) << "a reused channel is stopped until played again";
    EXPECT_TRUE(audio->IsPlaying(second));

    ASSERT_TRUE(audio->Play(third, true));
    EXPECT_EQ(second, audio->GetSampleChannel(sample));
    ASSERT_TRUE(audio->Play(second, true));
    ASSERT_TRUE(audio->StopSample(sample));
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_FALSE(audio->IsPlaying(second));
}

TEST_F(OpenALAudioTest, StreamsReportLengthAndPositionAndEndUnlessLooped) {
    struct Case {
        const char* name;
        ToneFile::Format format;
        int channels;
    } cases[] = {{"once.wav", ToneFile::Format::Wav, 1}, {"once.ogg", ToneFile::Format::Ogg, 2}};
    for (const Case& c : cases) {
        AudioHandle stream = audio->CreateStream(Tone(c.name, ToneFile{c.format, 44100, c.channels, 0.3}), false);
        ASSERT_NE(0u, stream) << audio->GetErrorText();
        EXPECT_NEAR(0.3, audio->GetLength(stream), 1e-3) << c.name;
        ASSERT_TRUE(audio->Play(stream, true));
        EXPECT_TRUE(audio->IsPlaying(stream));
        EXPECT_TRUE(RunUntil(*audio, [&] { return !audio->IsPlaying(stream); })) << c.name << " never ended";
        ASSERT_TRUE(audio->Play(stream, false)) << "a finished stream plays again from its start";
        EXPECT_LT(audio->GetPosition(stream), 0.2);
    }

    // Longer than the pieces queued at once, so it loops only if Update refills it.
    AudioHandle loop = audio->CreateStream(Tone("loop.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 0.25}), true);
    ASSERT_TRUE(audio->Play(loop, true));
    int wraps = 0;
    double last = 0.0;
    EXPECT_TRUE(RunUntil(*audio, [&] {
        const double now = audio->GetPosition(loop);
        if (!audio->IsPlaying(loop)) return true;
        if (now < last) ++wraps;
        last = now;
        return wraps == 4;
    }));
    EXPECT_TRUE(audio->IsPlaying(loop)) << "after " << wraps << " rounds";
    double position = audio->GetPosition(loop);
    EXPECT_GE(position, 0.0);
    EXPECT_LT(position, 0.25);
}

// The game opens every track looping and sets the loop when it plays: a short one-shot track
// must end at its end, though its first pieces were read on past it.
TEST_F(OpenALAudioTest, ALoopTurnedOffAfterPlayEndsAShortStreamAtItsEnd) {
    AudioHandle stream = audio->CreateStream(Tone("jingle.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 0.25}), true);
    ASSERT_TRUE(audio->Play(stream, true));
    ASSERT_TRUE(audio->SetLoop(stream, false));
    EXPECT_LT(audio->GetPosition(stream), 0.25);
    // The first pieces held three quarters of a second, three times the file: playing on past
    // its end, the position would start over. A position counts only when the stream still
    // played after it was read: a stopped stream reports where its next start would be.
    double last = 0.0;
    bool wrapped = false;
    EXPECT_TRUE(RunUntil(*audio, [&] {
        const double now = audio->GetPosition(stream);
        if (!audio->IsPlaying(stream)) return true;
        wrapped = wrapped || now < last;
        last = now;
        return false;
    }));
    EXPECT_FALSE(wrapped) << "played on past its end";

    ASSERT_TRUE(audio->Play(stream, true));
    ASSERT_TRUE(audio->SetLoop(stream, true));
    last = 0.0;
    wrapped = false;
    EXPECT_TRUE(RunUntil(*audio, [&] {
        const double now = audio->GetPosition(stream);
        if (!audio->IsPlaying(stream)) return true;
        wrapped = wrapped || now < last;
        last = now;
        return wrapped;
    }));
    EXPECT_TRUE(wrapped && audio->IsPlaying(stream)) << "a loop set after play goes on";
}

TEST_F(OpenALAudioTest, StopKeepsTheStreamPositionAndRestartGoesBackToTheStart) {
    AudioHandle stream = audio->CreateStream(Tone("voice.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 1, 3.0}), false);
    ASSERT_TRUE(audio->Play(stream, true));
    EXPECT_TRUE(RunUntil(*audio, [&] { return audio->GetPosition(stream) > 1.2; }));
    ASSERT_TRUE(audio->Stop(stream));
    double stoppedAt = audio->GetPosition(stream);
    EXPECT_GT(stoppedAt, 1.2);
    EXPECT_FALSE(audio->IsPlaying(stream));

    // The mixer plays on between the calls and the reads: on a busy machine a read may come a
    // good part of a second later, so each position is held only to what tells the two apart.
    ASSERT_TRUE(audio->Play(stream, false));
    const double resumedAt = audio->GetPosition(stream);
    EXPECT_GE(resumedAt, stoppedAt - 0.01);
    EXPECT_LT(resumedAt, stoppedAt + 0.8);
    ASSERT_TRUE(audio->Play(stream, true));
    EXPECT_LT(audio->GetPosition(stream), 0.8) << "a restart goes back to the start, not on from " << stoppedAt;
}

TEST_F(OpenALAudioTest, PauseHoldsEveryChannelAndStartResumesThem) {
    AudioHandle stream = audio->CreateStream(Tone("music.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 3.0}), true);
    AudioHandle sample = audio->LoadSample(Tone("hum.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 3.0}), 1);
    AudioHandle channel = audio->GetSampleChannel(sample);
    ASSERT_TRUE(audio->Play(stream, true));
    ASSERT_TRUE(audio->Play(channel, true));
    EXPECT_TRUE(
        RunUntil(*audio, [&] { return audio->GetPosition(stream) > 0.1 && audio->GetPosition(channel) > 0.1; }));

    ASSERT_TRUE(audio->Pause());
    double streamAt = audio->GetPosition(stream);
    double channelAt = audio->GetPosition(channel);
    RunFrames(*audio, 0.3);
    EXPECT_DOUBLE_EQ(streamAt, audio->GetPosition(stream));
    EXPECT_DOUBLE_EQ(channelAt, audio->GetPosition(channel));
    EXPECT_TRUE(audio->IsPlaying(stream));

    // Started while paused: it waits for Start like the rest.
    AudioHandle late = audio->GetSampleChannel(audio->LoadSample(Tone("late.wav", ToneFile{}), 1));
    ASSERT_TRUE(audio->Play(late, true));
    RunFrames(*audio, 0.1);
    EXPECT_DOUBLE_EQ(0.0, audio->GetPosition(late));

    ASSERT_TRUE(audio->Start());
    RunUntil(*audio, [&] {
        return audio->GetPosition(stream) > streamAt + 0.1 && audio->GetPosition(channel) > channelAt + 0.1 &&
               audio->GetPosition(late) > 0.1;
    });
    EXPECT_GT(audio->GetPosition(stream), streamAt + 0.1);
    EXPECT_GT(audio->GetPosition(channel), channelAt + 0.1);
    EXPECT_GT(audio->GetPosition(late), 0.1);
}

// How long the frame loop may sleep before a stream needs an Update: as long as it likes with
// nothing playing or everything paused; a playing stream's time falls as its queue plays (a
// refill is wanted a margin before the queue runs dry), and a stream with nothing left to queue
// wants only its end.
TEST_F(OpenALAudioTest, AStreamSaysHowLongItPlaysOnWithoutAnUpdate) {
    const double queued = double(platform::OpenALAudio::STREAM_PIECES * platform::OpenALAudio::PIECE_FRAMES) / 44100;
    const double refillBy = queued - platform::OpenALAudio::FEED_MARGIN;
    EXPECT_TRUE(std::isinf(audio->SecondsUntilUpdate())) << "nothing plays";
    AudioHandle music = audio->CreateStream(Tone("music.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 3.0}), true);
    EXPECT_TRUE(std::isinf(audio->SecondsUntilUpdate())) << "made, not played";
    ASSERT_TRUE(audio->Play(music, true));
    const double atStart = audio->SecondsUntilUpdate();
    EXPECT_LE(atStart, refillBy);
    // Without an Update nothing is refilled: the time left shrinks with what has played.
    ASSERT_TRUE(RunUntilPlayed(*audio, music, 0.2));
    const double played = audio->GetPosition(music);
    EXPECT_LE(audio->SecondsUntilUpdate(), std::max(0.0, refillBy - played + 1e-3));
    ASSERT_TRUE(audio->Pause());
    EXPECT_TRUE(std::isinf(audio->SecondsUntilUpdate())) << "paused";
    ASSERT_TRUE(audio->Start());
    ASSERT_TRUE(audio->Stop(music));
    EXPECT_TRUE(std::isinf(audio->SecondsUntilUpdate())) << "stopped";

    // Shorter than the queue: all of it is queued at once, and only its end is waited for.
    AudioHandle jingle = audio->CreateStream(Tone("jingle.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 0.3}), false);
    ASSERT_TRUE(audio->Play(jingle, true));
    EXPECT_LE(audio->SecondsUntilUpdate(), 0.3 + 1e-6);
    EXPECT_TRUE(RunUntil(*audio, [&] { return !audio->IsPlaying(jingle); }));
    // Stopped at its end: the next Update lets it go, and nothing is wanted any more.
    audio->Update();
    EXPECT_TRUE(std::isinf(audio->SecondsUntilUpdate())) << "played to its end";
}

// Index of the largest value.
int PeakBin(const float* values) {
    return static_cast<int>(std::max_element(values, values + Audio::SPECTRUM_VALUES) - values);
}

TEST_F(OpenALAudioTest, SpectrumOfAPlayingToneHasItsPeakInTheToneBin) {
    // 1 kHz in a 512-point transform at 44.1 kHz: bin 1000 * 512 / 44100 = 11.6.
    AudioHandle stream =
        audio->CreateStream(Tone("tone.ogg", ToneFile{ToneFile::Format::Ogg, 44100, 2, 2.0, 1000.0, 0.8f}), false);
    AudioHandle sample =
        audio->LoadSample(Tone("tone.wav", ToneFile{ToneFile::Format::Wav, 44100, 1, 2.0, 1000.0, 0.8f}), 1);
    AudioHandle channel = audio->GetSampleChannel(sample);
    for (AudioHandle playing : {stream, channel}) {
        float values[Audio::SPECTRUM_VALUES];
        ASSERT_TRUE(audio->Play(playing, true));
        EXPECT_TRUE(RunUntil(*audio, [&] { return audio->GetPosition(playing) > 0.1; }));
        ASSERT_EQ(Audio::SPECTRUM_BYTES, audio->GetSpectrum(playing, values));
        EXPECT_EQ(12, PeakBin(values));
        EXPECT_NEAR(0.8 * 0.5, values[12], 0.15);
        EXPECT_LT(values[40], 0.01);

        ASSERT_TRUE(audio->Stop(playing));
        ASSERT_EQ(Audio::SPECTRUM_BYTES, audio->GetSpectrum(playing, values));
        EXPECT_EQ(0.0f, *std::max_element(values, values + Audio::SPECTRUM_VALUES)) << "silence when stopped";
    }
    float values[Audio::SPECTRUM_VALUES];
    EXPECT_EQ(-1, audio->GetSpectrum(sample, values));
}

}  // namespace

/*
 * Checks that the null backend keeps the error rules: NotInitialised before Init, File for a
 * missing file, Handle for a sample used as a channel and Parameter for a pan below -1. Nothing
 * ever plays: IsPlaying stays false, the spectrum is all zeros and lengths are 0.
 */
#include "platform/audio/Audio.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using platform::Audio;
using platform::AudioError;
using platform::AudioHandle;

namespace {

TEST(NullAudio, KeepsTheDeviceRulesButPlaysNothing) {
    TempDir dir;
    std::string file = dir.Write("click.wav", "any bytes");
    auto audio = platform::CreateNullAudio();
    EXPECT_EQ(0u, audio->LoadSample(file, 1));
    EXPECT_EQ(AudioError::NotInitialised, audio->GetError());

    ASSERT_EQ(1u, audio->GetDevices().size());
    ASSERT_TRUE(audio->Init(Audio::DEFAULT_DEVICE, 44100));
    EXPECT_EQ(44100, audio->GetOutputRate());
    EXPECT_EQ(0u, audio->CreateStream(dir.File("missing.ogg"), true));
    EXPECT_EQ(AudioError::File, audio->GetError());

    AudioHandle sample = audio->LoadSample(file, 2);
    AudioHandle channel = audio->GetSampleChannel(sample);
    ASSERT_NE(0u, channel);
    EXPECT_TRUE(audio->Play(channel, true));
    EXPECT_FALSE(audio->IsPlaying(channel));
    EXPECT_FALSE(audio->Play(sample, true));
    EXPECT_EQ(AudioError::Handle, audio->GetError());

    AudioHandle stream = audio->CreateStream(file, false);
    float values[Audio::SPECTRUM_VALUES];
    // Set non-zero first so the test can see GetSpectrum overwrote it with silence.
    values[3] = 1.0f;
    EXPECT_EQ(Audio::SPECTRUM_BYTES, audio->GetSpectrum(stream, values));
    EXPECT_EQ(0.0f, values[3]);
    EXPECT_EQ(0.0, audio->GetLength(stream));
    EXPECT_FALSE(audio->SetPan(stream, -1.01f));
    EXPECT_EQ(AudioError::Parameter, audio->GetError());
}

}  // namespace

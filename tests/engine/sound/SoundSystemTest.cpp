/*
 * Tests the sound system against a recording audio device that logs each call and lets a test
 * refuse devices, fail named calls, miss files and read each channel's volume, pan, loop and
 * playing state; a subclass runs the same system on a silent OpenAL output. The fixture points the
 * save folder at a temporary directory so the sound log (log.htm) can be read, and restores the
 * folder afterwards. Most tests call Start first, which initialises the device and drops the
 * reports made while starting. Game time moves only through Update, in quarter-second frames, so
 * fade and ducking counters land on exact values.
 */
#include "engine/files/SaveFolder.h"
#include "engine/sound/SoundSystemImpl.h"
#include "platform/audio/recording/RecordingAudio.h"
#include "platform/audio/ToneFile.h"
#include "support/CapturedReports.h"
#include "support/NullOpenAL.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

using platform::AudioHandle;
using Sound::SoundTrack;

namespace {

// A sound system on the recording device, its log in a fresh folder.
class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so TearDown can restore the global save folder that other tests share.
        _previousFolder = saveFolder;
        // The trailing slash is needed because LogText reads "log.htm" directly inside this
        // folder.
        saveFolder = dir.Path() + "/";
        // The device has to be set before Init, which opens it.
        sound.SetAudio(&audio);
    }
    void TearDown() override { saveFolder = _previousFolder; }

    void Start() {
        sound.Init();
        ASSERT_FALSE(sound.IsOff());
        // Reports from starting are dropped so each test checks only its own.
        reports.Clear();
    }
    // Runs the frame loop for a while in quarter seconds (exact in binary, so counters are too).
    void Run(float seconds) {
        // The frame count is rounded: Run(1.0f) gives 4 updates, Run(0.5f) gives 2 and Run(1.5f)
        // gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5f); ++i) sound.Update(0.25f);
    }
    SoundTrack& Track(const std::string& name) { return *sound.FindTrack(name); }
    // What the device was last told for that track's stream, in percent.
    int SentVolume(const std::string& name) {
        // Rounded so a fraction stored as just under a whole percent still reads right: 0.75
        // becomes 75.5, then 75, and 0.37 becomes 37.
        return static_cast<int>(audio.channels[Track(name).handle].volume * 100 + 0.5f);
    }
    std::string LogText() const { return dir.Read("log.htm"); }

    TempDir dir;
    CapturedReports reports;
    platform::RecordingAudio audio;
    Sound::SoundSystemImpl sound;

private:
    std::string _previousFolder;
};

// ---- device start ----

TEST_F(SoundSystemTest, InitTakesTheDefaultDeviceOrTheFirstListedOneThatOpens) {
    // Devices are numbered from 1 in this list. Refusing the default and device 1 leaves device 2,
    // Headphones, which opens even though it is marked disabled. HDMI is never tried.
    audio.devices = {{"Speakers", true}, {"Headphones", false}, {"HDMI", true}};
    audio.refusedDevices = {platform::Audio::DEFAULT_DEVICE, 1};
    Start();
    EXPECT_EQ(2, audio.GetDevice()) << "a device marked disabled is tried as well";
    EXPECT_EQ(1, audio.CountCalls("Init 2 44100"));
    std::string log = LogText();
    for (const char* line : {"Sound devices count", "Enabled sound devices count", "Sound init successful. Device = 2",
             "BassInit", "successed", "Used sound device name", "Headphones"})
        EXPECT_NE(std::string::npos, log.find(line)) << line;
}

TEST_F(SoundSystemTest, NoDeviceOpeningReportsEachReasonAndLeavesTheGameSilent) {
    struct Case {
        std::vector<platform::AudioDeviceInfo> devices;
        std::string report;
    } cases[] = {
        {{}, "Sound devices not found"},
        {{{"Speakers", true}, {"HDMI", true}}, "Sound device initialization error:\nSpeakers: device refused by the "
                                               "test\nHDMI: device refused by the test\n"},
    };
    for (const Case& c : cases) {
        platform::RecordingAudio refusing;
        refusing.devices = c.devices;
        // Numbers 1 and 2 cover every listed device, so both cases end with nothing opened.
        refusing.refusedDevices = {platform::Audio::DEFAULT_DEVICE, 1, 2};
        Sound::SoundSystemImpl silent;
        silent.SetAudio(&refusing);
        reports.Clear();
        silent.Init();
        ASSERT_TRUE(silent.IsOff());
        ASSERT_EQ(1u, reports.Count());
        // find returning 0 means the single report starts with "Error: " followed by the reason.
        EXPECT_EQ(0u, reports.Texts()[0].find("Error: " + c.report)) << reports.Texts()[0];

        // Any device call made after this point would mean a silent system still reached the
        // device.
        size_t calls = refusing.calls.size();
        silent.AddSample("click", "click.wav", 1, -1, -101, 1.0f);
        silent.PlaySample("click");
        silent.Update(0.1f);
        // A switched-off system answers -1, which differs from the CAUGHT code used while sound is
        // on.
        EXPECT_EQ(-1, silent.StopTrack("music"));
        EXPECT_EQ(calls, refusing.calls.size()) << "nothing reaches the device once sound is off";
    }
    EXPECT_NE(std::string::npos, LogText().find("failed"));
}

// ---- tracks ----

TEST_F(SoundSystemTest, FadesFollowTheMusicVolumeWithUnsignedInterpolation) {
    Start();
    sound.AddTrack("music", "theme", "music.ogg");
    // The last argument asks for a looping track, which shows up as the channel's loop flag.
    sound.FadeInTrack("music", 2.0f, true);
    EXPECT_EQ(1, audio.CountCalls("Play "));
    EXPECT_TRUE(audio.channels[Track("music").handle].loop);
    Run(1.0f);
    // Halfway through a 2 s fade to the music volume of 75, the volume is 37.5, truncated to 37.
    EXPECT_EQ(37u, Track("music").volume) << "trunc(0.5 * 75)";
    EXPECT_EQ(37, SentVolume("music"));
    Run(1.0f);
    EXPECT_EQ(SoundTrack::Playing, Track("music").state);
    EXPECT_EQ(75, SentVolume("music"));

    sound.FadeOutTrack("music", 2.0f);
    Run(0.5f);
    // After 0.5 s of a 2 s fade out the fraction is 0.25, so 75 - 18.75 = 56.25, which truncates
    // to 56.
    EXPECT_EQ(56u, Track("music").volume) << "LerpUnsigned(75, 0, 0.25) truncates up from 0";
    Run(1.5f);
    EXPECT_EQ(SoundTrack::Stopped, Track("music").state);
    EXPECT_FALSE(audio.channels[Track("music").handle].playing);
    EXPECT_EQ(0u, Track("music").volume);
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(SoundSystemTest, ADelayedTrackStartsAfterItsDelayAndAFadeOutCancelsIt) {
    Start();
    sound.AddTrack("voice", "", "voice.ogg");
    sound.AddTrack("music", "", "music.ogg");
    sound.DelayPlayTrack("voice", 1.0f, 1.0f, false);
    sound.DelayPlayTrack("music", 1.0f, 1.0f, true);
    Run(1.0f);
    // After exactly 1.0 s neither track has started, so the elapsed time must exceed the delay.
    EXPECT_EQ(0, audio.CountCalls("Play ")) << "the delay must be passed, not reached";
    Run(0.25f);
    EXPECT_EQ(SoundTrack::FadeIn, Track("voice").state);
    EXPECT_EQ(2, audio.CountCalls("Play "));

    sound.DelayPlayTrack("music", 1.0f, 1.0f, true);
    // Delaying a track that is already playing stops it until the new delay has passed.
    EXPECT_FALSE(audio.channels[Track("music").handle].playing) << "a playing track is stopped to wait";
    // Fading out a track that is still waiting stops it at once and cancels its pending start, so
    // no Play follows.
    sound.FadeOutTrack("music", 1.0f);
    EXPECT_EQ(SoundTrack::Stopped, Track("music").state);
    Run(2.0f);
    EXPECT_EQ(2, audio.CountCalls("Play "));
}

TEST_F(SoundSystemTest, AOneShotTrackRestartsOnEveryPlayAndIsNotFaded) {
    Start();
    sound.AddTrack("intro", "", "intro.ogg");
    sound.AddTrack("music", "", "music.ogg");
    // With a false loop flag the track is a one-shot: each play restarts its stream and leaves
    // isPlaying false.
    sound.PlayTrack("intro", false);
    sound.PlayTrack("intro", false);
    AudioHandle intro = Track("intro").handle;
    EXPECT_EQ(2, audio.CountCalls("Play " + std::to_string(intro) + " restart"));
    EXPECT_FALSE(Track("intro").isPlaying);

    sound.PlayTrack("music", true);
    // A second play of a looping track that is already playing sends nothing to the device.
    sound.PlayTrack("music", true);
    EXPECT_EQ(1, audio.CountCalls("Play " + std::to_string(Track("music").handle)));
    sound.SetMusicVolume(50);
    EXPECT_EQ(50, SentVolume("music"));
    EXPECT_EQ(0, SentVolume("intro")) << "the one-shot track keeps its own volume";
}

TEST_F(SoundSystemTest, StopTrackAnswersWithACodeAndNeverSwitchesSoundOff) {
    Start();
    sound.AddTrack("music", "", "music.ogg");
    sound.PlayTrack("music", true);
    EXPECT_EQ(0, sound.StopTrack("music"));
    EXPECT_FALSE(audio.channels[Track("music").handle].playing);

    // An unknown name is caught: the failed check's text is reported and the code is returned.
    EXPECT_EQ(Sound::SoundSystemImpl::CAUGHT, sound.StopTrack("missing"));
    EXPECT_TRUE(reports.Contains("i != _tracks.end()"));
    // A failing Stop call is also caught here, and sound stays on. Compare a failing SetLoop in
    // PlayTrack, which switches sound off.
    audio.failingCalls = {"Stop"};
    EXPECT_EQ(Sound::SoundSystemImpl::CAUGHT, sound.StopTrack("music"));
    EXPECT_FALSE(sound.IsOff());

    audio.failingCalls.clear();
    reports.Clear();
    sound.PlayTrack("unknown", true);
    EXPECT_TRUE(reports.Contains("i != _tracks.end()"));
    // The earlier failures leave the track playable.
    sound.PlayTrack("music", true);
    EXPECT_TRUE(audio.channels[Track("music").handle].playing);
}

// ---- ducking ----

TEST_F(SoundSystemTest, DuckingLowersTheSentVolumeOnlyAndComesBackAlongItsCurve) {
    Start();
    sound.SetMusicVolume(100);
    sound.AddTrack("music", "", "music.ogg");
    // One quarter-second frame completes this fade, so the music starts the ducking at 100.
    sound.FadeInTrack("music", 0.25f, true);
    Run(0.25f);
    ASSERT_EQ(100, SentVolume("music"));

    // Two seconds at the least: down over the first half second, up over the last 1.5.
    sound.SetLowVolumeTime(1.0f, 0.3f);
    // Down in two frames: lerp(1, 0.3, 0.5) = 0.65, then 0.3. Up over 1.5 s in six frames of 0.7 /
    // 6 each: 0.42, 0.53, 0.65, 0.77, 0.88.
    const int expected[] = {100, 65, 30, 42, 53, 65, 77, 88};
    for (int step : expected) {
        sound.Update(0.25f);
        EXPECT_EQ(step, SentVolume("music"));
    }
    // Ducking scales only what is sent to the device; the track's own volume stays at 100.
    EXPECT_EQ(100u, Track("music").volume);
    // The last step left the music at 88; once the ducking is over it is back at full, however
    // long the frames were.
    sound.Update(0.25f);
    EXPECT_EQ(100, SentVolume("music"));
    sound.SetLowVolumeTime(1.0f, 0.3f);
    for (float dt : {0.25f, 1.0f, 1.0f}) sound.Update(dt);
    EXPECT_EQ(65, SentVolume("music")) << "lerp(1, 0.3, 0.75 / 1.5), and the second long frame ended it";
    // As after the first ducking, the frame that follows the one ending it brings the sent volume
    // back to full.
    sound.Update(0.25f);
    EXPECT_EQ(100, SentVolume("music"));

    sound.SetLowVolumeTime(5.0f, 0.5f);
    Run(1.0f);
    // While the 5 s ducking holds, the sent volume is the level 0.5 times 100.
    EXPECT_EQ(50, SentVolume("music"));
    sound.EndLowVolume();
    sound.Update(0.25f);
    EXPECT_EQ(83, SentVolume("music")) << "the counter is cut to 0.5: factor lerp(1, 0.5, 0.5 / 1.5)";
    // The counter drops by the frame to 0.25: lerp(1, 0.5, 0.25 / 1.5) = 0.917, sent as 92.
    sound.Update(0.25f);
    EXPECT_EQ(92, SentVolume("music"));
}

// ---- samples ----

TEST_F(SoundSystemTest, SamplesPlayAtTheirShareOfTheSoundVolumeAndTheirScaledPan) {
    Start();
    // A volume of -1 uses the full sound volume of 75, and -101 means no pan. The sent pan is the
    // pan times panFactor, with a pan given at play time taking the place of the sample's own: 40
    // * 0.5 = 0.2, 50 * 0.5 = 0.25, and -33 * 0.5 = -16.5, which truncates to -0.16.
    struct Case {
        int volume, pan;
        float panFactor;
        int playPan;
        float sentVolume, sentPan;
    } cases[] = {
        {-1, -101, 1.0f, -101, 0.75f, 0.0f},  // no pan anywhere: the channel stays centred
        {50, -101, 1.0f, -101, 0.37f, 0.0f},  // trunc(75 * 50 * 0.01)
        {-1, 40, 0.5f, -101, 0.75f, 0.2f},
        {-1, 40, 0.5f, 50, 0.75f, 0.25f},
        {-1, -101, 0.5f, -33, 0.75f, -0.16f},
    };
    int index = 0;
    for (const Case& c : cases) {
        std::string name = "s" + std::to_string(index++);
        sound.AddSample(name, name + ".wav", 1, c.volume, c.pan, c.panFactor);
        sound.PlaySamplePanned(name, c.playPan, false);
        // Each sample here has one channel, so the only channel shows what the device was told.
        AudioHandle channel = audio.samples[audio.SampleOf(name + ".wav")].channels.at(0);
        EXPECT_FLOAT_EQ(c.sentVolume, audio.channels[channel].volume) << name;
        EXPECT_FLOAT_EQ(c.sentPan, audio.channels[channel].pan) << name;
        EXPECT_TRUE(audio.channels[channel].playing) << name;
    }
    // Only the three cases with a pan, from either source, send SetPan.
    EXPECT_EQ(3, audio.CountCalls("SetPan ")) << "without a pan none is sent";
}

TEST_F(SoundSystemTest, ABusySampleTakesOverItsOldestChannel) {
    Start();
    sound.AddSample("bubble", "bubble.wav", 2, -1, -101, 1.0f);
    // The third play finds both channels busy and restarts the one started first.
    for (int i = 0; i < 3; ++i) sound.PlaySample("bubble");
    const auto& channels = audio.samples[audio.SampleOf("bubble.wav")].channels;
    ASSERT_EQ(2u, channels.size());
    EXPECT_EQ(2, audio.channels[channels[0]].starts);
    EXPECT_EQ(1, audio.channels[channels[1]].starts);

    sound.SetSoundVolume(40);
    // The new sound volume reaches the playing channel at 40 / 100.
    EXPECT_FLOAT_EQ(0.4f, audio.channels[channels[0]].volume) << "the channel started last";
    sound.StopAllSamples();
    EXPECT_FALSE(audio.channels[channels[0]].playing);
    EXPECT_FALSE(audio.channels[channels[1]].playing);
}

// The samples' handles belong to the device that loaded them: after Free the names are gone, and
// the same names loaded on the next device play that device's samples, not whatever it numbered
// like the old ones.
TEST_F(SoundSystemTest, FreeForgetsTheSamplesWithTheirDevice) {
    // The first device's samples are loaded, then freed with that device.
    Start();
    sound.AddSample("first", "first.wav", 1, -1, -101, 1.0f);
    sound.AddSample("second", "second.wav", 1, -1, -101, 1.0f);
    sound.Free();
    platform::RecordingAudio next;
    sound.SetAudio(&next);
    sound.Init();
    sound.AddSample("second", "second.wav", 1, -1, -101, 1.0f);
    sound.PlaySample("second");
    // The name loaded again plays on the next device's own sample.
    EXPECT_EQ(next.samples[next.SampleOf("second.wav")].channels.size(), 1u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    sound.PlaySample("first");
    // "first" was not loaded again, so after Free it is an unknown name and reports once.
    EXPECT_EQ(reports.Count(), 1u) << "an unknown name";
    sound.Free();
    // The local device is destroyed when the test ends but the fixture's system lives longer, so
    // the system is pointed back at the fixture's device.
    sound.SetAudio(&audio);
}

// Tracks and playing channels go with their device too: the same track loaded again on the next
// device is no second entry, and it plays that device's stream, not a handle of the freed one.
TEST_F(SoundSystemTest, FreeForgetsTheTracksAndChannelsWithTheirDevice) {
    Start();
    sound.AddTrack("music", "", "music.ogg");
    sound.AddSample("click", "click.wav", 1, -1, -101, 1.0f);
    sound.PlaySample("click");
    sound.Free();
    platform::RecordingAudio next;
    // Loading a sample first makes the next device's stream handle differ from any handle the
    // freed device gave out.
    next.LoadSample("other.wav", 1);  // the next device numbers its handles apart from the first
    sound.SetAudio(&next);
    sound.Init();
    sound.AddTrack("music", "", "music.ogg");
    sound.PlayTrack("music", false);
    // StreamOf finds the handle the next device gave to music.ogg. Only that handle shows playing
    // if the track was reloaded rather than kept.
    EXPECT_TRUE(next.channels[next.StreamOf("music.ogg")].playing);
    // Stopping all samples after Free must not touch the freed device's click channel, which would
    // report.
    sound.StopAllSamples();
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    sound.Free();
    sound.SetAudio(&audio);
}

TEST_F(SoundSystemTest, NullIsSilenceAndAliasesPlayTheirSample) {
    Start();
    sound.AddSample("click", "click.wav", 1, 50, 20, 1.0f);
    size_t calls = audio.calls.size();
    // The name "null" is accepted silently: it makes no device call and no report, and its length
    // is -1.
    sound.PlaySample("null");
    sound.StopSample("null");
    EXPECT_EQ(-1.0f, sound.GetTrackLength("null"));
    EXPECT_EQ(calls, audio.calls.size());
    EXPECT_TRUE(reports.Texts().empty());

    sound.AddSampleAlias("click2", "click");
    // The alias plays click's sample with click's settings: volume trunc(75 * 50 * 0.01) = 37, and
    // pan 20 * 1.0 = 0.2.
    sound.PlaySample("click2");
    AudioHandle channel = audio.samples[audio.SampleOf("click.wav")].channels.at(0);
    EXPECT_FLOAT_EQ(0.37f, audio.channels[channel].volume);
    EXPECT_FLOAT_EQ(0.2f, audio.channels[channel].pan);
    EXPECT_TRUE(reports.Texts().empty());

    // Adding an alias a second time fails the check against duplicate names.
    sound.AddSampleAlias("click2", "click");
    EXPECT_TRUE(reports.Contains("std::find(_samples.begin(), _samples.end(), sampleName) == _samples.end()"));
    reports.Clear();
    // An alias for an unknown sample is reported and never added, so playing it reports an unknown
    // name.
    sound.AddSampleAlias("ghost", "nothing");
    EXPECT_TRUE(reports.Contains("Assertion failed: false"));
    reports.Clear();
    sound.PlaySample("ghost");
    EXPECT_TRUE(reports.Contains("i != _samples.end()"));
}

// ---- failures ----

TEST_F(SoundSystemTest, TheFirstGuardedFailureSwitchesSoundOffForGood) {
    Start();
    sound.AddTrack("music", "", "music.ogg");
    sound.AddSample("click", "click.wav", 1, -1, -101, 1.0f);
    // A failing SetLoop inside PlayTrack is a guarded failure. It switches the whole system off.
    audio.failingCalls = {"SetLoop"};
    sound.PlayTrack("music", true);
    ASSERT_TRUE(sound.IsOff());
    EXPECT_TRUE(reports.Contains("SetLoop(handle, loop) (SetLoop refused by the test)"));

    audio.failingCalls.clear();
    // Once sound is off, no later call, even with nothing failing any more, reaches the device.
    size_t calls = audio.calls.size();
    sound.PlaySample("click");
    sound.FadeInTrack("music", 1.0f, true);
    sound.SetMusicVolume(10);
    sound.Pause();
    sound.Update(0.25f);
    EXPECT_EQ(-1, sound.StopTrack("music"));
    EXPECT_EQ(-1.0f, sound.GetTrackLength("music"));
    EXPECT_EQ(calls, audio.calls.size());
}

TEST_F(SoundSystemTest, PauseAndResumeReachTheDeviceAndAFailureSilencesTheGame) {
    Start();
    sound.Pause();
    EXPECT_TRUE(audio.paused);
    sound.Resume();
    EXPECT_FALSE(audio.paused);
    // A failing device Start during Resume switches sound off.
    audio.failingCalls = {"Start"};
    sound.Resume();
    EXPECT_TRUE(sound.IsOff());
    EXPECT_TRUE(reports.Contains("Start()"));
}

TEST_F(SoundSystemTest, AFrameWithoutTimeLeavesSoundOnAndTheFadeWhereItWas) {
    Start();
    sound.AddTrack("music", "", "music.ogg");
    sound.FadeInTrack("music", 2.0f, true);
    Run(1.0f);
    // A zero-length frame must neither report nor switch sound off, and the fade keeps its 37.
    sound.Update(0.0f);
    EXPECT_FALSE(sound.IsOff());
    EXPECT_TRUE(reports.Texts().empty());
    EXPECT_EQ(37u, Track("music").volume);
    Run(1.0f);
    EXPECT_EQ(SoundTrack::Playing, Track("music").state);
}

TEST_F(SoundSystemTest, AFileThatFailedToLoadIsReportedOnceAndPlaysNothing) {
    Start();
    // Both files fail to load. Only the sample's failure is reported; the track's goes to the log.
    audio.missingFiles = {"gone.ogg", "gone.wav"};
    sound.AddTrack("gone", "", "gone.ogg");
    sound.AddSample("gone", "gone.wav", 1, -1, -101, 1.0f);
    EXPECT_EQ(1u, reports.Count()) << "the track is logged, the sample reported";
    EXPECT_TRUE(reports.Contains("Cannot load gone.wav"));
    std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("Bass error"));
    EXPECT_NE(std::string::npos, log.find("File not found"));

    reports.Clear();
    sound.PlayTrack("gone", true);
    sound.FadeInTrack("gone", 1.0f, true);
    sound.DelayPlayTrack("gone", 0.25f, 0.25f, true);
    sound.SetTrackVolume("gone", 50);
    Run(1.0f);
    // A track whose file failed to load still answers 0 to StopTrack, yet -1 for its length and
    // spectrum.
    EXPECT_EQ(0, sound.StopTrack("gone"));
    EXPECT_EQ(-1.0f, sound.GetTrackLength("gone"));
    float spectrum[256];
    EXPECT_EQ(-1, sound.GetTrackSpectrum("gone", spectrum));
    sound.PlaySample("gone");
    sound.StopSample("gone");
    EXPECT_FALSE(sound.IsOff());
    EXPECT_TRUE(reports.Texts().empty());
    // None of the track operations, including the delayed start over Run, reaches the device.
    EXPECT_EQ(0, audio.CountCalls("Play "));
}

TEST_F(SoundSystemTest, VolumesOutOfRangeAreReportedAndKeptInRange) {
    Start();
    sound.AddTrack("music", "", "music.ogg");
    sound.PlayTrack("music", true);
    // 150 is reported by the range check and clamped to 100.
    sound.SetMusicVolume(150);
    EXPECT_TRUE(reports.Contains("0 <= volume && volume <= 100"));
    EXPECT_EQ(100, SentVolume("music"));
    // -5 is clamped to 0, both for the track and for what is sent.
    sound.SetTrackVolume("music", -5);
    EXPECT_EQ(0, SentVolume("music"));
    sound.SetSoundVolume(101);
    EXPECT_EQ(100, sound.GetSoundVolume());
    EXPECT_FALSE(sound.IsOff());

    // A ducking level out of range would duck the music above full or below silence.
    sound.SetTrackVolume("music", 80);
    // Clamped to 1, the level 1.5 leaves the music at its 80; clamped to 0, the level -0.5
    // silences it. Both hold through Run because the 5 s ducking has not ended.
    for (float level : {1.5f, -0.5f}) {
        reports.Clear();
        sound.SetLowVolumeTime(5.0f, level);
        EXPECT_TRUE(reports.Contains("0 <= level && level <= 1"));
        Run(2.0f);
        EXPECT_FALSE(sound.IsOff()) << level;
        EXPECT_EQ(level > 1 ? 80 : 0, SentVolume("music")) << level;
    }
}

TEST_F(SoundSystemTest, LengthAndSpectrumComeFromTheDevice) {
    Start();
    // The recording device answers this length for the file.
    audio.lengths["voice.ogg"] = 2.5;
    audio.spectrumLevel = 0.25f;
    sound.AddTrack("voice", "", "voice.ogg");
    EXPECT_FLOAT_EQ(2.5f, sound.GetTrackLength("voice"));
    float spectrum[256] = {};
    // The answer is 512 while 256 values are filled, and each value comes from the device's
    // spectrum level.
    EXPECT_EQ(512, sound.GetTrackSpectrum("voice", spectrum));
    EXPECT_EQ(0.25f, spectrum[255]);

    // A failing spectrum call is logged, returns -1 and, unlike SetLoop, leaves sound on.
    audio.failingCalls = {"GetSpectrum"};
    EXPECT_EQ(-1, sound.GetTrackSpectrum("voice", spectrum));
    EXPECT_FALSE(sound.IsOff());
    EXPECT_NE(std::string::npos, LogText().find("GetSpectrum refused by the test"));
}

// ---- on the real device ----

// The same sound system on OpenAL Soft's silent output.
class SoundSystemOnOpenALTest : public SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        // The OpenAL output takes the place of the recording device before any test calls Start.
        sound.SetAudio(openal.get());
    }
    // Lets the mixer play while the frame loop runs frames of 10 ms: the game time is the
    // frames', however long a busy machine takes over them.
    void Play(double seconds) {
        // 0.2 s gives 20 frames, each followed by 10 ms of real time so the mixer can play.
        for (int frame = 0; frame < static_cast<int>(seconds / 0.01 + 0.5); ++frame) {
            sound.Update(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::unique_ptr<platform::Audio> openal = CreateNullOpenALAudio();
};

TEST_F(SoundSystemOnOpenALTest, AGeneratedToneGivesItsLengthAndItsPeakInTheToneBin) {
    Start();
    EXPECT_NE(std::string::npos, LogText().find("successed"));
    std::string path = dir.File("tone.ogg");
    // A two-second 1 kHz tone, matching the length checked below and the bin worked out later.
    ASSERT_TRUE((ToneFile{ToneFile::Format::Ogg, 44100, 2, 2.0, 1000.0, 0.8f}.Write(path)));
    sound.AddTrack("tone", "voice", path);
    // A file that does not exist is logged with the decoder's reason and is not reported.
    sound.AddTrack("gone", "", dir.File("gone.ogg"));
    EXPECT_NE(std::string::npos, LogText().find("gone.ogg: ")) << "the decoder's reason is logged";
    EXPECT_NEAR(2.0f, sound.GetTrackLength("tone"), 1e-3f);

    sound.FadeInTrack("tone", 0.1f, true);
    // Playing the track that failed to load must stay silent and unreported.
    sound.PlayTrack("gone", false);
    Play(0.2);
    float values[256] = {};
    ASSERT_EQ(512, sound.GetTrackSpectrum("tone", values));
    // 1 kHz in a 512-point transform at 44.1 kHz: bin 1000 * 512 / 44100 = 11.6.
    EXPECT_EQ(12, std::max_element(values, values + 256) - values);

    sound.Pause();
    sound.Resume();
    EXPECT_EQ(0, sound.StopTrack("tone"));
    sound.Free();
    EXPECT_FALSE(sound.IsOff());
    EXPECT_TRUE(reports.Texts().empty());
}

// Long loading work draws no frames; its load-screen steps only top up the streams. The music
// goes on past what one queue holds, and a fade started before waits for the next frame.
TEST_F(SoundSystemOnOpenALTest, LoadingStepsKeepTheMusicPlayingWithoutAdvancingItsFade) {
    Start();
    std::string path = dir.File("theme.ogg");
    ASSERT_TRUE((ToneFile{ToneFile::Format::Ogg, 44100, 2, 4.0, 440.0, 0.5f}.Write(path)));
    sound.AddTrack("theme", "music", path);
    // A one-shot fade in. Its volume must not change until a frame runs.
    sound.FadeInTrack("theme", 1.0f, false);
    const unsigned int volumeBefore = Track("theme").volume;
    // Played on past the first queue only if the steps fed it; the deadline (for a stream that
    // ran dry and stopped) is far beyond what a busy machine needs.
    const platform::AudioHandle channel = Track("theme").handle;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The loop ends when the stream stops, when it has played past 1 s, or at the deadline,
    // feeding the streams every 20 ms.
    while (openal->IsPlaying(channel) && openal->GetPosition(channel) <= 1.0 &&
           std::chrono::steady_clock::now() < deadline) {
        sound.FeedStreams();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(openal->IsPlaying(channel));
    EXPECT_GT(openal->GetPosition(channel), 1.0) << "the stream ran dry while loading";
    // FeedStreams only tops up the queues and leaves fades where they were.
    EXPECT_EQ(volumeBefore, Track("theme").volume);
    EXPECT_TRUE(reports.Texts().empty());
}

}  // namespace

// The talking mouth: which key a step takes, the frame the loudness gives, a voice cut by the
// next, sound switched off, the voice's volume, and the voice stopped with its mouth; then a
// mouth in a movie, driven by its script.
#include "animation/movies/MoviePlayerFixture.h"

#include "animation/movies/player/MoviePlayerAnimation.h"
#include "animation/movies/resources/VoiceSyncedAnimationService.h"
#include "core/storage/PermanentStorage.h"
#include "engine/sound/SoundSystemImpl.h"

#include <memory>

namespace {

// Each SetUp loads a nine-frame "mouth" animation into `frames` and registers two voice tracks
// whose files the recording audio reports as one second long.
class VoiceSyncTest : public MoviePlayerFixture {
protected:
    void SetUp() override {
        MoviePlayerFixture::SetUp();
        LoadMovieResources(AnimationResource("mouth", 9));
        frames = movieEditorResMgr.GetAnimation("mouth");
        // Each test names its own tracks.
        static int tests = 0;
        ++tests;
        a = "a" + std::to_string(tests);
        b = "b" + std::to_string(tests);
        for (const std::string& name : {a, b}) {
            const std::string path = dir.File(name + ".ogg");
            // Every test that waits for a voice to end relies on this length. For example, b in
            // TheMouthClosesWhenTheVoiceEndsAndANewKeyCutsIt ends after one more second.
            audio.lengths[path] = 1.0;
            Sound::soundSystem.AddTrack(name, "voice", path);
        }
    }
    // Keys map a start time in seconds to a track name. The caller owns the returned service, and
    // destroying it stops its voice.
    std::unique_ptr<VoiceSyncedAnimationService> Voice(const std::map<float, std::string>& keys) {
        std::unique_ptr<VoiceSyncedAnimationService> voice(new VoiceSyncedAnimationService(frames));
        voice->SetKeys(keys);
        return voice;
    }
    // This finds the channel state through the stream the recording audio opened for the track's
    // file path.
    const platform::RecordingAudio::ChannelState& Channel(const std::string& name) {
        return audio.channels[audio.StreamOf(dir.File(name + ".ogg"))];
    }
    // The frame the mouth is moving to (or shows, with nothing queued).
    int Mouth(const VoiceSyncedAnimationService& voice) const {
        // It reads the last queued texture when one is queued, otherwise the shown one, and
        // returns that texture's index among the nine frames, or -1 if it is none of them.
        const ME_SmoothTextureChanger& fader = voice.GetCrossFader();
        const RectangleTexture* shown =
            fader.GetQueueLength() > 0 ? fader.GetQueuedTexture(fader.GetQueueLength() - 1) : fader.GetCurrentTexture();
        for (int i = 0; i < frames->GetFrameCount(); ++i)
            if (frames->frames[i] == shown) return i;
        return -1;
    }

    ObjectSmartPointer<MovieEditorAnimationResource> frames;
    std::string a, b;
};

// The window is half-open: 0..0.5 gives a even though b starts at 0.5, and -1..0 finds nothing
// although a starts at 0.
TEST_F(VoiceSyncTest, AStepTakesTheLastKeyFromItsStartUpToItsEnd) {
    const std::unique_ptr<VoiceSyncedAnimationService> voice = Voice({{0.0f, a}, {0.5f, b}});
    struct Case {
        float from, to;
        const char* expected;
    } cases[] = {{0.0f, 0.5f, "a"}, {0.5f, 1.0f, "b"}, {0.0f, 0.6f, "b"}, {0.6f, 2.0f, ""}, {-1.0f, 0.0f, ""}};
    for (const Case& c : cases) {
        // This maps the letter in each case to this test's numbered track names.
        const std::string expected = *c.expected == 'a' ? a : *c.expected == 'b' ? b : "";
        EXPECT_EQ(voice->FindKey(c.from, c.to), expected) << c.from << ".." << c.to;
    }

    // Both keys fall inside one step of 0.5 s, so only the later one starts, and a is never played
    // at all.
    const std::unique_ptr<VoiceSyncedAnimationService> both = Voice({{0.1f, a}, {0.2f, b}});
    both->Update(0.5f);
    EXPECT_EQ(both->GetCurrentTrack(), b);
    EXPECT_EQ(Channel(a).starts, 0);
    EXPECT_EQ(Channel(b).starts, 1);
}

TEST_F(VoiceSyncTest, TheLoudnessOpensTheMouth) {
    // The spectrum sums magnitudes 1 .. 127 of what the sound system returns: 127 equal values.
    for (const auto& c : {std::make_pair(0.5f, 4), std::make_pair(3.0f, 8), std::make_pair(0.0f, 0)}) {
        // Adding 1e-4 keeps the 127-term sum just above the target. A sum of 0.5 opens the mouth
        // to frame 4, 3.0 reaches frame 8 (the last of the nine), and 0 keeps it shut.
        audio.spectrumLevel = (c.first + 1e-4f) / 127.0f;  // clear of rounding in the sum
        const std::unique_ptr<VoiceSyncedAnimationService> voice = Voice({{0.0f, a}});
        voice->Update(0.01f);
        EXPECT_EQ(Mouth(*voice), c.second) << c.first;
    }
}

TEST_F(VoiceSyncTest, TheMouthClosesWhenTheVoiceEndsAndANewKeyCutsIt) {
    audio.spectrumLevel = 1.0f;
    const std::unique_ptr<VoiceSyncedAnimationService> voice = Voice({{0.0f, a}, {0.3f, b}});
    // After 0.2 s only a has started. The next step reaches 0.4 s and passes b's key at 0.3, so b
    // cuts a off and takes over.
    voice->Update(0.2f);
    EXPECT_TRUE(Channel(a).playing);
    voice->Update(0.2f);
    EXPECT_FALSE(Channel(a).playing);
    EXPECT_TRUE(Channel(b).playing);
    EXPECT_EQ(voice->GetCurrentTrack(), b);
    // A level of 1.0 in each of the 127 bins gives a sum of 127, which opens the mouth to frame 8.
    EXPECT_EQ(Mouth(*voice), 8);
    voice->Update(1.0f);  // b has played its second
    EXPECT_EQ(voice->GetCurrentTrack(), "");
    EXPECT_FALSE(Channel(b).playing);
    EXPECT_EQ(Mouth(*voice), 0);
}

TEST_F(VoiceSyncTest, WithoutALengthTheVoiceEndsInItsFirstStep) {
    audio.failingCalls.insert("GetLength");  // what a switched-off sound system answers: -1
    audio.spectrumLevel = 1.0f;
    const std::unique_ptr<VoiceSyncedAnimationService> voice = Voice({{0.0f, a}});
    // With no length the voice counts as over in the step that starts it, so the track clears and
    // the mouth is sent back to frame 0 despite the loud spectrum.
    voice->Update(0.1f);
    EXPECT_EQ(voice->GetCurrentTrack(), "");
    EXPECT_EQ(Mouth(*voice), 0);
}

TEST_F(VoiceSyncTest, VoicesSpeakAtTheSoundVolumeAndStopWithTheirMouth) {
    PermanentStorage::SetLocalFloat("Sound Volume", 0.625f);
    std::unique_ptr<VoiceSyncedAnimationService> voice = Voice({{0.0f, a}});
    voice->Update(0.1f);
    // A stored volume of 0.625 reaches the channel as 0.63.
    EXPECT_FLOAT_EQ(Channel(a).volume, 0.63f);
    // Destroying the service stops its channel.
    voice.reset();
    EXPECT_FALSE(Channel(a).playing);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(VoiceSyncTest, AMovieMouthSpeaksTheTracksItsScriptAdds) {
    audio.spectrumLevel = 1.0f;
    MoviePlayerControl& movie =
        Play(Object("animation", "id='mouth' resId='lips' pingpong='false' syncVoice='true' luaFunction='Talk'"),
            AnimationResource("lips", 3),
            "duration='2' x='0' y='0' width='800' height='600' frameCount='11' bindedLua='" +
                ScriptFile("talk.lua",
                    "function Init() end\nfunction Talk(object, t) object:AddVoiceSync(0.25, '" + a + "') end\n") +
                "'");
    const MoviePlayerAnimation& mouth = static_cast<const MoviePlayerAnimation&>(Only());
    ASSERT_NE(mouth.GetVoice(), nullptr);
    // The script's key sits at 0.25 s, so the first 0.2 s step starts nothing and the second step,
    // reaching 0.4 s, starts a.
    movie.Update(0.2f);
    EXPECT_EQ(mouth.GetVoice()->GetCurrentTrack(), "");
    movie.Update(0.2f);
    EXPECT_EQ(mouth.GetVoice()->GetCurrentTrack(), a);
    EXPECT_TRUE(Channel(a).playing);
    control = ObjectSmartPointer<MoviePlayerControl>();  // the movie goes: its voice stops
    EXPECT_FALSE(Channel(a).playing);
}

}  // namespace

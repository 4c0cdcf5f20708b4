// The generated narrator's voice on OpenAL Soft's silent output: the mouth opens while the
// syllables sound and is closed once the track has played.
#include "animation/movies/MoviePlayerFixture.h"

#include "animation/movies/resources/VoiceSyncedAnimationService.h"
#include "engine/sound/SoundSystemImpl.h"
#include "support/NullOpenAL.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

class VoiceOnOpenALTest : public MoviePlayerFixture {
protected:
    void SetUp() override {
        MoviePlayerFixture::SetUp();
        Sound::soundSystem.Free();
        Sound::soundSystem.SetAudio(openal.get());
        Sound::soundSystem.Init();
    }
    void TearDown() override {
        voice.reset();
        MoviePlayerFixture::TearDown();
    }

    std::unique_ptr<platform::Audio> openal = CreateNullOpenALAudio();
    std::unique_ptr<VoiceSyncedAnimationService> voice;
};

TEST_F(VoiceOnOpenALTest, TheGeneratedVoiceOpensTheMouthAndClosesItAfterTheEnd) {
    ASSERT_FALSE(Sound::soundSystem.IsOff());
    LoadMovieResources(AnimationResource("mouth", 9));
    const ObjectSmartPointer<MovieEditorAnimationResource> frames = movieEditorResMgr.GetAnimation("mouth");
    // A track name of this test's own.
    Sound::soundSystem.AddTrack("narrator_on_openal", "Voice", CD_GAME_DIR "/sounds/voices/narrator1.ogg");
    const float length = Sound::soundSystem.GetTrackLength("narrator_on_openal");
    ASSERT_GT(length, 1.0f);

    voice.reset(new VoiceSyncedAnimationService(frames));
    voice->SetKeys({{0.0f, "narrator_on_openal"}});
    // Frames of 10 ms, each given its 10 ms so the mixer plays along; the voice's own clock counts
    // the frames, so it ends after its length in frames however slow the machine is.
    int widest = 0;
    int frames10ms = 0;
    while (frames10ms * 0.01f < length + 0.3f) {
        voice->Update(0.01f);
        ++frames10ms;
        const ME_SmoothTextureChanger& fader = voice->GetCrossFader();
        for (int i = 0; i < frames->GetFrameCount(); ++i)
            if (frames->frames[i] == fader.GetCurrentTexture()) widest = std::max(widest, i);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(widest, 0) << "the mouth never opened";
    EXPECT_EQ(voice->GetCurrentTrack(), "");
    // Closed: the last change queued or shown is frame 0, and it is shown once the fade is done.
    for (int i = 0; i < 20; ++i) voice->Update(0.05f);
    EXPECT_EQ(voice->GetCrossFader().GetCurrentTexture(), frames->frames[0]);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace

// bench_tank: the sample tank (screens/tank/Tank.xml, as the menu opens it) holding a saved tank
// of 30 fish in two schools and the rest, 8 plants, its background, caustics and every piece of
// comfort equipment, run by the game program itself (its own start file, loading and frame).
//   - tank-cpu: the processor time of one frame, the update and the draw's submission, in steps
//     of exactly 1/60 s with the game's random numbers seeded, on Mesa's no-op driver (which
//     accepts every call and draws nothing), against FlatTank, the same arithmetic in flat
//     arrays drawn through the same render device. Samples of 30 frames of each, interleaved,
//     after a warm-up; the fastest sample of each counts.
//   - tank-dropped-frames: the game on that tank on an X server (xvfb-run when there is no
//     display) for 20 s after a warm-up, at the display's 60 frames a second: the intervals
//     between frames longer than 25 ms.
// Each measurement is a child process of this program on a copy of the run folder with the
// saved tank as its Storage.xml; the copy is made before the child starts.
#include "FlatTank.h"
#include "TankStorage.h"
#include "common/GameChild.h"

#include "animation/effects/EffectObserver.h"
#include "app/Application.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "gui/framework/ScreenFrame.h"
#include "progression/startup/SplashesControl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSeed = 20261213;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFramesPerSample = 30;
constexpr int kSamples = 12;
constexpr double kWarmUpSeconds = 3.0;  // the fish have dropped in and swim
constexpr double kWatchSeconds = 20.0;
constexpr double kDroppedInterval = 0.025;
// The bubbles the tank's effects keep alive at once, about; the floor animates as many.
constexpr int kParticles = 240;

using benchsupport::ClockSeconds;

ZOrderControl* TankScene() {
    if (!IsReceiver("Aquarium bottom")) return nullptr;
    const ObjectWeakPointer<MessageReceiver> receiver = MessageServer::GetReceiver("Aquarium bottom");
    return receiver == NULL ? nullptr : dynamic_cast<ZOrderControl*>(receiver.GetIfAlive());
}

// One frame as the game's loop runs it, of exactly one step.
void GameFrame() {
    Core::effectObserver.Update(kStep);
    UpdateScreenFrame(kStep);
    DrawScreenFrame();
}

// Measures from inside the running game: it ends the splash, opens the tank as the menu's button
// does, lets it warm up, then measures and stops the game. Controllers update before a frame is
// drawn, outside the scene.
class TankDriver final : public IController {
public:
    explicit TankDriver(bool cpu) : _cpu(cpu) {}

    void Update(float dt) override {
        Application* app = Core::appInstance;
        if (app->IsSplash()) {
            if (SplashesControl::HasShownAnItem()) app->EndSplash();
            return;
        }
        if (dt <= 0.0f) return;  // the flush before the first frame of the main loop
        if (!_asked) {
            _asked = true;
            SendMessage("post:lua:LoadControlTree", "screens/tank/Tank.xml");
            return;
        }
        if (_warmUp < kWarmUpSeconds) {
            if (TankScene() != nullptr) _warmUp += dt;
            return;
        }
        if (_cpu) {
            MeasureCpu();
            app->StopRunning();
        } else if (WatchFrame()) {
            app->StopRunning();
        }
    }
    bool IsFinished() override { return false; }

private:
    void MeasureCpu() {
        std::printf("clients %zu\n", TankScene()->GetClients().size());
        Math::seedRandom(kSeed);
        tankbench::FlatTank flat(kSeed, tankbench::kSwimmers, tankbench::kPlants, kParticles);
        for (int i = 0; i < kFramesPerSample; ++i) {  // shaders and buffers of both made
            GameFrame();
            flat.Frame(kStep);
        }
        double ours = 1e9, reference = 1e9;
        for (int sample = 0; sample < kSamples; ++sample) {
            const double t0 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
            for (int i = 0; i < kFramesPerSample; ++i) GameFrame();
            const double t1 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
            for (int i = 0; i < kFramesPerSample; ++i) flat.Frame(kStep);
            const double t2 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
            ours = std::min(ours, (t1 - t0) / kFramesPerSample);
            reference = std::min(reference, (t2 - t1) / kFramesPerSample);
        }
        std::printf("tank-cpu %.6f %.6f\n", ours, reference);
        std::fflush(stdout);
    }

    // True once the watch is over.
    bool WatchFrame() {
        const double now = ClockSeconds(CLOCK_MONOTONIC);
        if (_watchStart == 0) {
            _watchStart = _last = now;
            return false;
        }
        const double interval = now - _last;
        _last = now;
        ++_frames;
        if (interval > kDroppedInterval) ++_dropped;
        _longest = std::max(_longest, interval);
        if (now - _watchStart < kWatchSeconds) return false;
        std::printf("clients %zu\n", TankScene() ? TankScene()->GetClients().size() : size_t(0));
        std::printf(
            "frames %ld dropped %ld longest %.6f seconds %.3f\n", _frames, _dropped, _longest, now - _watchStart);
        std::fflush(stdout);
        return true;
    }

    bool _cpu;
    bool _asked = false;
    double _warmUp = 0;
    double _watchStart = 0, _last = 0, _longest = 0;
    long _frames = 0, _dropped = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--cpu-child") == 0)
        return benchsupport::RunGameChild(argv[2], new TankDriver(true));
    if (argc > 2 && std::strcmp(argv[1], "--frames-child") == 0)
        return benchsupport::RunGameChild(argv[2], new TankDriver(false));
    if (!benchsupport::EnsureDisplay()) return 1;
    const std::string storage = tankbench::SavedTankStorage(kSeed);
    const auto run = [&storage](const char* mode, const char* environment) {
        return benchsupport::RunGameChildProcess(CD_GAME_DIR, CD_BRANDING_DIR, storage, mode, environment);
    };
    bool measured = false;
    size_t clients = 0;
    double ours = 0, reference = 0;
    // The no-op driver is chosen when GL starts; the hidden offscreen window needs no X server.
    for (const std::string& line : run("--cpu-child", benchsupport::kNoOpDriver)) {
        std::sscanf(line.c_str(), "clients %zu", &clients);
        measured |= std::sscanf(line.c_str(), "tank-cpu %lf %lf", &ours, &reference) == 2;
    }
    if (!measured) {
        std::fprintf(stderr, "bench_tank: the processor measurement did not finish\n");
        return 1;
    }
    long frames = 0, dropped = -1;
    double longest = 0, seconds = 0;
    for (const std::string& line : run("--frames-child", "SDL_VIDEODRIVER=x11"))
        std::sscanf(
            line.c_str(), "frames %ld dropped %ld longest %lf seconds %lf", &frames, &dropped, &longest, &seconds);
    std::printf("value tank-clients: %zu clients\n", clients);
    std::printf("value tank-cpu-game: %.3f ms/frame\n", ours * 1000);
    std::printf("value tank-cpu-flat: %.3f ms/frame\n", reference * 1000);
    if (dropped >= 0) {
        std::printf("value tank-frames: %ld frames in %.1f s, the longest %.1f ms\n", frames, seconds, longest * 1000);
        std::printf("value tank-dropped-frames: %ld intervals\n", dropped);
    } else {
        std::fprintf(stderr, "bench_tank: the frame watch did not finish\n");
    }
    std::printf("ratio tank-cpu: %.2f\n", ours > 0 ? reference / ours : 0.0);
    return dropped >= 0 ? 0 : 1;
}

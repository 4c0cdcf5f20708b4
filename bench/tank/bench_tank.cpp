// bench_tank: the sample tank (screens/tank/Tank.xml, as the menu opens it) holding a saved tank
// of 30 fish in two schools and the rest, 8 plants, its background, caustics and every piece of
// comfort equipment, run by the game program itself (its own start file, loading and frame).
//   - tank-cpu: the processor time of one frame, the update and the draw's submission, in steps
//     of exactly 1/60 s with the game's random numbers seeded, on Mesa's no-op driver (which
//     accepts every call and draws nothing), against FlatTank, the same arithmetic in flat
//     arrays drawn through the same render device: the tank's scene (fish, plants, caustics,
//     bubbles) and the screen around it (FlatTankScreen: the buttons and their texts, the shop
//     panel, the basket, the bell, the bars, the money panel, ...), as the game's frame draws
//     both. Samples of 30 frames of each, interleaved, after a warm-up; the fastest sample of
//     each counts (CD_BENCH_TANK_SAMPLES gives more samples, for a profile).
//   - tank-dropped-frames: the game on that tank on an X server (xvfb-run when there is no
//     display) for 20 s after a warm-up, at the display's 60 frames a second: the intervals
//     between presented frames longer than 25 ms (a loop pass whose frame the device did not
//     show is no frame on the screen). tank-draws: the GL draws of a presented frame then.
//   - tank-fps-100-over-3: presented frames a second with 100 fish over those with 3, the two
//     watched one after the other in the same run, 10 s each.
//   - tank-draws-4-textures: the draws of a presented frame of the 30-fish tank, 10 s, when a
//     batch may sample four textures, as the device has it on a graphics card (on llvmpipe it
//     keeps to one; see GlGpuDevice::SetBatchTextures).
//   --cpu-only runs tank-cpu alone, with no watch on an X server; CD_BENCH_TANK_WRAP puts a
//   command (valgrind and its options) before the processor child.
//   - tank-draws-whole-frames: the draws of a presented frame of the 30-fish tank, 10 s, when the
//     device draws every frame whole instead of copying the still layers under the fish drawn
//     once (GlGpuDevice::SetStillLayers); tank-still-layer-frames: the share of presented frames
//     of the tank-draws watch that copied them.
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
#include "platform/gpu/gl33/GlGpuDevice.h"
#include "progression/startup/SplashesControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
constexpr double kShortWatchSeconds = 10.0;  // each of the 3- and 100-fish tanks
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
    TankDriver(bool cpu, double watchSeconds) : _cpu(cpu), _watchSeconds(watchSeconds) {}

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
        // A profile of the frame wants many more samples than the figure does.
        const char* samplesWanted = std::getenv("CD_BENCH_TANK_SAMPLES");
        const int samples = samplesWanted != nullptr ? std::max(1, std::atoi(samplesWanted)) : kSamples;
        for (int sample = 0; sample < samples; ++sample) {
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

    static uint64_t StillLayerCopies() {
        const auto* gl = gpu::GlGpuDevice::Newest();
        return gl ? gl->StillLayerCopies() : 0;
    }

    // What parts the batches, counted since the device was made (see GlGpuDevice::BatchBreaks).
    static void PrintBatchBreaks(const char* when) {
        if (const auto* gl = gpu::GlGpuDevice::Newest())
            std::printf("batch-breaks %s: %s\n", when, gl->BatchBreaks().c_str());
    }

    static uint64_t DrawCalls() {
        const auto* gl = gpu::GlGpuDevice::Newest();
        return gl ? gl->DrawCalls() : 0;
    }

    // True once the watch is over. Controllers update before the frame of their pass is drawn:
    // a frame shown since the last update was presented at the end of the last pass.
    bool WatchFrame() {
        const double now = ClockSeconds(CLOCK_MONOTONIC);
        const uint64_t presented = benchsupport::PresentedFrames();
        if (_watchStart == 0) {
            if (const char* textures = std::getenv("CD_BENCH_BATCH_TEXTURES"))
                if (gpu::GlGpuDevice* gl = gpu::GlGpuDevice::Newest()) gl->SetBatchTextures(std::atoi(textures));
            if (const char* still = std::getenv("CD_BENCH_STILL_LAYERS"))
                if (gpu::GlGpuDevice* gl = gpu::GlGpuDevice::Newest()) gl->SetStillLayers(std::atoi(still) != 0);
            _watchStart = _last = now;
            _presented = _firstPresented = presented;
            _draws = DrawCalls();
            _copies = StillLayerCopies();
            PrintBatchBreaks("before");
            return false;
        }
        ++_passes;
        if (presented != _presented) {
            _presented = presented;
            const double interval = now - _last;
            _last = now;
            if (interval > kDroppedInterval) ++_dropped;
            _longest = std::max(_longest, interval);
        }
        if (now - _watchStart < _watchSeconds) return false;
        const long frames = long(presented - _firstPresented);
        PrintBatchBreaks(("after " + std::to_string(frames) + " frames").c_str());
        std::printf("clients %zu\n", TankScene() ? TankScene()->GetClients().size() : size_t(0));
        std::printf("frames %ld passes %ld dropped %ld longest %.6f seconds %.3f draws %.1f copies %ld\n", frames,
            _passes, _dropped, _longest, now - _watchStart,
            frames > 0 ? double(DrawCalls() - _draws) / double(frames) : 0.0, long(StillLayerCopies() - _copies));
        std::fflush(stdout);
        return true;
    }

    bool _cpu;
    double _watchSeconds;
    uint64_t _presented = 0, _firstPresented = 0, _draws = 0, _copies = 0;
    long _passes = 0;
    bool _asked = false;
    double _warmUp = 0;
    double _watchStart = 0, _last = 0, _longest = 0;
    long _dropped = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--cpu-child") == 0)
        return benchsupport::RunGameChild(argv[2], new TankDriver(true, 0));
    if (argc > 3 && std::strcmp(argv[1], "--frames-child") == 0)
        return benchsupport::RunGameChild(argv[3], new TankDriver(false, std::atof(argv[2])));
    // --cpu-only: the processor figure alone, for rounds of a change to the frame's code; the
    // no-op driver's hidden window needs no X server.
    const bool cpuOnly = argc > 1 && std::strcmp(argv[1], "--cpu-only") == 0;
    if (!cpuOnly && !benchsupport::EnsureDisplay()) return 1;
    const auto run = [](const std::string& mode, const char* environment, int fish = tankbench::kSwimmers) {
        return benchsupport::RunGameChildProcess(
            CD_GAME_DIR, CD_BRANDING_DIR, tankbench::SavedTankStorage(kSeed, fish), mode, environment);
    };
    struct Watched {
        long frames = 0, passes = 0, dropped = -1, copies = 0;
        double longest = 0, seconds = 0, draws = 0;
        size_t clients = 0;
        double Fps() const { return seconds > 0 ? frames / seconds : 0; }
    };
    const auto watch = [&run](double seconds, int fish, const std::string& environment = "") {
        Watched w;
        for (const std::string& line :
            run("--frames-child " + std::to_string(seconds), ("SDL_VIDEODRIVER=x11 " + environment).c_str(), fish)) {
            std::sscanf(line.c_str(), "clients %zu", &w.clients);
            if (line.rfind("batch-breaks", 0) == 0) std::printf("%d fish, %s\n", fish, line.c_str());
            std::sscanf(line.c_str(), "frames %ld passes %ld dropped %ld longest %lf seconds %lf draws %lf copies %ld",
                &w.frames, &w.passes, &w.dropped, &w.longest, &w.seconds, &w.draws, &w.copies);
        }
        return w;
    };
    bool measured = false;
    size_t clients = 0;
    double ours = 0, reference = 0;
    // The no-op driver is chosen when GL starts; the hidden offscreen window needs no X server.
    // CD_BENCH_TANK_WRAP runs the processor child under a tool (a profiler, an instruction
    // counter), whose figures, unlike times, do not swing with the machine's load.
    const char* wrap = std::getenv("CD_BENCH_TANK_WRAP");
    const std::string cpuEnvironment = std::string(benchsupport::kNoOpDriver) + (wrap ? std::string(" ") + wrap : "");
    for (const std::string& line : run("--cpu-child", cpuEnvironment.c_str())) {
        std::sscanf(line.c_str(), "clients %zu", &clients);
        measured |= std::sscanf(line.c_str(), "tank-cpu %lf %lf", &ours, &reference) == 2;
    }
    if (!measured) {
        std::fprintf(stderr, "bench_tank: the processor measurement did not finish\n");
        return 1;
    }
    if (cpuOnly) {
        std::printf("value tank-cpu-game: %.3f ms/frame\n", ours * 1000);
        std::printf("value tank-cpu-flat: %.3f ms/frame\n", reference * 1000);
        std::printf("ratio tank-cpu: %.2f\n", ours > 0 ? reference / ours : 0.0);
        return 0;
    }
    const Watched tank = watch(kWatchSeconds, tankbench::kSwimmers);
    const Watched few = watch(kShortWatchSeconds, 3);
    const Watched many = watch(kShortWatchSeconds, 100);
    const Watched fourTextures = watch(kShortWatchSeconds, tankbench::kSwimmers, "CD_BENCH_BATCH_TEXTURES=4");
    const Watched whole = watch(kShortWatchSeconds, tankbench::kSwimmers, "CD_BENCH_STILL_LAYERS=0");
    std::printf("value tank-clients: %zu clients\n", clients);
    std::printf("value tank-cpu-game: %.3f ms/frame (the tank and the screen around it)\n", ours * 1000);
    std::printf("value tank-cpu-flat: %.3f ms/frame (the tank and the screen around it)\n", reference * 1000);
    const bool watched =
        tank.dropped >= 0 && few.dropped >= 0 && many.dropped >= 0 && fourTextures.dropped >= 0 && whole.dropped >= 0;
    if (watched) {
        std::printf("value tank-frames: %ld presented frames in %.1f s (%ld loop passes), the longest %.1f ms\n",
            tank.frames, tank.seconds, tank.passes, tank.longest * 1000);
        std::printf("value tank-dropped-frames: %ld intervals\n", tank.dropped);
        std::printf("value tank-draws: %.1f draws/frame (%.1f frames/s)\n", tank.draws, tank.Fps());
        std::printf("value tank-still-layer-frames: %.1f %% of presented frames\n",
            tank.frames > 0 ? 100.0 * double(tank.copies) / double(tank.frames) : 0.0);
        std::printf("value tank-draws-whole-frames: %.1f draws/frame (%.1f frames/s)\n", whole.draws, whole.Fps());
        std::printf(
            "value tank-draws-4-textures: %.1f draws/frame (%.1f frames/s)\n", fourTextures.draws, fourTextures.Fps());
        std::printf(
            "value tank-fps-3: %.1f frames/s (%zu clients, %.1f draws/frame)\n", few.Fps(), few.clients, few.draws);
        std::printf("value tank-fps-100: %.1f frames/s (%zu clients, %.1f draws/frame)\n", many.Fps(), many.clients,
            many.draws);
        std::printf("ratio tank-fps-100-over-3: %.2f\n", few.Fps() > 0 ? many.Fps() / few.Fps() : 0.0);
    } else {
        std::fprintf(stderr, "bench_tank: a frame watch did not finish\n");
    }
    std::printf("ratio tank-cpu: %.2f\n", ours > 0 ? reference / ours : 0.0);
    return watched ? 0 : 1;
}

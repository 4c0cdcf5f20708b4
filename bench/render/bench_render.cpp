// Frames of 10,000 textured 16 x 16 sprites, each with its own colour, position and rotation,
// from four pictures: drawn through the render device (DrawTexturedRect under a pushed colour
// and matrix) on the OpenGL device, against the same sprites drawn with SDL2's own 2-D renderer
// (its OpenGL backend) on the same hidden window. The sprites are small so that the cost per
// sprite is measured rather than the fill rate of the software rasteriser. Every frame ends with
// a one-pixel read-back (the same pixel on both sides), so the GPU's work is in the time, and is
// then presented. Once measured, one frame of each is read back whole and compared pixel by pixel.
//   - "render": wall time per frame on the software rasteriser, where the pixels cost both
//     sides alike;
//   - "render-cpu": the processor time of this thread per frame on Mesa's no-op driver, which
//     draws nothing: our own code against SDL's, run in a child process (see RunCpuChild).
#include "common/RatioReporter.h"
#include "common/SdlGlRenderer.h"
#include "core/storage/PermanentStorage.h"
#include "core/math/Vector3.h"
#include "engine/render/OldTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/files/SaveFolder.h"
#include "engine/images/SharedImageBuffer.h"
#include "platform/gpu/gl33/GlGpuDevice.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 10000;
constexpr int kPictures = 4;
constexpr int kRun = 100;  // sprites of one picture come in runs, as a scene draws them
constexpr int kSize = 16;

// The two rasterisers round colours apart by up to this many steps of a channel.
constexpr int kChannelSteps = 8;

// FNV-1a over the pixels: equal pictures give equal hashes.
uint64_t Hash(const std::vector<uint32_t>& pixels) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint32_t p : pixels)
        for (int shift = 0; shift < 32; shift += 8) h = (h ^ ((p >> shift) & 0xFF)) * 0x100000001B3ull;
    return h;
}

struct Sprite {
    float x, y, angle;  // bottom-left corner on the logical screen; degrees
    uint8_t r, g, b, a;
    int picture;
};

struct Scene {
    SDL_Window* window = nullptr;
    SDL_GLContext ours = nullptr;
    gpu::GlGpuDevice* gl = nullptr;
    SDL_Renderer* renderer = nullptr;
    OldTexture pictures[kPictures];
    SDL_Texture* sdlPictures[kPictures] = {};
    std::vector<Sprite> sprites;
    std::string error;
    double submitCpu = 0;
    static double ThreadCpu() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec + t.tv_nsec * 1e-9;
    }

    Scene() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // the SDL_VIDEODRIVER variable still wins
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench_render", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            error = std::string("SDL window: ") + SDL_GetError();
            return;
        }
        MakeSprites();
        if (!MakeOurs() || !MakeReference()) return;
    }

    ~Scene() {
        for (SDL_Texture* t : sdlPictures)
            if (t) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (ours) SDL_GL_MakeCurrent(window, ours);
        Render::device.Release();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    bool Ready() const { return error.empty(); }

    void MakeSprites() {
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int i = 0; i < kSprites; ++i) {
            Sprite s;
            s.x = float(next() % (800 - kSize));
            s.y = float(next() % (600 - kSize));
            s.angle = float(next() % 360);
            s.r = uint8_t(next());
            s.g = uint8_t(next());
            s.b = uint8_t(next());
            s.a = uint8_t(128 + next() % 128);
            s.picture = (i / kRun) % kPictures;
            sprites.push_back(s);
        }
    }

    // Picture p: a soft disc in one of four colours, blue, green, red, alpha bytes.
    static std::vector<uint32_t> Picture(int p) {
        static const uint32_t tints[kPictures] = {0xFFFFFF, 0xFFC080, 0x80FFC0, 0xC080FF};
        std::vector<uint32_t> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
                const int d2 = dx * dx + dy * dy, r2 = kSize * kSize;
                const uint32_t alpha = d2 >= r2 ? 0 : uint32_t(255 * (r2 - d2) / r2);
                pixels[size_t(y) * kSize + x] = alpha << 24 | tints[p];
            }
        return pixels;
    }

    bool MakeOurs() {
        static std::string folder;
        char pattern[] = "/tmp/bench_render.XXXXXX";
        if (const char* made = mkdtemp(pattern)) folder = std::string(made) + "/";
        saveFolder = folder;  // the device's log lines and the store go there
        if (FILE* f = std::fopen((folder + "StorageDefault.xml").c_str(), "w")) {
            std::fputs("<Storage>\n\t<Globals>\n\t</Globals>\n</Storage>\n", f);
            std::fclose(f);
        }
        PermanentStorage::SetStorageFilePath(folder + "Storage.xml");
        PermanentStorage::SetDefaultFilePath(folder + "StorageDefault.xml");
        PermanentStorage::Load();

        gpu::PresentParameters parameters;
        std::string why;
        std::unique_ptr<gpu::GlGpuDevice> device = gpu::GlGpuDevice::Create(window, parameters, &why);
        if (!device) {
            error = "OpenGL device: " + why;
            return false;
        }
        gl = device.get();
        ours = SDL_GL_GetCurrentContext();
        // A frame must not wait for the display's refresh, or both sides measure the refresh rate.
        SDL_GL_SetSwapInterval(0);
        auto handOver = std::make_shared<std::unique_ptr<gpu::GlGpuDevice>>(std::move(device));
        RenderDeviceHooks hooks;
        hooks.createDevice = [handOver](void*, const gpu::PresentParameters&, std::string*) {
            return std::unique_ptr<gpu::GpuDevice>(std::move(*handOver));
        };
        RenderDevice::SetHooks(hooks);
        Render::device.CreateDevice(window, false);
        if (!Render::device.IsDeviceCreated()) {
            error = "the render device was not created";
            return false;
        }
        for (int p = 0; p < kPictures; ++p) {
            const std::vector<uint32_t> pixels = Picture(p);
            std::memcpy(SharedImageBuffer(), pixels.data(), pixels.size() * 4);
            OldTexture& t = pictures[p];
            t.image.width = t.image.height = kSize;
            t.image.components = 4;
            t.image.alphaChannel = true;
            t._linearFilter = 1;
            Render::device.UploadTexture(t);
        }
        return true;
    }

    bool MakeReference() {
        benchsupport::AskForSdlGlRenderer();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
            error = std::string("SDL renderer (opengl): ") + SDL_GetError();
            return false;
        }
        for (int p = 0; p < kPictures; ++p) {
            const std::vector<uint32_t> pixels = Picture(p);
            SDL_Texture* t =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
            if (!t) {
                error = std::string("SDL texture: ") + SDL_GetError();
                return false;
            }
            // SDL keeps the top row first; ours the bottom row first.
            std::vector<uint32_t> topFirst(pixels.size());
            for (int y = 0; y < kSize; ++y)
                std::memcpy(&topFirst[size_t(kSize - 1 - y) * kSize], &pixels[size_t(y) * kSize], kSize * 4);
            SDL_UpdateTexture(t, nullptr, topFirst.data(), kSize * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            sdlPictures[p] = t;
        }
        return true;
    }

    // picture: when given, the whole frame read back, rows from the top, instead of one pixel.
    uint32_t OurFrame(std::vector<uint32_t>* picture = nullptr) {
        SDL_GL_MakeCurrent(window, ours);
        RenderDevice& device = Render::device;
        const double t0 = ThreadCpu();
        device.BeginScene();
        device.Begin2D();
        device.SetAlphaBlend(true);
        device.SetBlendMode(BlendMode::Alpha);
        const Vector3 axis(0, 0, 1);
        const Rect quad(-kSize / 2, -kSize / 2, kSize, kSize);
        for (const Sprite& s : sprites) {
            device.BindTexture(pictures[s.picture]);
            device.PushColor(Color(s.r, s.g, s.b, s.a));
            device.PushMatrix();
            device.Translate(s.x + kSize / 2, s.y + kSize / 2, 0);
            device.Rotate(axis, s.angle);
            device.DrawTexturedRect(quad, 0, 1, 0, 1);
            device.PopMatrix();
            device.PopColor();
        }
        device.End2D();
        gl->EndScene();
        submitCpu += ThreadCpu() - t0;
        const uint32_t pixel = gl->ReadPixel(400, 300);
        if (picture) *picture = gl->ReadPixels(0, 0, 800, 600);
        // Every frame here draws the same sprites, which the device would not show again: it is
        // shown all the same, as the reference's is.
        device.RequestPresent();
        device.EndScene();
        return pixel;
    }

    uint32_t ReferenceFrame(std::vector<uint32_t>* picture = nullptr) {
        const double t0 = ThreadCpu();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Sprite& s : sprites) {
            SDL_Texture* t = sdlPictures[s.picture];
            SDL_SetTextureColorMod(t, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(t, s.a);
            // SDL's y runs down and its angle turns clockwise as seen.
            const SDL_FRect destination{s.x, 600.0f - s.y - kSize, float(kSize), float(kSize)};
            SDL_RenderCopyExF(renderer, t, nullptr, &destination, -double(s.angle), nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
        submitCpu += ThreadCpu() - t0;
        uint32_t pixel = 0;
        // SDL's rectangle counts rows from the top, as our read-back does.
        const SDL_Rect one{400, 300, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        if (picture) {
            picture->assign(size_t(800) * 600, 0);
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->data(), 800 * 4);
        }
        SDL_RenderPresent(renderer);
        return pixel;
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void RenderDeviceSprites(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.Ready()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.submitCpu = 0;
    for (auto _ : state) benchmark::DoNotOptimize(scene.OurFrame());
    state.counters["submit_ms"] = benchmark::Counter(scene.submitCpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["sprites/s"] = benchmark::Counter(double(kSprites), benchmark::Counter::kIsIterationInvariantRate);
}

void SdlRendererSprites(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.Ready()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.submitCpu = 0;
    for (auto _ : state) benchmark::DoNotOptimize(scene.ReferenceFrame());
    state.counters["submit_ms"] = benchmark::Counter(scene.submitCpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["sprites/s"] = benchmark::Counter(double(kSprites), benchmark::Counter::kIsIterationInvariantRate);
}

// Real time: the rasteriser's threads do much of the work, outside the calling thread's CPU time.
// Repetitions of both sides are interleaved and the fastest of each counts, so that other work
// on a shared machine disturbs both alike and as little as it can.
BENCHMARK(RenderDeviceSprites)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(6);
BENCHMARK(SdlRendererSprites)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(6);

// The processor's side alone: the same frames on Mesa's no-op driver, which accepts every call
// and draws nothing, so the time is that of our own code (and the GL layer's bookkeeping, which
// both sides pay). Processor time of this thread, 30 frames a sample, samples interleaved.
void RenderDeviceSpritesCpu(benchmark::State& state) { RenderDeviceSprites(state); }
void SdlRendererSpritesCpu(benchmark::State& state) { SdlRendererSprites(state); }
BENCHMARK(RenderDeviceSpritesCpu)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(12);
BENCHMARK(SdlRendererSpritesCpu)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(12);

constexpr const char* kCpuChild = "CD_BENCH_RENDER_CPU";

// The no-op driver is chosen when GL starts, so the processor's side runs in a child process of
// this program with GALLIUM_NOOP set; its ratio line comes back through a pipe.
void RunCpuChild() {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string("GALLIUM_NOOP=1 ") + kCpuChild + "=1 '" + self + "'";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return;
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
        if (std::strncmp(line, "ratio ", 6) == 0 || std::strncmp(line, "value ", 6) == 0) {
            std::fputs(line, stdout);
        }
    }
    pclose(child);
}

int CpuChildMain(int argc, char** argv) {
    Scene& scene = TheScene();
    if (!scene.Ready()) {
        std::fprintf(stderr, "bench_render (no-op driver): %s\n", scene.error.c_str());
        return 1;
    }
    // Warm-up: every shader both sides use is compiled before the first sample.
    for (int i = 0; i < 5; ++i) {
        scene.OurFrame();
        scene.ReferenceFrame();
    }
    std::vector<char*> args(argv, argv + argc);
    static char filter[] = "--benchmark_filter=SpritesCpu/";
    args.push_back(filter);
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(int(args.size()), args.data(), reporter);
    const double ours = reporter.Seconds("RenderDeviceSpritesCpu");
    const double reference = reporter.Seconds("SdlRendererSpritesCpu");
    if (ours <= 0 || reference <= 0) return 1;
    std::printf("value render-cpu-device: %.2f ms/frame\n", ours * 1000);
    std::printf("value render-cpu-sdl: %.2f ms/frame\n", reference * 1000);
    std::printf("ratio render-cpu: %.2f\n", reference / ours);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv(kCpuChild) != nullptr) return CpuChildMain(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    bool filtered = false;
    for (char* arg : args) filtered |= std::string(arg).rfind("--benchmark_filter", 0) == 0;
    static char filter[] = "--benchmark_filter=Sprites/";
    if (!filtered) args.push_back(filter);
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(int(args.size()), args.data(), reporter);

    Scene& scene = TheScene();
    if (!scene.Ready()) {
        std::fprintf(stderr, "bench_render: %s\n", scene.error.c_str());
        return 1;
    }
    // The GL draws of one frame of ours: one per run of sprites that share picture and state.
    const uint64_t before = scene.gl->DrawCalls();
    std::vector<uint32_t> ourPicture, referencePicture;
    const uint32_t ourPixel = scene.OurFrame(&ourPicture);
    const uint64_t drawCalls = scene.gl->DrawCalls() - before;
    // Both sides must draw the same picture: every pixel of the whole read-back, a few steps of a
    // channel apart at most by the two rasterisers' rounding.
    const uint32_t referencePixel = scene.ReferenceFrame(&referencePicture);
    long apart = 0;
    int largest = 0;
    for (size_t i = 0; i < ourPicture.size() && i < referencePicture.size(); ++i) {
        int difference = 0;
        for (int shift = 0; shift < 24; shift += 8)
            difference = std::max(difference,
                std::abs(int((ourPicture[i] >> shift) & 0xFF) - int((referencePicture[i] >> shift) & 0xFF)));
        largest = std::max(largest, difference);
        apart += difference > kChannelSteps;
    }
    std::printf("value render-pixel: %08X against %08X\n", unsigned(ourPixel), unsigned(referencePixel));
    std::printf("value render-picture-hash: %016llX against %016llX\n", (unsigned long long)(Hash(ourPicture)),
        (unsigned long long)(Hash(referencePicture)));
    std::printf("value render-pixels-apart: %ld of %zu (more than %d steps; the largest %d)\n", apart,
        ourPicture.size(), kChannelSteps, largest);
    if (ourPicture.size() != referencePicture.size() || apart > long(ourPicture.size() / 1000))
        std::fprintf(stderr, "bench_render: the two sides draw different pictures\n");

    using Clock = benchsupport::RatioReporter::Clock;
    const double ours = reporter.Seconds("RenderDeviceSprites", Clock::Real);
    const double reference = reporter.Seconds("SdlRendererSprites", Clock::Real);
    if (ours <= 0 || reference <= 0) return 0;
    std::printf("value render-device-fps: %.1f frames/s\n", 1.0 / ours);
    std::printf("value render-sdl-fps: %.1f frames/s\n", 1.0 / reference);
    std::printf("value render-runs: %d runs\n", kSprites / kRun);
    std::printf("ratio render: %.2f\n", reference / ours);
    std::printf("value render-draw-calls: %llu calls\n", static_cast<unsigned long long>(drawCalls));
    std::fflush(stdout);
    RunCpuChild();
    return 0;
}

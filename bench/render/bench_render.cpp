// Frames of small textured quads through the OpenGL drawing device on a hidden window: the
// device as it is, which gathers quads of one state into one draw, against the same frame drawn
// as one GL draw per quad (a state that changes with every quad), which is what immediate
// drawing without gathering costs. A frame ends with a read-back, so the GPU work is included.
#include "platform/gpu/gl33/HiddenGlWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace gpu;

constexpr int kQuads = 2000;
constexpr int kTextures = 4;
constexpr int kQuadsPerTexture = 50;   // sprites of one picture tend to come in runs

struct Scene {
    HiddenGlWindow window;
    TextureHandle textures[kTextures] = {};

    Scene() {
        GlGpuDevice* device = window.Device();
        if (!device) return;
        std::vector<uint32_t> pixels(32 * 32);
        for (int t = 0; t < kTextures; ++t) {
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | uint32_t(i * 2654435761u >> 8);
            textures[t] = device->CreateTexture(32, 32, TextureFormat::Argb8, false);
            device->UpdateTexture(textures[t], 0, 0, 32, 32, pixels.data(), 32);
        }
        Matrix4 projection = Matrix4::Zero();
        projection._11 = 2.0f / 800;
        projection._22 = 2.0f / 600;
        projection._33 = 0.0005f;
        projection._41 = -801.0f / 800;
        projection._42 = -599.0f / 600;
        projection._43 = 0.5f;
        projection._44 = 1;
        device->SetTransform(TransformKind::Projection, projection);
        device->SetCullMode(CullMode::None);
        device->SetDepthWrite(false);
        device->SetAlphaBlend(true);
        device->SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        device->SetColorOp(TextureOp::Modulate);
        device->SetAlphaOp(TextureOp::Modulate);
    }

    void Frame(bool everyQuadAlone) {
        GlGpuDevice* device = window.Device();
        device->BeginScene();
        device->Clear(true, 0xFF000000, true, 1);
        for (int q = 0; q < kQuads; ++q) {
            device->SetTexture(textures[(q / kQuadsPerTexture) % kTextures]);
            if (everyQuadAlone) device->SetFogColor(uint32_t(q));   // fog is off: only the state differs
            const float x = float((q * 37) % 780), y = float((q * 53) % 580);
            const Vertex quad[4] = {{x, y, 0, 0xFFFFFFFF, 0, 0},
                                    {x + 16, y, 0, 0xFFFFFFFF, 1, 0},
                                    {x, y + 16, 0, 0xFFFFFFFF, 0, 1},
                                    {x + 16, y + 16, 0, 0xFFFFFFFF, 1, 1}};
            device->Draw(PrimitiveType::TriangleStrip, quad, 4);
        }
        device->EndScene();
        benchmark::DoNotOptimize(device->ReadPixel(0, 0));
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Gathered(benchmark::State& state) {
    if (!TheScene().window.Device()) {
        state.SkipWithError(TheScene().window.Error().c_str());
        return;
    }
    for (auto _ : state) TheScene().Frame(false);
}

void OneDrawPerQuad(benchmark::State& state) {
    if (!TheScene().window.Device()) {
        state.SkipWithError(TheScene().window.Error().c_str());
        return;
    }
    for (auto _ : state) TheScene().Frame(true);
}

BENCHMARK(Gathered)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OneDrawPerQuad)->UseRealTime()->Unit(benchmark::kMillisecond);

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto ours = reporter.times.find("Gathered/real_time");
    auto reference = reporter.times.find("OneDrawPerQuad/real_time");
    if (ours != reporter.times.end() && reference != reporter.times.end() && ours->second > 0)
        std::printf("ratio render quads: %.2f\n", reference->second / ours->second);
    return 0;
}

// Loading a resource file of a few hundred textures in "always" mode (read, create, decode,
// upload) against the bare decode of the same pictures through ImageLoader, in the same run.
// The textures upload to the recording drawing device with its record switched off.
#include "animation/CreateAnimation.h"
#include "engine/Image.h"
#include "engine/ImageLoader.h"
#include "engine/Locale.h"
#include "engine/RenderDevice.h"
#include "engine/ResourceManager.h"
#include "gui/TemplateLib.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include "common/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PICTURE_COUNT = 300;

std::string folder;
std::string resourceFile;
std::vector<std::string> pictures;

// Sprites of the sizes a game declares by the hundred: 64 to 256 pixels a side.
void MakeFiles() {
    char pattern[] = "/tmp/bench_resources-XXXXXX";
    folder = mkdtemp(pattern);
    const int sides[] = {64, 96, 128, 200, 256};
    std::string xml = "<Resources>\n<Textures upload=\"always\" storage=\"disk-preload\">\n";
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        const int width = sides[i % 5], height = sides[(i / 5) % 5];
        const std::string path = folder + "/sprite" + std::to_string(i) + ".png";
        benchsupport::WritePng(path, width, height, PNG_COLOR_TYPE_RGB_ALPHA, width);
        pictures.push_back(path);
        xml += "  <texture id=\"sprite" + std::to_string(i) + "\" path=\"" + path + "\"/>\n";
    }
    xml += "</Textures>\n</Resources>\n";
    resourceFile = folder + "/Resources.xml";
    FILE* f = std::fopen(resourceFile.c_str(), "wb");
    std::fwrite(xml.data(), 1, xml.size(), f);
    std::fclose(f);
}

void SetUpDevice() {
    RenderDeviceHooks hooks;
    hooks.createDevice = [](void*, const gpu::PresentParameters& parameters, std::string*) {
        auto device = std::make_unique<gpu::RecordingGpuDevice>();
        device->SetRecording(false);
        device->Reset(parameters);
        return std::unique_ptr<gpu::GpuDevice>(std::move(device));
    };
    hooks.desktopSize = [](int* w, int* h) {
        *w = 1920;
        *h = 1080;
        return true;
    };
    RenderDevice::SetHooks(hooks);
    Render::device.CreateDevice(nullptr, false);
    RegisterAnimationResources();
    Locale::SetTreeParameterReplacer(&TemplateLib::ReplaceTextParameterIfAny);
}

void BM_Decode(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& path : pictures) {
            Image image;
            ImageLoader::Load(image, path);
            benchmark::DoNotOptimize(image.width);
        }
    }
}

void BM_LoadResourceFile(benchmark::State& state) {
    for (auto _ : state) {
        resourceManager.LoadResourceFile(resourceFile);
        state.PauseTiming();
        benchmark::DoNotOptimize(resourceManager._textureResources.size());
        resourceManager.Destroy();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    MakeFiles();
    SetUpDevice();
    // Repetitions interleaved at random, so a change of machine load hits both sides alike; the
    // fastest repetition is the figure least disturbed by other work.
    benchmark::RegisterBenchmark("BM_Decode", BM_Decode)->Unit(benchmark::kMillisecond)->MinTime(0.2)
        ->Repetitions(12)->ComputeStatistics("min", benchsupport::Fastest);
    benchmark::RegisterBenchmark("BM_LoadResourceFile", BM_LoadResourceFile)->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)->Repetitions(12)->ComputeStatistics("min", benchsupport::Fastest);
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter);
    resourceManager.Destroy();
    Render::device.Release();
    for (const std::string& path : pictures) std::remove(path.c_str());
    std::remove(resourceFile.c_str());
    rmdir(folder.c_str());
    const double reference = reporter.fastest["BM_Decode"], ours = reporter.fastest["BM_LoadResourceFile"];
    if (reference > 0 && ours > 0) std::printf("ratio resources: %.3f\n", reference / ours);
    return 0;
}

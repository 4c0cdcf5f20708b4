// Loading a resource file of a few hundred textures in "always" mode (read, create, measure,
// decode, upload) against the bare decode of the same pictures by libpng into a plain buffer, in
// the same run. The textures upload to the recording drawing device with its record switched off.
#include "animation/frames/CreateAnimation.h"
#include "engine/images/Image.h"
#include "engine/images/ImageLoader.h"
#include "engine/resources/Locale.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "core/report/ReportError.h"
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
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PICTURE_COUNT = 300;

std::string folder;
std::string resourceFile;
std::vector<std::string> pictures;
std::vector<int> widths;
gpu::RecordingGpuDevice* device = nullptr;
std::vector<uint8_t> plainBuffer(size_t(2048) * 2048 * 4);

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
        widths.push_back(width);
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
        auto created = std::make_unique<gpu::RecordingGpuDevice>();
        created->SetRecording(false);
        created->Reset(parameters);
        device = created.get();
        return std::unique_ptr<gpu::GpuDevice>(std::move(created));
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
            int width = 0, height = 0, channels = 0;
            benchmark::DoNotOptimize(benchsupport::DecodePngPlain(path, plainBuffer, width, height, channels));
        }
    }
}

int reportCount = 0;
void CountReport(const std::string& text) {
    ++reportCount;
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Both sides must do their whole work: every picture decodes on its own, and one load of the file
// gives every texture at its size, each decoded and uploaded once, without a report (a load that
// failed early would look fast).
bool SameWork() {
    for (const std::string& path : pictures) {
        int width = 0, height = 0, channels = 0;
        if (!benchsupport::DecodePngPlain(path, plainBuffer, width, height, channels)) {
            std::fprintf(stderr, "%s: libpng cannot decode it\n", path.c_str());
            return false;
        }
    }
    const ErrorSink previous = GetErrorSink();
    SetErrorSink(&CountReport);
    resourceManager.LoadResourceFile(resourceFile);
    SetErrorSink(previous);
    bool same = reportCount == 0 && device != nullptr && device->LiveTextureCount() == pictures.size();
    for (size_t i = 0; same && i < pictures.size(); ++i) {
        auto found = resourceManager._textureResources.find("sprite" + std::to_string(i));
        same = found != resourceManager._textureResources.end() && found->second != NULL &&
               found->second->GetRectangle().width == widths[i];
    }
    // Handles are handed out in order: walk them until every live texture has been seen.
    int uploads = 0;
    size_t seen = 0;
    for (gpu::TextureHandle handle = 1; same && seen < device->LiveTextureCount() && handle < 1000000; ++handle) {
        if (const auto* texture = device->Texture(handle)) {
            ++seen;
            uploads += texture->updates;
        }
    }
    same = same && uploads == int(pictures.size());
    resourceManager.Destroy();
    if (!same) std::fprintf(stderr, "the resource file did not load every picture once\n");
    return same;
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

void RemoveFiles() {
    for (const std::string& path : pictures) std::remove(path.c_str());
    std::remove(resourceFile.c_str());
    rmdir(folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    MakeFiles();
    SetUpDevice();
    if (!SameWork()) {
        Render::device.Release();
        RemoveFiles();
        return 1;
    }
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
    RemoveFiles();
    const double ratio = reporter.Ratio("BM_Decode", "BM_LoadResourceFile");
    if (ratio > 0) std::printf("ratio resources: %.3f\n", ratio);
    return 0;
}

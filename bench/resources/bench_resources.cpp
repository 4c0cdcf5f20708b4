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

// Smooth shading with some grain: compresses like drawn game art.
uint8_t Sample(int x, int y, int channel, int width, int height) {
    double v = 127 + 90 * std::sin((x * (channel + 1)) / double(width) * 6.3) * std::cos(y / double(height) * 4.1);
    v += ((x * 7919 + y * 104729 + channel * 31) % 17) - 8;
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

void WritePng(const std::string& path, int width, int height) {
    FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) row[size_t(x) * 4 + c] = Sample(x + width, y, c, width, height);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Sprites of the sizes a game declares by the hundred: 64 to 256 pixels a side.
void MakeFiles() {
    char pattern[] = "/tmp/bench_resources-XXXXXX";
    folder = mkdtemp(pattern);
    const int sides[] = {64, 96, 128, 200, 256};
    std::string xml = "<Resources>\n<Textures upload=\"always\" storage=\"disk-preload\">\n";
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        const int width = sides[i % 5], height = sides[(i / 5) % 5];
        const std::string path = folder + "/sprite" + std::to_string(i) + ".png";
        WritePng(path, width, height);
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

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> fastest;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                fastest[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
};

}  // namespace

int main(int argc, char** argv) {
    MakeFiles();
    SetUpDevice();
    // Repetitions interleaved at random, so a change of machine load hits both sides alike; the
    // fastest repetition is the figure least disturbed by other work.
    benchmark::RegisterBenchmark("BM_Decode", BM_Decode)->Unit(benchmark::kMillisecond)->MinTime(0.2)
        ->Repetitions(12)->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark("BM_LoadResourceFile", BM_LoadResourceFile)->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)->Repetitions(12)->ComputeStatistics("min", Fastest);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    resourceManager.Destroy();
    Render::device.Release();
    for (const std::string& path : pictures) std::remove(path.c_str());
    std::remove(resourceFile.c_str());
    rmdir(folder.c_str());
    const double reference = reporter.fastest["BM_Decode"], ours = reporter.fastest["BM_LoadResourceFile"];
    if (reference > 0 && ours > 0) std::printf("ratio resources: %.3f\n", reference / ours);
    return 0;
}

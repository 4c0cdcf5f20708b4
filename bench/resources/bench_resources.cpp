// Loading a resource file of a few hundred textures in "always" mode (read, create, measure,
// decode, upload), in two runs:
//   - "resources": on the recording drawing device with its record switched off, where an upload
//     only counts the texture: the file, the decode and the game's own work per texture, against
//     the bare decode of the same pictures by libpng into a plain buffer;
//   - "resources-gl": on the OpenGL device on a hidden window of an X server (a virtual one under
//     xvfb-run when there is no display), where every picture really goes to the driver, against
//     the bare decode followed by a plain glTexImage2D of each picture into a texture of its own.
// The second run is a child process of this program, as OpenGL wants a window system.
#include "animation/frames/CreateAnimation.h"
#include "engine/images/Image.h"
#include "engine/images/ImageLoader.h"
#include "engine/resources/Locale.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/files/SaveFolder.h"
#include "gui/templates/TemplateLib.h"
#include "platform/gpu/gl33/HiddenGlWindow.h"
#include "platform/gpu/gl33/GlGpuDevice.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include "common/BenchSupport.h"
#include "platform/files/GameFolderPath.h"

#include <benchmark/benchmark.h>
#include <GL/gl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    platform::AddGameFolder(folder);  // the resource file names the pictures by absolute path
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

// The store the device reads its settings from (as the game loads it before the device is made),
// empty, in the files' folder; the log goes there too.
void LoadStore() {
    saveFolder = folder + "/";
    const std::string defaults = folder + "/StorageDefault.xml";
    if (FILE* f = std::fopen(defaults.c_str(), "wb")) {
        std::fputs("<Storage>\n\t<Globals>\n\t</Globals>\n</Storage>\n", f);
        std::fclose(f);
    }
    PermanentStorage::SetStorageFilePath(folder + "/Storage.xml");
    PermanentStorage::SetDefaultFilePath(defaults);
    PermanentStorage::Load();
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

// The child's drawing device: OpenGL on a hidden window; nullptr when there is none.
std::unique_ptr<HiddenGlWindow> glWindow;

bool SetUpGlDevice() {
    glWindow = std::make_unique<HiddenGlWindow>();
    if (glWindow->Device() == nullptr) {
        std::fprintf(stderr, "bench_resources: no OpenGL device: %s\n", glWindow->Error().c_str());
        return false;
    }
    auto handOver = std::make_shared<std::unique_ptr<gpu::GlGpuDevice>>(glWindow->TakeDevice());
    RenderDeviceHooks hooks;
    hooks.createDevice = [handOver](void*, const gpu::PresentParameters&, std::string*) {
        return std::unique_ptr<gpu::GpuDevice>(std::move(*handOver));
    };
    RenderDevice::SetHooks(hooks);
    Render::device.CreateDevice(nullptr, false);
    RegisterAnimationResources();
    Locale::SetTreeParameterReplacer(&TemplateLib::ReplaceTextParameterIfAny);
    return Render::device.IsDeviceCreated();
}

void BM_Decode(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& path : pictures) {
            int width = 0, height = 0, channels = 0;
            benchmark::DoNotOptimize(benchsupport::DecodePngPlain(path, plainBuffer, width, height, channels));
        }
    }
}

// The reference of the OpenGL run: each picture decoded and handed to the driver in a texture of
// its own, the plainest upload there is; the textures go again before the next iteration.
void BM_DecodeUploadGl(benchmark::State& state) {
    std::vector<GLuint> textures(pictures.size());
    for (auto _ : state) {
        glGenTextures(GLsizei(textures.size()), textures.data());
        for (size_t i = 0; i < pictures.size(); ++i) {
            int width = 0, height = 0, channels = 0;
            benchsupport::DecodePngPlain(pictures[i], plainBuffer, width, height, channels);
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, channels == 4 ? GL_RGBA : GL_RGB,
                GL_UNSIGNED_BYTE, plainBuffer.data());
        }
        glFinish();
        state.PauseTiming();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(GLsizei(textures.size()), textures.data());
        state.ResumeTiming();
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
    bool same = reportCount == 0 && (device == nullptr || device->LiveTextureCount() == pictures.size());
    for (size_t i = 0; same && i < pictures.size(); ++i) {
        auto found = resourceManager._textureResources.find("sprite" + std::to_string(i));
        same = found != resourceManager._textureResources.end() && found->second != NULL &&
               found->second->GetRectangle().width == widths[i];
    }
    // Handles are handed out in order: walk them until every live texture has been seen.
    int uploads = 0;
    size_t seen = 0;
    for (gpu::TextureHandle handle = 1;
         same && device != nullptr && seen < device->LiveTextureCount() && handle < 1000000; ++handle) {
        if (const auto* texture = device->Texture(handle)) {
            ++seen;
            uploads += texture->updates;
        }
    }
    same = same && (device == nullptr || uploads == int(pictures.size()));
    resourceManager.Destroy();
    if (!same) std::fprintf(stderr, "the resource file did not load every picture once\n");
    return same;
}

void BM_LoadResourceFile(benchmark::State& state) {
    for (auto _ : state) {
        resourceManager.LoadResourceFile(resourceFile);
        if (glWindow) glFinish();  // the driver's part of the uploads is in the time
        state.PauseTiming();
        benchmark::DoNotOptimize(resourceManager._textureResources.size());
        resourceManager.Destroy();
        state.ResumeTiming();
    }
}

void RemoveFiles() { std::filesystem::remove_all(folder); }

}  // namespace

constexpr const char* kGlChild = "CD_BENCH_RESOURCES_GL";

// Runs this program again as the OpenGL child, inside a virtual X server when there is no display,
// and passes its ratio line on.
void RunGlChild() {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = std::string(kGlChild) + "=1 ";
    if (!std::getenv("DISPLAY")) command += "xvfb-run -a -s '-screen 0 1024x768x24' ";
    command += "'" + self + "' 2>&1";
    FILE* child = popen(command.c_str(), "r");
    if (!child) return;
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
        if (std::strncmp(line, "ratio ", 6) == 0 || std::strncmp(line, "bench_resources", 15) == 0)
            std::fputs(line, stdout);
    }
    pclose(child);
}

int main(int argc, char** argv) {
    const bool gl = std::getenv(kGlChild) != nullptr;
    MakeFiles();
    LoadStore();
    if (gl ? !SetUpGlDevice() : (SetUpDevice(), false)) {
        Render::device.Release();
        RemoveFiles();
        return 1;
    }
    if (!SameWork()) {
        Render::device.Release();
        RemoveFiles();
        return 1;
    }
    // Repetitions interleaved at random, so a change of machine load hits both sides alike; the
    // fastest repetition is the figure least disturbed by other work.
    const char* reference = gl ? "BM_DecodeUploadGl" : "BM_Decode";
    benchmark::RegisterBenchmark(reference, gl ? BM_DecodeUploadGl : BM_Decode)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(12)
        ->ComputeStatistics("min", benchsupport::Fastest);
    benchmark::RegisterBenchmark("BM_LoadResourceFile", BM_LoadResourceFile)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(12)
        ->ComputeStatistics("min", benchsupport::Fastest);
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter);
    resourceManager.Destroy();
    Render::device.Release();
    glWindow.reset();
    RemoveFiles();
    const double ratio = reporter.Ratio(reference, "BM_LoadResourceFile");
    if (ratio > 0) std::printf("ratio %s: %.3f\n", gl ? "resources-gl" : "resources", ratio);
    std::fflush(stdout);
    if (!gl) RunGlChild();
    return 0;
}

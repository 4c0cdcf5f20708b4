// modelcache: writes the binary cache of every text model (.ase) of a run folder beside it, as
// the game's first load of the model would. An installed game finds them made and writes nothing
// into its folder, which may be read-only.
//   modelcache <game folder>
// No window is opened: the models' vertex buffers go to a recording drawing device. Any report
// fails the run.
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/LoadedVertexBuffer.h"
#include "engine/render/RenderDevice.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

int reportCount = 0;

void CountReport(const std::string& text) {
    ++reportCount;
    std::fprintf(stderr, "modelcache: %s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modelcache <game folder>\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "modelcache: cannot enter %s\n", argv[1]);
        return 1;
    }
    SetErrorSink(&CountReport);
    // The drawing device reads its settings from a store: one of its own, beside nothing of the
    // player's.
    char folder[] = "/tmp/modelcache.XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string storage = std::string(folder) + "/Storage.xml";
    std::ofstream(storage) << "<Storage><Globals/><Player name=\"Builder\"/><ActivePlayer name=\"Builder\"/></Storage>";
    PermanentStorage::SetStorageFilePath(storage);
    PermanentStorage::SetDefaultFilePath(storage);
    PermanentStorage::Load();
    RenderDeviceHooks hooks;
    hooks.createDevice = [](void*, const gpu::PresentParameters& parameters, std::string*) {
        auto device = std::make_unique<gpu::RecordingGpuDevice>();
        device->Reset(parameters);
        return std::unique_ptr<gpu::GpuDevice>(std::move(device));
    };
    hooks.desktopSize = [](int* width, int* height) {
        *width = 800;
        *height = 600;
        return true;
    };
    RenderDevice::SetHooks(hooks);
    Render::device.CreateDevice(nullptr, false);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        const std::string path = entry.path().lexically_normal().string();
        const std::string ending = path.size() > 4 ? path.substr(path.size() - 4) : "";
        if (!entry.is_regular_file() || (ending != ".ase" && ending != ".ASE")) continue;
        // A cache of an earlier run stands for the model: it is made anew from the text.
        const std::string cache = path.substr(0, path.size() - 3) + "bin";
        std::filesystem::remove(cache);
        LoadedVertexBuffer model;
        model.Load(path);
        if (!std::filesystem::exists(cache)) CountReport("no cache written for " + path);
    }
    Render::device.Release();
    RenderDevice::SetHooks(RenderDeviceHooks());
    std::filesystem::remove_all(folder);
    return reportCount == 0 ? 0 : 1;
}

// visibilitycache: writes the hidden-object levels' visibility caches of a run folder, one per
// language, by loading the game's definitions with the switch "computeVisibility" on.
//   visibilitycache <game folder>
// No window is opened: the textures go to a recording drawing device, which keeps what the
// computation reads (their sizes and opacity). Any report fails the run.
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "gui/GuiRegistration.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "hiddenobject/HiddenObjectRegistration.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

int reportCount = 0;
std::string locale = "English";

void CountReport(const std::string& text) {
    ++reportCount;
    std::fprintf(stderr, "visibilitycache: %s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: visibilitycache <game folder>\n");
        return 2;
    }
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "visibilitycache: cannot enter %s\n", argv[1]);
        return 1;
    }
    SetErrorSink(&CountReport);
    // A store of its own, beside nothing of the player's: it only carries the switch.
    char folder[] = "/tmp/visibilitycache.XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string storage = std::string(folder) + "/Storage.xml";
    std::ofstream(storage) << "<Storage><Globals/><Player name=\"Builder\"/><ActivePlayer name=\"Builder\"/></Storage>";
    PermanentStorage::SetStorageFilePath(storage);
    PermanentStorage::SetDefaultFilePath(storage);
    PermanentStorage::Load();
    PermanentStorage::SetGlobalBool("computeVisibility", true);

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
    RegisterGuiControls();
    RegisterHiddenObjectControls();
    SetCurrentLocaleProvider([] { return locale; });
    for (const char* language : {"English", "German"}) {
        locale = language;
        LoadDefinitions("definitions.xml");
        ReleaseScriptDefinitions();
    }
    Render::device.Release();
    RenderDevice::SetHooks(RenderDeviceHooks());
    SetCurrentLocaleProvider(nullptr);
    std::filesystem::remove_all(folder);
    return reportCount == 0 ? 0 : 1;
}

#include "app/WinMain.h"

#include "animation/particles/ParticleVertexBuffer.h"
#include "app/Application.h"
#include "app/GameRegistration.h"
#include "app/Settings.h"
#include "app/StartupSteps.h"
#include "core/storage/PermanentStorage.h"
#include "engine/system/DistributorLinks.h"
#include "engine/images/ImageLoader.h"
#include "engine/files/Log.h"
#include "engine/textures/NativeTextureLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/files/SaveFolder.h"
#include "engine/sound/SoundSystemImpl.h"
#include "platform/audio/openal/CreateOpenALAudio.h"
#include "platform/gpu/gl33/GlGpuDevice.h"
#include "platform/system/Process.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SingleInstance.h"
#include "platform/window/sdl/SdlWindowSystem.h"

#include <memory>

namespace {

const char* const kInstanceName = "Corvala_Dovra-3F5B0C2D-91A4-4c7e-A6D8-0B27E94C1F63";

// Builds, runs and finishes the application on the real window, drawing and sound devices. The
// window system outlives the application: the drawing device is let go in Finish, and its
// context lives on a window the system keeps until it goes.
void RunApplication(windowing::SingleInstance& instance, int nCmdShow, bool fullScreen) {
    windowing::SdlWindowSystem windowSystem;
    windowSystem.SetSingleInstance(&instance);
    windowing::SetWindowSystem(&windowSystem);
    RenderDeviceHooks hooks = RenderDevice::Hooks();
    hooks.createDevice = gpu::CreateGlGpuDevice;
    hooks.desktopSize = [&windowSystem](int* w, int* h) { return windowSystem.GetDesktopSize(w, h); };
    hooks.deviceCreated = &CreateParticleVertexBuffer;
    RenderDevice::SetHooks(hooks);
    std::unique_ptr<platform::Audio> audio = platform::CreateOpenALAudio();
    Sound::soundSystem.SetAudio(audio.get());
    {
        Application application(nCmdShow, fullScreen);
        application.Run();
        application.Finish();
    }
    Sound::soundSystem.SetAudio(nullptr);
    windowing::SetWindowSystem(nullptr);
}

}  // namespace

int WinMain(int argc, const char* const* argv, int nCmdShow) {
    // Nothing is logged or saved before this: a second start only wakes the first.
    windowing::SingleInstance instance(kInstanceName);
    if (!instance.Acquire()) {
        instance.AskFirstToRaise();
        return 0;
    }
    platform::SetProcessArguments(argc, argv);
    if (!IsDirectXVersionSufficient()) {
        windowing::ShowErrorMessageBox("DirectX Version:", "Required DirectX 8.0 or latest");
        return 0;
    }
    Log::InstallAsErrorSink();
    Settings settings;
    if (!ReadSettings("settings.ini", settings)) {
        Log::WriteError("Cannot find settings.ini");
        return 0;
    }
    if (settings.useAppData) {
        saveFolder = SaveFolderInAppData(GetAppDataFolder(), settings.locale);
        CreateDirectories(saveFolder);
    }
    CopyStorageTemplate("StorageDefault.xml", saveFolder + "Storage.xml");
    Log::Open(settings.recreateLog);
    PermanentStorage::SetStorageFilePath(saveFolder + "Storage.xml");
    PermanentStorage::SetDefaultFilePath("StorageDefault.xml");
    PermanentStorage::Load();
    StoreSettings(settings);
    ImageLoader::SetUseCompressedData(settings.useCompressedData);
    bool fullScreen = PermanentStorage::GetGlobalBoolOrDef("isFullScreen", false);
    const bool screensaver = IsScreensaverCommandLine(platform::GetProcessArguments());
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", screensaver);
    if (screensaver) fullScreen = true;

    RegisterGameLayers();
    RunApplication(instance, nCmdShow, fullScreen);

    OpenIfExists("..\\play.url");
    OpenIfExists("..\\fscommand\\wgame.exe");
    const bool zipLog = PermanentStorage::GetGlobalBoolOrDef("zipLog", false);
    PermanentStorage::Save();
    NativeTextureLoader::ReportMemoryUsage();
    Log::WriteColor("Application shutdown!", "DarkBlue");
    if (zipLog) ZipLog();
    Log::Close();
    return 0;
}

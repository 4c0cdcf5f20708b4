#include "app/WinMain.h"

#include "animation/particles/ParticleVertexBuffer.h"
#include "app/Application.h"
#include "app/GameFolder.h"
#include "app/GameRegistration.h"
#include "app/HeldReports.h"
#include "app/Settings.h"
#include "app/StartupSteps.h"
#include "core/storage/PermanentStorage.h"
#include "engine/system/DistributorLinks.h"
#include "engine/images/ImageLoader.h"
#include "engine/files/Log.h"
#include "engine/textures/native/NativeTextureLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/files/SaveFolder.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/Window.h"
#include "platform/audio/openal/CreateOpenALAudio.h"
#include "platform/gpu/gl33/GlGpuDevice.h"
#include "platform/system/HostedRun.h"
#include "platform/system/Process.h"
#include "platform/system/StallWatch.h"
#include "platform/window/CloseRequest.h"
#include "platform/window/HostWindow.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SessionDisplay.h"
#include "platform/window/SingleInstance.h"
#include "platform/window/sdl/SdlWindowSystem.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

const char* const kInstanceName = "Corvala_Dovra-3F5B0C2D-91A4-4c7e-A6D8-0B27E94C1F63";

// How long the start waits on a display that took the connection and says nothing.
constexpr double kDisplayAnswerSeconds = 5.0;

// The window system on the display the session names (or in the host's window). Nothing when no
// display answers, said in one line on standard error: the game does not start then.
std::unique_ptr<windowing::SdlWindowSystem> ReachDisplay(unsigned long hostWindow) {
    // A display that takes the connection and never answers (a stopped X server, a stalled
    // forwarded display) would hold the start in its first reply for good, and with it the lock
    // that refuses every later start. Nothing is written yet: ending here leaves the last
    // session's files as they were.
    const platform::StallWatch unanswered(
        kDisplayAnswerSeconds,
        [](platform::Waiting) {
            const std::string named = windowing::NamedDisplays();
            std::fprintf(stderr, "Corvala Dovra cannot show its window: the display does not answer%s\n",
                named.empty() ? "" : (" (" + named + ")").c_str());
            std::_Exit(1);
        },
        true);
    auto windowSystem = std::make_unique<windowing::SdlWindowSystem>(hostWindow);
    if (windowSystem->IsReady()) return windowSystem;
    std::fprintf(stderr, "Corvala Dovra cannot show its window: %s\n", windowSystem->Error().c_str());
    return nullptr;
}

// Builds, runs and finishes the application on the real window, drawing and sound devices. The
// window system outlives the application: the drawing device is let go in Finish, and its
// context lives on a window the system keeps until it goes.
void RunApplication(
    windowing::SdlWindowSystem& windowSystem, windowing::SingleInstance& instance, int nCmdShow, bool fullScreen) {
    windowSystem.SetSingleInstance(&instance);
    windowing::SetWindowSystem(&windowSystem);
    RenderDeviceHooks hooks = RenderDevice::Hooks();
    hooks.createDevice = [](void* window, const gpu::PresentParameters& parameters, std::string* error) {
        std::unique_ptr<gpu::GpuDevice> device = gpu::CreateGlGpuDevice(window, parameters, error);
        const gpu::GpuDevice* made = device.get();
        Application::SetShownFrames(
            made ? std::function<uint64_t()>([made] { return made->PresentedFrames(); }) : nullptr);
        return device;
    };
    // A full screen covers what the window system granted the window, and that is not the
    // desktop where no window manager carries the request out or a tiling one refuses it.
    hooks.desktopSize = [&windowSystem](int* w, int* h) {
        const Window* window = Window::Current();
        if (!window || !window->IsFullscreen() || !window->GetNativeWindow()) return windowSystem.GetDesktopSize(w, h);
        window->GetNativeWindow()->GetClientSize(w, h);
        return *w > 0 && *h > 0;
    };
    hooks.deviceCreated = &CreateParticleVertexBuffer;
    RenderDevice::SetHooks(hooks);
    std::unique_ptr<platform::Audio> audio = platform::CreateOpenALAudio();
    Sound::soundSystem.SetAudio(audio.get());
    {
        Application application(nCmdShow, fullScreen);
        application.Run();
        application.Finish();
    }
    Application::SetShownFrames(nullptr);  // the device went with the application
    Sound::soundSystem.SetAudio(nullptr);
    windowing::SetWindowSystem(nullptr);
}

std::string CurrentFolder() {
    char folder[4096];
    return getcwd(folder, sizeof folder) ? folder : ".";
}

// Without a writable save folder the game has no log and every save fails: said where it can
// still be seen, and the game goes on (the storage file there, if any, stays as it was).
void ReportUnwritableSaveFolder() {
    const std::string problem = SaveFolderProblem(saveFolder);
    if (problem.empty()) return;
    const std::string text = "The game cannot write to its save folder " + problem +
                             ". It runs without its log (log.htm) and cannot save your progress (Storage.xml).";
    std::fprintf(stderr, "%s\n", text.c_str());
    if (windowing::CanShowMessageBoxes()) windowing::ShowErrorMessageBox("Corvala Dovra", text);
}

// A screensaver run by a host: the host's window (0: none, the game makes its own) and the host's
// terms. False when the game must end at once (a failure): its launcher is gone already, or the
// host named its window badly (said on standard error).
bool TakeScreensaverHost(unsigned long* hostWindow) {
    *hostWindow = 0;
    const char* launcher = std::getenv(platform::kLauncherVariable);
    // A launcher killed outright could not end the game; the system does it for it. A launcher
    // that died before the request was made has handed the game to another parent.
    if (launcher != nullptr && !platform::EndWithParent(launcher)) {
        std::fprintf(stderr, "The screensaver's launcher has ended already: the screensaver does not start\n");
        return false;
    }
    const char* window = std::getenv(windowing::kHostWindowVariable);
    if (window != nullptr && !windowing::ParseHostWindowId(window, hostWindow)) {
        std::fprintf(stderr, "$%s = \"%s\" is no X window id: the screensaver does not start\n",
            windowing::kHostWindowVariable, window);
        return false;
    }
    // A host ends its screensaver with a termination and will not wait for a shutdown: it ends
    // at once, as on a key, and saves nothing.
    if (launcher != nullptr || *hostWindow != 0) platform::EndAtOnceOnTermination();
    return true;
}

}  // namespace

int WinMain(int argc, const char* const* argv, int nCmdShow) {
    // A write to a pipe whose reader has gone (standard error through a launcher or a tee that
    // ended first at a logout) fails as any failed write does, instead of ending the game before
    // its save.
    std::signal(SIGPIPE, SIG_IGN);
    // Before any file is named: an installed game runs in its own folder wherever it is started.
    EnterInstalledGameFolder(ProgramFolder(), CD_INSTALLED_GAME_FOLDER);
    unsigned long hostWindow = 0;
    std::vector<std::string> arguments(argv, argv + argc);
    const bool screensaverStart = IsScreensaverCommandLine(arguments);
    if (screensaverStart && !TakeScreensaverHost(&hostWindow)) return 1;
    // A host's window is on X, whatever the environment says (SdlHostWindow.h).
    const std::string noDisplay = hostWindow != 0 ? std::string() : windowing::MissingDisplay();
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "Corvala Dovra cannot start: %s\n", noDisplay.c_str());
        return 1;
    }
    // Nothing is logged or saved before this: a second start only wakes the first, and whoever
    // started it (a terminal, a launcher) learns why no game of its own came.
    windowing::SingleInstance instance(kInstanceName);
    if (!instance.Acquire()) {
        // The screensaver never brings the game over itself, nor says anything a host would take
        // for a fault (see kGameRunsAlready).
        if (screensaverStart) return platform::kGameRunsAlready;
        instance.AskFirstToRaise();
        std::fprintf(stderr, "Corvala Dovra is running already: its window is brought to the front\n");
        return 1;
    }
    // Argument 0 is the running program's whole path, as the system gives a Windows program its
    // own: started by name from PATH or through the link in bin, argv[0] names no folder the
    // program lies in, and the screensaver beside it is looked for there.
    std::vector<const char*> processArguments(argv, argv + argc);
    const std::string programPath = ProgramPath();
    if (argc > 0 && !programPath.empty()) processArguments[0] = programPath.c_str();
    platform::SetProcessArguments(argc, processArguments.data());
    if (!IsDirectXVersionSufficient()) {
        windowing::ShowErrorMessageBox("DirectX Version:", "Required DirectX 8.0 or latest");
        return 1;
    }
    // A display that is named but does not answer ends the start before the log and the store are
    // opened: the last session's log.htm and Storage.xml stay as they were.
    std::unique_ptr<windowing::SdlWindowSystem> windowSystem = ReachDisplay(hostWindow);
    if (!windowSystem) return 1;
    // This run ends after its window system: a close signal during the shutdown (a session's end
    // sends more than one) must not cut the save short.
    windowing::WatchUntilExit();
    Log::InstallAsErrorSink();
    HeldReports held;
    Settings settings;
    if (!ReadSettings("settings.ini", settings)) {
        // Whoever started the game (a terminal, a launcher, a script) learns why nothing opened;
        // nothing is written where it was started (no log.htm in a folder that is not the game's).
        std::fprintf(
            stderr, "Cannot find settings.ini in %s: the game cannot start without it\n", CurrentFolder().c_str());
        return 1;
    }
    if (settings.useAppData) {
        const std::string appData = GetAppDataFolder();
        if (appData.empty()) {
            REPORT_ERROR("No home folder is known (HOME is not set and the user has none in the password database): "
                         "Storage.xml and log.htm are kept in the game folder " +
                         CurrentFolder());
        } else {
            saveFolder = SaveFolderInAppData(appData, settings.locale);
            CreateDirectories(saveFolder);
        }
    }
    ReportUnwritableSaveFolder();
    CopyStorageTemplate("StorageDefault.xml", saveFolder + "Storage.xml");
    Log::Open(settings.recreateLog);
    held.Release();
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
    RunApplication(*windowSystem, instance, nCmdShow, fullScreen);
    // The window is gone before the links are opened and the store is saved.
    windowSystem.reset();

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

#include "screensaver/Launcher.h"

#include "platform/system/ChildProgram.h"
#include "platform/system/HostedRun.h"
#include "platform/window/HostWindow.h"
#include "platform/window/MessageBox.h"
#include "screensaver/PreviewPicture.h"
#include "screensaver/SaverCommand.h"

#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <unistd.h>

namespace {

const char* const kCaption = "Corvala Screensaver";
const char* const kSettingsNote = "You can change the screensaver settings in the game\nCorvala Dovra: Tessaly.";
// How often the preview looks for a termination while it waits for the window's events.
constexpr int kServeMs = 50;

void Report(const std::string& text) { std::fprintf(stderr, "Corvala Dovra Screensaver: %s\n", text.c_str()); }

// Starts the game of the launcher's folder in screensaver mode and waits for it; hostWindow: the
// X window it draws into (0: a window of its own).
void LaunchGameAsSaver(const platform::TerminationWatch& watch, unsigned long hostWindow) {
    const std::string folder = OwnFolder();
    if (folder.empty()) {
        Report("cannot find its own folder (/proc/self/exe): the game is not started");
        return;
    }
    setenv(platform::kLauncherVariable, std::to_string(getpid()).c_str(), 1);
    if (hostWindow != 0) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", hostWindow);
        setenv(windowing::kHostWindowVariable, id, 1);
    }
    const std::string game = folder + "/ssr";
    platform::ChildProgram child;
    if (!child.Start(game, {"/screensaver"}, folder)) {
        Report("cannot start " + game);
        return;
    }
    if (!child.WaitUntilEndedOrRequested(watch)) child.End(kGameEndGraceMs);
}

// The preview picture over the host's window; false (said why) when the window cannot be had.
std::unique_ptr<windowing::HostPicture> ShowPicture(unsigned long window) {
    std::string error;
    std::unique_ptr<windowing::HostPicture> picture = windowing::HostPicture::Open(window, &error);
    if (!picture) {
        Report("no preview in the host's window: " + error);
        return nullptr;
    }
    picture->Show(kPreviewWidth, kPreviewHeight, PreviewPixels());
    return picture;
}

void ShowSaverPreview(const platform::TerminationWatch& watch, unsigned long window) {
    std::unique_ptr<windowing::HostPicture> picture = ShowPicture(window);
    if (!picture) return;
    while (!watch.IsRequested() && picture->Serve(kServeMs)) {
    }
}

// The window a host names for the run: 0 when none is named; false when one is named badly.
bool HostWindowOfRun(const LauncherCommand& command, unsigned long* window) {
    *window = 0;
    if (command.hostWindowRefused) {
        Report("\"" + command.badHostWindow + "\" after -window-id is no X window id");
        return false;
    }
    if (command.hasHostWindow) {
        *window = command.hostWindow;
        return true;
    }
    const char* named = std::getenv(windowing::kHostWindowVariable);
    if (named == nullptr || named[0] == '\0') return true;
    if (!windowing::ParseHostWindowId(named, window)) {
        Report(std::string("$") + windowing::kHostWindowVariable + " = \"" + named + "\" is no X window id");
        return false;
    }
    return true;
}

}  // namespace

std::string OwnFolder() {
    char path[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0) return "";
    std::string self(path, size_t(length));
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos || slash == 0) return "";
    return self.substr(0, slash);
}

int RunLauncher(const std::vector<std::string>& arguments) {
    // Watched from the start: a host may end the launcher at any moment, the game with it.
    platform::TerminationWatch watch;
    const LauncherCommand command = ParseLauncherCommand(arguments);
    using Action = SaverSwitch::Action;
    const Action action = command.saver.action;

    if (action == Action::Preview) {
        ShowSaverPreview(watch, command.saver.window);
        return 0;
    }
    const bool hostSwitches = command.root || command.hasHostWindow || command.hostWindowRefused;
    // A host's window stands for the run whether the host says "-root", "/s" or nothing.
    const bool run = action == Action::Run || hostSwitches ||
                     (!command.saverGiven && std::getenv(windowing::kHostWindowVariable) != nullptr);
    if (run && (action == Action::Run || !command.saverGiven)) {
        unsigned long window = 0;
        if (!HostWindowOfRun(command, &window)) return 0;
        if (window != 0) {
            // The picture stays in the window until the game draws over it.
            if (!ShowPicture(window)) return 0;
        }
        if (!watch.IsRequested()) LaunchGameAsSaver(watch, window);
        return 0;
    }
    switch (action) {
        case Action::Settings:
            windowing::ShowNoteMessageBox(kCaption, kSettingsNote);
            break;
        case Action::Password:
            break;
        default:
            Report("unknown switches; allowed: /s, /c, /p N, /l N, /a N, -window-id N, -root");
            break;
    }
    return 0;
}

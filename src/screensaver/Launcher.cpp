#include "screensaver/Launcher.h"

#include "platform/system/ChildProgram.h"
#include "platform/system/HostedRun.h"
#include "platform/window/HostWindow.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SessionDisplay.h"
#include "screensaver/PreviewPicture.h"
#include "screensaver/SaverCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kCaption = "Corvala Screensaver";
const char* const kSettingsNote = "You can change the screensaver settings in the game\nCorvala Dovra: Tessaly.";
// How often the preview looks for a termination while it waits for the window's events.
constexpr int kServeMs = 50;

std::string Joined(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
    return line;
}

void Report(const std::string& text) { std::fprintf(stderr, "Corvala Dovra Screensaver: %s\n", text.c_str()); }

int ShowSaverPreview(const platform::TerminationWatch& watch, unsigned long window);

// Starts the game of the launcher's folder in screensaver mode and waits for it; hostWindow: the
// X window it draws into (0: a window of its own). The launcher's exit status: the game's own when
// it ended by itself (it said why on standard error), 0 when the host ended the run or the game
// is being played (see kGameRunsAlready): then a host's window keeps the launcher's picture until
// the host ends the screensaver.
int LaunchGameAsSaver(const platform::TerminationWatch& watch, unsigned long hostWindow) {
    const std::string folder = OwnFolder();
    if (folder.empty()) {
        Report("cannot find its own folder (/proc/self/exe): the game is not started");
        return kLauncherFailed;
    }
    setenv(platform::kLauncherVariable, std::to_string(getpid()).c_str(), 1);
    if (hostWindow != 0) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", hostWindow);
        setenv(windowing::kHostWindowVariable, id, 1);
    }
    const std::string game = folder + "/ssr";
    if (access(game.c_str(), X_OK) != 0) {
        Report("cannot start the game " + game + ": " + std::strerror(errno));
        return kLauncherFailed;
    }
    platform::ChildProgram child;
    if (!child.Start(game, {"/screensaver"}, folder)) {
        Report("cannot start the game " + game);
        return kLauncherFailed;
    }
    // A game the host ended (through the launcher or with it) ended as asked: no failure.
    if (!child.WaitUntilEndedOrRequested(watch) || watch.IsRequested()) {
        child.End(kGameEndGraceMs);
        return 0;
    }
    const int status = child.ExitStatus();
    if (WIFEXITED(status) && WEXITSTATUS(status) == platform::kGameRunsAlready) {
        if (hostWindow != 0) ShowSaverPreview(watch, hostWindow);
        return 0;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        Report(std::string("the game ended on the signal ") + strsignal(WTERMSIG(status)));
        return kLauncherFailed;
    }
    return 0;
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

int ShowSaverPreview(const platform::TerminationWatch& watch, unsigned long window) {
    std::unique_ptr<windowing::HostPicture> picture = ShowPicture(window);
    if (!picture) return kLauncherFailed;
    while (!watch.IsRequested() && picture->Serve(kServeMs)) {
    }
    return 0;
}

// The window a host names for the run: 0 when none is named; false when one is named badly.
bool HostWindowOfRun(const LauncherCommand& command, unsigned long* window) {
    *window = 0;
    if (command.hostWindowRefused) {
        Report(command.badHostWindow.empty() ? std::string("-window-id without a window id")
                                             : "\"" + command.badHostWindow + "\" after -window-id is no X window id");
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

    if (action == Action::Preview) return ShowSaverPreview(watch, command.saver.window);
    const bool hostSwitches = command.root || command.hasHostWindow || command.hostWindowRefused;
    // A host's window stands for the run whether the host says "-root", "/s" or nothing.
    const bool run = action == Action::Run || hostSwitches ||
                     (!command.saverGiven && std::getenv(windowing::kHostWindowVariable) != nullptr);
    if (run && (action == Action::Run || !command.saverGiven)) {
        unsigned long window = 0;
        if (!HostWindowOfRun(command, &window)) return kLauncherFailed;
        // The game would say so too, but only after it was started for nothing.
        const std::string noDisplay = window != 0 ? std::string() : windowing::MissingDisplay();
        if (!noDisplay.empty()) {
            Report(noDisplay + ": the game is not started");
            return kLauncherFailed;
        }
        // The picture stays in the window until the game draws over it.
        if (window != 0 && !ShowPicture(window)) return kLauncherFailed;
        return watch.IsRequested() ? 0 : LaunchGameAsSaver(watch, window);
    }
    switch (action) {
        case Action::Settings:
            windowing::ShowNoteMessageBox(kCaption, kSettingsNote);
            return 0;
        case Action::Password:
            return 0;
        default:
            Report("unknown switches \"" + Joined(arguments) +
                   "\"; allowed: /s, /c, /p N, /l N, /a N, -window-id N, -root (or with two dashes)");
            return kLauncherMisused;
    }
}
